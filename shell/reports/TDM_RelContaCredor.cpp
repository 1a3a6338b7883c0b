/*
 * Lists the orders paid to creditors in a period, with the bank, agency and account taken for
 * each. Imprimir calls Relatorio, which puts the text from SqlContaCredor into cdsDados, binds its
 * parameters, opens it and wraps it in m_pipeline, then fills a ReportLayout and moves it into a
 * Report. The report is given a bare pointer to m_pipeline, so this object must outlive it, and a
 * second Relatorio call replaces the pipeline an earlier report was given.
 */
#include "shell/reports/TDM_RelContaCredor.h"

#include "core/components/DocumentoCredor.h"
#include "shell/reports/RelatorioPagamentos.h"
#include "platform/data/TFDConnection.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRunner.h"
#include "platform/sys/Convert.h"

using namespace vesko::report;

// The connection is borrowed, not owned. Relatorio dereferences it for the heading, so it must be
// non-null and still alive by then.
TDM_RelContaCredor::TDM_RelContaCredor(vesko::data::TFDConnection *conexao)
    : cdsDados(QStringLiteral("cdsDados"), conexao), m_conexao(conexao) {}

// Defaulted here because deleting m_pipeline needs the full DataSetPipeline type, which the header
// only forward-declares.
TDM_RelContaCredor::~TDM_RelContaCredor() = default;

namespace {

// The registered account's value, else the cheque order's, else "0": the court's layout has no
// empty bank field.
QString dadoBancario(const char *registrado, const char *cheque, int largura) {
    // trim and nullif turn a blank into null, so coalesce moves on to the next source; a creditor
    // without a DESFOR_BANCO row gives null for B and does the same. For "CONTA", "CONTA_CREDOR"
    // and 15, a blank B.CONTA beside a C.CONTA_CREDOR of ' 123 ' gives '123'.
    return QStringLiteral(
               "cast(coalesce(nullif(trim(B.%1), ''), nullif(trim(C.%2), ''), '0') as varchar(%3))")
        .arg(QLatin1String(registrado), QLatin1String(cheque))
        .arg(largura);
}

} // namespace

// The joins can repeat an order, and distinct folds the repeats that agree in every selected
// column. An order with two cheque rows prints once when the registered bank, agency and account
// are all filled, but twice when the account falls back to two different cheque accounts. The
// coalesce calls in the where clause keep rows whose TPEM or CHEQN is null, which a bare
// comparison would drop.
QString TDM_RelContaCredor::SqlContaCredor() {
    // Only orders actually paid (an amount and a payment date) out of a liquidated commitment; the
    // cheque rows "DESCON" are discounts of the order, not money paid to the creditor, and advances,
    // extra-budget and special commitments ("AN", "EX", "DA") are not the creditor's account.
    return QStringLiteral("select distinct OP.ORDPGSEQ as OP, OP.DTPAG as OP_DATA, F.CODIF,\n"
                          "       cast(%1 as varchar(30)) as CREDOR_EXTRA,\n"
                          "       cast(substring(F.NOME from 1 for 50) as varchar(50))\n"
                          "           as CREDOR_NOME_EXTRA,\n"
                          "       %2 as BANCO_CREDOR, %3 as AGENCIA_CREDOR, %4 as CONTA_CREDOR\n"
                          "from VIEWLIQ L\n"
                          "join SUBORD S on S.PKEMP = L.PKEMP\n"
                          "join CHEQORD C on C.ORDPG = S.ORDPG\n"
                          "join ORDPAG OP on OP.ORDPG = S.ORDPG\n"
                          "join DESSUB DS on DS.PKEMP = S.PKEMP and DS.NUMSUB = S.NUMSUB\n"
                          "join DESPES E on E.PKEMP = L.PKEMP\n"
                          "join DESFOR F on F.CODIF = E.CODIF\n"
                          "join DESDIS D on D.FICHA = E.FICHA\n"
                          "join TABEMPRESA T on T.EMPRESA = D.EMPRESA\n"
                          "join TABUNIDADE U on U.CODLO = D.CODLO\n"
                          "join DESCON K on K.CONTA = C.CONTA\n"
                          "cross join CADCLI CC\n"
                          "left join DESFOR_BANCO B on B.CODIF = F.CODIF\n"
                          "where coalesce(E.TPEM, '') not in (:TPEM_EX, :TPEM_AN, :TPEM_DA)\n"
                          "  and coalesce(C.CHEQN, '') <> :CHEQN\n"
                          "  and OP.VALOR > 0 and OP.DTPAG is not null\n"
                          "  and D.EMPRESA = :EMPRESA\n"
                          "  and OP.DTPAG between :DTINI and :DTFIM\n"
                          "order by 1, 2")
        .arg(SqlDocumentoCredor(QStringLiteral("F"), QStringLiteral("T")),
             dadoBancario("BANCO", "BANCO_CREDOR", 3), dadoBancario("AGENCIA", "AGENCIA_CREDOR", 6),
             dadoBancario("CONTA", "CONTA_CREDOR", 15));
}

std::unique_ptr<Report> TDM_RelContaCredor::Relatorio(const QString &dtIni, const QString &dtFim,
                                                      const QString &Entidade) {
    // The same query object serves each run, so it is closed before its text and parameters
    // change.
    cdsDados.Close();
    cdsDados.setSQL(SqlContaCredor());
    cdsDados.ParamByName(u"TPEM_EX")->setAsString(QStringLiteral("EX"));
    cdsDados.ParamByName(u"TPEM_AN")->setAsString(QStringLiteral("AN"));
    cdsDados.ParamByName(u"TPEM_DA")->setAsString(QStringLiteral("DA"));
    cdsDados.ParamByName(u"CHEQN")->setAsString(QStringLiteral("DESCON"));
    cdsDados.ParamByName(u"EMPRESA")->setAsInteger(vesko::convert::strToInt(Entidade.trimmed()));
    cdsDados.ParamByName(u"DTINI")->setAsDate(DataDoPeriodo(dtIni));
    cdsDados.ParamByName(u"DTFIM")->setAsDate(DataDoPeriodo(dtFim));
    cdsDados.Open();
    m_pipeline = std::make_unique<DataSetPipeline>(QStringLiteral("ppDados"), &cdsDados);

    ReportLayout l;
    l.name = QStringLiteral("rptContaCredor");
    l.pipeline = QStringLiteral("ppDados");
    MontaCabecalhoPagamentos(l, {QStringLiteral("Conta Credor"), dtIni, dtFim,
                                 NomeCabecalhoPagamentos(*m_conexao), LogoRelatorio(*m_conexao)});
    const double w = l.page.printableWidth();
    // The fixed widths add up to 232 (18 + 24 + 16 + 38 + 88 + 22 + 26) and the last column takes
    // what is left, so changing one of them means changing w - 232 too.
    MontaColunasPagamentos(l, {
                                  {"O.P.", "OP", 18, {}},
                                  {"Data Pagto", "OP_DATA", 24, QStringLiteral("dd/mm/yyyy")},
                                  {"Codif", "CODIF", 16, {}},
                                  {"Credor Extra", "CREDOR_EXTRA", 38, {}},
                                  {"Nome Credor Extra", "CREDOR_NOME_EXTRA", 88, {}},
                                  {"Banco Credor", "BANCO_CREDOR", 22, {}},
                                  {"Agência Credor", "AGENCIA_CREDOR", 26, {}},
                                  {"Conta Credor", "CONTA_CREDOR", w - 232, {}},
                              });
    markNames(l, {QStringLiteral("dbCREDOR_NOME_EXTRA")});

    auto relatorio = std::make_unique<Report>(std::move(l));
    relatorio->setDataSource(QStringLiteral("ppDados"), m_pipeline.get());
    ConfiguraPreviewPagamentos(*relatorio);
    return relatorio;
}

// The report is local and gone on return, while cdsDados stays open until the next Relatorio call
// closes it or this object is destroyed.
void TDM_RelContaCredor::Imprimir(const QString &dtIni, const QString &dtFim, const QString &Entidade) {
    std::unique_ptr<Report> relatorio = Relatorio(dtIni, dtFim, Entidade);
    printReport(*relatorio);
}
