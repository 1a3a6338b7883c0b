#pragma once

#include "platform/db/Attachment.h"

#include <QString>

// Settings shared with the suite's installation, read afresh from section [QUVA] of QUVA.INI (the
// file RetornaCaminhoIni locates) on every call:
//
//   CONTATO_SUPORTE             who to call about a corrupted database (the global handler's message)
//   AUTOR_RELATORIOS            the author written into the reports' PDF and spreadsheet files
//   Ano                         the fiscal year (the suite's own key)
//   ChaveCriptografia           the key of the suite's cipher of logins and rights (TEvCriptografa)
// How to attach to `database` (a file, or "server:path") with the suite's database account
// (suiteDatabaseLogin: the environment first, then QUVA.INI): role "RoleName", character set WIN1252.
vesko::db::ConnectionSettings ConexaoComConta(const QString &database);

QString AnoDoQuvaIni();
QString ContatoSuporteConfigurado();
QString AutorRelatoriosConfigurado();
QString ChaveCriptografiaConfigurada();

// The program's own setting of how long a statement waits for a row another station holds: key
// ESPERA_BLOQUEIO (seconds) of section [VESKO] of VESKOPARAM.INI in the data folder (location "D");
// 10 when the file, the key or a positive number is missing. AplicaEsperaBloqueio makes it the
// lock timeout of every transaction started afterwards (the main connection applies it whenever
// it connects).
//
// Beside it, how long an attachment to a server waits for the server's answer: key ESPERA_CONEXAO
// (seconds) of the same section; 15 when missing. AplicaEsperaBloqueio applies both.
int EsperaBloqueioConfigurada();
int EsperaConexaoConfigurada();
void AplicaEsperaBloqueio();
