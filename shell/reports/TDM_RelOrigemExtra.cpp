/*
 * Prints the withholdings of a period's payment orders, each beside the commitment it was withheld
 * from, with a total per order. Imprimir gets the report from Relatorio, which decides which
 * optional ranges apply, asks SqlOrigem for the matching text, binds the parameters, opens
 * cdsDados and lays out the columns and the order group. The two range flags keep text and
 * parameters in step, and the sort order keeps the query in step with the grouping. The report
 * reads through m_pipeline and cdsDados, so it must not outlive this object.
 */
#include "shell/reports/TDM_RelOrigemExtra.h"

#include "core/components/DocumentoCredor.h"
#include "shell/reports/ParametrosRelatorio.h"
#include "shell/reports/RelatorioPagamentos.h"
#include "platform/data/TFDConnection.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRunner.h"
#include "platform/sys/Convert.h"

using namespace vesko::report;

// conexao is borrowed and is dereferenced by Relatorio for the heading's name and logo, so it has
// to be non-null when a report is built.
TDM_RelOrigemExtra::TDM_RelOrigemExtra(vesko::data::TFDConnection *conexao)
    : cdsDados(QStringLiteral("cdsDados"), conexao), m_conexao(conexao) {}

// Defaulted where DataSetPipeline is a complete type, as m_pipeline's deleter requires.
TDM_RelOrigemExtra::~TDM_RelOrigemExtra() = default;

// DESPES and DESFOR are each joined twice: E and FE, reached through the revenue posting RC, give
// the budget commitment and its creditor; X and FX, reached through the withholding's own PKEMP,
// give the extra-budget side. All the joins are inner, so a withholding without a revenue posting
// or a payment order is left out. The sort numbers 1, 3 and 6 stand for OP, EMP and EXTRA, so a
// column inserted before them shifts their meaning.
QString TDM_RelOrigemExtra::SqlOrigem(bool faixaOp, bool faixaEmp) {
    // The withholding belongs to the extra-budget commitment (its PKEMP) and was booked as revenue
    // when the budget commitment was paid: that revenue posting names the budget commitment.
    QString sql =
        QStringLiteral("select OP.ORDPGSEQ as OP, OP.DATAE as OP_DATA, E.NEMPG as EMP,\n"
                       "       %1 as CREDOR_EMPENHO, FE.NOME as CREDOR_EMPENHO_NOME,\n"
                       "       X.NEMPG as EXTRA, %2 as CREDOR_EXTRA, FX.NOME as CREDOR_NOME_EXTRA,\n"
                       "       D.BALCO_TCE, R.VALOR\n"
                       "from DESSUB_RETENCAO R\n"
                       "join SUBORD S on S.PKEMP = R.PKEMP and S.NUMSUB = R.NUMSUB\n"
                       "join RECEIT RC on RC.NLANC = R.RECEIT\n"
                       "join DESPES E on E.PKEMP = RC.PKEMP\n"
                       "join DESFOR FE on FE.CODIF = E.CODIF\n"
                       "join DESPES X on X.PKEMP = R.PKEMP\n"
                       "join DESFOR FX on FX.CODIF = X.CODIF\n"
                       "join ORDPAG OP on OP.ORDPG = S.ORDPG\n"
                       "join DESDIS D on D.FICHA = X.FICHA\n"
                       "join TABEMPRESA T on T.EMPRESA = D.EMPRESA\n"
                       "where S.COMP = :COMP and D.EMPRESA = :EMPRESA\n"
                       "  and OP.DATAE between :DTINI and :DTFIM\n")
            .arg(SqlDocumentoCredor(QStringLiteral("FE"), QStringLiteral("T")),
                 SqlDocumentoCredor(QStringLiteral("FX"), QStringLiteral("T")));
    // Each fragment is a complete "and" condition ending in a newline, so one, both or neither can
    // stand before the order by. Its two parameters exist only when it is added.
    if (faixaOp)
        sql += QStringLiteral("  and OP.ORDPGSEQ between :OPINI and :OPFINAL\n");
    if (faixaEmp)
        sql += QStringLiteral("  and E.NEMPG between :EMPINI and :EMPFINAL\n");
    // By order first, as the groups need; then by the commitments, so that a reprint reads the same.
    return sql + QStringLiteral("order by 1, 3, 6");
}

namespace {

// Trims before converting, so that blanks around a code or a bound do not reach the conversion.
int numero(const QString &texto) {
    return vesko::convert::strToInt(texto.trimmed());
}

} // namespace

std::unique_ptr<Report> TDM_RelOrigemExtra::Relatorio(const QString &dtIni, const QString &dtFim,
                                                      const QString &Entidade, const QString &OpIni,
                                                      const QString &OpFinal, const QString &EmpIni,
                                                      const QString &EmpFinal) {
    // Worked out once and used for both the text and the bindings, so that the two cannot
    // disagree. With OpIni "10" and OpFinal empty, faixaOp is false and the orders are not
    // filtered by sequence at all.
    const bool faixaOp = FaixaInformada(OpIni, OpFinal);
    const bool faixaEmp = FaixaInformada(EmpIni, EmpFinal);
    cdsDados.Close();
    cdsDados.setSQL(SqlOrigem(faixaOp, faixaEmp));
    cdsDados.ParamByName(u"COMP")->setAsString(QStringLiteral("S"));
    cdsDados.ParamByName(u"EMPRESA")->setAsInteger(numero(Entidade));
    cdsDados.ParamByName(u"DTINI")->setAsDate(DataDoPeriodo(dtIni));
    cdsDados.ParamByName(u"DTFIM")->setAsDate(DataDoPeriodo(dtFim));
    // Bound under the same flag that put the names into the text, since the parameters are looked
    // up by name.
    if (faixaOp) {
        cdsDados.ParamByName(u"OPINI")->setAsInteger(numero(OpIni));
        cdsDados.ParamByName(u"OPFINAL")->setAsInteger(numero(OpFinal));
    }
    if (faixaEmp) {
        cdsDados.ParamByName(u"EMPINI")->setAsInteger(numero(EmpIni));
        cdsDados.ParamByName(u"EMPFINAL")->setAsInteger(numero(EmpFinal));
    }
    cdsDados.Open();
    m_pipeline = std::make_unique<DataSetPipeline>(QStringLiteral("ppDados"), &cdsDados);

    ReportLayout l;
    l.name = QStringLiteral("rptOrigemExtra");
    l.pipeline = QStringLiteral("ppDados");
    MontaCabecalhoPagamentos(l, {QStringLiteral("Origem dos Pagamentos Extras"), dtIni, dtFim,
                                 NomeCabecalhoPagamentos(*m_conexao), LogoRelatorio(*m_conexao)});
    const double w = l.page.printableWidth();
    // The fixed widths add up to 233 (18 + 32 + 55 + 16 + 32 + 55 + 25) and the value column takes
    // the rest, so they must change together with w - 233. OP and OP_DATA have no column because
    // the group header prints them.
    MontaColunasPagamentos(
        l, {
               {"Empenho", "EMP", 18, {}},
               {"Credor", "CREDOR_EMPENHO", 32, {}},
               {"Nome Credor", "CREDOR_EMPENHO_NOME", 55, {}},
               {"Extra", "EXTRA", 16, {}},
               {"Credor Extra", "CREDOR_EXTRA", 32, {}},
               {"Nome Credor Extra", "CREDOR_NOME_EXTRA", 55, {}},
               {"Categoria", "BALCO_TCE", 25, {}},
               {"Valor da Retenção", "VALOR", w - 233, QStringLiteral("#,0.00;-#,0.00"), true},
           });
    markNames(l, {QStringLiteral("dbCREDOR_EMPENHO_NOME"), QStringLiteral("dbCREDOR_NOME_EXTRA")});

    // A group ends when OP changes, which is why the query sorts by it first; unsorted rows would
    // split one order into several groups and totals. g refers into l, so the group must be
    // complete before l is moved into the report.
    Group &g = l.addGroup(QStringLiteral("grpOP"), QStringLiteral("OP"));
    g.header.height = 7;
    g.header.add(label(QStringLiteral("lblOP"), {0, 1, 9, 5}, QStringLiteral("OP: "), font(9, true)));
    g.header.add(dataField(QStringLiteral("dbOP"), {9, 1, 25, 5}, QStringLiteral("OP"), {}, Align::Left,
                           font(9, true)));
    g.header.add(label(QStringLiteral("lblDataPagamento"), {40, 1, 35, 5},
                       QStringLiteral("Data de Pagamento: "), font(9, true)));
    g.header.add(dataField(QStringLiteral("dbOP_DATA"), {75, 1, 25, 5}, QStringLiteral("OP_DATA"),
                           QStringLiteral("dd/mm/yyyy"), Align::Left, font(9, true)));
    g.footer.height = 8;
    // The total block is 70 wide and ends at the right edge: a caption of 30 at w - 70, then the
    // sum, 40 wide, at w - 40. An order with withholdings of 10.00 and 5.50 shows 15.50.
    g.footer.add(line(QStringLiteral("linTotalOP"), {w - 70, 0.5, 70, 1}));
    g.footer.add(label(QStringLiteral("lblTotalOP"), {w - 70, 1.5, 30, 5}, QStringLiteral("Total da OP:"),
                       font(8, true)));
    g.footer.add(calc(QStringLiteral("sumValorOP"), {w - 40, 1.5, 40, 5}, QStringLiteral("VALOR"),
                      QStringLiteral("###,###,##0.00"), CalcFunction::Sum, Align::Right, font(8, true)));

    auto relatorio = std::make_unique<Report>(std::move(l));
    relatorio->setDataSource(QStringLiteral("ppDados"), m_pipeline.get());
    ConfiguraPreviewPagamentos(*relatorio);
    return relatorio;
}

// Closes nothing afterwards: cdsDados stays open until the next run or the end of this object.
void TDM_RelOrigemExtra::Imprimir(const QString &dtIni, const QString &dtFim, const QString &Entidade,
                                  const QString &OpIni, const QString &OpFinal, const QString &EmpIni,
                                  const QString &EmpFinal) {
    std::unique_ptr<Report> relatorio = Relatorio(dtIni, dtFim, Entidade, OpIni, OpFinal, EmpIni, EmpFinal);
    printReport(*relatorio);
}
