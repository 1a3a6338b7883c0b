/*
 * Compares planned and collected revenue for the six bimesters of the year, one line each, with
 * totals. Relatorio runs the text from SqlBimestral in cdsBimestral, wraps it in m_pipeline, lays
 * out the page, moves the layout into a Report and last of all fills in the heading from CADCLI.
 * Imprimir shows that report and closes cdsBimestral afterwards. The report reads through
 * m_pipeline, so it must not outlive this object or be used after another Relatorio call.
 */
#include "shell/reports/TdmAcompMetaArrecadada.h"

#include "platform/data/TFDConnection.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRunner.h"

using namespace vesko::report;

TdmAcompMetaArrecadada::TdmAcompMetaArrecadada(vesko::data::TFDConnection *conexao)
    : cdsBimestral(QStringLiteral("cdsBimestral"), conexao),
      m_qrCliente(QStringLiteral("qrCliente"), conexao) {}

// Placed here because m_pipeline can only be deleted where DataSetPipeline is fully defined.
TdmAcompMetaArrecadada::~TdmAcompMetaArrecadada() = default;

// Three sets of rows are stacked with union all and then summed by bimester: zeros, collection and
// plan. The column names come from the first select of the union, so BIMESTRE, PREVISTO and
// ARRECADADO are named only in the zero rows, and each other select must keep that order. A plan
// of 100 for January and 50 for February with 120 collected gives 150, 120 and a DIFERENCA of -30.
QString TdmAcompMetaArrecadada::SqlBimestral() {
    // A zero row per bimester first, so that a bimester with neither plan nor collection still prints
    // its line; the collection goes by the month of the posting, the plan by its pair of months.
    QString zeros;
    // Each zero row ends with its own union all, because the collection select follows directly.
    for (int b = 1; b <= 6; ++b)
        zeros += QStringLiteral("  select %1 as BIMESTRE, cast(0 as numeric(18,2)) as PREVISTO, "
                                "cast(0 as numeric(18,2)) as ARRECADADO from RDB$DATABASE\n  union all\n")
                     .arg(b);
    // Row b holds the two month columns of bimester b + 1, so the order of the rows matters.
    static const char *const meses[6][2] = {{"VJANEIRO", "VFEVEREIRO"}, {"VMARCO", "VABRIL"},
                                            {"VMAIO", "VJUNHO"},        {"VJULHO", "VAGOSTO"},
                                            {"VSETEMBRO", "VOUTUBRO"},  {"VNOVEMBRO", "VDEZEMBRO"}};
    QString previsto;
    // Here union all comes first, joining each plan row to the text before it. The inner coalesce
    // keeps one empty month from making the pair null; the outer one turns the null sum of an
    // empty PREREC into 0.
    for (int b = 0; b < 6; ++b)
        previsto += QStringLiteral("  union all\n  select %1, cast(coalesce(sum(coalesce(P.%2, 0) + "
                                   "coalesce(P.%3, 0)), 0) as numeric(18,2)), cast(0 as numeric(18,2)) "
                                   "from PREREC P\n")
                        .arg(b + 1)
                        .arg(QLatin1String(meses[b][0]), QLatin1String(meses[b][1]));
    // The month is mapped by whole-number division: March gives (3 + 1) / 2 = 2, April 5 / 2 = 2
    // and December 13 / 2 = 6. Postings without a date are left out, as they have no bimester.
    return QStringLiteral("select B.BIMESTRE, sum(B.PREVISTO) as PREVISTO, sum(B.ARRECADADO) as ARRECADADO,\n"
                          "       sum(B.ARRECADADO) - sum(B.PREVISTO) as DIFERENCA\n"
                          "from (\n") +
           zeros +
           QStringLiteral(
               "  select cast((extract(month from R.DTLAN) + 1) / 2 as integer), cast(0 as numeric(18,2)),\n"
               "         cast(sum(R.VAREC) as numeric(18,2))\n"
               "  from RECEIT R join RECDIS D on D.FICHA = R.FICHA\n"
               "  where D.EXTRA = :EXTRA and R.DTLAN is not null\n"
               "  group by 1\n") +
           previsto + QStringLiteral(") B\ngroup by B.BIMESTRE\norder by B.BIMESTRE");
}

std::unique_ptr<Report> TdmAcompMetaArrecadada::Relatorio() {
    cdsBimestral.Close();
    cdsBimestral.setSQL(SqlBimestral());
    // Limits the collection to the RECDIS rows marked "N"; the plan rows are not filtered by it.
    cdsBimestral.ParamByName(u"EXTRA")->setAsString(QStringLiteral("N"));
    cdsBimestral.Open();
    m_pipeline = std::make_unique<DataSetPipeline>(QStringLiteral("ppBimestral"), &cdsBimestral);

    const QString valor = QStringLiteral("#,0.00;-#,0.00");
    ReportLayout l;
    l.name = QStringLiteral("rptBimestral");
    l.page.paper = Paper::Letter;
    l.page.orientation = Orientation::Portrait;
    l.pipeline = QStringLiteral("ppBimestral");
    const double w = l.page.printableWidth();
    // The three value columns share equally what the 40 of the bimester column leaves. On a width
    // of 196 each gets 52, starting at 40, 92 and 144 and ending at the right edge.
    const double col = (w - 40) / 3;

    l.pageHeader.height = 44;
    // The text stays empty until the end of Relatorio, which finds this label by its name, so the
    // two names must agree.
    Component &cliente =
        l.pageHeader.add(label(QStringLiteral("lblCliente"), {0, 0, w - 40, 6}, {}, font(11, true)));
    cliente.keepWhole = true;
    // The text is a pattern: %1 is the page number and %2 the page count.
    l.pageHeader
        .add(systemField(QStringLiteral("lblPagina"), {w - 40, 0, 40, 5}, SystemField::PageNofM, {},
                         Align::Right, font(8)))
        .text = QStringLiteral("Página %1 de %2");
    l.pageHeader.add(label(QStringLiteral("lblTitulo"), {0, 8, w, 5},
                           QStringLiteral("RELATORIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA"), font(10, true),
                           Align::Center));
    l.pageHeader.add(label(QStringLiteral("lblSubTitulo"), {0, 14, w, 5},
                           QStringLiteral("COMPARATIVO CONSOLIDADO DAS METAS BIMESTRAIS DE ARREACADAÇÃO"),
                           font(10, true), Align::Center));
    l.pageHeader.add(label(QStringLiteral("lblLei"), {0, 20, w, 5}, QStringLiteral("(art. 13 - L.C. 101/00)"),
                           font(9), Align::Center));
    l.pageHeader.add(label(QStringLiteral("lblValores"), {0, 28, w, 5}, QStringLiteral("Valores em Reais"),
                           font(8), Align::Right));
    l.pageHeader.add(line(QStringLiteral("linTopo"), {0, 34, w, 1}));
    l.pageHeader.add(
        label(QStringLiteral("lblBimestre"), {0, 36, 40, 5}, QStringLiteral("BIMESTRE"), font(9, true)));
    l.pageHeader.add(label(QStringLiteral("lblMeta"), {40, 36, col, 5}, QStringLiteral("META DE ARRECADAÇÃO"),
                           font(9, true), Align::Right));
    l.pageHeader.add(label(QStringLiteral("lblArrecadada"), {40 + col, 36, col, 5},
                           QStringLiteral("RECEITA ARRECADADA"), font(9, true), Align::Right));
    l.pageHeader.add(label(QStringLiteral("lblDiferenca"), {40 + 2 * col, 36, col, 5},
                           QStringLiteral("DIFERENÇA"), font(9, true), Align::Right));
    l.pageHeader.add(line(QStringLiteral("linColunas"), {0, 42, w, 1}));

    l.detail.height = 6;
    // The field names in this band are the aliases of the outer select in SqlBimestral and must
    // change with them.
    l.detail.add(dataField(QStringLiteral("dbBimestre"), {0, 0.5, 40, 5}, QStringLiteral("BIMESTRE"), {},
                           Align::Left, font(9)));
    l.detail.add(dataField(QStringLiteral("dbPrevisto"), {40, 0.5, col, 5}, QStringLiteral("PREVISTO"), valor,
                           Align::Right, font(9)));
    l.detail.add(dataField(QStringLiteral("dbArrecadado"), {40 + col, 0.5, col, 5},
                           QStringLiteral("ARRECADADO"), valor, Align::Right, font(9)));
    l.detail.add(dataField(QStringLiteral("dbDiferenca"), {40 + 2 * col, 0.5, col, 5},
                           QStringLiteral("DIFERENCA"), valor, Align::Right, font(9)));

    l.summary.height = 8;
    l.summary.add(line(QStringLiteral("linTotais"), {0, 0, w, 1}));
    l.summary.add(
        label(QStringLiteral("lblTotais"), {0, 1.5, 40, 5}, QStringLiteral("Totais"), font(9, true)));
    // These sums run over the printed rows. The total difference equals total collected minus
    // total planned, since each row's DIFERENCA is that same subtraction.
    l.summary.add(calc(QStringLiteral("sumPrevisto"), {40, 1.5, col, 5}, QStringLiteral("PREVISTO"), valor,
                       CalcFunction::Sum, Align::Right, font(9, true)));
    l.summary.add(calc(QStringLiteral("sumArrecadado"), {40 + col, 1.5, col, 5}, QStringLiteral("ARRECADADO"),
                       valor, CalcFunction::Sum, Align::Right, font(9, true)));
    l.summary.add(calc(QStringLiteral("sumDiferenca"), {40 + 2 * col, 1.5, col, 5},
                       QStringLiteral("DIFERENCA"), valor, CalcFunction::Sum, Align::Right, font(9, true)));

    // l is emptied by the move, so whatever changes later, like the client's name, must go through
    // the report.
    auto relatorio = std::make_unique<Report>(std::move(l));
    relatorio->setDataSource(QStringLiteral("ppBimestral"), m_pipeline.get());
    relatorio->output.device = DeviceType::Screen;

    // The heading is the installation's name, not the entity chosen in the main window: the
    // comparison is consolidated over every entity.
    m_qrCliente.Close();
    m_qrCliente.setSQL(QStringLiteral("select CLNT1 from CADCLI order by PK_CADCLI"));
    m_qrCliente.Open();
    // The first CADCLI row by key gives the name; with an empty table the heading stays blank.
    if (!m_qrCliente.Eof())
        relatorio->setText(QStringLiteral("lblCliente"), m_qrCliente.FieldByName(u"CLNT1")->AsString());
    m_qrCliente.Close();
    return relatorio;
}

void TdmAcompMetaArrecadada::Imprimir() {
    // Closes the query however the method ends, even if Relatorio or printReport throws. Being
    // declared before the report, it is destroyed after it, so the rows stay open for as long as
    // the report exists.
    struct Fecha {
        vesko::data::TFDQuery &q;
        ~Fecha() { q.Close(); }
    } fecha{cdsBimestral};
    std::unique_ptr<Report> relatorio = Relatorio();
    printReport(*relatorio);
}
