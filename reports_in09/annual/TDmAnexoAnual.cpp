/*
 * Prints the annual balance annexes from one table of members, each holding its title, its query,
 * the way it is filtered by entity and the function that builds its layout. The constructor builds
 * the layout, and Imprimir() fills the headings, runs the query, copies its rows into an in-memory
 * pipeline, reports data that was not filled in and opens the preview. The layouts find their data
 * by field name, so a query's columns, the fields added while copying and the names in the layout
 * functions have to agree.
 */
#include "reports_in09/annual/TDmAnexoAnual.h"

#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/Paginator.h"
#include "platform/report/PreviewService.h"
#include "reports_in09/common/DadosNaoInformados.h"
#include "reports_in09/common/LayoutAnexo.h"
#include "reports_in09/common/PrimeiroCadastro.h"

using namespace vesko::report;

namespace {

// The layouts and the constructor's setDataSource() use this same name; it is what ties the
// printed fields to the copied rows.
const QString kPipeline = QStringLiteral("ppDBPipeline1");
// Two decimals with thousands separators; the part after the semicolon is for negative amounts.
const QString kValor = QStringLiteral("#,0.00;-#,0.00");

// The header's first heading line of the columns starts at 22 mm, the detail at the band's top.
double xDe(const QList<ColunaAnexo> &colunas, const QString &campo) {
    // A column starts where the widths before it end: in annex V, VADEM starts at 18 + 22 + 120 =
    // 160. A field that is not a column gets the full width of the table, so callers have to pass
    // names that are in the list.
    double x = 0;
    for (const ColunaAnexo &c : colunas) {
        if (c.campo == campo)
            return x;
        x += c.largura;
    }
    return x;
}

double larguraDe(const QList<ColunaAnexo> &colunas, const QString &campo) {
    for (const ColunaAnexo &c : colunas)
        if (c.campo == campo)
            return c.largura;
    return 0;
}

// The sums of the amount columns named, in `band` at `y`, named prefix + field.
void somas(Band &band, const QList<ColunaAnexo> &colunas, const QStringList &campos, double y,
           const QString &prefixo = QStringLiteral("tot")) {
    // Each sum sits right under its column and is 1 mm narrower: VADEM of annex V, 38 wide, gets a
    // sum 37 wide at 160. The prefix keeps names apart where one field is summed in two bands,
    // such as totVALOR in the summary and grTotVALOR in a group footer.
    for (const QString &campo : campos)
        band.add(calc(prefixo + campo, {xDe(colunas, campo), y, larguraDe(colunas, campo) - 1, 5}, campo, kValor,
                      CalcFunction::Sum, Align::Right, font(8, true)));
}

void prejudicado(ReportLayout &l) {
    // The line is 5 high and starts at 8, so it needs 13; a summary that is already taller than 14
    // keeps its height. Its text comes from the handler the constructor registers, which leaves it
    // blank when there are rows.
    l.summary.height = std::max(l.summary.height, 14.0);
    l.summary.add(variable(QStringLiteral("ppPrejudicado"), {0, 8, l.page.printableWidth(), 5},
                           QStringLiteral("ppPrejudicadoCalc"), {}, Align::Center, font(10, true)));
}

ReportLayout simples(const QString &romano, const QList<ColunaAnexo> &colunas, const QString &total,
                     const QStringList &somados) {
    // Starts from the layout shared with the monthly annexes, which supplies the heading, a "db" +
    // field component for the columns and the totals caption. The column widths of the annexes
    // built here add up to 198, so widening one column means narrowing another. An empty `somados`
    // leaves the summary without amounts.
    ReportLayout l = LayoutAnexoMensal(QStringLiteral("ANEXO_ANUAL_") + romano,
                                       QStringLiteral("BALANÇO GERAL - ANEXO ") + romano, kPipeline, colunas);
    l.find(QStringLiteral("lbTotais"))->text = total;
    somas(l.summary, colunas, somados, 2);
    return l;
}

ReportLayout layoutI() {
    const QList<ColunaAnexo> c{
        {QStringLiteral("AUTORIZAÇÃO LEGISLATIVA"), QStringLiteral("Número"), QStringLiteral("LEI"), 24, false, 2},
        {QString(), QStringLiteral("Data"), QStringLiteral("DTLEI"), 21},
        {QStringLiteral("DECRETO DE ABERTURA"), QStringLiteral("Número"), QStringLiteral("DECRETO"), 24, false, 2},
        {QString(), QStringLiteral("Data"), QStringLiteral("DTLAN"), 21},
        {QStringLiteral("FONTE DE RECURSOS"), QStringLiteral("Espécie"), QStringLiteral("ESPECIE"), 36},
        {QStringLiteral("VALORES"), QStringLiteral("Valor"), QStringLiteral("VALOR"), 24, true, 3},
        {QString(), QStringLiteral("Suplementar"), QStringLiteral("SUPLEMENTAR"), 24, true},
        {QString(), QStringLiteral("Especial"), QStringLiteral("ESPECIAL"), 24, true},
    };
    // No column is summed for the whole report here, so the totals caption and its line are hidden
    // below.
    ReportLayout l = simples(QStringLiteral("I"), c, QStringLiteral("TOTAIS"), {});
    l.find(QStringLiteral("lbTotais"))->visible = false;
    l.find(QStringLiteral("lnTotais"))->visible = false;
    // The month is the outer group and the source the inner one; what prints is in the footer of
    // the inner group.
    l.addGroup(QStringLiteral("grMes"), QStringLiteral("MES"));
    Group &ie = l.addGroup(QStringLiteral("grIE"), QStringLiteral("IE"));
    // One line per month and source: the detail's texts of the group's record, its sums.
    ie.footer.height = 5;
    for (const char *campo : {"LEI", "DTLEI", "DECRETO", "DTLAN", "ESPECIE"}) {
        // A copy, so the detail's component stays as it is. The new name, for example grdbLEI for
        // dbLEI, keeps lookups by name unambiguous.
        Component f = *l.find(QStringLiteral("db") + QString::fromLatin1(campo));
        f.name = QStringLiteral("gr") + f.name;
        ie.footer.add(f);
    }
    somas(ie.footer, c, {QStringLiteral("VALOR"), QStringLiteral("SUPLEMENTAR"), QStringLiteral("ESPECIAL")}, 0,
          QStringLiteral("grTot"));
    // The detail rows only feed the footer's sums; showing them as well would print each credit
    // next to its own group line.
    l.detail.visible = false;
    prejudicado(l);
    return l;
}

ReportLayout layoutII() {
    const QList<ColunaAnexo> c{
        {QString(), QStringLiteral("Especificação"), QStringLiteral("DISC1"), 86},
        {QString(), QStringLiteral("Unidade"), QStringLiteral("UNID1"), 18},
        {QString(), QStringLiteral("Quantidade"), QStringLiteral("QUAN3"), 30, true},
        {QString(), QStringLiteral("Valor Unitário"), QStringLiteral("VATO4"), 32, true},
        {QString(), QStringLiteral("Valor Total"), QStringLiteral("VATO3"), 32, true},
    };
    ReportLayout l = simples(QStringLiteral("II"), c, QStringLiteral("TOTAL"), {QStringLiteral("VATO3")});
    // Quantities show up to three decimals and only those they have: 2.5 shows one decimal and 3
    // shows none.
    l.find(QStringLiteral("dbQUAN3"))->displayFormat = QStringLiteral("#,0.###;-#,0.###");
    // A material's name of several lines keeps a blank before the unit: a line that fills the column
    // would read as one with the unit ("... DA SILVA CX").
    l.find(QStringLiteral("dbDISC1"))->rect.setWidth(84);
    // The group follows the code GRUPO while its header prints NOME, so two groups that share a
    // name stay apart. The query orders by cadest.grupo to keep the rows of a group together.
    Group &g = l.addGroup(QStringLiteral("grGrupo"), QStringLiteral("GRUPO"));
    g.header.height = 6;
    g.header.add(dataField(QStringLiteral("dbNOME"), {0, 0.5, 150, 5}, QStringLiteral("NOME"), {}, Align::Left,
                           font(9, true)));
    prejudicado(l);
    return l;
}

ReportLayout layoutIII() {
    const QList<ColunaAnexo> c{
        {QStringLiteral("Especificação"), QStringLiteral("Conta"), QStringLiteral("CONTA"), 40},
        {QString(), QStringLiteral("Recurso"), QStringLiteral("RECUR"), 110},
        {QStringLiteral("VALORES"), QStringLiteral("Parcial"), QStringLiteral("VALOR"), 48, true},
    };
    ReportLayout l = simples(QStringLiteral("III"), c, QStringLiteral("TOTAL GERAL"), {QStringLiteral("VALOR")});
    Group &g = l.addGroup(QStringLiteral("grBanco"), QStringLiteral("BANCO"));
    g.header.height = 6;
    g.header.add(label(QStringLiteral("lbBanco"), {0, 0.5, 15, 5}, QStringLiteral("Banco:"), font(9, true)));
    g.header.add(dataField(QStringLiteral("dbBANCO"), {15, 0.5, 20, 5}, QStringLiteral("BANCO"), {}, Align::Left,
                           font(9, true)));
    g.header.add(dataField(QStringLiteral("dbSIGLA"), {35, 0.5, 80, 5}, QStringLiteral("SIGLA"), {}, Align::Left,
                           font(9, true)));
    g.footer.height = 6;
    g.footer.add(label(QStringLiteral("lbTotalBanco"), {0, 0.5, 40, 5}, QStringLiteral("Total:"), font(8, true)));
    // Drawn at the same height as the "Total:" caption, so that both read as one line. The
    // report's grand total is the separate sum that simples() put in the summary.
    somas(g.footer, c, {QStringLiteral("VALOR")}, 0.5, QStringLiteral("grTot"));
    return l;
}

ReportLayout layoutIV() {
    ReportLayout l = simples(QStringLiteral("IV"),
                             {{QString(), QStringLiteral("Ficha"), QStringLiteral("FICHA"), 16},
                              {QString(), QStringLiteral("Func.Progr."), QStringLiteral("CFPRO"), 38},
                              {QString(), QStringLiteral("Cat. Econ."), QStringLiteral("CATEC"), 26},
                              {QString(), QStringLiteral("Empenho"), QStringLiteral("NEMPG"), 18},
                              {QString(), QStringLiteral("Credor"), QStringLiteral("NOME"), 70},
                              {QString(), QStringLiteral("Total"), QStringLiteral("VALOR"), 30, true}},
                             QStringLiteral("TOTAL GERAL"), {QStringLiteral("VALOR")});
    // Has to follow simples(), which creates the dbNOME component that is marked here.
    markNames(l, {QStringLiteral("dbNOME")}); // the creditor
    return l;
}

ReportLayout layoutV() {
    ReportLayout l = simples(QStringLiteral("V"),
                             {{QString(), QStringLiteral("Ordem"), QStringLiteral("ORDEM"), 18},
                              {QString(), QStringLiteral("Empenho"), QStringLiteral("NEMPG"), 22},
                              {QString(), QStringLiteral("Credor"), QStringLiteral("NOME"), 120},
                              {QString(), QStringLiteral("Total"), QStringLiteral("VADEM"), 38, true}},
                             QStringLiteral("TOTAL GERAL"), {QStringLiteral("VADEM")});
    markNames(l, {QStringLiteral("dbNOME")}); // the creditor
    return l;
}

// VI to VIII: the programme, the nature and the place stacked in the first column, the reference as
// a memo (VI) or as the rich text the commitment's product holds (VII, VIII).
ReportLayout layoutBens(const QString &romano, bool ricoTexto) {
    const QList<ColunaAnexo> c{
        {QStringLiteral("Funcional Programática"), QStringLiteral("Categoria Econômica / Local"),
         QStringLiteral("CFPRO"), 44},
        {QString(), QStringLiteral("Empenho"), QStringLiteral("NEMPG"), 20},
        {QString(), QStringLiteral("Referência"), QStringLiteral("PRODU"), 104},
        {QString(), QStringLiteral("Valor"), QStringLiteral("VADEM"), 30, true},
    };
    ReportLayout l = simples(romano, c, QStringLiteral("TOTAIS"), {QStringLiteral("VADEM")});
    // Room for three lines stacked in the first column: CFPRO on top, CATEC at 4.5 and CODLO at 9,
    // which ends at 13.5. CATEC and CODLO are no columns of the table, so they are added by hand,
    // 43 wide in a column of 44.
    l.detail.height = 14;
    l.detail.add(dataField(QStringLiteral("dbCATEC"), {0, 4.5, 43, 4.5}, QStringLiteral("CATEC"), {}, Align::Left, font(8)));
    l.detail.add(dataField(QStringLiteral("dbCODLO"), {0, 9, 43, 4.5}, QStringLiteral("CODLO"), {}, Align::Left, font(8)));
    Component &produ = *l.find(QStringLiteral("dbPRODU"));
    produ.kind = ricoTexto ? ComponentKind::RichText : ComponentKind::Memo;
    // The text wraps inside its column and the component grows with it, so a long description is
    // not cut at the height of the band.
    produ.wordWrap = produ.stretch = true;
    prejudicado(l);
    return l;
}

ReportLayout layoutIX() {
    const QList<ColunaAnexo> c{
        {QString(), QStringLiteral("Código"), QStringLiteral("BALCO"), 36},
        {QString(), QStringLiteral("Referência"), QStringLiteral("HISTO"), 130},
        {QString(), QStringLiteral("Valor"), QStringLiteral("CREDI"), 32, true},
    };
    ReportLayout l = simples(QStringLiteral("IX"), c, QStringLiteral("TOTAIS"), {QStringLiteral("CREDI")});
    Component &histo = *l.find(QStringLiteral("dbHISTO"));
    // HISTO holds rich text; printed as a plain field, it would show its formatting codes.
    histo.kind = ComponentKind::RichText;
    histo.wordWrap = histo.stretch = true;
    prejudicado(l);
    return l;
}

ReportLayout layoutX() {
    ReportLayout l = LayoutAnexoMensal(QStringLiteral("ANEXO_ANUAL_X"), QStringLiteral("BALANÇO GERAL - ANEXO X"),
                                       kPipeline, {});
    // This annex has no column table: its headings and amounts are in the header and footer of a
    // group for each account, so the shared totals and the detail are switched off.
    l.find(QStringLiteral("lbTotais"))->visible = false;
    l.find(QStringLiteral("lnTotais"))->visible = false;
    l.detail.visible = false;
    Group &g = l.addGroup(QStringLiteral("grConta"), QStringLiteral("CONTA"));
    g.header.height = 18;
    g.header.add(label(QStringLiteral("lbBanco"), {0, 1, 15, 5}, QStringLiteral("Banco:"), font(9, true)));
    g.header.add(dataField(QStringLiteral("dbNOME"), {15, 1, 120, 5}, QStringLiteral("NOME"), {}, Align::Left, font(9, true)));
    g.header.add(label(QStringLiteral("lbConta"), {0, 6, 15, 5}, QStringLiteral("Conta:"), font(9, true)));
    g.header.add(dataField(QStringLiteral("dbCONTA"), {15, 6, 20, 5}, QStringLiteral("CONTA"), {}, Align::Left, font(9, true)));
    g.header.add(dataField(QStringLiteral("dbTITCO"), {35, 6, 120, 5}, QStringLiteral("TITCO"), {}, Align::Left, font(9, true)));
    const char *titulos[] = {"Especificação", "Valores", "Acertos", "Saldo"};
    // Left edges of four cells that are 32 wide. They step by 33 from the second on, which leaves
    // a gap of 1, and the last one ends at 198. The first cell is aligned left, the amounts right.
    const double xs[] = {0, 100, 133, 166};
    for (int i = 0; i < 4; ++i)
        g.header.add(label(QStringLiteral("lbCol%1").arg(i), {xs[i], 12, 32, 5}, QString::fromUtf8(titulos[i]),
                           font(8, true), i == 0 ? Align::Left : Align::Right));
    g.footer.height = 12;
    const QStringList legendas{QStringLiteral("lbSaldoBancario"), QStringLiteral("lbSaldoContabil")};
    for (int i = 0; i < 2; ++i) {
        // The two lines start at 0.5 and 6; the second ends at 11, inside the footer's 12.
        const double y = 0.5 + 5.5 * i;
        // The caption is left empty because it carries the year, which is known only when
        // printing: Imprimir() sets it by this name.
        g.footer.add(label(legendas[i], {0, y, 98, 5}, QString(), font(8)));
        g.footer.add(label(legendas[i] + QStringLiteral("Acertos"), {133, y, 32, 5}, QStringLiteral("0,00"), font(8),
                           Align::Right));
        g.footer.add(calc(legendas[i] + QStringLiteral("Saldo"), {166, y, 32, 5}, QStringLiteral("SALDO"), kValor,
                          CalcFunction::Sum, Align::Right, font(8)));
    }
    return l;
}

ReportLayout layoutXI() {
    ReportLayout l = simples(QStringLiteral("XI"),
                             {{QString(), QStringLiteral("Especificação"), QStringLiteral("ESPECIFICACAO"), 130},
                              {QString(), QStringLiteral("Valor Unitário"), QStringLiteral("VALORUNIT"), 34, true},
                              {QString(), QStringLiteral("Valor Total"), QStringLiteral("VALORTOTAL"), 34, true}},
                             QStringLiteral("TOTAIS"), {});
    // Clearing the detail removes the field components made for the columns, while the headings in
    // the header stay. The caption of the totals is hidden as well, since no column is summed.
    l.detail.components.clear(); // headings only
    l.find(QStringLiteral("lbTotais"))->visible = false;
    prejudicado(l);
    return l;
}

// The registers of bank accounts, banks, creditors and allocations may keep a code twice (each
// entity its own row): a movement takes the first registered row, so that its amount prints once.
const QString kConta = PrimeiroCadastro(QStringLiteral("descon"), QStringLiteral("dc"), QStringLiteral("conta"), QStringLiteral("oc.conta"));
const QString kBanco = PrimeiroCadastro(QStringLiteral("bancos"), QStringLiteral("bc"), QStringLiteral("banco"), QStringLiteral("dc.banco"));
// These fragments follow a JOIN or LEFT JOIN and rely on the aliases of the query around them:
// kCredor and kFicha need DESPES as DP, kConta needs ordcai as oc. kBanco refers to dc, so it can
// only come after kConta.
const QString kCredor = PrimeiroCadastro(QStringLiteral("DESFOR"), QStringLiteral("DF"), QStringLiteral("CODIF"), QStringLiteral("DP.CODIF"));
const QString kFicha = PrimeiroCadastro(QStringLiteral("DESDIS"), QStringLiteral("DD"), QStringLiteral("FICHA"), QStringLiteral("DP.FICHA"));

// Common start of annexes VI to VIII; it ends in WHERE, so a condition must follow. The plain join
// leaves out commitments whose allocation is not registered. It is built from kFicha when the
// program starts, so it has to stay below that constant.
const QString kBens = QStringLiteral("SELECT dp.catec, dd.cfpro, dd.codlo, dp.nempg, dp.produ, dp.vadem FROM despes dp "
                                     "JOIN ") + kFicha + QStringLiteral(" WHERE ");

} // namespace

// Each %1 in a query marks the place of the entity's condition. In the E form it extends a WHERE
// that is already there, in the Where form it brings its own. Alternatives joined by OR need
// parentheses next to it, because AND binds tighter: without them the entity would filter only the
// last alternative. Rows with a null incorpa need their own test in annex VIII, since a comparison
// with null is never true.
const QList<MembroAnual> &MembrosAnuais() {
    using F = FormaEntidade;
    // Built once, on the first call, and constant afterwards, so pointers to its elements remain
    // valid while the program runs. In the nature patterns each underscore stands for one
    // character: '4._.__.52.__' takes 4.4.90.52.00 and not 4.4.90.51.00. LIKE compares the whole
    // value, so TRIM removes the padding that would prevent a match. The flag before the layout
    // function is true for exactly those members whose layout has the "PREJUDICADO" line.
    static const QList<MembroAnual> membros{
        {QStringLiteral("I"), QStringLiteral("QUADRO DE DETALHAMENTO DE CRÉDITOS ADICIONAIS - Exercício "),
         QStringLiteral("desdis.EMPRESA"), F::E,
         QStringLiteral("SELECT paramorc.lei, paramorc.dtlei, desald.decreto, EXTRACT(MONTH FROM desald.dtlan) AS Mes, "
                        "desald.ie, desald.valor, desald.ficha, desdis.dotac, desald.dtlan FROM paramorc, desald "
                        "LEFT JOIN ") + PrimeiroCadastro(QStringLiteral("desdis"), QStringLiteral("desdis"), QStringLiteral("ficha"), QStringLiteral("desald.ficha")) +
             QStringLiteral(" WHERE desald.valor > 0%1 ORDER BY desald.dtlan, desald.decreto"),
         true, layoutI},
        {QStringLiteral("II"), QStringLiteral("RELAÇÃO DE MATERIAL EXISTENTE NO ALMOXARIFADO - Exercício "), QString(),
         F::Nenhuma,
         QStringLiteral("SELECT cadest.grupo, cadgrupo.nome, cadest.disc1, cadest.unid1, cadest.quan3, cadest.vato4, "
                        "cadest.vato3 FROM cadest LEFT JOIN cadgrupo ON cadgrupo.grupo = cadest.grupo "
                        "WHERE cadest.quan3 > 0 ORDER BY cadest.grupo, cadest.disc1"),
         true, layoutII},
        {QStringLiteral("III"), QStringLiteral("RELAÇÃO ANALÍTICA DO ATIVO FINANCEIRO - Exercício "),
         QStringLiteral("dc.EMPRESA"), F::Where,
         QStringLiteral("SELECT dc.banco, bc.sigla, oc.conta, dc.recur, SUM(oc.credi) - SUM(oc.debit) AS valor "
                        "FROM ordcai oc LEFT JOIN ") + kConta + QStringLiteral(" LEFT JOIN ") +
             kBanco + QStringLiteral("%1 GROUP BY dc.banco, bc.sigla, oc.conta, dc.recur"),
         false, layoutIII},
        {QStringLiteral("IV"), QStringLiteral("RELAÇÃO DE RESTOS À PAGAR - Exercício "), QStringLiteral("DD.EMPRESA"), F::E,
         QStringLiteral("SELECT DP.FICHA, DD.CODLO, DD.CFPRO, DD.CATEC, DP.NEMPG, DF.NOME, "
                        "(COALESCE(DP.VADEM, 0) - COALESCE(DP.ANULA, 0) - COALESCE(DP.VAPAG, 0)) AS VALOR FROM DESPES DP "
                        "JOIN ") + kFicha + QStringLiteral(" JOIN ") +
             kCredor + QStringLiteral(" WHERE (COALESCE(DP.VADEM, 0) - COALESCE(DP.ANULA, 0) - COALESCE(DP.VAPAG, 0)) > 0%1 "
                        "ORDER BY DP.FICHA"),
         false, layoutIV},
        {QStringLiteral("V"), QStringLiteral("RELAÇÃO ANALÍTICA DE DESPESAS DO EXERCÍCIO ANTERIOR - Exercício "),
         QStringLiteral("DD.EMPRESA"), F::E,
         QStringLiteral("SELECT DP.NEMPG, DF.NOME, DP.VADEM FROM DESPES DP JOIN ") + kFicha +
             QStringLiteral(" JOIN ") + kCredor + QStringLiteral(" WHERE TRIM(DP.CATEC) LIKE '_._.__.92.__'%1"),
         false, layoutV},
        {QStringLiteral("VI"), QStringLiteral("RELAÇÃO ANALÍTICA DE BENS MÓVEIS - Exercício "), QStringLiteral("DD.EMPRESA"),
         F::E, kBens + QStringLiteral("TRIM(dp.catec) LIKE '4._.__.52.__' AND dp.incorpa = 'S'%1 ORDER BY dp.nempg"), true,
         [] { return layoutBens(QStringLiteral("VI"), false); }},
        {QStringLiteral("VII"), QStringLiteral("RELAÇÃO ANALÍTICA DE BENS IMÓVEIS - Exercício "), QStringLiteral("DD.EMPRESA"),
         F::E,
         kBens + QStringLiteral("(TRIM(dp.catec) LIKE '4._.__.51.__' OR TRIM(dp.catec) LIKE '4._.__.61.__')%1 AND dp.incorpa = 'S' "
                                "ORDER BY dp.nempg"),
         true, [] { return layoutBens(QStringLiteral("VII"), true); }},
        {QStringLiteral("VIII"), QStringLiteral("RELAÇÃO ANALÍTICA DE BENS DE USO COMUM - Exercício "),
         QStringLiteral("DD.EMPRESA"), F::E,
         kBens + QStringLiteral("(TRIM(dp.catec) LIKE '4._.__.51.__' OR TRIM(dp.catec) LIKE '4._.__.52.__' OR TRIM(dp.catec) LIKE "
                                "'4._.__.61.__') AND (dp.incorpa <> 'S' OR dp.incorpa IS NULL)%1 ORDER BY dp.nempg"),
         true, [] { return layoutBens(QStringLiteral("VIII"), true); }},
        {QStringLiteral("IX"), QStringLiteral("RELAÇÃO ANALÍTICA DE BENS DE NATUREZA INDUSTRIAL - Exercício "),
         QStringLiteral("UG"), F::E,
         QStringLiteral("SELECT * FROM condia_tce WHERE balco LIKE '3313%'%1 ORDER BY seq"), true, layoutIX},
        {QStringLiteral("X"), QStringLiteral("RECONCILIAÇÃO BANCÁRIA - Exercício "), QStringLiteral("dc.EMPRESA"), F::Where,
         QStringLiteral("SELECT oc.conta, bc.nome, cp.titco, (COALESCE(oc.credi, 0) - COALESCE(oc.debit, 0)) AS Saldo "
                        "FROM ordcai oc LEFT JOIN ") + kConta + QStringLiteral(" LEFT JOIN ") + kBanco +
             QStringLiteral(" LEFT JOIN ") + PrimeiroCadastro(QStringLiteral("conpla"), QStringLiteral("cp"), QStringLiteral("balco"), QStringLiteral("dc.balco")) +
             QStringLiteral("%1 "
                        "ORDER BY oc.conta"),
         false, layoutX},
        // The autarchies keep their own balance in their own database: in this one no commitment is
        // without a number, so the annex prints "PREJUDICADO".
        {QStringLiteral("XI"), QStringLiteral("CÓPIA DO BALANÇO DAS ENTIDADES AUTÁRQUICAS - Exercício "),
         QStringLiteral("dd.EMPRESA"), F::E,
         QStringLiteral("SELECT * FROM despes dp JOIN ") + kFicha + QStringLiteral(" WHERE dp.nempg IS NULL%1"), true,
         layoutXI},
    };
    return membros;
}

TDmAnexoAnual::TDmAnexoAnual(const MembroAnual &membro)
    : cdsAnalitico(QStringLiteral("cdsAnalitico"), &DM->Conexao), m_membro(membro) {
    // The layout is built anew for each object, so the texts Imprimir() sets do not carry over to
    // another printing.
    relatorio.layout = membro.layout();
    relatorio.setDataSource(kPipeline, &ppDBPipeline1);
    // Registered for all the annexes, though only some layouts have a variable that asks for it.
    // With rows present it gives an empty text and the line stays blank.
    relatorio.setCalcHandler(QStringLiteral("ppPrejudicadoCalc"), [](PrintContext &ctx, QVariant &value) {
        value = ctx.isEmpty() ? QStringLiteral("PREJUDICADO") : QString();
    });
}

// Names the source of a credit by the IE code of its row; a code outside 1 to 5 prints as blank.
QString TDmAnexoAnual::Fonte(int ie) {
    switch (ie) {
    case 1: return QStringLiteral("Anulação");
    case 2: return QStringLiteral("Excesso");
    case 3: return QStringLiteral("Superávit Financeiro");
    case 4: return QStringLiteral("Operação Crédito");
    case 5: return QStringLiteral("Superávit de Previsão");
    default: return QString(); // never another row's source
    }
}

QString TDmAnexoAnual::Sql(const MembroAnual &membro, const QString &codEmpresa) {
    QString e;
    // With an entity, annex V gets " AND DD.EMPRESA = :EMPRESA" after its condition and annex III
    // gets " WHERE dc.EMPRESA = :EMPRESA" before its GROUP BY. Without one, %1 is replaced by
    // nothing and all entities are listed. The code itself never enters the text; Imprimir() binds
    // it as a parameter.
    if (!codEmpresa.isEmpty() && membro.forma != FormaEntidade::Nenhuma)
        e = (membro.forma == FormaEntidade::Where ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
            membro.coluna + QStringLiteral(" = :EMPRESA");
    // Annex II has no marker, and arg() would log a warning on it. The percent sign in annex IX's
    // '3313%' is left alone, because only a percent sign with a digit after it is a marker.
    return membro.sql.contains(QLatin1String("%1")) ? membro.sql.arg(e) : membro.sql;
}

// Builds the queries that look for data the annex would silently omit or misstate; each returns
// one text for a row with a gap. The conditions mirror those of the annex, so that what it would
// not list anyway is not reported.
QStringList TDmAnexoAnual::SqlNaoInformados(const MembroAnual &membro, const QString &codEmpresa) {
    // Always joined with AND, even for the members whose own query uses WHERE: the queries that
    // take it already have a condition.
    const QString e = codEmpresa.isEmpty() || membro.forma == FormaEntidade::Nenhuma
                          ? QString()
                          : QStringLiteral(" AND ") + membro.coluna + QStringLiteral(" = :EMPRESA");
    // Ends in the concatenation operator, so the text of the message has to follow it directly.
    const QString empenho = QStringLiteral("SELECT ") + SqlEmpenhoNaoInformado(QStringLiteral("DP")) + QStringLiteral(" || ");
    // The test on PK_DESDIS gives the left join the effect of the plain join in the annexes:
    // commitments without a registered allocation are left out here too.
    const QString despesa = QStringLiteral(" FROM DESPES DP LEFT JOIN ") + kFicha + QStringLiteral(" WHERE DD.PK_DESDIS IS NOT NULL") + e;
    const QString ordem = QStringLiteral(" ORDER BY DP.NEMPG");
    const QString &r = membro.romano;
    // The credit is identified by its allocation and date. The day and the month are padded to two
    // digits, so 5 March 2024 reads 05/03/2024.
    if (r == u"I") {
        // The credits: the budget law that authorises them, the decree that opens each, its amount and
        // the appropriation of its line (a line without one is taken as a special credit).
        const QString credito = QStringLiteral(
            "SELECT 'Crédito adicional da ficha ' || desald.ficha || ' de ' || "
            "LPAD(CAST(EXTRACT(DAY FROM desald.dtlan) AS VARCHAR(2)), 2, '0') || '/' || "
            "LPAD(CAST(EXTRACT(MONTH FROM desald.dtlan) AS VARCHAR(2)), 2, '0') || '/' || EXTRACT(YEAR FROM desald.dtlan) || ");
        // The annex lists only amounts above zero. Null ones are let in here because a missing
        // amount is one of the gaps to report; the parentheses keep the entity's condition valid
        // for both cases.
        const QString desald = QStringLiteral(" FROM desald LEFT JOIN ") +
                               PrimeiroCadastro(QStringLiteral("desdis"), QStringLiteral("desdis"), QStringLiteral("ficha"),
                                                QStringLiteral("desald.ficha")) +
                               QStringLiteral(" WHERE (desald.valor > 0 OR desald.valor IS NULL)") + e;
        // The two queries on the law take no entity and return one row at most. The three on the
        // credits follow the entity, and the last asks for a registered allocation, so that a
        // missing appropriation is not confused with a missing allocation.
        return {
            QStringLiteral("SELECT FIRST 1 'Lei orçamentária: número não informado' FROM paramorc WHERE COALESCE(TRIM(lei), '') = ''"),
            QStringLiteral("SELECT FIRST 1 'Lei orçamentária: data não informada' FROM paramorc WHERE dtlei IS NULL"),
            credito + QStringLiteral("': decreto não informado'") + desald +
                QStringLiteral(" AND COALESCE(TRIM(desald.decreto), '') = '' ORDER BY desald.dtlan, desald.ficha"),
            credito + QStringLiteral("': valor não informado'") + desald +
                QStringLiteral(" AND desald.valor IS NULL ORDER BY desald.dtlan, desald.ficha"),
            credito + QStringLiteral("': dotação da ficha não informada, contado como crédito especial'") + desald +
                QStringLiteral(" AND desdis.pk_desdis IS NOT NULL AND desdis.dotac IS NULL ORDER BY desald.dtlan, desald.ficha"),
        };
    }
    // If both values are missing, only the quantity is reported. A material with quantity zero is
    // not in the annex, so its missing total is ignored. COALESCE is needed because joining text
    // with null would make the whole message null.
    if (r == u"II")
        return {QStringLiteral("SELECT 'Material ' || COALESCE(TRIM(disc1), '') || ': ' || IIF(quan3 IS NULL, "
                               "'quantidade não informada', 'valor total não informado') FROM cadest "
                               "WHERE quan3 IS NULL OR (quan3 > 0 AND vato3 IS NULL) ORDER BY disc1")};
    if (r == u"III") {
        // An account's balance is its credits less its debits: an entry without one of them is out of
        // it; an account without entity is in no entity's listing.
        QStringList out{QStringLiteral("SELECT DISTINCT 'Conta ' || dc.conta || ': banco não informado' FROM ordcai oc JOIN ") + kConta +
                            QStringLiteral(" WHERE COALESCE(TRIM(dc.banco), '') = ''") + e + QStringLiteral(" ORDER BY 1"),
                        QStringLiteral("SELECT 'Conta ' || oc.conta || ' (lançamento de ' || ") +
                            SqlDataNaoInformados(QStringLiteral("oc.dtlan")) +
                            QStringLiteral(" || '): valor a débito ou a crédito não informado' FROM ordcai oc LEFT JOIN ") + kConta +
                            QStringLiteral(" WHERE (oc.debit IS NULL OR oc.credi IS NULL)") + e +
                            QStringLiteral(" ORDER BY oc.conta, oc.dtlan")};
        // The condition on the entity drops accounts that have none, so they are looked for
        // separately. When all entities are listed nothing is dropped and the query is not needed.
        if (!e.isEmpty())
            out << QStringLiteral("SELECT DISTINCT 'Conta ' || dc.conta || ': entidade não informada' FROM ordcai oc JOIN ") + kConta +
                       QStringLiteral(" WHERE dc.EMPRESA IS NULL ORDER BY 1");
        return out;
    }
    // What is left to pay is the amount less what was annulled and paid, with nulls as zero: 1000
    // - 100 - 600 lists 300, but with the payment missing it would list 900. A missing amount
    // brings the balance to zero or below, which takes the commitment off the list. So does an
    // unregistered creditor, because the annex joins DESFOR with a plain join; that one is
    // reported only if something is still owed.
    if (r == u"IV")
        return {empenho + QStringLiteral("'credor ' || COALESCE(CAST(DP.CODIF AS VARCHAR(20)), '') || ' não cadastrado'") +
                    despesa + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM DESFOR F WHERE F.CODIF = DP.CODIF) AND "
                                             "(COALESCE(DP.VADEM, 0) - COALESCE(DP.ANULA, 0) - COALESCE(DP.VAPAG, 0)) > 0") + ordem,
                empenho + QStringLiteral("'valor não informado'") + despesa + QStringLiteral(" AND DP.VADEM IS NULL") + ordem,
                // Without the amount paid the commitment would list as wholly unpaid.
                empenho + QStringLiteral("'valor pago não informado'") + despesa +
                    QStringLiteral(" AND DP.VAPAG IS NULL AND (COALESCE(DP.VADEM, 0) - COALESCE(DP.ANULA, 0)) > 0") + ordem};
    // An empty nature can never match the pattern that selects this annex, so the commitment would
    // be absent without notice.
    if (r == u"V")
        return {empenho + QStringLiteral("'natureza da despesa não informada'") + despesa +
                QStringLiteral(" AND COALESCE(TRIM(DP.CATEC), '') = ''") + ordem};
    if (r == u"IX") {
        // The goods of industrial nature are the journal's entries of the account 3313: one without
        // account cannot be told one of them; one of them without its credit adds nothing.
        const QString lancamento = QStringLiteral("SELECT 'Lançamento do diário de ' || ") +
                                   SqlDataNaoInformados(QStringLiteral("datae")) + QStringLiteral(" || ");
        // The first query covers entries with no account at all, the second those of the annex's
        // own accounts that lack the credit. Both are ordered by date and then by sequence, so the
        // warnings follow the journal.
        return {lancamento + QStringLiteral("': conta não informada' FROM condia_tce WHERE COALESCE(TRIM(balco), '') = ''") + e +
                    QStringLiteral(" ORDER BY datae, seq"),
                lancamento + QStringLiteral("' da conta ' || TRIM(balco) || ': valor não informado' FROM condia_tce "
                                            "WHERE balco LIKE '3313%' AND credi IS NULL") +
                    e + QStringLiteral(" ORDER BY datae, seq")};
    }
    // Annexes VI, VII, VIII, X and XI have no such queries.
    return {};
}

// Copies the query's rows into the pipeline and adds the columns the database does not supply: the
// split of the credit and its source in annex I, the running number in annex V. Values are matched
// to fields by position, so names and values have to be added in the same order.
void TDmAnexoAnual::copiaLinhas() {
    QStringList campos;
    // In upper case because the layouts use upper-case names: the column aliased "Mes" is grouped
    // on as MES.
    for (int i = 0; i < cdsAnalitico.FieldCount(); ++i)
        campos << cdsAnalitico.Fields(i)->FieldName().toUpper();
    const bool i = m_membro.romano == QLatin1String("I");
    const bool v = m_membro.romano == QLatin1String("V");
    // The row below appends its three values in this same order.
    if (i)
        campos << QStringLiteral("SUPLEMENTAR") << QStringLiteral("ESPECIAL") << QStringLiteral("ESPECIE");
    if (v)
        campos << QStringLiteral("ORDEM");
    ppDBPipeline1.setFields(campos);
    int ordem = 0;
    for (cdsAnalitico.First(); !cdsAnalitico.Eof(); cdsAnalitico.Next()) {
        QVariantList linha;
        for (int k = 0; k < cdsAnalitico.FieldCount(); ++k)
            linha << toVariant(cdsAnalitico.Fields(k)->AsValue());
        if (i) {
            // An appropriated line is supplemented; one created without appropriation is special.
            const auto *dotac = cdsAnalitico.FieldByName(u"DOTAC");
            // An amount of 300 on a line with an appropriation of 5000 goes to SUPLEMENTAR; with
            // the appropriation null or zero it goes to ESPECIAL. The other column stays null, so
            // each of the two sums takes in only its own credits.
            const QVariant valor = toVariant(cdsAnalitico.FieldByName(u"VALOR")->AsValue());
            const bool suplementar = !dotac->IsNull() && dotac->AsCurrency() != vesko::Currency();
            linha << (suplementar ? valor : QVariant()) << (suplementar ? QVariant() : valor)
                  << Fonte(cdsAnalitico.FieldByName(u"IE")->AsInteger());
        }
        // Numbered from 1 in the order in which the query returns the rows.
        if (v)
            linha << ++ordem;
        ppDBPipeline1.append(linha);
    }
}

void TDmAnexoAnual::Imprimir() {
    // Opened only if it is not open yet, and left open afterwards, since the query belongs to the
    // shared data module.
    if (!DM->qrCliente.Active())
        DM->qrCliente.Open();
    const QString mexer = DM->qrCliente.FieldByName(u"MEXER")->AsString();
    // The name of the chosen entity goes first; the client's own name is used when there is none.
    relatorio.setText(QStringLiteral("cli"),
                      !NomeEmpresa.isEmpty() ? NomeEmpresa : DM->qrCliente.FieldByName(u"CLNT1")->AsString());
    relatorio.setText(QStringLiteral("Tit2"), m_membro.prefixo + mexer);
    // Only the layout of annex X has these two captions.
    if (m_membro.romano == QLatin1String("X")) {
        relatorio.setText(QStringLiteral("lbSaldoBancario"), QStringLiteral("Saldo Bancário em 31/12/") + mexer);
        relatorio.setText(QStringLiteral("lbSaldoContabil"), QStringLiteral("Saldo Contábil em 31/12/") + mexer);
    }
    // Closes the query when the function is left, also when opening, copying or previewing throws.
    struct Fecha {
        vesko::data::TFDQuery &q;
        ~Fecha() { q.Close(); }
    } fecha{cdsAnalitico};
    // The query object is reused when the same object prints again, so it is closed before its
    // text changes.
    cdsAnalitico.Close();
    cdsAnalitico.setSQL(Sql(m_membro, CodEmpresa));
    // The parameter exists only if Sql() put the condition in, so it is missing for annex II and
    // when no entity is chosen.
    if (auto *p = cdsAnalitico.Params().FindParam(u"EMPRESA"))
        p->setAsLargeInt(CodEmpresa.toLongLong());
    cdsAnalitico.Open();
    // Rows are appended, so those of an earlier printing have to go first.
    ppDBPipeline1.clear();
    copiaLinhas();
    // The user is told of the gaps before the preview opens. The function binds the entity in the
    // queries that have the parameter and leaves the others as they are.
    AvisaNaoInformados(SqlNaoInformados(m_membro, CodEmpresa), [](vesko::data::TFDQuery &q) {
        if (auto *p = q.Params().FindParam(u"EMPRESA"))
            p->setAsLargeInt(CodEmpresa.toLongLong());
    });
    relatorio.output.device = DeviceType::Screen;
    // The pages are laid out from the copied rows and then shown on the screen.
    previewService().showPreview(layoutReport(relatorio), relatorio.output);
}
