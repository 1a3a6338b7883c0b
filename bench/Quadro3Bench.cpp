// Times Quadro III of demonstrative XXV for a year of commitments (50,000 by default, thousands of
// pages): the commitment listing's statement (every amount summed per commitment under the same
// filters) and the layout plus PDF of its pages, grouped by budget unit. Rounds alternate between the
// two and the median counts; the PDF goes into the cache folder.
//
// Goals: the statement at most 20 us per commitment, the layout and PDF at most 20 ms per page.
//
//   quadro3_bench [--empenhos N] [--rodadas N] [--cache DIR]

#include "bench/Mediana.h"
#include "bench/Metas.h"

#include "shell/InstalacaoShell.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Paginator.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportRunner.h"
#include "reports_in09/common/ListagemEmpenhos.h"
#include "reports_in09/monthly/xxv/TDM_DMT25Q3.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

using namespace vesko;

namespace {

const double kUsPorEmpenho = 20;
const double kMsPorPagina = 20;

// 200 budget lines over 20 units; per commitment a liquidation and a payment, every tenth with a
// reinforcement, every fifteenth with an annulment, spread over the months.
void semeia(int empenhos) {
    db::Transaction tr(DM->Conexao.attachment());
    db::Statement fo(tr, QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (1, 1, 'FORNECEDOR')"));
    fo.execute();
    db::Statement dd(tr, QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO, CATEC) "
                                        "VALUES (:PK, :PK2, 1, :EXTRA, :BALCO, :CODLO, '3.3.90.30.00')"));
    for (int f = 1; f <= 200; ++f) {
        dd.bind(QStringLiteral("PK"), f);
        dd.bind(QStringLiteral("PK2"), f);
        dd.bind(QStringLiteral("EXTRA"), f % 10 ? QStringLiteral("N") : QStringLiteral("S"));
        dd.bind(QStringLiteral("BALCO"), f % 20 ? QStringLiteral("3319") : QStringLiteral("321110000"));
        dd.bind(QStringLiteral("CODLO"), QStringLiteral("%1").arg(f % 20, 4, 10, QLatin1Char('0')));
        dd.execute();
    }
    db::Statement de(tr, QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, "
                                        "TPEM, PRODU, PKEMPA, REFORCO) VALUES (:PK, :PK2, :FICHA, :PK3, :DATA, :VALOR, "
                                        "1, 'OR', 'AQUISIÇÃO DE MATERIAL DE CONSUMO', :PKEMPA, :REFORCO)"));
    db::Statement li(tr, QStringLiteral("INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES "
                                        "(:PK, :PKEMP, 1, :FICHA, :DATA, :VALOR)"));
    db::Statement pg(tr, QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, EMPRESA, "
                                        "DTLAN, VALOR, ORDPGSEQ, CHEQN) VALUES (:PK, :PKEMP, 1, 1, :DATA, :VALOR, :PK2, "
                                        ":CHEQN)"));
    int pk = 0;
    auto empenho = [&](int pkemp, int ficha, QDate data, int valor, const db::Value &pkempa, const db::Value &reforco) {
        de.bind(QStringLiteral("PK"), pkemp);
        de.bind(QStringLiteral("PK2"), pkemp);
        de.bind(QStringLiteral("PK3"), pkemp);
        de.bind(QStringLiteral("FICHA"), ficha);
        de.bind(QStringLiteral("DATA"), data);
        de.bind(QStringLiteral("VALOR"), Currency::fromInt(valor));
        de.bind(QStringLiteral("PKEMPA"), pkempa);
        de.bind(QStringLiteral("REFORCO"), reforco);
        de.execute();
    };
    for (int e = 1; e <= empenhos; ++e) {
        const int ficha = 1 + e % 200;
        const QDate data(2025, 1 + e % 12, 1 + e % 28);
        empenho(e, ficha, data, 100 + e % 900, nullptr, nullptr);
        if (e % 10 == 0)
            empenho(empenhos + e, ficha, data, 50, e, QStringLiteral("S"));
        if (e % 15 == 0)
            empenho(2 * empenhos + e, ficha, data, -20, e, nullptr);
        li.bind(QStringLiteral("PK"), e);
        li.bind(QStringLiteral("PKEMP"), e);
        li.bind(QStringLiteral("FICHA"), ficha);
        li.bind(QStringLiteral("DATA"), data);
        li.bind(QStringLiteral("VALOR"), Currency::fromInt(50));
        li.execute();
        pg.bind(QStringLiteral("PK"), ++pk);
        pg.bind(QStringLiteral("PK2"), pk);
        pg.bind(QStringLiteral("PKEMP"), e);
        pg.bind(QStringLiteral("DATA"), data);
        pg.bind(QStringLiteral("VALOR"), Currency::fromInt(40));
        pg.bind(QStringLiteral("CHEQN"), QString::number(100000 + pk));
        pg.execute();
    }
    tr.commit();
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("empenhos"), QStringLiteral("Commitments."), QStringLiteral("n"),
                   QStringLiteral("50000")},
                  {QStringLiteral("rodadas"), QStringLiteral("Rounds."), QStringLiteral("n"), QStringLiteral("3")},
                  {QStringLiteral("cache"), QStringLiteral("Folder of the PDF written."), QStringLiteral("dir"),
                   QDir::tempPath() + QStringLiteral("/vesko_quadro3_bench")}});
    p.process(app);

    test::InstalacaoShell::Opcoes o;
    test::InstalacaoShell inst(o);
    if (!inst.iniciaTDM().isEmpty()) {
        std::fputs("the main data module could not be created\n", stderr);
        return 1;
    }
    AnoExercicio = QStringLiteral("2025");
    QElapsedTimer t;
    t.start();
    semeia(p.value(QStringLiteral("empenhos")).toInt());
    std::printf("seed: %lld ms\n", static_cast<long long>(t.elapsed()));

    const QString pasta = p.value(QStringLiteral("cache"));
    QDir().mkpath(pasta);
    std::vector<double> consulta, paginas;
    int linhas = 0, numPaginas = 0;
    for (int r = 0; r < p.value(QStringLiteral("rodadas")).toInt(); ++r) {
        ListagemEmpenhos listagem(FiltroEmpenhos{});
        listagem.DefineOrdem(0, true);
        t.restart();
        const QList<LinhaConsulta> lidas = listagem.Le();
        consulta.push_back(double(t.elapsed()));
        linhas = int(lidas.size());

        TDM_DMT25Q3 dm;
        Preenche(dm.cdsDados, ListagemEmpenhos::Colunas(), lidas);
        t.restart();
        const report::ReportDocument doc = report::layoutReport(dm.relatorio);
        report::saveDocument(doc, report::DeviceType::Pdf, QDir(pasta).filePath(QStringLiteral("quadro3_bench.pdf")),
                             dm.relatorio.output);
        paginas.push_back(double(t.elapsed()));
        numPaginas = doc.pageCount();
    }
    const double us = 1000.0 * mediana(consulta) / std::max(1, p.value(QStringLiteral("empenhos")).toInt());
    const double msPagina = mediana(paginas) / std::max(1, numPaginas);
    std::printf("Quadro III: query %.0f ms (median, %d rows), %.1f us per commitment%s\n", mediana(consulta), linhas, us,
                qPrintable(metas().noMaximo(us, kUsPorEmpenho, 0)));
    std::printf("Quadro III: layout and PDF %.0f ms (median, %d pages), %.1f ms per page%s\n", mediana(paginas),
                numPaginas, msPagina, qPrintable(metas().noMaximo(msPagina, kMsPorPagina, 0)));
    metas().fecha();
    return 0;
}
