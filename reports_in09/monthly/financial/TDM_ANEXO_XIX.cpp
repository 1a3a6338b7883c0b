/*
 * Prints the monthly bank reconciliation, account by account, with the adjustments and balance of
 * each item. The constructor prepares the layout, ties it to the in-memory rows and registers the
 * handler that fills in the signatures. A print run then goes through imprime, which sets the
 * headings, builds the filters, asks which accounts to include, loads the rows with the statement
 * from Sql and prints. Column names are the link between statement, rows and layout, so a renamed
 * column must change in all three.
 */
#include "reports_in09/monthly/financial/TDM_ANEXO_XIX.h"

#include "core/modules/PrincipalMA.h"
#include "platform/ui/DialogService.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/LayoutAnexo.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;

namespace {

// The names match the select list of Sql, aliases included: the bank's name travels as NOMEBANCO
// because NOME is already the item's description.
const QStringList kCampos{"CONTA", "GRUPO", "NOMEGRUPO", "NOME", "DEBIT", "CREDI", "SALDO", "NOMEBANCO", "TITCO",
                          "NOME_COMPLETO"};
const QString kValor = QStringLiteral("#,0.00;-#,0.00");

// Starts from the common monthly layout and adapts it. Groups break when CONTA or GRUPO changes
// from one row to the next, so the rows must arrive sorted by these two, as Sql orders them;
// unsorted rows would repeat headers and split an account over several pages.
ReportLayout layoutXIX() {
    ReportLayout l = LayoutAnexoMensal(QStringLiteral("MANEXO_XIX"), QStringLiteral("ANEXO XIX"),
                                       QStringLiteral("ppAnalitico"), {});
    // The common layout must contain a component named Tit2, since the result of the search is
    // used directly.
    l.find(QStringLiteral("Tit2"))->text = QStringLiteral("RECONCILIAÇÃO BANCÁRIA");
    const double w = l.page.printableWidth();
    l.pageHeader.height = 22;
    // The column headings of this annex belong to the account header below, which draws its own
    // line.
    std::erase_if(l.pageHeader.components, [](const Component &c) { return c.name == QLatin1String("lnColunas"); });
    Group &conta = l.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("CONTA"));
    conta.newPage = true;
    conta.header.height = 24;
    conta.header.add(label(QStringLiteral("lbBanco"), {0, 1, 14, 5}, QStringLiteral("Banco:"), font(9, true)));
    conta.header.add(dataField(QStringLiteral("dbNOMEBANCO"), {14, 1, w - 14, 5}, QStringLiteral("NOMEBANCO"), {},
                               Align::Left, font(9)));
    conta.header.add(label(QStringLiteral("lbConta"), {0, 7, 14, 5}, QStringLiteral("Conta:"), font(9, true)));
    conta.header.add(dataField(QStringLiteral("dbCONTA"), {14, 7, 25, 5}, QStringLiteral("CONTA"), {}, Align::Left,
                               font(9)));
    conta.header.add(dataField(QStringLiteral("dbTITCO"), {40, 7, w - 40, 5}, QStringLiteral("TITCO"), {}, Align::Left,
                               font(9)));
    conta.header.add(line(QStringLiteral("lnConta"), {0, 13, w, 1}));
    conta.header.add(label(QStringLiteral("lbEspecificacao"), {0, 14, 100, 5}, QStringLiteral("Especificação"),
                           font(8, true)));
    conta.header.add(label(QStringLiteral("lbValores"), {w - 90, 14, 90, 4}, QStringLiteral("Valores"), font(8, true),
                           Align::Center));
    // "Acertos" spans the debit and credit columns, 60 wide together; "Saldo" stands over the last
    // 30.
    conta.header.add(label(QStringLiteral("lbAcertos"), {w - 90, 18.5, 60, 4}, QStringLiteral("Acertos"), font(8, true),
                           Align::Center));
    conta.header.add(label(QStringLiteral("lbSaldo"), {w - 30, 18.5, 30, 4}, QStringLiteral("Saldo"), font(8, true),
                           Align::Right));
    Group &grupo = l.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("GRUPO"));
    grupo.keepTogether = true;
    grupo.header.height = 6;
    grupo.header.add(dataField(QStringLiteral("dbNOMEGRUPO"), {0, 0.5, w, 5}, QStringLiteral("NOMEGRUPO"), {},
                               Align::Left, font(8, true)));
    l.detail.height = 5;
    l.detail.add(dataField(QStringLiteral("dbNOME"), {4, 0, w - 94, 5}, QStringLiteral("NOME"), {}, Align::Left, font(8)));
    // Columns start 30 apart and are 29.5 wide, leaving a gap of 0.5. With w = 190 they start at
    // 100, 130 and 160, and the description before them runs from 4 to 100.
    for (const auto &[campo, x] : {std::pair{"DEBIT", w - 90}, std::pair{"CREDI", w - 60}, std::pair{"SALDO", w - 30}}) {
        Component &c = l.detail.add(dataField(QStringLiteral("db") + QString::fromLatin1(campo), {x, 0, 29.5, 5},
                                              QString::fromLatin1(campo), kValor, Align::Right, font(8)));
        // A zero debit or credit is left blank, while a zero balance is printed, being a result in
        // itself.
        c.blankWhenZero = QLatin1String(campo) != QLatin1String("SALDO");
    }
    l.summary.height = 40;
    // Must equal the name under which the constructor registers the handler, or the signatures
    // stay empty.
    l.summary.beforePrint = QStringLiteral("ppSummaryBand1BeforePrint");
    std::erase_if(l.summary.components, [](const Component &c) { return c.name == QLatin1String("lbTotais"); });
    const double meia = w / 2;
    // Two signature blocks side by side, npref/cpref on the left and ntes/ctes on the right. With
    // w = 190 the second block starts at 95 and its line runs from 100 to 185. The labels are
    // created empty and get their text at printing.
    for (int i = 0; i < 2; ++i) {
        const double x = i * meia;
        const QString n = i == 0 ? QStringLiteral("pref") : QStringLiteral("tes");
        l.summary.add(line(QStringLiteral("lnAssinatura%1").arg(i + 1), {x + 5, 25, meia - 10, 1}));
        l.summary.add(label(QLatin1Char('n') + n, {x, 27, meia, 5}, QString(), font(9, true), Align::Center));
        l.summary.add(label(QLatin1Char('c') + n, {x, 32, meia, 5}, QString(), font(9), Align::Center));
    }
    return l;
}

} // namespace

TDM_ANEXO_XIX::TDM_ANEXO_XIX()
    : TDmRelatorioIN09({QStringLiteral("MANEXO_XIX.RTM"), QStringLiteral("VESKO_ANX19_"), QStringLiteral("ANX19"),
                        QStringLiteral("VID-UZ Anx19 Mensal - Reconciliação Bancária")}),
      cdsAnalitico(kCampos) {
    relatorio.layout = layoutXIX();
    relatorio.setDataSource(QStringLiteral("ppAnalitico"), &cdsAnalitico);
    // Names and posts are read when the summary band is printed, so they reflect the client data
    // of that moment and not of construction.
    relatorio.setHandler(QStringLiteral("ppSummaryBand1BeforePrint"), [](PrintContext &ctx) {
        ctx.setText(QStringLiteral("npref"), CampoCliente(QStringLiteral("PREN")));
        ctx.setText(QStringLiteral("cpref"), CampoCliente(QStringLiteral("PRE")));
        ctx.setText(QStringLiteral("ntes"), CampoCliente(QStringLiteral("TESN")));
        ctx.setText(QStringLiteral("ctes"), CampoCliente(QStringLiteral("TES")));
    });
}

// Returns 1 for every account, 2 for the choice by opening date and 0 for cancel or any other
// reply, which the caller takes as "do not print".
int TDM_ANEXO_XIX::EscolheTipo() {
    using vesko::ui::Button;
    vesko::ui::Message m;
    m.kind = vesko::ui::MessageKind::MessageBox;
    m.caption = QStringLiteral("Imprimir?");
    m.text = QStringLiteral("Escolha abaixo o tipo de impressão de concilicação \r1-Todas as zadiva\r2-Só zadiva com "
                            "data de abertura dentro do periodo");
    m.icon = vesko::ui::Icon::Question;
    m.buttons = {Button::Yes, Button::No, Button::Cancel};
    m.buttonTexts = {QStringLiteral("&1-Todas"), QStringLiteral("&2-Abertura"), QStringLiteral("&Cancelar")};
    switch (vesko::ui::dialogs().show(m)) {
    case Button::Yes:
        return 1;
    case Button::No:
        return 2;
    default:
        return 0;
    }
}

// DESCON is joined first because the bank and chart joins use its columns. The WHERE always opens
// with a condition, so the filters can follow it; either one drops rows without a DESCON record,
// as a comparison with null is not true. Accounts closed before the end date are left out: for 31
// March, one closed on the 30th is omitted, one closed on the 31st or still open stays.
QString TDM_ANEXO_XIX::Sql(bool abertura, const FiltroRelatorio &f) {
    return QStringLiteral("SELECT OC.CONTA, OC.GRUPO, OC.NOMEGRUPO, OC.NOME, OC.DEBIT, OC.CREDI, OC.SALDO, "
                          "BC.NOME AS NOMEBANCO, CP.TITCO, DC.NOME_COMPLETO FROM CONCILIA(:D1) OC LEFT JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESCON"), QStringLiteral("DC"), QStringLiteral("CONTA"), QStringLiteral("OC.CONTA")) + QStringLiteral(" LEFT JOIN ") +
           PrimeiroCadastro(QStringLiteral("BANCOS"), QStringLiteral("BC"), QStringLiteral("BANCO"), QStringLiteral("DC.BANCO")) + QStringLiteral(" LEFT JOIN ") +
           PrimeiroCadastro(QStringLiteral("CONPLA_TCE"), QStringLiteral("CP"), QStringLiteral("BALCO"), QStringLiteral("DC.BALCO_TCE")) + QStringLiteral(" WHERE ") +
           (abertura ? QStringLiteral("DC.DTLAN <= :D1B") : QStringLiteral("DC.CONTA IS NOT NULL")) + f.E() +
           QStringLiteral(" AND (DC.DATA_ENCERRA >= :D1C OR DC.DATA_ENCERRA IS NULL) ORDER BY OC.CONTA, OC.GRUPO");
}

// The start date is not used; the whole reconciliation is taken at dtFim.
void TDM_ANEXO_XIX::imprime(QDate, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                            const QString &codEnt, const QString &NomeEnt) {
    Cabecalho(NomeEnt.isEmpty() ? NomeEmpresa : NomeEnt);
    Titulo(QStringLiteral("RECONCILIAÇÃO BANCÁRIA - "), mes);
    FiltroRelatorio f;
    // The filters name the alias DC, which must remain the alias of DESCON in Sql.
    f.Entidade(QStringLiteral("DC.EMPRESA"), codEnt);
    f.Texto(QStringLiteral("DC.VINGRUPO"), ving);
    f.Texto(QStringLiteral("DC.VINCODIGO"), vinc);
    // Asked before the database is read, so cancelling costs no query and leaves the rows as they
    // were.
    const int tipo = EscolheTipo();
    if (tipo == 0)
        return;
    Preenche(cdsAnalitico, kCampos, LeConsulta(Sql(tipo == 2, f), [&](vesko::data::TFDQuery &q) {
                 // D1B exists only in the statement by opening date; for the other choice the
                 // search finds nothing and the name is skipped, so one loop serves both.
                 for (const char *p : {"D1", "D1B", "D1C"})
                     if (vesko::data::TParam *param = q.Params().FindParam(QString::fromLatin1(p)))
                         param->setAsDate(dtFim);
                 // Binds the values of the same filter object whose conditions went into the
                 // statement.
                 f.Vincula(q);
             }));
    Imprime(mes);
}
