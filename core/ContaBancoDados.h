#pragma once

#include "platform/db/Attachment.h"

#include <QString>

// The suite's database account, with which every connection of the program attaches. The user name
// and the password are settings shared with the suite's installation: keys USUARIO_BANCO and
// SENHA_BANCO of section [QUVA] of QUVA.INI. The user name defaults to "ZRVQUVA8"; the password has
// no built-in value (an embedded database needs none). Neither is ever shown or written anywhere.
struct ContaBancoDados {
    QString usuario;
    QString senha;
};
ContaBancoDados RetornaContaBancoDados();

// How to attach to `database` (a file, or "server:path") with the account: role "RoleName",
// character set WIN1252.
vesko::db::ConnectionSettings ConexaoComConta(const QString &database);

// The fiscal year of QUVA.INI (key Ano of section [QUVA]), as written there.
QString AnoDoQuvaIni();
