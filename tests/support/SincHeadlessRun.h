#pragma once

#include "support/RecordingScreen.h"
#include "platform/db/StatementRecorder.h"
#include "sinc/writer/SincErrorSink.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace vesko::data {
class TFDConnection;
}
class TDM_GeraArquivoTXT;

namespace vesko::test {

// One headless run of a SINC XML generator (_Gerar on a recording screen of the year), as the tool
// tests/tools/gerar_sinc and the layouts' golden tests drive it.
struct SincRunRequest {
    int ano = 2025;     // the generator's year (SincYear)
    int bimestre = 1;   // 1 to 6: the period combo's item bimestre - 1
    QString grupo;      // entity group code; empty with consolidado for all entities
    bool consolidado = true;
    bool dados = false; // the chDados box
    // Layouts to tick, by writer ("GeraEmpenho") or box ("Ch9") name; empty: the bimester's boxes as
    // the period combo ticks them.
    QStringList layouts;
    QString pasta; // output folder (must exist)
    // The date the status rows show: fixed, so that a run's output never depends on the clock.
    QDate hoje = QDate(2025, 1, 31);
    // Runs after the screen is set up and before "Gerar Arquivos" (a test presses things here).
    std::function<void(TDM_GeraArquivoTXT &, vesko::sinc::RecordingScreen &)> antes;
    // Runs at every message pass of the run (where a test presses "Cancelar").
    std::function<void(TDM_GeraArquivoTXT &, vesko::sinc::RecordingScreen &)> aCadaPassagem;
};

struct SincStatusRow {
    QString arquivo;
    int codigo = -1;
    QStringList colunas; // Linhas, Data, Tamanho, Arquivo Gerado em...
};

struct SincRunResult {
    QStringList mensagens;        // every message shown, in order
    QList<SincStatusRow> status;  // the status list at the end
    QList<SincErrorRow> erros;    // the error list at the end
    QStringList telaLog;          // every screen command's effect ("btnGeraArq enabled=false")
    QString erroInesperado;       // the text of an error that left _Gerar; empty when none
    std::exception_ptr excecao;   // that error itself, for what the global handler would show
    QStringList layoutsAusentes;  // ticked layouts with no registered writer
    // The generation's own time, from the press of "Gerar Arquivos" (the connection already open)
    // to the end of the data module, which saves the full error list: wall (steady clock) and
    // processor time of the whole process, the engine's threads included (ns).
    qint64 geracaoNs = 0;
    qint64 geracaoCpuNs = 0;
};

// Runs the generation on the connection. Layouts are taken from the registry as it stands (the
// caller registers stand-ins or calls RegistraLayoutsSinc()). Dialogs are answered by a recording
// fake for the run's duration; VESKOPARAM.INI goes where the path resolver says.
SincRunResult executaSinc(const SincRunRequest &pedido, vesko::data::TFDConnection &conexao);

// Writes the statements a run recorded (db::StatementRecorder) into the file, whole or not at all;
// false when the file cannot be written.
bool gravaSelecoes(const QString &arquivo, const std::vector<vesko::db::RecordedStatement> &selecoes);

// The run as text: "MSG <text>" lines (carriage returns shown as "\r"), then "STATUS <code> <file>
// <columns...>" lines, then "ERRO <SEQ> <TIPO> | <ID> | <ERRO>" lines, then "FALHA <text>" when
// an unexpected error ended it.
QString descreve(const SincRunResult &resultado);

// Compares every file of `pasta` with the files of tests/sinc/golden/<dirGolden>/ (or of the folder
// `dirGolden` when it is an absolute path) byte for byte:
// a missing expected file, a missing or extra produced file and any byte of difference fail the
// current test (with the first differing line shown). An expected file the run refused (and so
// deleted) is read from `recusados` when given, where the caller kept it
// (SincWriterShell::setRefusedFileObserver): the records a refused file held are the writer's all the
// same, and its status row says it was refused.
void comparaComGolden(const QString &pasta, const QString &dirGolden, const QString &recusados = {});

class TestDatabase;

// The layouts' golden test in one call: registers the program's layouts (RegistraLayoutsSinc), runs
// the request on the fixture's database with the output folder made empty first, and compares the
// folder with tests/sinc/golden/<dirGolden>/. When that folder holds "execucao.txt", the run's
// description (descreve, the output folder written as "<saida>") must equal it too; it is not one of
// the compared output files. The full LOG_ERROS.XML that closing the list writes to the current
// folder goes to a temporary folder; when the golden folder holds a LOG_ERROS.XML, that file must
// equal it byte for byte (it is not one of the compared output files either). The files the run
// refuses are kept aside and compared with the golden folder's files of their names too. Needs an installation (QUVA.INI beside the executable's folder,
// as sinctest::Installation makes) for VESKOPARAM.INI.
SincRunResult geraEComparaGolden(TestDatabase &db, SincRunRequest pedido, const QString &dirGolden);

} // namespace vesko::test
