// Times the court's budget-law annex 6 on a year of commitments (50,000 by default over 2,000 budget
// lines of ten functions): Carregar (the grouped query and the names of every row) and the layout and
// PDF of its pages (written into the cache folder); annex 8 (the query with the budget-unit names)
// alternates with it, rounds alternating and the median counting. It also prints how many statements
// annex 6 ran. Each round also times the floor of each annex: the same commitments read as one
// grouped statement an engineer would write (by function and nature for annex 6, by power, unit and
// nature for annex 8), fetched and decoded, nothing else; it is printed beside the goal. The load
// average is printed before and after.
//
// Goals: annex 6 runs a handful of statements whatever the number of rows (at most 10: the names
// come from one read per name table), its query and names take at most 20 us per commitment, its
// layout and PDF at most 20 ms per page; annex 8 at most 20 us per commitment.
//
//   anexoslei_bench [--empenhos N] [--rodadas N] [--cache DIR]

#include "bench/Mediana.h"
#include "bench/Metas.h"
#include "bench/Relatorios.h"

#include "shell/InstalacaoShell.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/report/Paginator.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportRunner.h"
#include "reports_in46_in52/annexes/TdmAnexoMA.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace vesko;

namespace {

const int kInstrucoes6 = 10;
const double kUsPorEmpenho = 20;
const double kMsPorPagina = 20;

// The commitments of the lines with a category, grouped as each annex shows them.
const std::initializer_list<const char *> kPiso6 = {
    "SELECT DESDIS.FUNCAO, DESPES.CATEC, SUM(DESPES.VADEM) FROM DESPES JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "WHERE DESDIS.CATEGORIA IS NOT NULL GROUP BY DESDIS.FUNCAO, DESPES.CATEC"};
const std::initializer_list<const char *> kPiso8 = {
    "SELECT DESDIS.PODER, DESDIS.ORGAO, DESPES.CATEC, SUM(DESPES.VADEM) FROM DESPES JOIN DESDIS ON "
    "DESDIS.FICHA = DESPES.FICHA WHERE DESDIS.CATEGORIA IS NOT NULL GROUP BY DESDIS.PODER, DESDIS.ORGAO, DESPES.CATEC"};

class SemPreview final : public report::PreviewService {
public:
    SemPreview() { report::setPreviewService(this); }
    ~SemPreview() override { report::setPreviewService(nullptr); }
    void showPreview(const report::ReportDocument &, const report::OutputSettings &) override {}
    bool choosePrinter(QPrinter &, int) override { return false; }
};

// Budget lines over 10 functions and 40 units (each unit with two rows of TABUNIDADE); commitments
// spread over the lines, the months and 60 expense natures of 2 categories, 3 groups and 6 elements.
void semeia(int empenhos) {
    db::Transaction tr(DM->Conexao.attachment());
    const int linhas = 2000;
    db::Statement fu(tr, QStringLiteral("INSERT INTO TABFUNCAO (PK_TABFUNCAO, FUNCAO, NOME) VALUES (:PK, :F, :N)"));
    for (int f = 1; f <= 10; ++f) {
        fu.bind(QStringLiteral("PK"), f);
        fu.bind(QStringLiteral("F"), QStringLiteral("%1").arg(f, 2, 10, QLatin1Char('0')));
        fu.bind(QStringLiteral("N"), QStringLiteral("FUNÇÃO %1").arg(f));
        fu.execute();
    }
    db::Statement un(tr, QStringLiteral("INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, NOME) VALUES "
                                        "(:PK, '02', :O, :U, :N)"));
    for (int u = 0; u < 80; ++u) {
        un.bind(QStringLiteral("PK"), u + 1);
        un.bind(QStringLiteral("O"), QStringLiteral("%1").arg(u / 2, 2, 10, QLatin1Char('0')));
        un.bind(QStringLiteral("U"), QStringLiteral("%1").arg(1 + u % 2, 2, 10, QLatin1Char('0')));
        un.bind(QStringLiteral("N"), QStringLiteral("UNIDADE %1").arg(u));
        un.execute();
    }
    db::Statement ct(tr, QStringLiteral("INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME) VALUES (:PK, :C, :N)"));
    QStringList catecs;
    for (int c = 0; c < 60; ++c) {
        const QString cat = c % 2 ? QStringLiteral("4") : QStringLiteral("3");
        catecs << cat + QString::number(1 + c % 3) + QStringLiteral("90") +
                      QStringLiteral("%1").arg(10 + c % 6, 2, 10, QLatin1Char('0')) +
                      QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
        ct.bind(QStringLiteral("PK"), c + 1);
        ct.bind(QStringLiteral("C"), catecs.last());
        ct.bind(QStringLiteral("N"), QStringLiteral("NATUREZA %1").arg(c));
        ct.execute();
    }
    db::Statement dd(tr, QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, FUNCAO, CATEGORIA) "
                                        "VALUES (:PK, :PK2, 1, '02', :O, :F, '3')"));
    for (int f = 1; f <= linhas; ++f) {
        dd.bind(QStringLiteral("PK"), f);
        dd.bind(QStringLiteral("PK2"), f);
        dd.bind(QStringLiteral("O"), QStringLiteral("%1").arg(f % 40, 2, 10, QLatin1Char('0')));
        dd.bind(QStringLiteral("F"), QStringLiteral("%1").arg(1 + f % 10, 2, 10, QLatin1Char('0')));
        dd.execute();
    }
    db::Statement de(tr, QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEGORIA, "
                                        "GRUPO, MODALIDADE, ELEMENTO, CATEC) VALUES (:PK, :PK2, :FICHA, :PK3, :DATA, "
                                        ":VALOR, :CAT, :GRU, '90', :ELE, :CATEC)"));
    for (int e = 1; e <= empenhos; ++e) {
        const QString &catec = catecs[e % catecs.size()];
        de.bind(QStringLiteral("PK"), e);
        de.bind(QStringLiteral("PK2"), e);
        de.bind(QStringLiteral("PK3"), e);
        de.bind(QStringLiteral("FICHA"), 1 + e % linhas);
        de.bind(QStringLiteral("DATA"), QDate(2025, 1 + e % 12, 1 + e % 28));
        de.bind(QStringLiteral("VALOR"), Currency::fromInt(10 + e % 900));
        de.bind(QStringLiteral("CAT"), catec.left(1));
        de.bind(QStringLiteral("GRU"), catec.mid(1, 1));
        de.bind(QStringLiteral("ELE"), catec.mid(4, 2));
        de.bind(QStringLiteral("CATEC"), catec);
        de.execute();
    }
    tr.commit();
}

void carrega(TdmAnexoMA &dm) {
    dm.Carregar(QStringLiteral("0"), QStringLiteral("01.01.2025"), QStringLiteral("31.12.2025"), {}, {},
                QStringLiteral("31.12.2025"), false, false, false, false);
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("empenhos"), QStringLiteral("Commitments."), QStringLiteral("n"), QStringLiteral("50000")},
                  {QStringLiteral("rodadas"), QStringLiteral("Rounds."), QStringLiteral("n"), QStringLiteral("5")},
                  {QStringLiteral("cache"), QStringLiteral("Folder of the PDF written."), QStringLiteral("dir"),
                   QDir::tempPath() + QStringLiteral("/vesko_anexoslei_bench")}});
    p.process(app);

    test::InstalacaoShell::Opcoes o;
    test::InstalacaoShell inst(o);
    iniciaOuEncerra(inst);
    std::printf("load average: %s\n", qPrintable(cargaDaMaquina()));
    test::FakeDialogService dialogos;
    SemPreview preview;
    QElapsedTimer t;
    t.start();
    semeia(p.value(QStringLiteral("empenhos")).toInt());
    std::printf("seed: %lld ms\n", static_cast<long long>(t.elapsed()));

    const QString pasta = p.value(QStringLiteral("cache"));
    QDir().mkpath(pasta);
    std::vector<double> consulta6, pdf6, consulta8, piso6, piso8;
    int instrucoes = 0, linhas = 0, paginas = 0;
    for (int r = 0; r < p.value(QStringLiteral("rodadas")).toInt(); ++r) {
        {
            db::StatementRecorder gravador;
            TdmAnexo06_MA dm;
            t.restart();
            carrega(dm);
            consulta6.push_back(double(t.elapsed()));
            instrucoes = int(gravador.statements().size());
            linhas = dm.Query2.rowCount();
            if (!DM->cdscliente.Active())
                DM->cdscliente.Open();
            t.restart();
            const report::ReportDocument doc = report::layoutReport(dm.relatorio);
            report::saveDocument(doc, report::DeviceType::Pdf, QDir(pasta).filePath(QStringLiteral("anexo6_bench.pdf")),
                                 dm.relatorio.output);
            pdf6.push_back(double(t.elapsed()));
            paginas = doc.pageCount();
        }
        {
            TdmAnexo08_MA dm;
            t.restart();
            carrega(dm);
            consulta8.push_back(double(t.elapsed()));
        }
        piso6.push_back(pisoDe(inst.contabilDb->path(), kPiso6));
        piso8.push_back(pisoDe(inst.contabilDb->path(), kPiso8));
    }
    const int empenhos = std::max(1, p.value(QStringLiteral("empenhos")).toInt());
    const double us6 = 1000.0 * mediana(consulta6) / empenhos, us8 = 1000.0 * mediana(consulta8) / empenhos;
    const double chao6 = 1000.0 * mediana(piso6) / empenhos, chao8 = 1000.0 * mediana(piso8) / empenhos;
    const double msPagina = mediana(pdf6) / std::max(1, paginas);
    std::printf("annex 6: query and names %.0f ms (median), %d rows, %.1f us per commitment%s; floor %.1f us (the "
                "commitments grouped by function and nature)\n",
                mediana(consulta6), linhas, us6, qPrintable(metas().noMaximo(us6, kUsPorEmpenho, 0)), chao6);
    std::printf("annex 6: %d statements%s\n", instrucoes, qPrintable(metas().noMaximo(instrucoes, kInstrucoes6, 0)));
    std::printf("annex 6: layout and PDF %.0f ms, %d pages, %.1f ms per page%s\n", mediana(pdf6), paginas, msPagina,
                qPrintable(metas().noMaximo(msPagina, kMsPorPagina, 0)));
    std::printf("annex 8: query and names %.0f ms (median), %.1f us per commitment%s; floor %.1f us (the "
                "commitments grouped by power, unit and nature)\n",
                mediana(consulta8), us8, qPrintable(metas().noMaximo(us8, kUsPorEmpenho, 0)), chao8);
    std::printf("load average: %s\n", qPrintable(cargaDaMaquina()));
    metas().fecha();
    return 0;
}
