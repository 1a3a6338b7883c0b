/*
 * Builds the monthly list of commitments payable. The constructor fixes the layout and ties it to
 * qrAnalitico; Imprimir then reads three sets of sums from CALCULA_SITUACAO, keeps each in a hash
 * keyed by PKEMP, and merges them into the commitments read by a fourth query. The four queries
 * share one filter, one kind condition and one parameter binder, so they cover the same selection.
 * OP, ORC, EXTRA and RESTOS are read during Imprimir and have to be set before it is called.
 */
#include "reports_in09/monthly/financial/TDM_ANEXO_XV.h"

#include "core/modules/PrincipalMA.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/LayoutAnexo.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;
using vesko::Currency;

namespace {

// The data source is created with these names and Preenche gets the same list, so a new column has
// to be added here as well as to the rows.
const QStringList kCampos{"PKEMP", "NEMPG", "codlo", "cfpro", "catec", "codif", "nome",
                          "SaldoAnterior", "EmpenhadoMes", "PagoMes", "SaldoAtual"};

// The widths add up to 199 (14 + 34 + 20 + 18 + 36 + 20 + 19 + 19 + 19), the same sum as in the
// other annexes' column lists, so widening one column means narrowing another. The trailing true
// is set on the four money columns.
const QList<ColunaAnexo> &colunas() {
    static const QList<ColunaAnexo> c{
        {QString(), QStringLiteral("Local"), QStringLiteral("codlo"), 14},
        {QStringLiteral("Funcional"), QStringLiteral("Programática"), QStringLiteral("cfpro"), 34},
        {QStringLiteral("Categoria"), QStringLiteral("Econ."), QStringLiteral("catec"), 20},
        // The commitment's number takes up to ten digits on one line.
        {QString(), QStringLiteral("Empenho"), QStringLiteral("nempg"), 18},
        {QString(), QStringLiteral("Credor"), QStringLiteral("nome"), 36},
        {QStringLiteral("Saldo"), QStringLiteral("Anterior"), QStringLiteral("SaldoAnterior"), 20, true},
        {QStringLiteral("Empenhado"), QStringLiteral("Mês"), QStringLiteral("EmpenhadoMes"), 19, true},
        {QStringLiteral("Baixa no"), QStringLiteral("Mês"), QStringLiteral("PagoMes"), 19, true},
        {QStringLiteral("Saldo"), QStringLiteral("Atual"), QStringLiteral("SaldoAtual"), 19, true},
    };
    return c;
}

} // namespace

TDM_ANEXO_XV::TDM_ANEXO_XV()
    : TDmRelatorioIN09({QStringLiteral("MANEXO_XV.RTM"), QStringLiteral("VESKO_ANX15_"), QStringLiteral("ANX15"),
                        QStringLiteral("VID-UZ Anx15 Mensal - Relação Analítica de Empenhos à Pagar")}),
      qrAnalitico(kCampos) {
    relatorio.layout = LayoutAnexoMensal(QStringLiteral("MANEXO_XV"), QStringLiteral("ANEXO XV"),
                                         QStringLiteral("ppAnalitico"), colunas());
    // These names are "db" plus the field name given in colunas(). The pointer from find is used
    // directly, so a field renamed there must be renamed here as well.
    for (const char *c : {"dbSaldoAnterior", "dbEmpenhadoMes", "dbPagoMes", "dbSaldoAtual"})
        relatorio.layout.find(QString::fromLatin1(c))->blankWhenZero = true;
    markNames(relatorio.layout, {QStringLiteral("dbnome")}); // the creditor
    SomasAnexo(relatorio.layout.summary, colunas(), QStringLiteral("ppTotal"), 2);
    // The name must be the one handed to LayoutAnexoMensal above, since it is what links the
    // layout to its rows.
    relatorio.setDataSource(QStringLiteral("ppAnalitico"), &qrAnalitico);
}

// Each chosen kind adds one alternative and the alternatives are joined with OR. EXTRA and RESTOS
// split the DD.EXTRA='S' rows by whether BALCO starts with 3211, so no row matches both.
QString TDM_ANEXO_XV::CondicaoTipos(bool orc, bool extra, bool restos) {
    QStringList partes;
    if (orc)
        partes << QStringLiteral(" DD.EXTRA='N' ");
    if (restos)
        partes << QStringLiteral(" (DD.BALCO LIKE '3211%' AND DD.EXTRA='S' ) ");
    if (extra)
        partes << QStringLiteral(" (DD.BALCO NOT LIKE '3211%' AND DD.EXTRA='S' ) ");
    // The outer parentheses keep the OR together when the caller appends AND conditions; without
    // them the date and entity filters would bind to the last kind alone.
    return partes.isEmpty() ? QString() : QStringLiteral("  (") + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

void TDM_ANEXO_XV::Imprimir(QDate dtIni, QDate dtFim, const QString &vinc, const QString &ving, const QString &mes,
                            const QString &codEnt, const QString &nomeEnt) {
    Cabecalho(nomeEnt);
    DefineTexto(QStringLiteral("Tit2"), QStringLiteral("RELAÇÃO DE EMPENHOS À PAGAR - ") + NomeDoMes(mes).toUpper() +
                                            QStringLiteral(" DE ") + AnoExercicio);
    FiltroRelatorio f;
    f.Texto(QStringLiteral("DP.VINGRUPO"), ving);
    f.Texto(QStringLiteral("DP.VINCODIGO"), vinc);
    f.Entidade(QStringLiteral("DD.EMPRESA"), codEnt);
    const QString tipos = CondicaoTipos(ORC, EXTRA, RESTOS);
    // Puts the kind condition first, then the date condition, then the filter's own text. With no
    // kind chosen the AND is left out too, so the clause starts directly with the date.
    auto onde = [&](const QString &data) {
        return QStringLiteral(" WHERE ") + (tipos.isEmpty() ? QString() : tipos + QStringLiteral(" AND ")) + data + f.E();
    };
    // One binder serves every query here although each uses a different subset of the four dates,
    // hence the lookup with FindParam before setting. The digit in the name decides the value: P0
    // and D0 take the first day, P1 and D1 the last.
    auto vincula = [&](vesko::data::TFDQuery &q) {
        for (const char *p : {"P0", "D0", "P1", "D1"})
            if (vesko::data::TParam *param = q.Params().FindParam(QString::fromLatin1(p)))
                param->setAsDate(p[1] == '0' ? dtIni : dtFim);
        f.Vincula(q);
    };
    const QString fonte = QStringLiteral(" LEFT JOIN ") + PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DD"), QStringLiteral("FICHA"), QStringLiteral("DP.FICHA"));
    // Three independent readings per commitment: before the first day, within the month, and up to
    // the last day. The closing balance comes from its own query and is not worked out from the
    // other two. For example, 100 committed and 30 paid earlier give 70 before the month; 20 paid
    // in the month then leaves 50.
    QHash<int, LinhaConsulta> anterior, periodo, saldo;
    for (const LinhaConsulta &l :
         LeConsulta(QStringLiteral("SELECT DP.PKEMP, SUM(DP.VADEM) - SUM(DP.VAPAG) AS APAGARANTERIOR "
                                   "FROM CALCULA_SITUACAO(:P0) DP") +
                        fonte + onde(QStringLiteral("DP.DATAE < :D0")) + QStringLiteral(" GROUP BY DP.PKEMP"),
                    vincula))
        anterior.insert(l.value(QStringLiteral("PKEMP")).toInt(), l);
    // The situation is taken at the last day (:P1), while the date range limits the sums to the
    // month's own movements.
    for (const LinhaConsulta &l :
         LeConsulta(QStringLiteral("SELECT DP.PKEMP, SUM(DP.VADEM) AS VADEM, SUM(DP.VAPAG) AS VAPAG "
                                   "FROM CALCULA_SITUACAO(:P1) DP") +
                        fonte + onde(QStringLiteral("DP.DATAE >= :D0 AND DP.DATAE <= :D1")) +
                        QStringLiteral(" GROUP BY DP.PKEMP"),
                    vincula))
        periodo.insert(l.value(QStringLiteral("PKEMP")).toInt(), l);
    for (const LinhaConsulta &l :
         LeConsulta(QStringLiteral("SELECT DP.PKEMP, SUM(DP.VADEM) - SUM(DP.VAPAG) AS APAGAR "
                                   "FROM CALCULA_SITUACAO(:P1) DP") +
                        fonte + onde(QStringLiteral("DP.DATAE <= :D1")) + QStringLiteral(" GROUP BY DP.PKEMP"),
                    vincula))
        saldo.insert(l.value(QStringLiteral("PKEMP")).toInt(), l);

    QList<LinhaConsulta> linhas;
    // The creditor's first registered row names it: a creditor kept twice must not list its
    // commitments twice.
    const auto empenhos = LeConsulta(
        QStringLiteral("SELECT DP.PKEMP, DD.CODLO, DD.CFPRO, DD.CATEC, DP.NEMPG, DP.CODIF, DF.NOME FROM DESPES DP "
                       "INNER JOIN ") + PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DD"), QStringLiteral("FICHA"), QStringLiteral("DP.FICHA")) + QStringLiteral(" INNER JOIN ") +
            PrimeiroCadastro(QStringLiteral("DESFOR"), QStringLiteral("DF"), QStringLiteral("CODIF"), QStringLiteral("DP.CODIF")) +
            onde(QStringLiteral("DP.DATAE <= :D1")) + QStringLiteral(" ORDER BY DP.NEMPG"),
        vincula);
    for (LinhaConsulta l : empenhos) {
        const int pk = l.value(QStringLiteral("PKEMP")).toInt();
        // A commitment absent from one of the hashes, for instance one without movement in the
        // month, gets an empty value here instead of dropping out of the list.
        l.insert(QStringLiteral("SALDOANTERIOR"), anterior.value(pk).value(QStringLiteral("APAGARANTERIOR")));
        l.insert(QStringLiteral("EMPENHADOMES"), periodo.value(pk).value(QStringLiteral("VADEM")));
        l.insert(QStringLiteral("PAGOMES"), periodo.value(pk).value(QStringLiteral("VAPAG")));
        l.insert(QStringLiteral("SALDOATUAL"), saldo.value(pk).value(QStringLiteral("APAGAR")));
        // Rounding to two decimals comes before the zero test, so a residue such as 0.004 does not
        // keep a settled commitment in the list.
        auto naoZero = [&](const char *campo) { return !Valor(l.value(QString::fromLatin1(campo))).rounded(2).isZero(); };
        // A commitment of 500 made and fully paid within the month has a closing balance of zero:
        // it is dropped when OP is 0, but kept otherwise because EMPENHADOMES and PAGOMES are not
        // zero.
        const bool fica = OP == 0 ? naoZero("SALDOATUAL")
                                  : naoZero("SALDOATUAL") || naoZero("SALDOANTERIOR") || naoZero("EMPENHADOMES") ||
                                        naoZero("PAGOMES");
        if (fica)
            linhas << l;
    }
    // The kinds go in with a leading AND because this text continues a condition instead of
    // opening one. The same binder can be passed since it skips the dates a statement does not
    // have.
    AvisaNaoInformados({SqlPagamentoDeOutraEntidade(QStringLiteral("DP"), QStringLiteral("DD"), QStringLiteral("D1"),
                                                    (tipos.isEmpty() ? QString() : QStringLiteral(" AND ") + tipos) + f.E())},
                       vincula);
    // The rows have to be in the data source before Imprime runs, as the layout reads them from
    // there.
    Preenche(qrAnalitico, kCampos, linhas);
    Imprime(mes);
}
