/*
 * Produces two documents in one run: the balance of each bank account grouped by bank, and a
 * one-page term declaring the sum of those balances. Imprime reads the accounts, adds them up in
 * Total, prints the table through the base class, and then fills the term's texts from that Total,
 * saves it as a PDF and publishes it. The order matters, because the term depends on the sum and
 * on the heading prepared for the table. The signatures are not part of that flow: a handler reads
 * them from the database when the term is laid out.
 */
#include "reports_in09/monthly/financial/TDM_ANEXO_XVIII.h"

#include "core/components/TEvExtenso.h"
#include "core/modules/ConfiguracaoInstalacao.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/Paginator.h"
#include "platform/report/ReportRunner.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/LayoutAnexo.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;
using vesko::Currency;

namespace {

const QStringList kCampos{"BANCO", "SIGLA", "CONTA", "RECUR", "TOTAL"};

// TOTALGRUPO is not a field in kCampos. The column is there for its heading and its width, and
// layoutXVIII takes its detail component out again.
const QList<ColunaAnexo> &colunas() {
    static const QList<ColunaAnexo> c{
        {QStringLiteral("Especificação"), QString(), QStringLiteral("CONTA"), 40},
        {QString(), QString(), QStringLiteral("RECUR"), 90},
        {QStringLiteral("VALORES"), QStringLiteral("Parcial"), QStringLiteral("TOTAL"), 35, true, 2},
        {QString(), QStringLiteral("Total"), QStringLiteral("TOTALGRUPO"), 34, true},
    };
    return c;
}

ReportLayout layoutXVIII() {
    QList<ColunaAnexo> cols = colunas();
    ReportLayout l = LayoutAnexoMensal(QStringLiteral("MANEXO_XVIII"), QStringLiteral("ANEXO XVIII"),
                                       QStringLiteral("ppAnalitico"), cols);
    l.find(QStringLiteral("Tit2"))->text = QStringLiteral("ZADIVA BANCÁRIAS");
    // The detail shows the account's balance as the partial; the bank's and the grand total stand in
    // the last column.
    std::erase_if(l.detail.components, [](const Component &c) { return c.name == QLatin1String("dbTOTALGRUPO"); });
    // Grouping on BANCO relies on the rows arriving sorted by bank, which the ORDER BY in Sql
    // ensures; unsorted rows would split one bank into several groups.
    Group &g = l.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("BANCO"));
    g.header.height = 6;
    g.header.add(label(QStringLiteral("lbBanco"), {0, 0.5, 14, 5}, QStringLiteral("Banco:"), font(8, true)));
    g.header.add(dataField(QStringLiteral("dbBANCO"), {14, 0.5, 14, 5}, QStringLiteral("BANCO"), {}, Align::Left,
                           font(8, true)));
    g.header.add(dataField(QStringLiteral("dbSIGLA"), {28, 0.5, 60, 5}, QStringLiteral("SIGLA"), {}, Align::Left,
                           font(8, true)));
    g.footer.height = 7;
    g.footer.add(label(QStringLiteral("lbTotalBanco"), {0, 1, 14, 5}, QStringLiteral("Total:"), font(8, true)));
    g.footer.add(dataField(QStringLiteral("dbSIGLATotal"), {14, 1, 60, 5}, QStringLiteral("SIGLA"), {}, Align::Left,
                           font(8, true)));
    // Index 3, counted from zero, is the TOTALGRUPO column, where both the bank's sum and the
    // grand total are placed. A column inserted before it means changing this index.
    const double x = PosicaoColuna(cols, 3);
    // The bank's total and the grand total below both sum the field TOTAL, one in the group footer
    // and one in the summary. Accounts of 100 and 50 in one bank and 30 in another give 150, 30
    // and 180.
    g.footer.add(calc(QStringLiteral("ppSomaBanco"), {x, 1, 33, 5}, QStringLiteral("TOTAL"),
                      QStringLiteral("#,0.00;-#,0.00"), CalcFunction::Sum, Align::Right, font(8, true)));
    l.find(QStringLiteral("lbTotais"))->text = QStringLiteral("TOTAL GERAL");
    l.summary.add(calc(QStringLiteral("ppTotalGeral"), {x, 2, 33, 5}, QStringLiteral("TOTAL"),
                       QStringLiteral("#,0.00;-#,0.00"), CalcFunction::Sum, Align::Right, font(8, true)));
    return l;
}

// The term has no detail band: its text stands in the page header and the signatures in the page
// footer. Cli2, ppMemo1 and ppData are filled by Imprime, the four signature labels by the
// TermoBeforePrint handler, so their names must stay the same in all three places.
ReportLayout layoutTermo() {
    ReportLayout l;
    l.name = QStringLiteral("MTERMO");
    l.page.paper = Paper::Letter;
    l.page.marginLeft = l.page.marginRight = 25;
    l.page.marginTop = l.page.marginBottom = 20;
    l.beforePrint = QStringLiteral("TermoBeforePrint");
    const double w = l.page.printableWidth();
    l.pageHeader.height = 90;
    l.pageHeader.add(label(QStringLiteral("Cli2"), {0, 0, w, 7}, QString(), font(13, true), Align::Center))
        .keepWhole = true;
    l.pageHeader.add(label(QStringLiteral("ppLabel26"), {0, 20, w, 6}, QStringLiteral("TERMO DE CONFERÊNCIA DE SALDO"),
                           font(12, true), Align::Center));
    Component &m = l.pageHeader.add(memo(QStringLiteral("ppMemo1"), {0, 40, w, 40}, QString(), font(10), Align::Justify));
    // The statement's length varies with the amount in words, so the memo has to wrap and grow.
    m.wordWrap = m.stretch = true;
    l.pageFooter.height = 60;
    l.pageFooter.add(label(QStringLiteral("ppData"), {0, 0, w, 6}, QStringLiteral("MA, DATA"), font(10), Align::Right));
    const double meia = w / 2;
    // The left half is the accountant's and the right half the authoriser's. The loop builds the
    // names contabn, contabc, autorizn and autorizc, with n for the line of the name and c for the
    // line of the post, and the signature line is inset by 5 on both sides.
    for (int i = 0; i < 2; ++i) {
        const double x = i * meia;
        l.pageFooter.add(line(QStringLiteral("lnAssinatura%1").arg(i + 1), {x + 5, 30, meia - 10, 1}));
        const QString n = i == 0 ? QStringLiteral("contab") : QStringLiteral("autoriz");
        l.pageFooter.add(label(n + QLatin1Char('n'), {x, 32, meia, 5}, QString(), font(9, true), Align::Center));
        l.pageFooter.add(label(n + QLatin1Char('c'), {x, 37, meia, 5}, QString(), font(9), Align::Center));
    }
    return l;
}

} // namespace

TDM_ANEXO_XVIII::TDM_ANEXO_XVIII()
    : TDmRelatorioIN09({QStringLiteral("MANEXO_XVIII.RTM"), QStringLiteral("VESKO_ANX18_"), QStringLiteral("ANX18"),
                        QStringLiteral("VID-UZ Anx18 Mensal - Quadro de Detalhamento por Conta Bancária")}),
      cdsAnalitico(kCampos), Termo(layoutTermo()) {
    relatorio.layout = layoutXVIII();
    relatorio.setDataSource(QStringLiteral("ppAnalitico"), &cdsAnalitico);
    // The handler is found by the name set in the term's beforePrint. It reads the signatures anew
    // each time it runs, so a change in the register shows in the next term without rebuilding
    // this object.
    Termo.setHandler(QStringLiteral("TermoBeforePrint"), [](PrintContext &ctx) {
        const QStringList a = Assinaturas();
        // The order must match the list returned by Assinaturas, as the two are paired by
        // position.
        const char *const nomes[4] = {"contabn", "contabc", "autorizn", "autorizc"};
        for (int i = 0; i < 4; ++i)
            ctx.setText(QString::fromLatin1(nomes[i]), a.value(i));
    });
}

// The balance is credits minus debits over all entries up to the last day, with no lower date
// limit. For March, an account closed on 10 March is still listed while one closed on 28 February
// is not. An account whose entries cancel out stays in the table with zero, but one without
// entries up to that day does not appear. The ORDER BY counts output columns: 1 is the bank, 3 the
// account. The filter text has to use the aliases defined here, as Imprime does with DC.
QString TDM_ANEXO_XVIII::Sql(const FiltroRelatorio &f) {
    // An account or a bank kept twice (each entity its own row) is read once, its first registered row.
    // The bank's short name prints as typed, without the blanks the register may keep after it.
    return QStringLiteral("SELECT BC.BANCO, TRIM(BC.SIGLA) AS SIGLA, OC.CONTA, DC.RECUR, SUM(OC.CREDI) - SUM(OC.DEBIT) AS TOTAL "
                          "FROM ORDCAI OC JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESCON"), QStringLiteral("DC"), QStringLiteral("CONTA"), QStringLiteral("OC.CONTA")) + QStringLiteral(" JOIN ") +
           PrimeiroCadastro(QStringLiteral("BANCOS"), QStringLiteral("BC"), QStringLiteral("BANCO"), QStringLiteral("DC.BANCO")) +
           QStringLiteral(" WHERE OC.DTLAN <= :D1 AND DC.DTLAN <= :D1B "
                          "AND (DC.DATA_ENCERRA IS NULL OR DC.DATA_ENCERRA >= :D0)") +
           f.E() + QStringLiteral(" GROUP BY BC.BANCO, TRIM(BC.SIGLA), OC.CONTA, DC.RECUR ORDER BY 1, 3");
}

QStringList TDM_ANEXO_XVIII::SqlNaoInformados(const FiltroRelatorio &f) {
    // An account with entries up to the month's end whose opening date is missing is in no month's
    // table; a bank listed without short name heads and totals its accounts with its code alone.
    const QString contas = QStringLiteral(" FROM ORDCAI OC JOIN ") +
                           PrimeiroCadastro(QStringLiteral("DESCON"), QStringLiteral("DC"), QStringLiteral("CONTA"), QStringLiteral("OC.CONTA"));
    // Both statements repeat the closing-date rule of Sql, so accounts closed before the month
    // raise no warning. The first looks for accounts that the opening-date condition of Sql
    // rejects because the date is null; the second for accounts that are listed but whose bank has
    // no short name.
    return {
        QStringLiteral("SELECT DISTINCT 'Conta ' || OC.CONTA || ': data de abertura não informada'") + contas +
            QStringLiteral(" WHERE OC.DTLAN <= :D1 AND DC.DTLAN IS NULL AND (DC.DATA_ENCERRA IS NULL OR DC.DATA_ENCERRA >= :D0)") + f.E() +
            QStringLiteral(" ORDER BY 1"),
        QStringLiteral("SELECT DISTINCT 'Banco ' || BC.BANCO || ': sigla não informada'") + contas + QStringLiteral(" JOIN ") +
            PrimeiroCadastro(QStringLiteral("BANCOS"), QStringLiteral("BC"), QStringLiteral("BANCO"), QStringLiteral("DC.BANCO")) +
            QStringLiteral(" WHERE OC.DTLAN <= :D1 AND DC.DTLAN <= :D1 AND (DC.DATA_ENCERRA IS NULL OR DC.DATA_ENCERRA >= :D0)"
                           " AND COALESCE(TRIM(BC.SIGLA), '') = ''") + f.E() + QStringLiteral(" ORDER BY 1"),
    };
}

QString TDM_ANEXO_XVIII::Declaracao(QDate fim, Currency total) {
    TEvExtenso extenso;
    // The words are made from the absolute amount, while the figures further down keep their sign
    // through the second section of the format. A total of -1234.50 is thus spelled out as 1234.50
    // and shown in figures with the minus.
    extenso.SetValue((total < Currency() ? -total : total).toDouble());
    // Nine blanks indent the paragraph, and the day is padded to two digits, so the 5th reads
    // "05".
    return QString(9, QLatin1Char(' ')) + QStringLiteral("Em ") + QStringLiteral("%1").arg(fim.day(), 2, 10, QLatin1Char('0')) +
           QStringLiteral(" de ") + monthName(fim.month()) + QStringLiteral(" de ") + QString::number(fim.year()) +
           QStringLiteral(", procedeu-se a apuração de saldo das operações registradas até a data, que acusa a "
                          "existência de R$ ") +
           formatValue(Moeda(total), u",0.00;-,0.00") + QStringLiteral(" ( ") + extenso.Text() + QStringLiteral(" ), ") +
           QStringLiteral("conforme discriminamos no ANEXO XVIII - Quadro de Detalhamento por Conta Bancária que "
                          "integra o PRESENTE TERMO.");
}

QStringList TDM_ANEXO_XVIII::Assinaturas() {
    // Declared outside the try block so that the handler can still return what was read before a
    // failure.
    QStringList cadcli;
    try {
        const auto cli = LeConsulta(QStringLiteral("SELECT CONTABN, CONTABC, AUTORIZN, AUTORIZC FROM CADCLI"), {});
        // Without a record four empty strings are added, so positions 2 and 3 exist when the
        // authoriser replaces them below.
        for (const char *c : {"CONTABN", "CONTABC", "AUTORIZN", "AUTORIZC"})
            cadcli << (cli.isEmpty() ? QString() : cli.first().value(QString::fromLatin1(c)).toString());
        // The changes are made on a copy: if reading the authoriser fails, cadcli still holds the
        // record's own four values. Its size tells the handler how far things got, four after the
        // first query succeeded and zero if that one failed.
        QStringList a = cadcli;
        const auto autorizador =
            LeConsulta(QStringLiteral("SELECT FIRST 1 NOME, CARGO FROM TABAUTORIZADOR ORDER BY PK_TABAUTORIZADOR"), {});
        if (!autorizador.isEmpty()) {
            a[2] = autorizador.first().value(QStringLiteral("NOME")).toString();
            a[3] = autorizador.first().value(QStringLiteral("CARGO")).toString();
        }
        return a;
    } catch (const std::exception &) {
        // Whatever fails on the way (a database without the authorisers' table), the term is signed
        // as the installation record says.
        return cadcli.size() == 4 ? cadcli : QStringList{QString(), QString(), QString(), QString()};
    }
}

void TDM_ANEXO_XVIII::Imprime(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                              const QString &codEnt, const QString &NomeEnt) {
    Cabecalho(NomeEnt);
    // Kept from the heading texts right after Cabecalho, to head the term further down with the
    // same entity name.
    const QString entidade = textos().value(QStringLiteral("cli"));
    Titulo(QStringLiteral("QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA - "), mes);
    FiltroRelatorio f;
    f.Entidade(QStringLiteral("DC.EMPRESA"), codEnt);
    f.Texto(QStringLiteral("DC.VINGRUPO"), ving);
    f.Texto(QStringLiteral("DC.VINCODIGO"), vinc);
    // The last day is bound twice because Sql names it once as :D1 for the entries and once as
    // :D1B for the opening date.
    const QList<LinhaConsulta> linhas = LeConsulta(Sql(f), [&](vesko::data::TFDQuery &q) {
        q.ParamByName(u"D1")->setAsDate(dtFim);
        q.ParamByName(u"D1B")->setAsDate(dtFim);
        q.ParamByName(u"D0")->setAsDate(dtIni);
        f.Vincula(q);
    });
    // These statements have no :D1B, so they need a binder of their own instead of the one above.
    AvisaNaoInformados(SqlNaoInformados(f), [&](vesko::data::TFDQuery &q) {
        q.ParamByName(u"D1")->setAsDate(dtFim);
        q.ParamByName(u"D0")->setAsDate(dtIni);
        f.Vincula(q);
    });
    // Total is a member and outlives the call; without the reset a second run would add its
    // balances to those of the first.
    Total = Currency();
    for (const LinhaConsulta &l : linhas)
        Total += Valor(l.value(QStringLiteral("TOTAL")));
    Preenche(cdsAnalitico, kCampos, linhas);
    // The class name is required: the Imprime declared in this class hides the base's version that
    // takes just the month.
    TDmRelatorioIN09::Imprime(mes);

    // Annex XVII goes straight to its PDF copy, with its own publishing offer.
    AplicaModelo(Termo, QStringLiteral("MTERMO.RTM"));
    // The texts are set after AplicaModelo so that they go into the layout actually in use. A
    // layout lacking one of these components is accepted, and that text is then left out.
    for (const auto &[nome, texto] : {std::pair{QStringLiteral("Cli2"), entidade},
                                      std::pair{QStringLiteral("ppMemo1"), Declaracao(dtFim, Total)},
                                      std::pair{QStringLiteral("ppData"), QStringLiteral("MA, ") + longDateText(dtFim)}})
        if (Component *c = Termo.layout.find(nome))
            c->text = texto;
    ConfiguraRelatorio(Termo, false, QString());
    // The first two characters of mes give the month in the file name, so "03" leads to
    // VESKO_ANX17_03.PDF.
    const QString arquivo = PastaPortal() + QStringLiteral("VESKO_ANX17_") + mes.left(2) + QStringLiteral(".PDF");
    // Set after the table has been printed, so from here on ArquivoPDF names the term's file and
    // not the table's.
    ArquivoPDF = arquivo;
    // Title, author and the no-open choice are set on a copy, which leaves the term's own output
    // settings as they were.
    OutputSettings saida = Termo.output;
    saida.pdf.title = QStringLiteral("QUVA");
    saida.pdf.author = AutorRelatoriosConfigurado();
    saida.pdf.openAfter = false;
    // The file must exist before Publica is given its path.
    saveDocument(layoutReport(Termo), DeviceType::Pdf, arquivo, saida);
    Publica(QStringLiteral("ANX17"), QStringLiteral("VID-UZ - Anexo 17 - Termo de Conferência de Saldos"), mes, arquivo);
}
