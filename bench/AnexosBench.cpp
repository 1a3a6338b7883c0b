// Times the monthly annexes whose figures come from many rows: annex VIII (the expense trial
// balance: budget lines with their changes and commitments) and annex XII (the financial trial
// balance, aggregates of the journal), at each pair of sizes given (1,000 budget lines with 50,000
// journal entries and 5,000 with 200,000 by default; 20,000 with 800,000 as the largest, one pair at
// a time), each in an installation of its own. Rounds alternate between
//   - annex VIII's reading (the budget lines with their names, what was committed by line and the
//     four kinds of budget change by line in one grouped read), the same with one statement per kind
//     of change (how they were read before; compared row for row on the first round), the floor (the
//     lines with their names in order, the commitments and the changes each grouped by line, fetched
//     and decoded, nothing else), the layout and PDF of its pages, and the whole annex as printed
//     (reading, layout, PDF and publishing);
//   - annex XII's reading (the journal read once, summed by what its lines ask, beside the chart's
//     accounts), the same with each line's own statement (how they were read before; compared line
//     for line on the first round), the floor (the journal grouped by account) and the whole annex as
//     printed.
// The medians count; the load average is printed before and after. At the largest size each reading's
// statements are replayed on their own, each timed, with the plan Firebird chooses
// (ANEXOS_SELECOES, ANEXOS_PLANOS and ANEXOS_SQL as in bench/Escalas.h).
//
// Goals: annex VIII's reading at most 40 us per budget line and annex XII's at most 5 us per journal
// entry, at every size, each flat (the largest size's cost per row at most 1.5 times the smallest's);
// the rows of the statements they replace; a fixed number of statements (3 and 1) whatever the size;
// annex VIII's layout and PDF at most 15 ms per page (the engine's own goals: layout 5, PDF 10).
//
//   anexos_bench [--linhas N,N,...] [--lancamentos N,N,...] [--rodadas N] [--sem-referencia] [--cache DIR]

#include "bench/Escalas.h"
#include "bench/Mediana.h"
#include "bench/Metas.h"
#include "bench/Relatorios.h"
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
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/monthly/expense/TDM_ANEXO_VIII.h"
#include "reports_in09/monthly/financial/TDM_ANEXO_XII.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace vesko;

namespace {

const int kInstrucoesVIII = 3;
const int kInstrucoesXII = 1;
const double kUsPorLinhaVIII = 40;
const double kUsPorLancamentoXII = 5;
const double kMsPorPaginaVIII = 15;

class SemPreview final : public report::PreviewService {
public:
    SemPreview() { report::setPreviewService(this); }
    ~SemPreview() override { report::setPreviewService(nullptr); }
    void showPreview(const report::ReportDocument &, const report::OutputSettings &) override {}
    bool choosePrinter(QPrinter &, int) override { return false; }
};

// Annex VIII's tables read as plainly as an engineer would: the lines with their names in the
// annex's order, the commitments and the budget changes each grouped by line.
const std::initializer_list<const char *> kPisoVIII = {
    "SELECT D.PODER, TP.NOME, D.ORGAO, TORG.NOME, D.CODLO, TU.NOME, D.CFPRO, TPA.NOME, D.CATEC, TC.NOME, D.FICHA, "
    "D.DOTAC, TA.NOME FROM DESDIS D LEFT JOIN TABCATEC TC ON TC.CATEC = D.CATEC "
    "LEFT JOIN TABPROJATIV TPA ON TPA.PROJATIV = D.PROJATIV LEFT JOIN TABUNIDADE TU ON TU.CODLO = D.CODLO "
    "LEFT JOIN TABORGAO TORG ON TORG.ORGAO = D.ORGAO AND TORG.PODER = D.PODER "
    "LEFT JOIN TABPODER TP ON TP.PODER = D.PODER LEFT JOIN TABACAO TA ON TA.ACAO = D.ACAO AND TA.PROJATIV = D.PROJATIV "
    "ORDER BY D.PODER, D.ORGAO, D.CODLO, D.CFPRO, D.CATEC, D.FICHA",
    "SELECT P.FICHA, SUM(P.VADEM) FROM DESPES P GROUP BY P.FICHA",
    "SELECT A.FICHA, SUM(A.VALOR) FROM DESALD A GROUP BY A.FICHA",
};

// The journal grouped by account.
const std::initializer_list<const char *> kPisoXII = {
    "SELECT a.BALCO, SUM(a.DEBIT), SUM(a.CREDI) FROM CONDIA_TCE a GROUP BY a.BALCO"};

QStringList ladoDe(const std::vector<TDM_ANEXO_XII::Linha> &lado) {
    QStringList out;
    for (const auto &l : lado)
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(l.balco, l.Nome_Conta, l.Valor1.toString(2), l.Valor2.toString(2),
                                                    l.Valor3.toString(2));
    return out;
}

double ms(const QElapsedTimer &t) {
    return double(t.nsecsElapsed()) / 1e6;
}

struct Tamanho {
    int linhas = 0, lancamentos = 0, paginas = 0;
    // medians: us per budget line or journal entry; ms per page; ms of the whole annex
    double viii = 0, viiiPorTipo = 0, viiiPiso = 0, msPagina = 0, viiiInteiro = 0;
    double xii = 0, xiiPorLinha = 0, xiiPiso = 0, xiiInteiro = 0;
    int instrucoesVIII = 0, instrucoesXII = 0;
    int mesmasVIII = -1, mesmasXII = -1; // 1 the same as the statements they replace, 0 not, -1 not compared
};

Tamanho mede(int linhas, int lancamentos, int rodadas, bool referencia, const QString &pasta, bool planos) {
    test::InstalacaoShell::Opcoes o;
    test::InstalacaoShell inst(o);
    iniciaOuEncerra(inst);
    test::FakeDialogService dialogos;
    SemPreview preview;
    QElapsedTimer t;
    t.start();
    semeiaAnexos(DM->Conexao.attachment(), linhas, lancamentos);
    std::printf("seed of %d budget lines and %d journal entries: %lld ms\n", linhas, lancamentos,
                static_cast<long long>(t.elapsed()));

    const QDate fim(2025, 12, 31);
    const QString mes = QStringLiteral("12 - Dezembro");
    Tamanho r;
    r.linhas = linhas;
    r.lancamentos = lancamentos;
    std::vector<db::RecordedStatement> gravadasVIII, gravadasXII;
    std::vector<double> viii, viiiPorTipo, viiiPiso, paginas, viiiInteiro, xii, xiiPorLinha, xiiPiso, xiiInteiro;
    for (int k = 0; k < rodadas; ++k) {
        TDM_ANEXO_VIII dm;
        {
            db::StatementRecorder gravador;
            t.restart();
            dm.Carrega(fim, {}, {}, {});
            viii.push_back(ms(t));
            gravadasVIII = gravador.statements();
            r.instrucoesVIII = int(gravadasVIII.size());
        }
        if (referencia) {
            TDM_ANEXO_VIII porTipo;
            t.restart();
            porTipo.Carrega(fim, {}, {}, {}, true);
            viiiPorTipo.push_back(ms(t));
            if (k == 0)
                r.mesmasVIII = linhasDe(dm.cdsAnalitico) == linhasDe(porTipo.cdsAnalitico) ? 1 : 0;
        }
        viiiPiso.push_back(pisoDe(inst.contabilDb->path(), kPisoVIII));
        t.restart();
        {
            const report::ReportDocument doc = report::layoutReport(dm.relatorio);
            report::saveDocument(doc, report::DeviceType::Pdf, QDir(pasta).filePath(QStringLiteral("anexo8_bench.pdf")),
                                 dm.relatorio.output);
            r.paginas = doc.pageCount();
        }
        paginas.push_back(ms(t));
        {
            TDM_ANEXO_VIII inteiro;
            t.restart();
            inteiro.Imprimir(QDate(2025, 12, 1), fim, mes, {}, {}, {});
            viiiInteiro.push_back(ms(t));
        }

        TDM_ANEXO_XII xi;
        {
            db::StatementRecorder gravador;
            t.restart();
            xi.Calcula(fim, FiltroRelatorio(), false);
            xii.push_back(ms(t));
            gravadasXII = gravador.statements();
            r.instrucoesXII = int(gravadasXII.size());
        }
        if (referencia) {
            TDM_ANEXO_XII porLinha;
            t.restart();
            porLinha.CalculaPorLinha(fim, FiltroRelatorio(), false);
            xiiPorLinha.push_back(ms(t));
            if (k == 0)
                r.mesmasXII = ladoDe(xi.receita()) == ladoDe(porLinha.receita()) &&
                                      ladoDe(xi.despesa()) == ladoDe(porLinha.despesa()) && xi.TotRec == porLinha.TotRec &&
                                      xi.TotDes == porLinha.TotDes
                                  ? 1
                                  : 0;
        }
        xiiPiso.push_back(pisoDe(inst.contabilDb->path(), kPisoXII));
        {
            TDM_ANEXO_XII inteiro;
            t.restart();
            inteiro.Imprime({}, {}, {}, {}, mes, {}, {});
            xiiInteiro.push_back(ms(t));
        }
    }
    if (planos)
        for (const auto &[nome, gravadas] : {std::pair{"annex VIII", &gravadasVIII}, {"annex XII", &gravadasXII}}) {
            const Medida m = repeteSelecoes(inst.contabilDb->path(), *gravadas);
            std::printf("%s's statements replayed on their own: %lld ms, %lld rows\n", nome, static_cast<long long>(m.ms),
                        static_cast<long long>(m.linhas));
            for (const QString &l : selecoesLentas(m.porSelecao, inst.contabilDb->path(), QStringLiteral("ANEXOS")))
                std::printf("%s\n", qPrintable(l));
        }
    const double porLinha = 1000.0 / std::max(1, linhas), porLancamento = 1000.0 / std::max(1, lancamentos);
    r.viii = porLinha * mediana(viii);
    r.viiiPorTipo = referencia ? porLinha * mediana(viiiPorTipo) : 0;
    r.viiiPiso = porLinha * mediana(viiiPiso);
    r.msPagina = mediana(paginas) / std::max(1, r.paginas);
    r.viiiInteiro = mediana(viiiInteiro);
    r.xii = porLancamento * mediana(xii);
    r.xiiPorLinha = referencia ? porLancamento * mediana(xiiPorLinha) : 0;
    r.xiiPiso = porLancamento * mediana(xiiPiso);
    r.xiiInteiro = mediana(xiiInteiro);
    return r;
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOptions({{QStringLiteral("linhas"), QStringLiteral("Budget lines, one or more sizes."), QStringLiteral("n,..."),
                   QStringLiteral("1000,5000")},
                  {QStringLiteral("lancamentos"), QStringLiteral("Journal entries, one size per size of budget lines."),
                   QStringLiteral("n,..."), QStringLiteral("50000,200000")},
                  {QStringLiteral("rodadas"), QStringLiteral("Rounds."), QStringLiteral("n"), QStringLiteral("3")},
                  {QStringLiteral("sem-referencia"), QStringLiteral("Leave out the statements the reads replace.")},
                  {QStringLiteral("cache"), QStringLiteral("Folder of the PDF written."), QStringLiteral("dir"),
                   QDir::tempPath() + QStringLiteral("/vesko_anexos_bench")}});
    p.process(app);
    const QList<double> linhas = listaDeTamanhos(p.value(QStringLiteral("linhas")), QStringLiteral("linhas"), 1, 1e6, true);
    const QList<double> lancamentos =
        listaDeTamanhos(p.value(QStringLiteral("lancamentos")), QStringLiteral("lancamentos"), 1, 1e8, true);
    const int rodadas = std::max(1, p.value(QStringLiteral("rodadas")).toInt());
    const bool referencia = !p.isSet(QStringLiteral("sem-referencia"));
    const QString pasta = p.value(QStringLiteral("cache"));
    QDir().mkpath(pasta);
    std::printf("load average: %s\n", qPrintable(cargaDaMaquina()));

    std::vector<Tamanho> medidos;
    const qsizetype pares = std::max(linhas.size(), lancamentos.size());
    for (qsizetype i = 0; i < pares; ++i) {
        const Tamanho r = mede(int(linhas.value(i, linhas.last())), int(lancamentos.value(i, lancamentos.last())),
                               rodadas, referencia, pasta, i == pares - 1);
        std::printf("annex VIII, %d budget lines (%d pages): reading %.1f us per budget line%s; floor %.1f us (the "
                    "lines with their names in order, the commitments and the changes each grouped by line)",
                    r.linhas, r.paginas, r.viii, qPrintable(metas().noMaximo(r.viii, kUsPorLinhaVIII, 0)), r.viiiPiso);
        if (r.viiiPorTipo > 0)
            std::printf("; one statement per kind of change %.1f us", r.viiiPorTipo);
        if (r.mesmasVIII >= 0)
            std::printf("\n  against the statements of each kind: %s%s", r.mesmasVIII == 1 ? "the same rows" : "DIFFERENT",
                        qPrintable(metas().condicao(r.mesmasVIII == 1, QStringLiteral("the same rows"))));
        std::printf("\n  %d statements%s; layout and PDF %.2f ms per page%s; the whole annex (reading, layout, PDF and "
                    "publishing) %.0f ms\n",
                    r.instrucoesVIII, qPrintable(metas().exatamente(r.instrucoesVIII, kInstrucoesVIII)), r.msPagina,
                    qPrintable(metas().noMaximo(r.msPagina, kMsPorPaginaVIII, 0)), r.viiiInteiro);
        std::printf("annex XII, %d journal entries: reading %.2f us per journal entry%s; floor %.2f us (the journal "
                    "grouped by account)",
                    r.lancamentos, r.xii, qPrintable(metas().noMaximo(r.xii, kUsPorLancamentoXII, 0)), r.xiiPiso);
        if (r.xiiPorLinha > 0)
            std::printf("; one statement per line %.2f us", r.xiiPorLinha);
        if (r.mesmasXII >= 0)
            std::printf("\n  against each line's own statement: %s%s", r.mesmasXII == 1 ? "the same lines" : "DIFFERENT",
                        qPrintable(metas().condicao(r.mesmasXII == 1, QStringLiteral("the same lines"))));
        std::printf("\n  %d statements%s; the whole annex %.0f ms\n", r.instrucoesXII,
                    qPrintable(metas().exatamente(r.instrucoesXII, kInstrucoesXII)), r.xiiInteiro);
        std::fflush(stdout);
        medidos.push_back(r);
    }
    if (medidos.size() > 1) {
        const Tamanho &a = medidos.front(), &b = medidos.back();
        std::printf("%s\n", qPrintable(linhaCrescimento(
                                QStringLiteral("growth: annex VIII "), {QStringLiteral("%1 lines").arg(a.linhas), a.viii},
                                {QStringLiteral("%1 lines").arg(b.linhas), b.viii}, QStringLiteral("us per budget line"))));
        std::printf("%s\n", qPrintable(linhaCrescimento(QStringLiteral("growth: annex XII "),
                                                        {QStringLiteral("%1 entries").arg(a.lancamentos), a.xii},
                                                        {QStringLiteral("%1 entries").arg(b.lancamentos), b.xii},
                                                        QStringLiteral("us per journal entry"))));
    }
    std::printf("load average: %s\n", qPrintable(cargaDaMaquina()));
    metas().fecha();
    return 0;
}
