/*
 * Prints the bank reconciliation as two subreports in the summary band of a report whose own
 * layout names no pipeline. The first shows each bank's balances straight from the query
 * cdsDados1; the second lists the cheques not yet cashed from the memory rows of cdsDados. Imprime
 * loads both for the same date and conditions, then sets header and captions and prints. Both
 * statements read the procedure CONCILIACAO, whose GRUPO column tells the kinds of row apart.
 */
#include "reports_in09/demonstratives/TDm_DMT3.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"

using namespace vesko::report;

namespace {

// The part after the semicolon formats negative values with a leading minus; zero falls under the
// first part and still prints its two decimals.
const QString kValor = QStringLiteral("#,0.00;-#,0.00");

ReportLayout layoutBancos() {
    ReportLayout l;
    l.name = QStringLiteral("subBancos");
    l.pipeline = QStringLiteral("ppDBDados1");
    l.detail.height = 26;
    Band &d = l.detail;
    d.add(label(QStringLiteral("lbBanco"), {0, 1, 20, 5}, QStringLiteral("Banco:   "), font(10, true)));
    d.add(dataField(QStringLiteral("dbNBANCO"), {20, 1, 150, 5}, QStringLiteral("NBANCO"), {}, Align::Left, font(10, true)));
    // This caption and ppSalCNT below are incomplete until Imprime replaces them by name with the
    // date added.
    d.add(label(QStringLiteral("ppSalBCO"), {10, 7, 100, 5}, QStringLiteral("Saldo em"), font(10)));
    d.add(dataField(QStringLiteral("dbSALDOBCO"), {110, 7, 40, 5}, QStringLiteral("SALDOBCO"), kValor, Align::Right, font(10)));
    d.add(label(QStringLiteral("lbCheques"), {10, 13, 100, 5}, QStringLiteral("Valor dos cheques não descontados :   "),
                font(10)));
    d.add(dataField(QStringLiteral("dbCHEQUEN"), {110, 13, 40, 5}, QStringLiteral("CHEQUEN"), kValor, Align::Right, font(10)));
    d.add(label(QStringLiteral("ppSalCNT"), {10, 19, 100, 5}, QStringLiteral("Saldo real em"), font(10)));
    d.add(dataField(QStringLiteral("dbSALDOCNT"), {110, 19, 40, 5}, QStringLiteral("SALDOCNT"), kValor, Align::Right, font(10)));
    return l;
}

ReportLayout layoutCheques() {
    ReportLayout l;
    l.name = QStringLiteral("subCheques");
    l.pipeline = QStringLiteral("ppDBDados");
    l.pageHeader.height = 14;
    l.pageHeader.add(label(QStringLiteral("lbRelacao"), {0, 1, 150, 6},
                           QStringLiteral("Relação dos Cheques Emitidos e Não Descontados"), font(10, true)));
    l.pageHeader.add(label(QStringLiteral("lbNumero"), {0, 8, 15, 5}, QStringLiteral("Nº "), font(9, true)));
    l.pageHeader.add(label(QStringLiteral("lbBancoCh"), {15, 8, 25, 5}, QStringLiteral("Banco"), font(9, true)));
    l.pageHeader.add(label(QStringLiteral("lbChequeN"), {40, 8, 60, 5}, QStringLiteral("Cheque Nº"), font(9, true)));
    l.pageHeader.add(label(QStringLiteral("lbValor"), {110, 8, 40, 5}, QStringLiteral("Valor"), font(9, true), Align::Right));
    l.detail.height = 5;
    l.detail.add(dataField(QStringLiteral("dbID"), {0, 0, 15, 5}, QStringLiteral("ID"), {}, Align::Left, font(9)));
    l.detail.add(dataField(QStringLiteral("dbBANCO"), {15, 0, 25, 5}, QStringLiteral("BANCO"), {}, Align::Left, font(9)));
    l.detail.add(dataField(QStringLiteral("dbCHEQUE"), {40, 0, 60, 5}, QStringLiteral("CHEQUE"), {}, Align::Left, font(9)));
    l.detail.add(dataField(QStringLiteral("dbDEBIT"), {110, 0, 40, 5}, QStringLiteral("DEBIT"), kValor, Align::Right, font(9)));
    l.summary.height = 8;
    l.summary.add(line(QStringLiteral("lnSoma"), {0, 0.5, 150, 1}));
    l.summary.add(label(QStringLiteral("lbSoma"), {0, 2, 40, 5}, QStringLiteral("SOMA"), font(9, true)));
    // Adds up the DEBIT column of the listed rows, which come from groups 2 and 3, the same groups
    // SqlBancos sums per bank as CHEQUEN.
    l.summary.add(calc(QStringLiteral("ppSoma"), {110, 2, 40, 5}, QStringLiteral("DEBIT"), kValor,
                       CalcFunction::Sum, Align::Right, font(9, true)));
    return l;
}

// The reconciliation rows at the date with their accounts, each account's first registered row (an
// account kept twice must not count its balance and cheques twice).
QString contas(const QString &reconciliacao, const QString &alias) {
    // Both names are replaced wherever they occur: X and Y give "CONCILIACAO(:DTFIM) X INNER JOIN
    // DESCON Y ON Y.PK_DESCON = (SELECT MIN(Y_1.PK_DESCON) ...". The blanks at both ends matter,
    // since callers join their SQL directly to them. The inner join leaves out rows whose account
    // is not registered in DESCON.
    return QStringLiteral(" FROM CONCILIACAO(:DTFIM) %1 INNER JOIN DESCON %2 ON %2.PK_DESCON = "
                          "(SELECT MIN(%2_1.PK_DESCON) FROM DESCON %2_1 WHERE %2_1.CONTA = %1.CONTA) ")
               .arg(reconciliacao, alias);
}

} // namespace

TDm_DMT3::TDm_DMT3()
    : TDmDemonstrativo({QStringLiteral("T3.RTM"), QStringLiteral("VESKO_ANX03_ANUAL.PDF"), QStringLiteral("ANX03"),
                        QStringLiteral("VID-UZ Anx3 Anual - Conciliação Bancária")}),
      cdsDados1(QStringLiteral("cdsDados1"), &DM->Conexao),
      cdsDados(QStringList{QStringLiteral("ID"), QStringLiteral("BANCO"), QStringLiteral("CHEQUE"),
                           QStringLiteral("CREDIT"), QStringLiteral("DEBIT")}),
      m_ppDBDados1(QStringLiteral("ppDBDados1"), &cdsDados1) {
    relatorio.setDataSource(QStringLiteral("ppDBDados1"), &m_ppDBDados1);
    relatorio.setDataSource(QStringLiteral("ppDBDados"), &cdsDados);
    relatorio.layout = LayoutDemonstrativo(QStringLiteral("T3"), AnexoI());
    relatorio.layout.summary.height = 30;
    relatorio.layout.summary.add(subReport(QStringLiteral("subBancos"), {0, 2, 150, 26}, layoutBancos()));
    Component &cheques =
        relatorio.layout.summary.add(subReport(QStringLiteral("subCheques"), {0, 30, 150, 20}, layoutCheques()));
    // The bank list grows with its rows, so the cheque list is placed relative to it instead of
    // staying at 30 mm and being overprinted.
    cheques.shiftRelativeTo = QStringLiteral("subBancos");
    // Final height of the band: the cheque list starts at 30 and is 20 high, which leaves 2 mm
    // below it.
    relatorio.layout.summary.height = 52;
}

// Group 1 gives the bank's balance, groups 2 and 3 its uncashed cheques and group 6 its real
// balance. The outer query drives the list, so a bank with no group 1 row does not appear, even if
// it has cheques. The subselects repeat the account conditions on alias Y, which is why a second
// filter is needed. CHEQUEN becomes 0 without cheques, while SALDOCNT stays null without a group 6
// row.
QString TDm_DMT3::SqlBancos(const FiltroRelatorio &c, const FiltroRelatorio &y) {
    const QString sub = contas(QStringLiteral("X"), QStringLiteral("Y"));
    return QStringLiteral("SELECT DC.BANCO || ' - ' || BC.NOME AS NBANCO, SUM(CC.SALDO) AS SALDOBCO, "
                          "COALESCE((SELECT SUM(X.DEBIT)") +
           sub + QStringLiteral("WHERE X.GRUPO IN (2, 3) AND Y.BANCO = DC.BANCO") + y.E() +
           QStringLiteral("), 0) AS CHEQUEN, (SELECT SUM(X.SALDO)") + sub +
           QStringLiteral("WHERE X.GRUPO = 6 AND Y.BANCO = DC.BANCO") + y.E() + QStringLiteral(") AS SALDOCNT") +
           contas(QStringLiteral("CC"), QStringLiteral("DC")) +
           QStringLiteral("INNER JOIN BANCOS BC ON BC.PK_BANCOS = (SELECT MIN(BC_1.PK_BANCOS) FROM BANCOS BC_1 "
                          "WHERE BC_1.BANCO = DC.BANCO) WHERE CC.GRUPO = 1") + c.E() +
           QStringLiteral(" GROUP BY DC.BANCO, BC.NOME");
}

// The order decides the numbering, because Imprime counts the rows as they arrive.
QString TDm_DMT3::SqlCheques(const FiltroRelatorio &c) {
    return QStringLiteral("SELECT DC.BANCO, CONCILIACAO.CHEQUE, CONCILIACAO.CREDIT, CONCILIACAO.DEBIT") +
           contas(QStringLiteral("CONCILIACAO"), QStringLiteral("DC")) +
           QStringLiteral("WHERE CONCILIACAO.GRUPO IN (2, 3)") + c.E() +
           QStringLiteral(" ORDER BY DC.BANCO, CONCILIACAO.CHEQUE");
}

void TDm_DMT3::Imprime(QDate DtFim, const QString &VinG, const QString &VinC) {
    // The same three conditions are built twice, on DC and on Y, with different parameter prefixes
    // so that their names do not clash inside the one statement of SqlBancos.
    const FiltroRelatorio c = CondicoesConta(QStringLiteral("DC."), QStringLiteral("F"), VinG, VinC);
    const FiltroRelatorio y = CondicoesConta(QStringLiteral("Y."), QStringLiteral("Y"), VinG, VinC);

    cdsDados1.Close();
    cdsDados1.setSQL(SqlBancos(c, y));
    cdsDados1.ParamByName(u"DTFIM")->setAsDate(DtFim);
    // Both filters have to be bound, since SqlBancos contains the conditions of each; the cheque
    // query uses only `c`.
    c.Vincula(cdsDados1);
    y.Vincula(cdsDados1);
    // Stays open after this method, because the pipeline reads its rows while the report prints.
    cdsDados1.Open();

    vesko::data::TFDQuery cheques(QStringLiteral("qrCheques"), &DM->Conexao);
    cheques.setSQL(SqlCheques(c));
    cheques.ParamByName(u"DTFIM")->setAsDate(DtFim);
    c.Vincula(cheques);
    cheques.Open();
    cdsDados.clear();
    // `id` starts again at 1 for each printing and is the number shown in the "Nº" column. The
    // appended values follow the field order given to cdsDados in the constructor: ID, BANCO,
    // CHEQUE, CREDIT, DEBIT.
    for (int id = 1; !cheques.Eof(); cheques.Next(), ++id)
        cdsDados.append({id, cheques.FieldByName(u"BANCO")->AsString(), cheques.FieldByName(u"CHEQUE")->AsString(),
                         toVariant(cheques.FieldByName(u"CREDIT")->AsValue()),
                         toVariant(cheques.FieldByName(u"DEBIT")->AsValue())});
    // Can close before printing, unlike cdsDados1, because its rows were copied into cdsDados.
    cheques.Close();

    Logo();
    Entidade(NomeEmpresa);
    Titulos(QStringLiteral("Conciliação Bancária"), QStringLiteral("Demonstrativo Nº 03"));
    const QString data = DtFim.toString(QStringLiteral("dd/MM/yyyy"));
    // The whole caption is written anew, so a second printing replaces the date instead of adding
    // another: "Saldo em 31/12/2004".
    DefineTexto(QStringLiteral("ppSalBCO"), QStringLiteral("Saldo em ") + data);
    DefineTexto(QStringLiteral("ppSalCNT"), QStringLiteral("Saldo real em ") + data);
    ImprimeAnual();
}
