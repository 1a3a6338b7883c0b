/*
 * Prints what was committed from January up to the chosen month by budget unit and functional
 * code, split into projects and activities. Sql sums the commitments per unit and project or
 * activity, Imprime puts each sum in one of the two columns by the first digit of its PROJATIV,
 * fills cdsAnalitico, warns and prints. Sql and SqlNaoInformados take the same filter and month,
 * so the aliases DD and DP used in the filter must exist in both.
 */
#include "reports_in09/monthly/expense/TDM_ANEXO_XI.h"

#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/LayoutAnexo.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;

namespace {

// PROJETO and ATIVIDADE do not come from the statement; Imprime sets one of them on each row.
const QStringList kCampos{"CODLO", "LOCAL", "CFPRO", "NOME", "PROJATIV", "VADEM", "PROJETO", "ATIVIDADE"};

const QList<ColunaAnexo> &colunas() {
    // TOTAL shows VADEM itself, not a sum of the other two. They agree because each row's VADEM is
    // put whole into one of them.
    static const QList<ColunaAnexo> c{
        {QString(), QStringLiteral("CÓDIGO"), QStringLiteral("CFPRO"), 46},
        {QString(), QStringLiteral("TÍTULO"), QStringLiteral("NOME"), 70},
        {QString(), QStringLiteral("PROJETOS"), QStringLiteral("PROJETO"), 28, true},
        {QString(), QStringLiteral("ATIVIDADES"), QStringLiteral("ATIVIDADE"), 28, true},
        {QString(), QStringLiteral("TOTAL"), QStringLiteral("VADEM"), 27, true},
    };
    return c;
}

ReportLayout layoutXI() {
    ReportLayout l = LayoutAnexoMensal(QStringLiteral("MANEXO_XI"), QStringLiteral("ANEXO XI"),
                                       QStringLiteral("ppAnalitico"), colunas());
    // Groups by the unit's code, which Sql sorts by first, so the rows of a unit come together
    // under one header and one subtotal.
    GrupoAnexo(l, QStringLiteral("ppGroup1"), QStringLiteral("CODLO"), QStringLiteral("Unidade:"),
               {QStringLiteral("CODLO"), QStringLiteral("LOCAL")}, QStringLiteral("TOTAL UNIDADE"), colunas());
    l.find(QStringLiteral("lbTotais"))->text = QStringLiteral("TOTAL GERAL");
    SomasAnexo(l.summary, colunas(), QStringLiteral("ppTotal"), 2);
    SemMovimentoAnexo(l);
    return l;
}

} // namespace

TDM_ANEXO_XI::TDM_ANEXO_XI()
    : TDmRelatorioIN09({QStringLiteral("MANEXO_XI.RTM"), QStringLiteral("VESKO_ANX11_"), QStringLiteral("ANX11"),
                        QStringLiteral("VID-UZ Anx11 Mensal - Quadro de Detalhamento de Despesas por Unidade "
                                       "Orçamentária")}),
      cdsAnalitico(kCampos) {
    // The layout goes in before the text for a report without movement is set up, as layoutXI is
    // what places that text.
    relatorio.layout = layoutXI();
    relatorio.setDataSource(QStringLiteral("ppAnalitico"), &cdsAnalitico);
    UsaSemMovimento();
}

// An odd first digit marks a project: "1005" gives true, "2001" and "0100" give false. An empty
// code or one that begins with a letter gives false as well, so its amount is listed as an
// activity.
bool TDM_ANEXO_XI::Projeto(const QString &projativ) {
    const QChar c = projativ.isEmpty() ? QChar() : projativ.at(0);
    return c.isDigit() && c.digitValue() % 2 == 1;
}

// The left joins keep a commitment whose line, unit or project is not registered, with nulls in
// their columns. PROJATIV is taken from the register and not from the line, so a code not
// registered arrives as null and Projeto counts it as an activity. The same COALESCE lets through
// a line not registered at all, as long as the filter does not test one of its columns.
QString TDM_ANEXO_XI::Sql(const FiltroRelatorio &f) {
    // A line whose extra-budget mark is not recorded is a budget line, not one to leave out. The local's
    // and the project's names come from their first registered row: a register that keeps a code twice
    // must not count a commitment twice.
    return QStringLiteral("SELECT DD.CODLO, TU.NOME AS LOCAL, DD.CFPRO, TP.NOME, TP.PROJATIV, SUM(DP.VADEM) AS VADEM "
                          "FROM DESPES DP LEFT JOIN ") +
           PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DD"), QStringLiteral("FICHA"), QStringLiteral("DP.FICHA")) + QStringLiteral(" LEFT JOIN ") +
           PrimeiroCadastro(QStringLiteral("TABUNIDADE"), QStringLiteral("TU"), QStringLiteral("CODLO"), QStringLiteral("DD.CODLO")) + QStringLiteral(" LEFT JOIN ") +
           PrimeiroCadastro(QStringLiteral("TABPROJATIV"), QStringLiteral("TP"), QStringLiteral("PROJATIV"), QStringLiteral("DD.PROJATIV")) +
           QStringLiteral(" WHERE EXTRACT(MONTH FROM DP.DATAE) <= :MES AND COALESCE(DD.EXTRA, 'N') <> 'S'") +
           f.E() +
           QStringLiteral(" GROUP BY DD.CODLO, TU.NOME, DD.CFPRO, TP.NOME, TP.PROJATIV "
                          "ORDER BY DD.CODLO, TU.NOME, DD.CFPRO, TP.NOME, TP.PROJATIV");
}

QStringList TDM_ANEXO_XI::SqlNaoInformados(const FiltroRelatorio &f) {
    // The commitments of the statement whose line cannot place them: a line not registered, without
    // budget unit or project/activity (or with one not registered, printed without its name and as
    // an activity), without its extra-budget mark (counted as a budget line); and those without amount.
    const QString empenho = QStringLiteral("SELECT ") + SqlEmpenhoNaoInformado(QStringLiteral("DP")) + QStringLiteral(" || ");
    // Repeats the joins to the line and the conditions of Sql, so that the warnings speak of
    // commitments the annex adds up; the two have to be changed together.
    const QString base =
        QStringLiteral(" FROM DESPES DP LEFT JOIN ") +
        PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DD"), QStringLiteral("FICHA"), QStringLiteral("DP.FICHA")) +
        QStringLiteral(" WHERE EXTRACT(MONTH FROM DP.DATAE) <= :MES AND COALESCE(DD.EXTRA, 'N') <> 'S'") + f.E();
    const QString ordem = QStringLiteral(" ORDER BY DP.NEMPG");
    // A null PK_DESDIS means the join found no line. The next three statements ask for a line, so
    // an unregistered one is not also reported for lacking its unit, project or mark; the one on
    // the amount applies to both. NOT EXISTS covers a null or blank code as well as an unknown
    // one, and the IIF picks the wording: a blank CODLO is "não informada", a code 0105 missing
    // from the register is "unidade orçamentária 0105 não cadastrada".
    return {
        empenho + QStringLiteral("'ficha não cadastrada'") + base + QStringLiteral(" AND DD.PK_DESDIS IS NULL") + ordem,
        empenho + QStringLiteral("IIF(COALESCE(TRIM(DD.CODLO), '') = '', 'unidade orçamentária da ficha não informada', "
                                 "'unidade orçamentária ' || TRIM(DD.CODLO) || ' não cadastrada')") +
            base + QStringLiteral(" AND DD.PK_DESDIS IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TABUNIDADE U "
                                  "WHERE U.CODLO = DD.CODLO AND TRIM(U.CODLO) <> '')") + ordem,
        empenho + QStringLiteral("IIF(COALESCE(TRIM(DD.PROJATIV), '') = '', 'projeto/atividade da ficha não informado', "
                                 "'projeto/atividade ' || TRIM(DD.PROJATIV) || ' não cadastrado')") +
            base + QStringLiteral(" AND DD.PK_DESDIS IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TABPROJATIV P "
                                  "WHERE P.PROJATIV = DD.PROJATIV AND TRIM(P.PROJATIV) <> '')") + ordem,
        empenho + QStringLiteral("'marca de extraorçamentária da ficha não informada, somado como orçamentário'") + base +
            QStringLiteral(" AND DD.PK_DESDIS IS NOT NULL AND COALESCE(TRIM(DD.EXTRA), '') = ''") + ordem,
        empenho + QStringLiteral("'valor não informado'") + base + QStringLiteral(" AND DP.VADEM IS NULL") + ordem,
    };
}

// The two dates are not used; the period comes from mes alone. The entity's name is passed in by
// the caller here and goes to the heading as it is.
void TDM_ANEXO_XI::Imprime(QDate, QDate, const QString &Vinc, const QString &VinG, const QString &mes,
                           const QString &codEnt, const QString &nomeEnt) {
    Cabecalho(nomeEnt);
    Titulo(QStringLiteral("DETALHAMENTO DAS DESPESAS POR UNIDADE ORÇAMENTÁRIAS - "), mes);
    FiltroRelatorio f;
    // The entity is tested on the budget line, the link group and code on the commitment. With a
    // condition on DD, commitments without a registered line drop out in spite of the left join.
    f.Entidade(QStringLiteral("DD.EMPRESA"), codEnt);
    f.Texto(QStringLiteral("DP.VINGRUPO"), VinG);
    f.Texto(QStringLiteral("DP.VINCODIGO"), Vinc);
    QList<LinhaConsulta> linhas = LeConsulta(Sql(f), [&](vesko::data::TFDQuery &q) {
        // Only the first two characters of mes count: "04" at its start reads months 1 to 4.
        q.ParamByName(u"MES")->setAsInteger(mes.left(2).toInt());
        f.Vincula(q);
    });
    // A row with PROJATIV "1005" and VADEM 300 gets PROJETO 300 and no ATIVIDADE. This has to be
    // done before Preenche copies the rows.
    for (LinhaConsulta &l : linhas)
        l.insert(Projeto(l.value(QStringLiteral("PROJATIV")).toString()) ? QStringLiteral("PROJETO")
                                                                          : QStringLiteral("ATIVIDADE"),
                 l.value(QStringLiteral("VADEM")));
    Preenche(cdsAnalitico, kCampos, linhas);
    AvisaNaoInformados(SqlNaoInformados(f), [&](vesko::data::TFDQuery &q) {
        q.ParamByName(u"MES")->setAsInteger(mes.left(2).toInt());
        f.Vincula(q);
    });
    // The class name is needed: this class's own Imprime, with other arguments, hides the
    // inherited one.
    TDmRelatorioIN09::Imprime(mes);
}
