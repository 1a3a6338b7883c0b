/*
 * Builds and previews the budget-law annexes from a table of members, where each entry joins a
 * statement, the names to look up and a function that builds the layout. The constructor takes its
 * member's layout and ties it by name to the data sources and to the event handler. Carregar then
 * copies the statement's rows into Query2 with the composed codes and the looked-up names, and
 * Imprime lays them out for the screen. Carregar has to run first, because Imprime prints whatever
 * Query2 holds at that moment. Both need DM, whose connection, client and logo datasets they use.
 */
#include "reports_in46_in52/annexes/TdmAnexoMA.h"

#include "core/modules/TDM.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Paginator.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportError.h"

using namespace vesko::report;

TdmAnexo06_MA *dmAnexo06_MA = nullptr;
TdmAnexo07_MA *dmAnexo07_MA = nullptr;
TdmAnexo08_MA *dmAnexo08_MA = nullptr;
TdmAnexo09_MA *dmAnexo09_MA = nullptr;
TdmAnexo02B_MA *dmAnexo02B_MA = nullptr;

namespace {

// The layouts and the constructor's setDataSource meet through this name, so both sides take it
// from here.
const QString kPipeline = QStringLiteral("Query2");
const QString kValor = QStringLiteral("#,0.00;-#,0.00");

// Every annex reads the commitments whose budget line has a category, of the whole database.
const QString kOrigem = QStringLiteral(" FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA ");
// A left join, so a commitment whose function is not registered still counts in the totals, with
// an empty name.
const QString kFuncao = QStringLiteral("LEFT JOIN TABFUNCAO ON TABFUNCAO.FUNCAO = DESDIS.FUNCAO ");
// A budget unit may have several rows for its power and unit (one per sub-unit): the name comes from
// one of them, the lowest UNIDADE, so that no commitment is counted once per row. Commitments of a
// unit without any row stay out of the annex, as the court's version always had them.
const QString kUnidade = QStringLiteral(
    "INNER JOIN TABUNIDADE ON TABUNIDADE.PODER = DESDIS.PODER AND TABUNIDADE.ORGAO = DESDIS.ORGAO "
    "AND TABUNIDADE.PK_TABUNIDADE = (SELECT FIRST 1 U.PK_TABUNIDADE FROM TABUNIDADE U "
    "WHERE U.PODER = DESDIS.PODER AND U.ORGAO = DESDIS.ORGAO ORDER BY U.UNIDADE, U.PK_TABUNIDADE) ");
// The test is on the budget line's category, while annex 6 groups by the commitment's own
// CATEGORIA. The trailing space matters, since GROUP BY is appended directly.
const QString kCategoria = QStringLiteral("WHERE DESDIS.CATEGORIA IS NOT NULL ");
// Power 02 and unit 01 give "02.01". A null part would make the whole code null, but the inner
// join of kUnidade drops such lines first.
const QString kCodigo = QStringLiteral("DESDIS.PODER || '.' || DESDIS.ORGAO");

// The grouping columns stand in the order in which layout06 nests its groups, outermost first.
// Carregar recognises this statement by its ELEMENTO column and composes codes from CATEGORIA,
// GRUPO, MODALIDADE and ELEMENTO, so renaming one of them breaks the codes.
const QString kSql06 = QStringLiteral(
    "SELECT DESDIS.FUNCAO, TABFUNCAO.NOME, DESPES.CATEGORIA, DESPES.GRUPO, DESPES.MODALIDADE, "
    "DESPES.ELEMENTO, DESPES.CATEC, SUM(DESPES.VADEM) AS VADEM") + kOrigem + kFuncao + kCategoria +
    QStringLiteral("GROUP BY DESDIS.FUNCAO, TABFUNCAO.NOME, DESPES.CATEGORIA, DESPES.GRUPO, "
                   "DESPES.MODALIDADE, DESPES.ELEMENTO, DESPES.CATEC");
// CATEC comes before the function because layout07 breaks on it first.
const QString kSql07 = QStringLiteral(
    "SELECT DESPES.CATEC, DESDIS.FUNCAO, TABFUNCAO.NOME, SUM(DESPES.VADEM) AS VADEM") + kOrigem + kFuncao +
    kCategoria + QStringLiteral("GROUP BY DESPES.CATEC, DESDIS.FUNCAO, TABFUNCAO.NOME");
// GROUP BY 1 is the composed code, taken by its position, so CODIGO must stay the first column.
const QString kSql08 = QStringLiteral("SELECT ") + kCodigo +
    QStringLiteral(" AS CODIGO, TABUNIDADE.NOME, DESPES.CATEC, SUM(DESPES.VADEM) AS VADEM") + kOrigem + kUnidade +
    kCategoria + QStringLiteral("GROUP BY 1, TABUNIDADE.NOME, DESPES.CATEC");
// The function's name gets the alias NOMEFUNCAO because NOME is already the budget unit's name in
// the same row.
const QString kSql09 = QStringLiteral("SELECT ") + kCodigo +
    QStringLiteral(" AS CODIGO, TABUNIDADE.NOME, DESDIS.FUNCAO, TABFUNCAO.NOME AS NOMEFUNCAO, "
                   "SUM(DESPES.VADEM) AS VADEM") + kOrigem + kFuncao + kUnidade + kCategoria +
    QStringLiteral("GROUP BY 1, TABUNIDADE.NOME, DESDIS.FUNCAO, TABFUNCAO.NOME");

// The name tables, each looked up by its own code column; the identifiers come from this fixed list.
const MembroAnexoMA::Nome kNCategoria{QStringLiteral("NCATEGORIA"), QStringLiteral("tabcategoria"),
                                      QStringLiteral("categoria")};
const MembroAnexoMA::Nome kNGrupo{QStringLiteral("NGRUPO"), QStringLiteral("tabgrupo"), QStringLiteral("grupo")};
const MembroAnexoMA::Nome kNModalidade{QStringLiteral("NMODALIDADE"), QStringLiteral("tabmodalidade"),
                                       QStringLiteral("modalidade")};
const MembroAnexoMA::Nome kNElemento{QStringLiteral("NELEMENTO"), QStringLiteral("tabelemento"),
                                     QStringLiteral("elemento")};
const MembroAnexoMA::Nome kNCatec{QStringLiteral("NCATEC"), QStringLiteral("tabcatec"), QStringLiteral("catec")};

// --- layouts --------------------------------------------------------------------------------------

struct Coluna {
    QString titulo1;
    // Second heading line; when it is empty no label is created for it.
    QString titulo2;
    // The full step to the next column; the heading itself is made 1 narrower to leave a gap.
    double largura;
};

// The installation's header, the title and the column headings; the summary's "T O T A L".
ReportLayout base(const QString &nome, const QString &titulo, const QList<Coluna> &colunas) {
    ReportLayout l;
    l.name = nome;
    l.pipeline = kPipeline;
    l.page.paper = Paper::A4;
    l.noData = NoDataBehaviour::BlankReport;
    // Matched by text with the handler the constructor registers, so both names change together.
    l.beforePrint = QStringLiteral("relatorioBeforePrint");
    const double w = l.page.printableWidth();
    Band &h = l.pageHeader;
    h.height = 40;
    h.add(dbImage(QStringLiteral("ppDBImage1"), {0, 0, 20, 20}, QStringLiteral("Logotipo"), QStringLiteral("LOGO")));
    Component &cliente = h.add(dataField(QStringLiteral("dbCLNT1"), {24, 0, w - 50, 6},
                                         QStringLiteral("CLNT1"), {}, Align::Left, font(11, true)));
    // The layout's default source is Query2, so each field about the installation has to name its
    // own source.
    cliente.pipeline = QStringLiteral("Cliente");
    cliente.keepWhole = true;
    h.add(dataField(QStringLiteral("dbENDERE"), {24, 6, w - 50, 5}, QStringLiteral("ENDERE"), {}, Align::Left,
                    font(8)))
        .pipeline = QStringLiteral("Cliente");
    h.add(dataField(QStringLiteral("dbCGC"), {24, 11, 60, 5}, QStringLiteral("CGC"), {}, Align::Left, font(8)))
        .pipeline = QStringLiteral("Cliente");
    h.add(label(QStringLiteral("lbBalanco"), {90, 11, 32, 5}, QStringLiteral("Balanço Exercício:"), font(8, true)));
    h.add(dataField(QStringLiteral("dbMEXER"), {122, 11, 20, 5}, QStringLiteral("MEXER"), {}, Align::Left,
                    font(8, true)))
        .pipeline = QStringLiteral("Cliente");
    h.add(systemField(QStringLiteral("ppSystemVariable1"), {w - 25, 0, 25, 5}, SystemField::PageNumber,
                      QStringLiteral("pag 00"), Align::Right, font(8)));
    h.add(label(QStringLiteral("lbTitulo"), {0, 22, w, 6}, titulo, font(10, true), Align::Center));
    h.add(line(QStringLiteral("lnTitulo"), {0, 29, w, 1}));
    double x = 0;
    int i = 0;
    // x adds up the widths: 22, 135 and 40 place the headings at 0, 22 and 157. The group and
    // detail lines repeat these positions as numbers of their own, so a changed width must be
    // carried over to them.
    for (const Coluna &c : colunas) {
        // The first two columns hold code and description; the amounts from the third on are
        // right-aligned like their values.
        const Align a = i < 2 ? Align::Left : Align::Right;
        h.add(label(QStringLiteral("lbCol%1a").arg(i), {x, 30, c.largura - 1, 4.5}, c.titulo1, font(7, true), a));
        if (!c.titulo2.isEmpty())
            h.add(label(QStringLiteral("lbCol%1b").arg(i), {x, 34.5, c.largura - 1, 4.5}, c.titulo2, font(7, true),
                        a));
        x += c.largura;
        ++i;
    }
    h.add(line(QStringLiteral("lnColunas"), {0, 39.5, w, 1}));

    Band &s = l.summary;
    s.height = 40;
    s.add(line(QStringLiteral("lnTotal"), {0, 0.5, w, 1}));
    s.add(label(QStringLiteral("lbTotal"), {0, 1.5, 60, 5}, QStringLiteral("T O T A L"), font(9, true)));
    s.add(calc(QStringLiteral("ppDBCalcTotal"), {w - 40, 1.5, 39, 5}, QStringLiteral("VADEM"), kValor,
               CalcFunction::Sum, Align::Right, font(9, true)));
    // Stays invisible: it only carries the journal's end date that Carregar writes into it.
    Component dtFinal = label(QStringLiteral("DtFinal"), {0, 8, 30, 5}, QString(), font(8));
    dtFinal.visible = false;
    s.add(dtFinal);
    // The signature regions: name, role and CPF bound to no data, over a signature line; hidden unless
    // the caller asks for them.
    const double rw = w / 3;
    // Both lists run in step with k. The short suffixes form the region names that Carregar shows
    // or hides, the long ones the names of the labels inside.
    const QStringList lados{QStringLiteral("ESQ"), QStringLiteral("CEN"), QStringLiteral("DIR")};
    const QStringList sufixos{QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO"), QStringLiteral("DIREITA")};
    // Each region takes a third of the width. Its children are placed with the same k * rw offset
    // and lie between 20 and 34.5 in height, inside the region's span of 14 to 36, so moving the
    // region means moving them too.
    for (int k = 0; k < 3; ++k) {
        std::vector<Component> filhos{
            line(QStringLiteral("lnAssina") + lados[k], {k * rw + 4, 20, rw - 8, 1}),
            label(QStringLiteral("NOME_") + sufixos[k], {k * rw, 21, rw, 4.5}, QString(), font(8), Align::Center),
            label(QStringLiteral("CARGO_") + sufixos[k], {k * rw, 25.5, rw, 4.5}, QString(), font(8), Align::Center),
            label(QStringLiteral("CPF_") + sufixos[k], {k * rw, 30, rw, 4.5}, QString(), font(8), Align::Center)};
        Component r = region(QStringLiteral("ppRegion") + lados[k], {k * rw, 14, rw, 22}, std::move(filhos));
        r.visible = false;
        s.add(r);
    }
    return l;
}

// A group header line: the code, the name and the group's sum (read ahead) in the amount column at x.
Group &grupo(ReportLayout &l, const QString &campo, const QString &codigo, const QString &nomeCampo, double x,
             double largura, const QString &rotuloRodape = {}) {
    // The reference returned points into the layout's own group, and callers finish adjusting it
    // before they add the next one.
    Group &g = l.addGroup(QStringLiteral("gr") + campo, campo);
    g.header.height = 4.5;
    // The printed code may differ from the field the group breaks on: annex 6 breaks on GRUPO but
    // prints CODGRUPO, such as "3.1".
    g.header.add(dataField(QStringLiteral("dbCod") + campo, {0, 0, 21, 4.5}, codigo, {}, Align::Left, font(7, true)));
    g.header.add(dataField(QStringLiteral("dbNome") + campo, {22, 0, 70, 4.5}, nomeCampo, {}, Align::Left,
                           font(7, true)));
    // Must remain the last component of the header: callers that want no sum there remove it with
    // pop_back.
    g.header.add(calc(QStringLiteral("ppDBCalcCab") + campo, {x, 0, largura - 1, 4.5}, QStringLiteral("VADEM"), kValor,
                      CalcFunction::Sum, Align::Right, font(7, true)));
    // Without a footer label the group gets no footer components, and its sum stands in the header
    // alone.
    if (!rotuloRodape.isEmpty()) {
        const double w = l.page.printableWidth();
        g.footer.height = 6;
        g.footer.add(label(QStringLiteral("lbTotal") + campo, {22, 0.5, 70, 4.5}, rotuloRodape, font(7, true)));
        g.footer.add(calc(QStringLiteral("ppDBCalcRod") + campo, {w - 40, 0.5, 39, 4.5}, QStringLiteral("VADEM"),
                          kValor, CalcFunction::Sum, Align::Right, font(7, true)));
    }
    return g;
}

// Uses the same slots as the group headers, code at 0, name at 22 and amount at x, so that detail
// and group lines align; only the bold is missing.
void detalhe(ReportLayout &l, const QString &codigo, const QString &nome, double x, double largura) {
    l.detail.height = 4.5;
    l.detail.add(dataField(QStringLiteral("db") + codigo, {0, 0, 21, 4.5}, codigo, {}, Align::Left, font(7)));
    l.detail.add(dataField(QStringLiteral("db") + nome, {22, 0, 70, 4.5}, nome, {}, Align::Left, font(7)));
    l.detail.add(dataField(QStringLiteral("dbVADEM"), {x, 0, largura - 1, 4.5}, QStringLiteral("VADEM"), kValor,
                           Align::Right, font(7)));
}

// The amount column starts at 22 + 135 = 157, the x that layout07 and layoutUnidade pass to grupo.
const QList<Coluna> kColunas3{{QStringLiteral("CODIGO"), {}, 22}, {QStringLiteral("ESPECIFICACAO"), {}, 135},
                              {QStringLiteral("VALOR"), {}, 40}};

// Shared by annex 6 and its copy, which differ in the report name alone. Groups are added from the
// outermost to the innermost, and each level puts its sum in a column of its own.
ReportLayout layout06(const QString &nome) {
    const double c = 21;
    ReportLayout l = base(nome, QStringLiteral("TCE MA - ANEXO 06 - DESPESA POR FUNÇÕES E CATEGORIAS ECONÔMICAS"),
                          {{QStringLiteral("CODIGO"), {}, 22},
                           {QStringLiteral("ESPECIFICACAO"), {}, 70},
                           {QStringLiteral("ELEMENTO"), {}, c},
                           {QStringLiteral("DESDOBRO"), {}, c},
                           {QStringLiteral("MODALIDADE"), {}, c},
                           {QStringLiteral("GRUPO"), {}, c},
                           {QStringLiteral("CATEGORIA"), QStringLiteral("ECONOMICA"), c}});
    // 22 + 70, the widths of the first two columns. The five amount columns then start at 92, 113,
    // 134, 155 and 176, for element, CATEC, modality, group and category.
    const double x0 = 92; // the first amount column
    {
        // The function's header shows its code and name only; its sum is in the footer.
        Group &f = grupo(l, QStringLiteral("FUNCAO"), QStringLiteral("FUNCAO"), QStringLiteral("NOME"), x0 + 4 * c, c,
                         QStringLiteral("Total da Função:"));
        f.header.height = 6;
        // Removes the sum, which grupo adds last; the code and the name stay.
        f.header.components.pop_back();
    }
    // From here on the break is on the plain column, while the printed code is the composed one
    // that Carregar adds to the row.
    grupo(l, QStringLiteral("CATEGORIA"), QStringLiteral("CODCATEGORIA"), QStringLiteral("NCATEGORIA"), x0 + 4 * c, c);
    grupo(l, QStringLiteral("GRUPO"), QStringLiteral("CODGRUPO"), QStringLiteral("NGRUPO"), x0 + 3 * c, c);
    grupo(l, QStringLiteral("MODALIDADE"), QStringLiteral("CODMODALIDADE"), QStringLiteral("NMODALIDADE"), x0 + 2 * c,
          c);
    grupo(l, QStringLiteral("ELEMENTO"), QStringLiteral("CODELEMENTO"), QStringLiteral("NELEMENTO"), x0, c);
    // One line per CATEC under its element, with the amount in the second amount column, headed
    // DESDOBRO.
    detalhe(l, QStringLiteral("CATEC"), QStringLiteral("NCATEC"), x0 + c, c);
    return l;
}

ReportLayout layout07() {
    ReportLayout l = base(QStringLiteral("TdmAnexo07_MA"),
                          QStringLiteral("TCE MA - ANEXO 07 - DESPESAS PELAS CATEGORIAS ECONÔMICAS E FUNÇÕES "),
                          kColunas3);
    // The category's sum moves to the footer, so the header loses its last component.
    grupo(l, QStringLiteral("CATEC"), QStringLiteral("CATEC"), QStringLiteral("NCATEC"), 157, 40,
          QStringLiteral("Total da Categoria:"))
        .header.components.pop_back();
    grupo(l, QStringLiteral("FUNCAO"), QStringLiteral("FUNCAO"), QStringLiteral("NOME"), 157, 40);
    // The statement already sums per category and function, so the function's group header serves
    // as the line and a detail line would repeat it.
    l.detail.height = 0;
    return l;
}

// Annexes 8 and 9 both group by budget unit first; interno is the inner group's break field as
// well as its printed code, and nomeInterno holds its name.
ReportLayout layoutUnidade(const QString &nome, const QString &titulo, const QString &interno,
                           const QString &nomeInterno) {
    ReportLayout l = base(nome, titulo, kColunas3);
    grupo(l, QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), QStringLiteral("NOME"), 157, 40,
          QStringLiteral("Total da Unidade:"))
        .header.components.pop_back();
    // The component name is the one grupo builds, "dbNome" plus the break field, and has to follow
    // any change there.
    markNames(l, {QStringLiteral("dbNomeCODIGO")}); // the budget unit
    grupo(l, interno, interno, nomeInterno, 157, 40);
    l.detail.height = 0;
    return l;
}

// Built at the first call and kept until the program ends, which the modules rely on because
// m_membro is a reference into this list. The layout is held as a function, so each module gets a
// fresh one to change.
const QList<MembroAnexoMA> &membros() {
    static const QList<MembroAnexoMA> m{
        {QStringLiteral("TdmAnexo06_MA"), kSql06, {kNCategoria, kNGrupo, kNModalidade, kNElemento, kNCatec},
         [] { return layout06(QStringLiteral("TdmAnexo06_MA")); }},
        {QStringLiteral("TdmAnexo07_MA"), kSql07, {kNCatec}, layout07},
        {QStringLiteral("TdmAnexo08_MA"), kSql08, {kNCatec},
         [] {
             return layoutUnidade(QStringLiteral("TdmAnexo08_MA"),
                                  QStringLiteral("TCE MA - ANEXO 08 - DESPESAS PELAS UNIDADES ORÇAMENTÁRIAS E CATEGORIAS"),
                                  QStringLiteral("CATEC"), QStringLiteral("NCATEC"));
         }},
        {QStringLiteral("TdmAnexo09_MA"), kSql09, {},
         [] {
             // Both names come with kSql09 itself, so this member lists no lookups.
             return layoutUnidade(QStringLiteral("TdmAnexo09_MA"),
                                  QStringLiteral("TCE MA - ANEXO 09 - DESPESAS PELAS UNIDADES ORÇAMENTÁRIAS POR FUNÇÕES"),
                                  QStringLiteral("FUNCAO"), QStringLiteral("NOMEFUNCAO"));
         }},
        {QStringLiteral("TdmAnexo02B_MA"), kSql06, {kNCategoria, kNGrupo, kNModalidade, kNElemento, kNCatec},
         [] { return layout06(QStringLiteral("TdmAnexo02B_MA")); }},
    };
    return m;
}

// Null becomes an empty text, and the trim makes codes padded with blanks match the trimmed keys
// in m_nomes.
QString texto(const QVariant &v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

const MembroAnexoMA &MembroAnexo(const QString &classe) {
    for (const MembroAnexoMA &m : membros())
        if (m.classe == classe)
            return m;
    throw vesko::report::ReportError(QStringLiteral("no budget-law annex named ") + classe);
}

// Can be built while DM is still null: the query then has no connection, which Carregar supplies,
// but the client and logo sources are bound here alone and stay unset.
TdmAnexoMA::TdmAnexoMA(const MembroAnexoMA &membro)
    : SQL_DATASET(QStringLiteral("SQL_DATASET"), DM ? &DM->Conexao : nullptr), m_membro(membro) {
    relatorio.layout = membro.layout();
    relatorio.output.device = DeviceType::Screen;
    // The report keeps the address of this object's Query2, and the handler below keeps `this`; a
    // copied module would still point at the first one.
    relatorio.setDataSource(kPipeline, &Query2);
    if (DM) {
        relatorio.setDataSource(QStringLiteral("Cliente"), &DM->ppCliente);
        relatorio.setDataSource(QStringLiteral("Logotipo"), &DM->ppLogo);
    }
    relatorio.setHandler(QStringLiteral("relatorioBeforePrint"),
                         [this](PrintContext &ctx) { relatorioBeforePrint(ctx); });
}

// Each named module only picks its member. The text must equal an entry of membros(), or the
// constructor throws.
TdmAnexo06_MA::TdmAnexo06_MA() : TdmAnexoMA(MembroAnexo(QStringLiteral("TdmAnexo06_MA"))) {}
TdmAnexo07_MA::TdmAnexo07_MA() : TdmAnexoMA(MembroAnexo(QStringLiteral("TdmAnexo07_MA"))) {}
TdmAnexo08_MA::TdmAnexo08_MA() : TdmAnexoMA(MembroAnexo(QStringLiteral("TdmAnexo08_MA"))) {}
TdmAnexo09_MA::TdmAnexo09_MA() : TdmAnexoMA(MembroAnexo(QStringLiteral("TdmAnexo09_MA"))) {}
TdmAnexo02B_MA::TdmAnexo02B_MA() : TdmAnexoMA(MembroAnexo(QStringLiteral("TdmAnexo02B_MA"))) {}

// The first request for a table reads it whole into m_nomes and later ones are answered from
// memory. The code must arrive trimmed, as the keys are.
QString TdmAnexoMA::nome(const MembroAnexoMA::Nome &n, const QString &codigo) {
    auto it = m_nomes.find(n.tabela);
    if (it == m_nomes.end()) {
        // Filled apart and stored at the end, so a read that fails leaves no half-filled table in
        // the cache.
        QHash<QString, QString> tabela;
        // Identifiers from the fixed list of name tables above, never from data.
        vesko::data::TFDQuery q(QStringLiteral("qrNomes"), &DM->Conexao);
        q.setSQL(QStringLiteral("SELECT ") + n.codigo + QStringLiteral(", nome FROM ") + n.tabela);
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString c = q.Fields(0)->AsString().trimmed();
            // When a code is repeated in the table, the first row read keeps its name.
            if (!tabela.contains(c))
                tabela.insert(c, q.Fields(1)->AsString());
        }
        q.Close();
        it = m_nomes.insert(n.tabela, tabela);
    }
    return it->value(codigo); // a code without a row gives an empty name
}

// Copies the whole result into memory and closes the query, so the preview no longer depends on an
// open cursor. The columns of Query2 are the statement's fields, then annex 6's four codes, then
// the names, and each row is appended in exactly that order.
bool TdmAnexoMA::Carregar(const QString &CodEmp, const QString &DataINI, const QString &DataFIM,
                          const QString &VarFILTROR, const QString &VarFILTROD, const QString &DataFinalDiario,
                          bool Fechado, bool RegiaoESQ, bool RegiaoCEN, bool RegiaoDIR) {
    // Set on every call, true or false, so a module used again does not keep the regions of the
    // printing before.
    relatorio.setVisible(QStringLiteral("ppRegionESQ"), RegiaoESQ);
    relatorio.setVisible(QStringLiteral("ppRegionCEN"), RegiaoCEN);
    relatorio.setVisible(QStringLiteral("ppRegionDIR"), RegiaoDIR);
    relatorio.setText(QStringLiteral("DtFinal"), DataFinalDiario);

    SQL_DATASET.Close();
    SQL_DATASET.setConnection(&DM->Conexao);
    SQL_DATASET.setSQL(m_membro.sql);
    SQL_DATASET.Open();
    // The cache lasts for one load, so names changed between two printings are seen.
    m_nomes.clear();
    QStringList campos;
    for (int i = 0; i < SQL_DATASET.FieldCount(); ++i)
        campos << SQL_DATASET.Fields(i)->FieldName().toUpper();
    // Of the statements here, only kSql06 selects ELEMENTO, so the field marks the annexes that
    // need composed codes.
    const bool codigos = campos.contains(QLatin1String("ELEMENTO"));
    if (codigos)
        campos << QStringLiteral("CODCATEGORIA") << QStringLiteral("CODGRUPO") << QStringLiteral("CODMODALIDADE")
               << QStringLiteral("CODELEMENTO");
    for (const MembroAnexoMA::Nome &n : m_membro.nomes)
        campos << n.campo;
    Query2.clear();
    Query2.setFields(campos);
    for (SQL_DATASET.First(); !SQL_DATASET.Eof(); SQL_DATASET.Next()) {
        QVariantList linha;
        for (int k = 0; k < SQL_DATASET.FieldCount(); ++k)
            linha << toVariant(SQL_DATASET.Fields(k)->AsValue());
        auto campo = [&](const char *nome) { return SQL_DATASET.FieldByName(QString::fromLatin1(nome))->AsString().trimmed(); };
        if (codigos) {
            // The code down to each level of annex 6's groups.
            const QString categoria = campo("CATEGORIA");
            const QString grupo = categoria + u'.' + campo("GRUPO");
            const QString modalidade = grupo + u'.' + campo("MODALIDADE");
            linha << categoria << grupo << modalidade << modalidade + u'.' + campo("ELEMENTO");
        }
        // The code column's name serves twice: in lower case in the name table's statement, in
        // upper case as the field of this row. The lookup uses the level's own code, "1" for the
        // group and not "3.1".
        for (const MembroAnexoMA::Nome &n : m_membro.nomes)
            linha << nome(n, texto(toVariant(SQL_DATASET.FieldByName(n.codigo.toUpper())->AsValue())));
        Query2.append(linha);
    }
    // With no rows Query2 keeps its columns but stays empty, and the answer is false.
    const bool algum = Query2.rowCount() > 0;
    SQL_DATASET.Close();
    return algum;
}

// Reopens the logo dataset for each printing, so a changed picture or setting takes effect without
// restarting.
void TdmAnexoMA::relatorioBeforePrint(PrintContext &ctx) {
    DM->cdsLogo.Close();
    DM->cdsLogo.Open();
    // The emptiness test comes first, so MOSTRA is read only when there is a row. Any value other
    // than a capital "S" hides the picture.
    const bool mostra = !DM->cdsLogo.IsEmpty() && DM->cdsLogo.FieldByName(u"MOSTRA")->AsString() == QLatin1String("S");
    // Left open: the picture is read from it while the header prints.
    ctx.setVisible(QStringLiteral("ppDBImage1"), mostra);
}

// Opens the client dataset only when it is closed, leaving a cursor already in use where it is,
// and does not close it afterwards.
void TdmAnexoMA::Imprime() {
    if (!DM->cdscliente.Active())
        DM->cdscliente.Open();
    previewService().showPreview(layoutReport(relatorio), relatorio.output);
}
