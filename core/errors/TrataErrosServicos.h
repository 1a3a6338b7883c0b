#pragma once

#include "core/errors/ErrorRules.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;

namespace vesko {
class Error;
}

namespace vesko::data {
class TClientDataSet;
class TFDConnection;
} // namespace vesko::data
namespace vesko::report {
class Report;
}

// The database-error translator and the small services the rest of the program shares: the
// reachability test of a database, the modal display over a dimmed backdrop, the start of an external
// program and the publishing of a report's PDF to the entity's transparency portal.

// Shows the boxes the server's message calls for (one or more, or "Ocorreram Problemas..." when no
// check recognises it) and answers true. The database reads of two checks go through a connection
// of their own, opened and closed within the call.
bool TrataErro(const QString &mensagem);
bool TrataErro(const QString &mensagem, ErrorRules::TrataErroConsultas &consultas);
// The same for the error itself, as the data modules' post and reconcile handlers have it: a
// database error's boxes show its cause in Portuguese, a row another station holds gives the
// transaction-conflict box, and a lost connection goes to the global handler, which says so and
// reopens the main connection, so that the user can repeat the action.
bool TrataErro(const vesko::Error &erro);
bool TrataErro(const vesko::Error &erro, ErrorRules::TrataErroConsultas &consultas);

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

// Why a database file could not be opened, for the one message start-up shows before it ends.
struct FalhaBaseDados {
    enum class Tipo { NaoEncontrada, NaoEBase, EmUso, SemPermissao, Outra };
    Tipo tipo = Tipo::Outra;
    QString caminho; // as the database server sees it
    QString motivo;  // Portuguese: "o arquivo não é uma base de dados", ...
};
// The same test, saying why it failed (`falha` untouched when it passed).
bool TestaBaseDados(const QString &arquivo, const QString &codigo, FalhaBaseDados &falha);
// The cause of a failed attachment to `caminho`, read from the server's codes and the system's error.
FalhaBaseDados FalhaAoAbrir(const QString &caminho, const std::exception &erro);
// The location code of the database folder that goes with a data-folder code.
QString CodigoDaBase(const QString &codigo);

// The services filter the tables shared by several entities with the entity's database number of
// the data layer (vesko::data::entityDatabaseNumber, the main data module's installation record); -1
// (no filter) while that module does not exist or the database has no multi-entity structure.

// Whether the user may publish reports to the transparency portal: the installation record's
// TRANSP_WEB is "S" and the user's rights in SENHA hold the publishing right (character 20 "S").
// The user is the login the suite's main module passed as the second argument ("%20" read as a
// blank): that hand-off is the suite's trust boundary, so nothing else can stand in for it. Any
// error (the cipher key of the installation missing among them) answers false, without a message.
bool PodePublicarRelatorio(vesko::data::TFDConnection &conexao);

namespace TrataErrosDetalhe {
// PodePublicarRelatorio for the login argument as given (still with its "%20"); the program always
// passes its own second argument.
bool PodePublicarRelatorio(vesko::data::TFDConnection &conexao, const QString &argumentoLogin);
} // namespace TrataErrosDetalhe

// Prints the report into a file without any dialog (callers pass the device "PDF"): title "QUVA",
// the installation's author name, the file not opened afterwards; the device goes back to "Screen"
// and the print dialog back on. With gravaPDF, GravaPDFEmArquivo follows on the same report and
// file. Errors propagate.
void ImprimeRelatorioArquivo(vesko::report::Report &relatorio, const QString &tipoDispositivo,
                             const QString &arquivo, bool gravaPDF);
// Renders the report as PDF in memory with its PDF settings and saves the bytes to the file.
void GravaPDFEmArquivo(vesko::report::Report &relatorio, const QString &arquivo);

// Publishes a report's PDF to the transparency portal: the row of TAB_TRANSP_WEB with the same
// exercise, entity, group, subgroup, report code and period (or a NULL period, which any period
// matches) is replaced, else a row is appended; the change is applied at once through the dataset
// (the main data module's DSTABWEB). Without a file name the report is first printed to a temporary
// PDF beside the executable, removed afterwards. Answers true when the PDF is stored; on any failure
// (a missing file, a row the database refused) shows "O seguinte erro ocorreu:" and the cause and
// answers false, leaving the dataset as the failure left it. A post the dataset's own error handler
// already reported and aborted answers false without a second message.
bool PublicaRelatorio(const QString &exercicio, const QString &entidade, const QString &grupo,
                      const QString &subgrupo, const QString &codigoRel, const QString &relatorioTitulo,
                      const QString &periodo, const QString &arquivoPDF, vesko::report::Report *relatorio,
                      vesko::data::TClientDataSet &dataset, const QString &item);
