/*
 * Supplies what the demonstrative XXV reports share: the norm texts, the header texts set at
 * printing, and a landscape layout built from a list of columns. LayoutXXV starts from the
 * demonstratives' layout, widens its header and adds headings and detail fields; Cabecalhos later
 * fills the labels.
 */
#include "reports_in09/monthly/xxv/TDmXXV.h"

using namespace vesko::report;

QString NormaXXV() {
    return QStringLiteral("Instrução Normativa Nº 25 de 30 de Novembro de 2011");
}

QString NormaQuadros() {
    return QStringLiteral("Decisão Normativa Nº 019 de 05 de Dezembro de 2012");
}

TDmXXV::TDmXXV(MembroRelatorio membro) : TDmDemonstrativo(std::move(membro)) {}

void TDmXXV::Cabecalhos(const QString &nomeEntidade, const QString &tit1, const QString &tit2, const QString &mes) {
    Logo();
    Entidade(nomeEntidade);
    Titulos(tit1, tit2);
    // LayoutXXV creates this label empty, so the month shows only once it is set here.
    DefineTexto(QStringLiteral("LblMes"), mes);
}

ReportLayout LayoutXXV(const QString &nome, const QString &norma, const QString &anexo, const QString &pipeline,
                       const QList<ColunaAnexo> &colunas) {
    ReportLayout l = LayoutDemonstrativo(nome, anexo);
    l.pipeline = pipeline;
    l.page.orientation = Orientation::Landscape;
    // Read after the orientation is set, because every width below is meant for the landscape
    // page.
    const double w = l.page.printableWidth();
    Band &h = l.pageHeader;
    // The demonstratives' header was drawn for portrait paper: its full-width parts follow the page.
    for (Component &c : h.components) {
        if (c.name == QLatin1String("ppLabelIN"))
            c.text = norma;
        // The page number keeps its width and moves to the right edge. The norm label stops 52
        // short of that edge to leave it room: with w at 277 it ends at 225.
        if (c.name == QLatin1String("ppPagina"))
            c.rect.moveLeft(w - c.rect.width());
        else if (c.rect.left() == 0 || c.name == QLatin1String("lbAnexo") || c.name == QLatin1String("ppLabelIN"))
            c.rect.setRight(c.name == QLatin1String("ppLabelIN") ? w - 52 : w);
    }
    // The month label takes topo to topo + 5, the rule moves to topo + 6 and the headings start at
    // topo + 7, so a change to one offset must keep this order.
    const double topo = CabecalhoAltura - 3;
    for (Component &c : h.components)
        if (c.name == QLatin1String("lnCabecalho"))
            c.rect.moveTop(topo + 6);
    h.add(label(QStringLiteral("LblMes"), {0, topo, w, 5}, QString(), font(10, true), Align::Center));
    const double y = topo + 7;
    double x = 0;
    // Each box is 1 narrower than its column, which leaves a gap: a column of 18 at x 0 with no
    // indent fills 0 to 17, and the next starts at 18.
    for (int i = 0; i < colunas.size(); ++i) {
        const ColunaAnexo &c = colunas[i];
        const Align a = c.valor ? Align::Right : Align::Left;
        const double recuo = RecuoColuna(colunas, i);
        if (!c.titulo1.isEmpty())
            h.add(label(QStringLiteral("lbCol%1a").arg(i), {x + recuo, y, c.largura - 1 - recuo, 4.5}, c.titulo1,
                        font(7, true), a));
        if (!c.titulo2.isEmpty())
            h.add(label(QStringLiteral("lbCol%1b").arg(i), {x + recuo, y + 4.5, c.largura - 1 - recuo, 4.5}, c.titulo2,
                        font(7, true), a));
        x += c.largura;
    }
    h.add(line(QStringLiteral("lnColunas"), {0, y + 9.5, w, 1}));
    h.height = y + 11;

    l.detail.height = 4.5;
    x = 0;
    // Repeats the x and indent arithmetic of the headings, which keeps each field under its title;
    // change both loops together.
    int i = 0;
    for (const ColunaAnexo &c : colunas) {
        const double recuo = RecuoColuna(colunas, i++);
        Component &d = l.detail.add(dataField(QStringLiteral("db") + c.campo, {x + recuo, 0, c.largura - 1 - recuo, 4.5}, c.campo,
                                              c.valor ? QStringLiteral("#,0.00;-#,0.00") : QString(),
                                              c.valor ? Align::Right : Align::Left, font(7)));
        // Long texts wrap and make the line grow, while values stay on one line.
        if (!c.valor)
            d.wordWrap = d.stretch = true;
        x += c.largura;
    }
    l.pageFooter.height = 6;
    l.pageFooter.add(line(QStringLiteral("lnRodape"), {0, 0, w, 1}));
    l.pageFooter.add(label(QStringLiteral("rodape"), {0, 1, 100, 4.5}, QStringLiteral("VESKO - Contabilidade Pública"),
                           font(7)));
    return l;
}
