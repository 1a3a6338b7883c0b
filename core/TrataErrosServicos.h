#pragma once

#include "core/ErrorRules.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;

namespace vesko::db {
class Attachment;
}

// The database-error translator and the small services the rest of the program shares: the
// reachability test of a database, the modal display over a dimmed backdrop, the start of an external
// program and the publishing of a report's PDF to the entity's transparency portal.

// Shows the boxes the server's message calls for (one or more, or "Ocorreram Problemas..." when no
// check recognises it) and answers true. The database reads of two checks go through a connection
// of their own, opened and closed within the call.
bool TrataErro(const QString &mensagem);
bool TrataErro(const QString &mensagem, ErrorRules::TrataErroConsultas &consultas);

// Shows the form modally over the first free backdrop level and answers the backdrop's modal result;
// 0, with nothing shown, when all five levels are open. An error raised while the form is shown
// propagates after the backdrop is freed and its level cleared.
int MostraModalComFundo(QDialog *form);

// Starts a program without waiting; false when it could not be started. The command line is split
// the way a command line is read: the first word is the program, the others its arguments, a word
// in double quotes may hold blanks and a double quote inside one is written three times. No shell
// ever sees it. The standard streams of the new process are closed to it (the null device).
bool ExecutaPrograma(const QString &linhaComando);
bool ExecutaPrograma(const QString &programa, const QStringList &argumentos);

// Whether the database file `arquivo` in the folder of location code `codigo` can be opened: the
// code's first "D" becomes "B" ("D" to "B", "DA2" to "BA2", "TD" to "TB"), which names the folder
// as the database server sees it. Attaches with the suite's account and detaches again; false on
// any error, without a message.
bool TestaBaseDados(const QString &arquivo, const QString &codigo);
// The location code of the database folder that goes with a data-folder code.
QString CodigoDaBase(const QString &codigo);

// The entity database number of the main data module's installation record, which filters every
// query on a table shared by several entities; -1 (no filter) while that module does not exist or
// the database has no multi-entity structure. The main data module sets the source; {} removes it.
void setNumeroBancoEntidadeSource(std::function<int()> source);
int NumeroBancoEntidade();

// Whether the user may publish reports to the transparency portal: the installation record's
// TRANSP_WEB is "S" and the user's rights in SENHA hold the publishing right (character 20 "S").
// The user is the login the suite's main module passed as the second argument ("%20" read as a
// blank): that hand-off is the suite's trust boundary, so nothing else can stand in for it. Any
// error (the cipher key of the installation missing among them) answers false, without a message.
bool PodePublicarRelatorio(vesko::db::Attachment &conexao);

namespace TrataErrosDetalhe {
// PodePublicarRelatorio for the login argument as given (still with its "%20"); the program always
// passes its own second argument.
bool PodePublicarRelatorio(vesko::db::Attachment &conexao, const QString &argumentoLogin);
} // namespace TrataErrosDetalhe
