/*
 * Builds the page layout of a monthly annex from a list of column descriptions, and adds the
 * optional parts a report may want: total labels, sums, groups and the empty-period text.
 * LayoutAnexoMensal comes first, as the other builders add to the layout or to one of its bands.
 * Horizontal positions all come from adding up the column widths, so headings, detail fields, sums
 * and total labels line up only when every call receives the same column list.
 */
#include "reports_in09/common/LayoutAnexo.h"

#include "platform/report/DisplayFormat.h"

using namespace vesko::report;

namespace {

const QString kFormatoValor = QStringLiteral("#,0.00;-#,0.00");

} // namespace

ReportLayout LayoutAnexoMensal(const QString &nome, const QString &tit, const QString &pipeline,
                               const QList<ColunaAnexo> &colunas) {
    ReportLayout l;
    l.name = nome;
    l.pipeline = pipeline;
    l.page.paper = Paper::Letter;
    l.page.marginLeft = l.page.marginRight = 8;
    l.page.marginTop = l.page.marginBottom = 8;
    l.noData = NoDataBehaviour::BlankReport;
    // Taken after the paper and the margins are set, since the full-width items below are sized
    // from it.
    const double w = l.page.printableWidth();

    l.pageHeader.height = 34;
    l.pageHeader.add(label(QStringLiteral("cli"), {0, 0, w, 6}, QString(), font(12, true), Align::Center))
        .keepWhole = true;
    l.pageHeader.add(label(QStringLiteral("Tit"), {0, 7, w, 5}, tit, font(10, true), Align::Center));
    l.pageHeader.add(label(QStringLiteral("Tit2"), {0, 13, w, 5}, QString(), font(10, true), Align::Center));
    l.pageHeader.add(line(QStringLiteral("lnTopo"), {0, 21, w, 1}));
    double x = 0;
    int i = 0;
    for (const ColunaAnexo &c : colunas) {
        const Align a = c.valor ? Align::Right : Align::Left;
        double vao = 0;
        // Width of the first heading line: the sum of the columns it spans, cut at the end of the
        // list. Widths 20 and 25 with a span of 2 give 45, and the label takes 44 of it, less any
        // indent. The next column still starts after this one's own width, so a column covered by
        // a span should leave its first heading empty.
        for (int k = i; k < i + std::max(1, c.vao) && k < colunas.size(); ++k)
            vao += colunas[k].largura;
        const double recuo = RecuoColuna(colunas, i);
        if (!c.titulo1.isEmpty())
            l.pageHeader.add(label(QStringLiteral("lbCol%1a").arg(i), {x + recuo, 22, vao - 1 - recuo, 5}, c.titulo1,
                                   font(8, true), c.vao > 1 ? Align::Center : a));
        if (!c.titulo2.isEmpty())
            l.pageHeader.add(label(QStringLiteral("lbCol%1b").arg(i), {x + recuo, 27, c.largura - 1 - recuo, 5},
                                   c.titulo2, font(8, true), a));
        x += c.largura;
        ++i;
    }
    l.pageHeader.add(line(QStringLiteral("lnColunas"), {0, 33, w, 1}));

    l.detail.height = 5;
    x = 0;
    i = 0;
    for (const ColunaAnexo &c : colunas) {
        const double recuo = RecuoColuna(colunas, i++);
        Component &d = l.detail.add(dataField(QStringLiteral("db") + c.campo, {x + recuo, 0, c.largura - 1 - recuo, 5}, c.campo,
                                              c.valor ? kFormatoValor : QString(),
                                              c.valor ? Align::Right : Align::Left, font(8)));
        // Text columns wrap and grow downwards, so a long name is not cut at the 5 mm of the line;
        // amounts stay on one line.
        if (!c.valor)
            d.wordWrap = d.stretch = true;
        x += c.largura;
    }

    l.summary.height = 14;
    l.summary.add(line(QStringLiteral("lnTotais"), {0, 0.5, w, 1}));
    l.summary.add(label(QStringLiteral("lbTotais"), {0, 2, 40, 5}, QStringLiteral("TOTAIS"), font(9, true)));

    l.pageFooter.height = 7;
    l.pageFooter.add(line(QStringLiteral("lnRodape"), {0, 0, w, 1}));
    l.pageFooter.add(label(QStringLiteral("rodape"), {0, 1, 100, 5}, QStringLiteral("VESKO - Contabilidade Pública"),
                           font(7)));
    l.pageFooter.add(systemField(QStringLiteral("pagina"), {w - 60, 1, 60, 5}, SystemField::PageNofM, {},
                                 Align::Right, font(7)));
    return l;
}

void TotaisAnexo(ReportLayout &layout, const QList<ColunaAnexo> &colunas, int primeira, const QStringList &rotulos) {
    double x = 0;
    // Adds up the widths left of the first total, so the first label starts under column
    // `primeira`.
    for (int i = 0; i < primeira && i < colunas.size(); ++i)
        x += colunas[i].largura;
    // Label k goes under column primeira + k whatever that column holds, so the names must follow
    // the column order without skipping any. The loop stops at the end of the shorter list.
    for (int k = 0; k < rotulos.size() && primeira + k < colunas.size(); ++k) {
        const double largura = colunas[primeira + k].largura;
        // Created without a caption: the name is what the print routine uses to find the label and
        // fill it.
        layout.summary.add(label(rotulos[k], {x, 2, largura - 1, 5}, QString(), font(8, true), Align::Right));
        x += largura;
    }
}

void SemMovimentoAnexo(ReportLayout &layout) {
    layout.summary.add(variable(QStringLiteral("ppVariable1"), {0, 8, layout.page.printableWidth(), 5},
                                QStringLiteral("ppVariable1Calc"), {}, Align::Center, font(9, true)));
}

QString FormataTotal(const QVariant &valor) {
    // A null total, such as a sum over no rows, is printed as zero rather than blank.
    return formatValue(valor.isNull() ? QVariant(qint64(0)) : valor, kFormatoValor);
}

double RecuoColuna(const QList<ColunaAnexo> &colunas, int indice) {
    // Gives 2 mm only to a text column whose left neighbour is an amount; the first column and an
    // index outside the list get 0.
    return indice > 0 && indice < colunas.size() && !colunas[indice].valor && colunas[indice - 1].valor ? 2 : 0;
}

double PosicaoColuna(const QList<ColunaAnexo> &colunas, int indice) {
    double x = 0;
    for (int i = 0; i < indice && i < colunas.size(); ++i)
        x += colunas[i].largura;
    return x;
}

void SomasAnexo(Band &band, const QList<ColunaAnexo> &colunas, const QString &prefixo, double y) {
    for (int i = 0; i < colunas.size(); ++i) {
        const ColunaAnexo &c = colunas[i];
        // Text columns get no sum but still take up their width, which PosicaoColuna counts.
        if (!c.valor)
            continue;
        band.add(calc(prefixo + c.campo, {PosicaoColuna(colunas, i), y, c.largura - 1, 5}, c.campo, kFormatoValor,
                      CalcFunction::Sum, Align::Right, font(8, true)));
    }
}

Group &GrupoAnexo(ReportLayout &layout, const QString &nome, const QString &campo, const QString &rotulo,
                  const QStringList &camposCabecalho, const QString &total, const QList<ColunaAnexo> &colunas) {
    Group &g = layout.addGroup(nome, campo);
    g.header.height = 6;
    double x = 0;
    if (!rotulo.isEmpty()) {
        g.header.add(label(nome + QStringLiteral("Rotulo"), {0, 0.5, 22, 5}, rotulo, font(8, true)));
        // The fields start after the 22 mm label, or at the margin when there is none.
        x = 22;
    }
    for (int i = 0; i < camposCabecalho.size(); ++i) {
        // The first field is taken as a short code (30 mm), the later ones as names (120 mm). With
        // a label the code starts at 22 and the name at 53, as 1 mm is left between them.
        const double largura = i == 0 ? 30 : 120;
        Component &c = g.header.add(dataField(nome + camposCabecalho[i], {x, 0.5, largura, 5}, camposCabecalho[i],
                                              {}, Align::Left, font(8, true)));
        c.wordWrap = c.keepWhole = i > 0; // the organ's, the unit's name
        x += largura + 1;
    }
    g.footer.height = 7;
    g.footer.add(label(nome + QStringLiteral("Total"), {0, 1, 80, 5}, total, font(8, true)));
    SomasAnexo(g.footer, colunas, nome + QStringLiteral("Soma"));
    // Returned by reference so that the caller can go on adjusting the group that was added.
    return g;
}
