// Times the monthly annexes whose figures come from many rows: annex VIII (the expense trial
// balance) on 5,000 budget lines with their changes and commitments, and annex XII (the financial
// trial balance, aggregates of the journal) on a journal of 200,000 entries. Rounds alternate between
// the two and the median counts; for annex VIII it also prints the statements it ran and the layout
// and PDF time of its pages, written into the cache folder.
//
// Goals: annex VIII runs seven statements whatever the number of lines (the entity's name for the
// header, the executed amounts, the four kinds of budget change, the lines themselves), and takes at
// most 40 us per budget line; annex XII at most 5 us per journal entry.
//
//   anexos_bench [--linhas N] [--lancamentos N] [--rodadas N] [--cache DIR]

#include "bench/Mediana.h"
#include "bench/Metas.h"
#include "bench/SementesRelatorios.h"

#include "shell/InstalacaoShell.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/report/Paginator.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportRunner.h"
#include "reports_in09/monthly/expense/TDM_ANEXO_VIII.h"
#include "reports_in09/monthly/financial/TDM_ANEXO_XII.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace vesko;

namespace {

const int kInstrucoesVIII = 7;
const double kUsPorLinhaVIII = 40;
const double kUsPorLancamentoXII = 5;

class SemPreview final : public report::PreviewService {
public:
    SemPreview() { report::setPreviewService(this); }
    ~SemPreview() override { report::setPreviewService(nullptr); }
    void showPreview(const report::ReportDocument &, const report::OutputSettings &) override {}
    bool choosePrinter(QPrinter &, int) override { return false; }
};

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("linhas"), QStringLiteral("Budget lines."), QStringLiteral("n"), QStringLiteral("5000")},
                  {QStringLiteral("lancamentos"), QStringLiteral("Journal entries."), QStringLiteral("n"),
                   QStringLiteral("200000")},
                  {QStringLiteral("rodadas"), QStringLiteral("Rounds."), QStringLiteral("n"), QStringLiteral("3")},
                  {QStringLiteral("cache"), QStringLiteral("Folder of the PDF written."), QStringLiteral("dir"),
                   QDir::tempPath() + QStringLiteral("/vesko_anexos_bench")}});
    p.process(app);

    test::InstalacaoShell::Opcoes o;
    test::InstalacaoShell inst(o);
    if (!inst.iniciaTDM().isEmpty()) {
        std::fputs("the main data module could not be created\n", stderr);
        return 1;
    }
    AnoExercicio = QStringLiteral("2025");
    test::FakeDialogService dialogos;
    SemPreview preview;
    QElapsedTimer t;
    t.start();
    semeiaAnexos(DM->Conexao.attachment(), p.value(QStringLiteral("linhas")).toInt(),
                 p.value(QStringLiteral("lancamentos")).toInt());
    std::printf("seed: %lld ms\n", static_cast<long long>(t.elapsed()));

    const QString pasta = p.value(QStringLiteral("cache"));
    QDir().mkpath(pasta);
    const QString mes = QStringLiteral("12 - Dezembro");
    std::vector<double> viii, xii, paginas;
    int instrucoes = 0;
    for (int r = 0; r < p.value(QStringLiteral("rodadas")).toInt(); ++r) {
        {
            db::StatementRecorder gravador;
            TDM_ANEXO_VIII dm;
            t.restart();
            dm.Imprimir(QDate(2025, 12, 1), QDate(2025, 12, 31), mes, {}, {}, {});
            viii.push_back(double(t.elapsed()));
            instrucoes = int(gravador.statements().size());
            t.restart();
            const report::ReportDocument doc = report::layoutReport(dm.relatorio);
            report::saveDocument(doc, report::DeviceType::Pdf, QDir(pasta).filePath(QStringLiteral("anexo8_bench.pdf")),
                                 dm.relatorio.output);
            paginas.push_back(double(t.elapsed()));
        }
        {
            TDM_ANEXO_XII dm;
            t.restart();
            dm.Imprime({}, {}, {}, {}, mes, {}, {});
            xii.push_back(double(t.elapsed()));
        }
    }
    const int linhas = p.value(QStringLiteral("linhas")).toInt(), lancamentos = p.value(QStringLiteral("lancamentos")).toInt();
    const double porLinha = 1000.0 * mediana(viii) / std::max(1, linhas);
    const double porLancamento = 1000.0 * mediana(xii) / std::max(1, lancamentos);
    std::printf("annex VIII: %.0f ms (median), %.1f us per budget line%s\n", mediana(viii), porLinha,
                qPrintable(metas().noMaximo(porLinha, kUsPorLinhaVIII, 0)));
    std::printf("annex VIII: %d statements%s; layout and PDF %.0f ms\n", instrucoes,
                qPrintable(metas().exatamente(instrucoes, kInstrucoesVIII)), mediana(paginas));
    std::printf("annex XII: %.0f ms (median), %.2f us per journal entry%s\n", mediana(xii), porLancamento,
                qPrintable(metas().noMaximo(porLancamento, kUsPorLancamentoXII, 0)));
    metas().fecha();
    return 0;
}
