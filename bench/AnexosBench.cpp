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

// A year of budget lines of two powers over 50 locals, each with an appropriation, changes and
// commitments spread over the months; a journal of revenue, expense and cash entries.
void semeia(int linhas, int lancamentos) {
    db::Transaction tr(DM->Conexao.attachment());
    db::Statement dd(tr, QStringLiteral(
                             "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, CODLO, CFPRO, PROJATIV, "
                             "CATEC, DOTAC, CREDITO) VALUES (:PK, :PK2, 1, 'N', :PODER, :ORGAO, :CODLO, :CFPRO, '2001', "
                             "'3.3.90.30.00', :DOTAC, :CREDITO)"));
    db::Statement da(tr, QStringLiteral("INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (:PK, :FICHA, "
                                        ":DATA, 1, :VALOR)"));
    db::Statement de(tr, QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (:PK, "
                                        ":PK2, :FICHA, :PK3, :DATA, :VALOR)"));
    int pkAlt = 0, pkEmp = 0;
    for (int f = 1; f <= linhas; ++f) {
        const int local = f % 50;
        dd.bind(QStringLiteral("PK"), f);
        dd.bind(QStringLiteral("PK2"), f);
        dd.bind(QStringLiteral("PODER"), local < 5 ? QStringLiteral("01") : QStringLiteral("02"));
        dd.bind(QStringLiteral("ORGAO"), QStringLiteral("%1").arg(local / 5, 2, 10, QLatin1Char('0')));
        dd.bind(QStringLiteral("CODLO"), QStringLiteral("%1").arg(local, 6, 10, QLatin1Char('0')));
        dd.bind(QStringLiteral("CFPRO"), QStringLiteral("04.122.0002.2001.%1").arg(f % 7, 4, 10, QLatin1Char('0')));
        dd.bind(QStringLiteral("DOTAC"), Currency::fromInt(f % 3 ? 1000 + f : 0));
        dd.bind(QStringLiteral("CREDITO"), f % 3 ? QStringLiteral("OR") : QStringLiteral("ES"));
        dd.execute();
        for (int k = 0; k < 2; ++k) {
            da.bind(QStringLiteral("PK"), ++pkAlt);
            da.bind(QStringLiteral("FICHA"), f);
            da.bind(QStringLiteral("DATA"), QDate(2025, 1 + (f + k) % 12, 10));
            da.bind(QStringLiteral("VALOR"), Currency::fromInt(k ? -(f % 40) : 100 + f % 90));
            da.execute();
        }
        for (int k = 0; k < 4; ++k) {
            de.bind(QStringLiteral("PK"), ++pkEmp);
            de.bind(QStringLiteral("PK2"), pkEmp);
            de.bind(QStringLiteral("PK3"), pkEmp);
            de.bind(QStringLiteral("FICHA"), f);
            de.bind(QStringLiteral("DATA"), QDate(2025, 1 + (f + 3 * k) % 12, 1 + k * 7));
            de.bind(QStringLiteral("VALOR"), Currency::fromInt(10 + (f + k) % 200));
            de.execute();
        }
    }
    db::Statement cp(tr, QStringLiteral("INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, TIPO) "
                                        "VALUES (:PK, :BALCO, 'F', 'A')"));
    const QStringList contas{QStringLiteral("621200000"), QStringLiteral("621310000"), QStringLiteral("522920101"),
                             QStringLiteral("111110101"), QStringLiteral("218810100"), QStringLiteral("113810100"),
                             QStringLiteral("451120000"), QStringLiteral("351120000")};
    for (int i = 0; i < contas.size(); ++i) {
        cp.bind(QStringLiteral("PK"), i + 1);
        cp.bind(QStringLiteral("BALCO"), contas[i]);
        cp.execute();
    }
    db::Statement cd(tr, QStringLiteral("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE, "
                                        "CDFUNCAO) VALUES (:PK, :BALCO, :UG, :DATA, :IE, :DEBIT, :CREDI, :CODRE, :FUNCAO)"));
    for (int i = 1; i <= lancamentos; ++i) {
        const QString &conta = contas[i % contas.size()];
        const bool debito = conta.startsWith(u'5') || conta.startsWith(u'1') || conta.startsWith(u'3');
        cd.bind(QStringLiteral("PK"), i);
        cd.bind(QStringLiteral("BALCO"), conta);
        cd.bind(QStringLiteral("UG"), 1 + i % 3);
        cd.bind(QStringLiteral("DATA"), QDate(2025, 1 + i % 12, 1 + i % 28));
        cd.bind(QStringLiteral("IE"), i % 97 == 0 ? 1 : 5);
        cd.bind(QStringLiteral("DEBIT"), Currency::fromInt(debito ? 10 + i % 500 : 0));
        cd.bind(QStringLiteral("CREDI"), Currency::fromInt(debito ? 0 : 10 + i % 500));
        cd.bind(QStringLiteral("CODRE"), QStringLiteral("1%1120000").arg(1 + i % 9));
        cd.bind(QStringLiteral("FUNCAO"), QStringLiteral("%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        cd.execute();
    }
    tr.commit();
}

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
    semeia(p.value(QStringLiteral("linhas")).toInt(), p.value(QStringLiteral("lancamentos")).toInt());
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
