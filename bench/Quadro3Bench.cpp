// Times Quadro III of demonstrative XXV (the commitment listing it shares with IN 46 statement nº 26)
// on a year of commitments, at each size given (5,000 and 50,000 by default; 200,000 as the largest,
// one size at a time), each in an installation of its own. Rounds alternate between
//   - the listing as the report reads it into its table (each table read once: the commitment rows,
//     the budget lines, the creditors, the units' codes, the liquidations grouped by commitment and
//     the payment splits; joined, summed and ordered by their keys);
//   - the listing as one statement whose every amount is a sum per commitment (how it was read
//     before; the definition the reading must equal), read into the same table, and compared with
//     the reading row for row and in its order on the first round;
//   - the floor an engineer would write for the same rows: each table read once as plainly as it can
//     be (the commitments joined with their line, creditor and unit in the listing's order, the
//     commitment rows, each movement table grouped by commitment), fetched and decoded, nothing else;
// and the layout plus PDF of the pages, grouped by budget unit. The medians count; the load average
// is printed before and after. The plans of the reading's statements are printed at the largest size;
// QUADRO3_SELECOES=N replays the reading's and the floor's statements and lists the N slowest.
//
// Goals: the reading at most 20 us per commitment at every size and its cost per commitment flat (the
// largest size's at most 1.5 times the smallest's); the rows of the one statement; a fixed number of
// statements (6) whatever the size; the layout and PDF at most 20 ms per page.
//
//   quadro3_bench [--empenhos N,N,...] [--rodadas N] [--sem-instrucao-unica] [--cache DIR]

#include "bench/Escalas.h"
#include "bench/Mediana.h"
#include "bench/Metas.h"
#include "bench/Plano.h"
#include "bench/Relatorios.h"
#include "bench/SementesRelatorios.h"

#include "shell/InstalacaoShell.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/report/MemoryDataSource.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportRunner.h"
#include "platform/report/Rtf.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/ListagemEmpenhos.h"
#include "reports_in09/monthly/xxv/TDM_DMT25Q3.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace vesko;

namespace {

const double kUsPorEmpenho = 20;
const double kMsPorPagina = 20;
const int kInstrucoes = 6;

// Each table read once as plainly as an engineer would: the commitments joined with their line,
// creditor and unit in the listing's order, the commitment table's amounts and descriptions, and each
// movement table grouped by commitment.
const std::initializer_list<const char *> kPiso = {
    "SELECT A.PK_DESPES, A.PKEMP, B.EMPRESA, A.NEMPG, C.NOME, A.FICHA, A.CONTRATO, A.CONVENIO, A.CODOBRA, A.TPEM, "
    "A.DATAE, A.RESERVA, A.NUMPED, A.PROC, A.LICIT, A.NUMLICMOD, A.NUMLIC, B.CODLO, E.NOME, B.CFPRO, B.CATEC, "
    "B.FONINDUSO, B.FONGRUPO, B.FONCODIGO, A.VINGRUPO, A.VINCODIGO, A.EVGRUPO, A.EVCODIGO, A.VADEM "
    "FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA JOIN DESFOR C ON C.CODIF = A.CODIF "
    "LEFT JOIN TABUNIDADE E ON E.CODLO = B.CODLO WHERE A.REFORCO IS NULL ORDER BY B.CODLO, A.DATAE, A.NEMPG",
    "SELECT Z.PK_DESPES, Z.PKEMP, Z.PKEMPA, Z.VADEM, Z.PRODU FROM DESPES Z",
    "SELECT L.PKEMP, SUM(L.VADEM) FROM VIEWLIQ L GROUP BY L.PKEMP",
    "SELECT R.PKEMP, R.EMPRESA, SUM(R.VALOR), MAX(R.CHEQN) FROM RATEIO_PAGAMENTO R GROUP BY R.PKEMP, R.EMPRESA",
};

// The listing as the one statement of sums per commitment, into the report's table as it was read.
void comoUmaInstrucao(const ListagemEmpenhos &l, report::MemoryDataSource &tabela) {
    QList<LinhaConsulta> linhas = LeConsulta(l.SqlPorEmpenho(), [&](data::TFDQuery &q) { l.Vincula(q); });
    for (LinhaConsulta &r : linhas) {
        const QString texto = report::rtfToPlainText(r.value(QStringLiteral("HISTORICO_COMPLETO")).toString());
        r.insert(QStringLiteral("HISTORICO"), texto.left(255));
        r.insert(QStringLiteral("HISTORICO_COMPLETO"), texto);
    }
    Preenche(tabela, ListagemEmpenhos::Colunas(), linhas);
}

// The same rows (as a multiset) and the same sequence of the listing's sort key.
bool mesmasLinhas(report::MemoryDataSource &lida, report::MemoryDataSource &esperada, const QStringList &chave) {
    QStringList a = linhasDe(lida), b = linhasDe(esperada);
    auto chaves = [&](report::MemoryDataSource &t) {
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList k;
            for (const QString &c : chave)
                k << t.value(c).toString();
            out << k.join(u'|');
        }
        return out;
    };
    const bool ordem = chaves(lida) == chaves(esperada);
    a.sort();
    b.sort();
    return ordem && a == b;
}

struct Tamanho {
    int empenhos = 0;
    int paginas = 0;
    double leitura = 0, unica = 0, piso = 0, msPagina = 0; // medians: us per commitment, ms per page
    int instrucoes = 0;
    int mesmas = -1; // the reading against the one statement: 1 the same rows, 0 not, -1 not compared
};

Tamanho mede(int empenhos, int rodadas, bool unica, const QString &pasta, bool planos) {
    test::InstalacaoShell::Opcoes o;
    test::InstalacaoShell inst(o);
    iniciaOuEncerra(inst);
    QElapsedTimer t;
    t.start();
    semeiaEmpenhos(DM->Conexao.attachment(), empenhos);
    std::printf("seed of %d commitments: %lld ms\n", empenhos, static_cast<long long>(t.elapsed()));

    Tamanho r;
    r.empenhos = empenhos;
    std::vector<double> leitura, umaInstrucao, chao, paginas;
    std::vector<db::RecordedStatement> gravadas;
    for (int k = 0; k < rodadas; ++k) {
        ListagemEmpenhos listagem(FiltroEmpenhos{});
        listagem.DefineOrdem(0, true);
        TDM_DMT25Q3 dm;
        {
            db::StatementRecorder gravador;
            t.restart();
            listagem.Preenche(dm.cdsDados);
            leitura.push_back(double(t.nsecsElapsed()) / 1e6);
            gravadas = gravador.statements();
        }
        if (unica) {
            report::MemoryDataSource tabela(ListagemEmpenhos::Colunas());
            t.restart();
            comoUmaInstrucao(listagem, tabela);
            umaInstrucao.push_back(double(t.nsecsElapsed()) / 1e6);
            if (k == 0)
                r.mesmas = mesmasLinhas(dm.cdsDados, tabela, ListagemEmpenhos::Ordem(0, true)) ? 1 : 0;
        }
        chao.push_back(pisoDe(inst.contabilDb->path(), kPiso));
        t.restart();
        const report::ReportDocument doc = report::layoutReport(dm.relatorio);
        report::saveDocument(doc, report::DeviceType::Pdf, QDir(pasta).filePath(QStringLiteral("quadro3_bench.pdf")),
                             dm.relatorio.output);
        paginas.push_back(double(t.nsecsElapsed()) / 1e6);
        r.paginas = doc.pageCount();
    }
    const double n = std::max(1, empenhos);
    r.leitura = 1000.0 * mediana(leitura) / n;
    r.unica = unica ? 1000.0 * mediana(umaInstrucao) / n : 0;
    r.piso = 1000.0 * mediana(chao) / n;
    r.msPagina = mediana(paginas) / std::max(1, r.paginas);
    r.instrucoes = int(gravadas.size());
    if (qEnvironmentVariableIsSet("QUADRO3_SELECOES")) {
        const Medida m = repeteSelecoes(inst.contabilDb->path(), gravadas);
        for (const QString &l : selecoesLentas(m.porSelecao, inst.contabilDb->path(), QStringLiteral("QUADRO3")))
            std::printf("%s\n", qPrintable(l));
        std::vector<db::RecordedStatement> p;
        for (const char *sql : kPiso)
            p.push_back({QString::fromLatin1(sql), {}});
        const Medida mp = repeteSelecoes(inst.contabilDb->path(), p);
        for (const QString &l : selecoesLentas(mp.porSelecao, inst.contabilDb->path(), QStringLiteral("QUADRO3")))
            std::printf("%s\n", qPrintable(l));
    }
    if (planos) {
        db::Transaction tr(DM->Conexao.attachment(), db::Transaction::Mode::ReadOnly);
        for (const db::RecordedStatement &g : gravadas) {
            std::printf("  plan of %s\n", qPrintable(g.sql.simplified().left(90)));
            for (const QString &p : planoDe(tr, DM->Conexao.attachment(), g.sql).split(u'\n', Qt::SkipEmptyParts))
                std::printf("    %s\n", qPrintable(p.left(400)));
        }
    }
    return r;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("empenhos"), QStringLiteral("Commitments, one or more sizes."), QStringLiteral("n,..."),
                   QStringLiteral("5000,50000")},
                  {QStringLiteral("rodadas"), QStringLiteral("Rounds."), QStringLiteral("n"), QStringLiteral("3")},
                  {QStringLiteral("sem-instrucao-unica"), QStringLiteral("Leave out the one statement of sums.")},
                  {QStringLiteral("cache"), QStringLiteral("Folder of the PDF written."), QStringLiteral("dir"),
                   QDir::tempPath() + QStringLiteral("/vesko_quadro3_bench")}});
    p.process(app);
    const QList<double> tamanhos = listaDeTamanhos(p.value(QStringLiteral("empenhos")), QStringLiteral("empenhos"),
                                                   1, 10000000, true);
    const int rodadas = std::max(1, p.value(QStringLiteral("rodadas")).toInt());
    const QString pasta = p.value(QStringLiteral("cache"));
    QDir().mkpath(pasta);
    std::printf("load average: %s\n", qPrintable(cargaDaMaquina()));

    std::vector<Tamanho> medidos;
    for (double n : tamanhos) {
        const Tamanho r = mede(int(n), rodadas, !p.isSet(QStringLiteral("sem-instrucao-unica")), pasta,
                               n == tamanhos.last());
        std::printf("Quadro III, %d commitments (%d pages): reading %.1f us per commitment%s; floor %.1f us (each "
                    "table read once: the commitments joined with their line, creditor and unit, sorted; the "
                    "commitment rows; each movement table grouped by commitment)",
                    r.empenhos, r.paginas, r.leitura, qPrintable(metas().noMaximo(r.leitura, kUsPorEmpenho, 0)),
                    r.piso);
        if (r.unica > 0)
            std::printf("; one statement of sums per commitment %.1f us", r.unica);
        if (r.mesmas >= 0)
            std::printf("\n  against the one statement's rows in its order: %s%s", r.mesmas == 1 ? "the same" : "DIFFERENT",
                        qPrintable(metas().condicao(r.mesmas == 1, QStringLiteral("the same"))));
        std::printf("\n  %d statements%s; layout and PDF %.1f ms per page%s\n", r.instrucoes,
                    qPrintable(metas().exatamente(r.instrucoes, kInstrucoes)), r.msPagina,
                    qPrintable(metas().noMaximo(r.msPagina, kMsPorPagina, 0)));
        std::fflush(stdout);
        medidos.push_back(r);
    }
    if (medidos.size() > 1) {
        const auto porLinha = [](const Tamanho &r) {
            return PorLinha{QStringLiteral("%1 commitments").arg(r.empenhos), r.leitura};
        };
        std::printf("%s\n", qPrintable(linhaCrescimento(QStringLiteral("growth: reading "), porLinha(medidos.front()),
                                                         porLinha(medidos.back()), QStringLiteral("us per commitment"))));
    }
    std::printf("load average: %s\n", qPrintable(cargaDaMaquina()));
    metas().fecha();
    return 0;
}
