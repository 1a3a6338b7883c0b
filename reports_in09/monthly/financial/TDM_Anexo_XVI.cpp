/*
 * Lists the advances paid in a month, one numbered line each. Impressao sets the heading, runs the
 * statement from Sql with the month and the filters, numbers the rows in the order they come back
 * and passes them to the data source for printing. The constructor adapts the common layout: it
 * swaps the line-number field for a calculated variable and adds a centred text below the totals
 * for months without movement.
 */
#include "reports_in09/monthly/financial/TDM_Anexo_XVI.h"

#include "core/modules/PrincipalMA.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/LayoutAnexo.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;

namespace {

// PRAZO, ENTREGA and CA are neither read by Sql nor set in Impressao; they are named here because
// columns of the layout refer to them.
const QStringList kCampos{"LINHA",    "NEMPG",    "NOME",  "CONCESSAO", "COMPROVACAO", "ORDEM_AD", "ORDEM_DA",
                          "VALOR",    "TPEM_AD",  "TPEM_DA", "PRAZO",   "ENTREGA",     "CA"};

// The number after the flag is how many columns the upper heading covers: "Numeros" with 3 stands
// over N.E., O.P. and C.A. The widths add up to 199, as in the other annexes.
const QList<ColunaAnexo> &colunas() {
    static const QList<ColunaAnexo> c{
        {QStringLiteral("Nro."), QStringLiteral("Ordem"), QStringLiteral("LINHA"), 12},
        {QString(), QStringLiteral("Nome do Responsável"), QStringLiteral("NOME"), 55},
        {QStringLiteral("Prazo de"), QStringLiteral("Aplicação"), QStringLiteral("PRAZO"), 16},
        {QStringLiteral("Datas"), QStringLiteral("Concessão"), QStringLiteral("CONCESSAO"), 20, false, 2},
        {QString(), QStringLiteral("Comprovação"), QStringLiteral("COMPROVACAO"), 23},
        {QStringLiteral("Entrega"), QStringLiteral("R.A."), QStringLiteral("ENTREGA"), 14},
        {QStringLiteral("Numeros"), QStringLiteral("N.E."), QStringLiteral("NEMPG"), 13, false, 3},
        {QString(), QStringLiteral("O.P."), QStringLiteral("ORDEM_AD"), 13},
        {QString(), QStringLiteral("C.A."), QStringLiteral("CA"), 12},
        {QString(), QStringLiteral("Valores"), QStringLiteral("VALOR"), 21, true},
    };
    return c;
}

} // namespace

TDM_Anexo_XVI::TDM_Anexo_XVI()
    : TDmRelatorioIN09({QStringLiteral("MANEXO_XVI.RTM"), QStringLiteral("VESKO_ANX16_"), QStringLiteral("ANX16"),
                        QStringLiteral("VID-UZ Anx16 Mensal - Quadro de Adiantamentos")}),
      cdsAnalitico(kCampos) {
    ReportLayout &l = relatorio.layout;
    // This replaces the whole layout, so it has to come before the lookups and additions below,
    // which would otherwise be lost.
    l = LayoutAnexoMensal(QStringLiteral("MANEXO_XVI"), QStringLiteral("ANEXO XVI"), QStringLiteral("ppAnalitico"),
                          colunas());
    for (const char *c : {"dbCONCESSAO", "dbCOMPROVACAO"})
        l.find(QString::fromLatin1(c))->displayFormat = QStringLiteral("dd/mm/yyyy");
    for (const char *c : {"dbNEMPG", "dbORDEM_AD", "dbCONCESSAO", "dbCOMPROVACAO"})
        l.find(QString::fromLatin1(c))->blankWhenZero = true;
    markNames(l, {QStringLiteral("dbNOME")}); // the advance's holder, its creditor
    // The component is overwritten in place with a variable that keeps its rectangle, so the
    // number prints where the column was. The layout search by "dbLINHA" therefore belongs before
    // this step.
    Component *linha = l.find(QStringLiteral("dbLINHA"));
    *linha = variable(QStringLiteral("ppVariable1"), linha->rect, QStringLiteral("ppVariable1Calc"), {}, Align::Left,
                      font(8));
    SomasAnexo(l.summary, colunas(), QStringLiteral("ppTotal"), 2);
    l.summary.add(variable(QStringLiteral("ppVariable2"), {0, 8, l.page.printableWidth(), 5},
                           QStringLiteral("ppVariable2Calc"), {}, Align::Center, font(9, true)));
    relatorio.setDataSource(QStringLiteral("ppAnalitico"), &cdsAnalitico);
    // Connects the variable to the LINHA value of the current row. The handler name must equal the
    // one given to the variable above.
    relatorio.setCalcHandler(QStringLiteral("ppVariable1Calc"),
                             [](PrintContext &ctx, QVariant &value) { value = ctx.value(QStringLiteral("LINHA")); });
    UsaSemMovimento(QStringLiteral("ppVariable2"));
}

// For each joined row the sub-order's number goes before the order's, and the lowest of those is
// kept: with sub-order 12 and order 7 on a row, that row counts as 12. The left joins keep an
// advance that has no accounting or order yet. VALOR adds ANULA to VADEM and treats a null ANULA
// as zero. A column added to the SELECT must be aggregated or also added to the GROUP BY. ORDER BY
// 3 sorts by the first payment date, then by number.
QString TDM_Anexo_XVI::Sql(const FiltroRelatorio &f) {
    // The joins to the sub-commitments, orders and accounting of an advance would repeat it, with its
    // value, once per related row: one line per advance, its first payment of the month and its
    // lowest order numbers.
    return QStringLiteral(
               "SELECT DP.NEMPG, DF.NOME, MIN(VW.DTPAG) AS CONCESSAO, MIN(DA2.DTPRESTACAO) AS COMPROVACAO, "
               "MIN(COALESCE(SUB.ORDPG, EMP.ORDPG)) AS ORDEM_AD, MIN(DA.ORDCRE) AS ORDEM_DA, "
               "DP.VADEM + COALESCE(DP.ANULA, 0) AS VALOR, DP.TPEM AS TPEM_AD, MIN(DA.TPEM) AS TPEM_DA "
               "FROM VIEWVAPAG VW INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP INNER JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DESDIS"), QStringLiteral("FICHA"), QStringLiteral("DP.FICHA")) + QStringLiteral(" INNER JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESFOR"), QStringLiteral("DF"), QStringLiteral("CODIF"), QStringLiteral("DP.CODIF")) +
           QStringLiteral(" LEFT JOIN DESPES DA ON DA.NEMPG = DP.NEMPG AND DA.TPEM = 'DA' "
               "LEFT JOIN DESPESAD DA2 ON DA2.PKEMP = VW.PKEMP "
               "LEFT JOIN SUBORD SUB ON SUB.PKEMP = VW.PKEMP "
               "LEFT JOIN EMPORD EMP ON EMP.PKEMP = VW.PKEMP "
               "WHERE DP.TPEM = 'AD' AND EXTRACT(MONTH FROM VW.DTPAG) = :MES") +
           f.E() +
           QStringLiteral(" GROUP BY DP.PKEMP, DP.NEMPG, DF.NOME, DP.VADEM, DP.ANULA, DP.TPEM ORDER BY 3, DP.NEMPG");
}

// The two dates are left unnamed because the period comes from mes alone.
void TDM_Anexo_XVI::Impressao(QDate, QDate, const QString &vinc, const QString &ving, const QString &mes,
                              const QString &codEnt, const QString &nomeEnt) {
    // An empty entity name falls back to NomeEmpresa, so the heading is not left blank.
    Cabecalho(nomeEnt.isEmpty() ? NomeEmpresa : nomeEnt);
    Titulo(QStringLiteral("QUADRO DE ADIANTAMENTOS - "), mes);
    FiltroRelatorio f;
    f.Entidade(QStringLiteral("DESDIS.EMPRESA"), codEnt);
    f.Texto(QStringLiteral("DP.VINGRUPO"), ving);
    f.Texto(QStringLiteral("DP.VINCODIGO"), vinc);
    QList<LinhaConsulta> linhas = LeConsulta(Sql(f), [&](vesko::data::TFDQuery &q) {
        // The first two characters of mes are the month number, so "03" becomes 3.
        q.ParamByName(u"MES")->setAsInteger(mes.left(2).toInt());
        f.Vincula(q);
    });
    for (int i = 0; i < linhas.size(); ++i)
        linhas[i].insert(QStringLiteral("LINHA"), i + 1);
    Preenche(cdsAnalitico, kCampos, linhas);
    Imprime(mes);
}
