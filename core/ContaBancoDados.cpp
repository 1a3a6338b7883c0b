#include "core/ContaBancoDados.h"

#include "core/TrataErros.h"
#include "platform/sys/IniFile.h"

namespace {

vesko::IniFile quvaIni() {
    return vesko::IniFile(RetornaCaminhoIni(QStringLiteral("QUVA.INI"), false) + QStringLiteral("QUVA.INI"));
}

} // namespace

ContaBancoDados RetornaContaBancoDados() {
    const vesko::IniFile ini = quvaIni();
    return {ini.readString(QStringLiteral("QUVA"), QStringLiteral("USUARIO_BANCO"), QStringLiteral("ZRVQUVA8")),
            ini.readString(QStringLiteral("QUVA"), QStringLiteral("SENHA_BANCO"), QString())};
}

vesko::db::ConnectionSettings ConexaoComConta(const QString &database) {
    const ContaBancoDados conta = RetornaContaBancoDados();
    vesko::db::ConnectionSettings s;
    s.database = database;
    s.user = conta.usuario;
    s.password = conta.senha;
    s.role = QStringLiteral("RoleName");
    s.charset = vesko::db::Charset::Win1252;
    return s;
}

QString AnoDoQuvaIni() { return quvaIni().readString(QStringLiteral("QUVA"), QStringLiteral("Ano"), QString()); }
