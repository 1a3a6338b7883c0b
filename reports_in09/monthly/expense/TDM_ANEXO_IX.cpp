/*
 * Prints the monthly summary of investments, one line per commitment, optionally grouped by
 * expense element. Imprimir runs the statement from Sql, copies its rows into cdsAnalitico and
 * prints from there. The grouping choice acts twice: it orders the rows in Sql and, through
 * m_agrupado, shows or hides the group in AposModelo.
 */
#include "reports_in09/monthly/expense/TDM_ANEXO_IX.h"

#include "core/modules/PrincipalMA.h"
#include "reports_in09/common/ConsultaAnexo.h"
#include "reports_in09/common/LayoutAnexo.h"

using namespace vesko::report;

namespace {

// Listed in the order of the SELECT in Sql; change the two together.
const QStringList kCampos{"CATEC", "CFPRO",  "CODLO",  "NEMPG", "DATAE",    "INCORPORAVEL",
                          "USOCOMUM", "VADEM", "APAGAR", "PRODU", "ELEMENTO", "ELEMENTONOME"};

const QList<ColunaAnexo> &colunas() {
    static const QList<ColunaAnexo> c{
        {QStringLiteral("Funcional Progrática"), QStringLiteral("Categoria Econômica"), QStringLiteral("CFPRO"), 44},
        {QString(), QStringLiteral("Empenho"), QStringLiteral("NEMPG"), 16},
        {QString(), QStringLiteral("Data"), QStringLiteral("DATAE"), 18},
        {QString(), QStringLiteral("Referência"), QStringLiteral("PRODU"), 28},
        {QStringLiteral("Valores Pagos"), QStringLiteral("Incorporáveis"), QStringLiteral("INCORPORAVEL"), 24, true, 2},
        {QString(), QStringLiteral("De Uso Comun"), QStringLiteral("USOCOMUM"), 24, true},
        {QStringLiteral("Empenhos"), QStringLiteral("A Pagar"), QStringLiteral("APAGAR"), 24, true},
        {QStringLiteral("Empenhado"), QStringLiteral("Até o Mês"), QStringLiteral("VADEM"), 21, true},
    };
    return c;
}

ReportLayout layoutIX() {
    ReportLayout l = LayoutAnexoMensal(QStringLiteral("MANEXO_IX"), QStringLiteral("ANEXO IX"),
                                       QStringLiteral("ppAnalitico"), colunas());
    // The functional code, the category and the local stacked at the left of each line.
    l.detail.height = 15;
    // The field must keep to its single line of 5, or a long code would run over CATEC, which
    // starts at 5. CODLO follows at 10, filling the band's height of 15.
    l.find(QStringLiteral("dbCFPRO"))->wordWrap = false;
    l.find(QStringLiteral("dbCFPRO"))->stretch = false;
    l.find(QStringLiteral("dbPRODU"))->visible = false;
    l.detail.add(dataField(QStringLiteral("dbCATEC"), {0, 5, 43, 5}, QStringLiteral("CATEC"), {}, Align::Left, font(8)));
    l.detail.add(dataField(QStringLiteral("dbCODLO"), {0, 10, 43, 5}, QStringLiteral("CODLO"), {}, Align::Left, font(8)));
    l.find(QStringLiteral("dbDATAE"))->displayFormat = QStringLiteral("dd/mm/yyyy");
    // The local is the third line of the stacked column: its title goes under the other two, inside
    // the column titles' rules, which move down a line to hold it.
    l.pageHeader.height += 5;
    l.find(QStringLiteral("lnColunas"))->rect.translate(0, 5);
    l.pageHeader.add(label(QStringLiteral("lbLocal"), {0, 32, 43, 5}, QStringLiteral("Local"), font(8, true)));
    // The name must be the one the constructor registers its handler under.
    l.detail.beforePrint = QStringLiteral("ppDetailBand1BeforePrint");
    // A group breaks whenever ELEMENTO changes, so its rows must arrive sorted by it; Sql sorts
    // them only when grouping is asked for.
    Group &g = l.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("ELEMENTO"));
    g.footer.height = 7;
    g.footer.add(label(QStringLiteral("lbElemento"), {0, 1, 16, 5}, QStringLiteral("Elemento: "), font(8, true)));
    g.footer.add(dataField(QStringLiteral("dbELEMENTO"), {16, 1, 8, 5}, QStringLiteral("ELEMENTO"), {}, Align::Left,
                           font(8, true)));
    // Ends at 106 (24 + 82), where the first amount column begins (44 + 16 + 18 + 28), leaving the
    // sums their room.
    g.footer.add(dataField(QStringLiteral("dbELEMENTONOME"), {24, 1, 82, 5}, QStringLiteral("ELEMENTONOME"), {},
                           Align::Left, font(8, true)));
    SomasAnexo(g.footer, colunas(), QStringLiteral("ppElemento"));
    SomasAnexo(l.summary, colunas(), QStringLiteral("ppTotal"), 2);
    SemMovimentoAnexo(l);
    return l;
}

} // namespace

TDM_ANEXO_IX::TDM_ANEXO_IX()
    : TDmRelatorioIN09({QStringLiteral("MANEXO_IX.RTM"), QStringLiteral("VESKO_ANX09_"), QStringLiteral("ANX9"),
                        QStringLiteral("VID-UZ Anx9 Mensal - Sumário de Investimentos por Unidade Orçamentária")}),
      cdsAnalitico(kCampos) {
    relatorio.layout = layoutIX();
    relatorio.setDataSource(QStringLiteral("ppAnalitico"), &cdsAnalitico);
    // Hides a line whose four amounts are all zero. These are all the amount columns of the annex,
    // so a hidden line would add nothing to the sums either.
    relatorio.setHandler(QStringLiteral("ppDetailBand1BeforePrint"), [](PrintContext &ctx) {
        bool algum = false;
        for (const char *c : {"VADEM", "APAGAR", "INCORPORAVEL", "USOCOMUM"})
            algum = algum || !Valor(ctx.value(QString::fromLatin1(c))).isZero();
        ctx.setBandVisible(algum);
    });
    UsaSemMovimento();
}

QString TDM_ANEXO_IX::Sql(const FiltroRelatorio &f, bool soDoMes, bool agrupado) {
    // The element's name looked up once (the first registered): a register that keeps an element twice
    // must not print the element's commitments twice.
    QString s = QStringLiteral("SELECT S.CATEC, S.CFPRO, S.CODLO, S.NEMPG, S.DATAE, S.INCORPORAVEL, S.USOCOMUM, "
                               "S.VADEM, S.APAGAR, S.PRODU, SUBSTRING(S.CATEC FROM 8 FOR 2) AS ELEMENTO, "
                               "(SELECT FIRST 1 B.NOME FROM TABELEMENTO B WHERE B.ELEMENTO = SUBSTRING(S.CATEC FROM 8 FOR 2) "
                               "ORDER BY B.PK_TABELEMENTO) AS ELEMENTONOME FROM SUMARIO_INVESTIMENTOS(:DATA) S") +
                f.Where();
    if (soDoMes)
        s += (f.vazio() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
             QStringLiteral("EXTRACT(MONTH FROM S.DATAE) = :MES");
    if (agrupado)
        s += QStringLiteral(" ORDER BY 11, S.CATEC, S.CFPRO, S.CODLO, S.NEMPG, S.DATAE");
    return s;
}

void TDM_ANEXO_IX::Imprimir(QDate, QDate dtFim, const QString &Mes, const QString &Vinc, const QString &Ving,
                            const QString &CodEnt, const QString &msg, bool ckGrupo) {
    Cabecalho(NomeEmpresa);
    const QString mes = NomeDoMes(Mes).toUpper() + QStringLiteral(" DE ") + CampoCliente(QStringLiteral("MEXER"));
    // Only the exact text Mes selects the single month; any other value prints the accumulated
    // title. The same test sets soDoMes below, so title and rows agree.
    DefineTexto(QStringLiteral("Tit2"), msg == QLatin1String("Mes")
                                            ? QStringLiteral("SUMÁRIO DE INVESTIMENTOS - MÊS DE ") + mes
                                            : QStringLiteral("SUMÁRIO DE INVESTIMENTOS - ACUMULADO ATÉ ") + mes);
    FiltroRelatorio f;
    f.Entidade(QStringLiteral("S.EMPRESA"), CodEnt);
    f.Texto(QStringLiteral("S.VINGRUPO"), Ving);
    f.Texto(QStringLiteral("S.VINCODIGO"), Vinc);
    const bool soDoMes = msg == QLatin1String("Mes");
    Preenche(cdsAnalitico, kCampos, LeConsulta(Sql(f, soDoMes, ckGrupo), [&](vesko::data::TFDQuery &q) {
                 q.ParamByName(u"DATA")->setAsDate(dtFim);
                 // The :MES parameter exists only when Sql was asked for the month, hence the same
                 // condition here. An end date in April binds 4.
                 if (soDoMes)
                     q.ParamByName(u"MES")->setAsInteger(dtFim.month());
                 f.Vincula(q);
             }));
    // Set before printing, because AposModelo reads it to decide on the group.
    m_agrupado = ckGrupo;
    Imprime(Mes);
}

void TDM_ANEXO_IX::AposModelo() {
    // A layout without this group is left as it is. Hiding the group also drops the element
    // subtotals, while those of the summary remain.
    if (Group *g = relatorio.layout.group(QStringLiteral("ppGroup1")))
        g->visible = m_agrupado;
}
