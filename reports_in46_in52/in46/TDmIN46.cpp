/*
 * Supplies what the family's reports share: heading, column layout, filter and preview. A member
 * starts from LayoutIN46, which fixes the page and the header band, and may then call ColunasIN46,
 * which extends that band and fills the detail. Once the result is stored in relatorio, Visualiza
 * turns it into pages on the screen.
 */
#include "reports_in46_in52/in46/TDmIN46.h"

#include "platform/report/Paginator.h"
#include "platform/report/PreviewService.h"

using namespace vesko::report;

TDmIN46::TDmIN46(const QString &modelo) : TDmDemonstrativo({modelo, QString(), QString(), QString()}) {
    relatorio.output.device = DeviceType::Screen;
}

void TDmIN46::Visualiza() {
    // The logo is settled before layoutReport builds the pages; texts set on relatorio must
    // likewise be in place by then.
    Logo();
    previewService().showPreview(layoutReport(relatorio), relatorio.output);
}

QString TDmIN46::ModeloDoNumero(int numero) {
    if (numero == 3)
        return QStringLiteral("T03.RTM");
    // 7 gives "46_07.RTM" and 26 gives "46_26.RTM".
    return QStringLiteral("46_%1.RTM").arg(numero, 2, 10, QLatin1Char('0'));
}

FiltroRelatorio TDmIN46::Filtro(const QString &aliasEntidade, const QString &aliasVinculo, const QString &CodEnt,
                                const QString &VinG, const QString &VinC) {
    FiltroRelatorio f;
    // The aliases become part of the column names, so alias B yields B.VINGRUPO and B.VINCODIGO;
    // they must match the aliases in the member's statement.
    f.Entidade(aliasEntidade + QStringLiteral(".EMPRESA"), CodEnt);
    f.Texto(aliasVinculo + QStringLiteral(".VINGRUPO"), VinG);
    f.Texto(aliasVinculo + QStringLiteral(".VINCODIGO"), VinC);
    return f;
}

ReportLayout LayoutIN46(const QString &nome, int numero, const QString &tit1, Orientation orientacao) {
    ReportLayout l;
    l.name = nome;
    l.page.paper = Paper::A4;
    l.page.orientation = orientacao;
    l.page.marginLeft = l.page.marginRight = 10;
    l.page.marginTop = l.page.marginBottom = 10;
    l.noData = NoDataBehaviour::BlankReport;
    // Read only after paper, orientation and margins are set: 190 in portrait, 277 in landscape.
    const double w = l.page.printableWidth();

    Band &h = l.pageHeader;
    h.height = CabecalhoIN46;
    Component logo = dbImage(QStringLiteral("ppDBImage1"), {0, 0, 22, 22}, QStringLiteral("ppDBLogo"),
                             QStringLiteral("LOGO"));
    logo.visible = false;
    h.add(logo);
    // Ends at w - 50, exactly where the page number begins.
    h.add(label(QStringLiteral("Tit"), {24, 0, w - 74, 5}, QStringLiteral("Instrução Normativa- TCE/MA Nº 046/2017"),
                font(8, true)));
    h.add(systemField(QStringLiteral("ppPagina"), {w - 50, 0, 50, 5}, SystemField::PageNofM, {}, Align::Right, font(8)));
    h.add(label(QStringLiteral("Tit1"), {24, 8, w - 24, 6}, tit1, font(11, true), Align::Center));
    h.add(label(QStringLiteral("cli"), {24, 15, w - 24, 6}, QString(), font(10, true), Align::Center))
        .keepWhole = true;
    h.add(label(QStringLiteral("Tit2"), {24, 22, w - 24, 5}, QStringLiteral("Demonstrativo Nº %1").arg(numero),
                font(9, true), Align::Center));
    h.add(line(QStringLiteral("lnCabecalho"), {0, CabecalhoIN46 - 2, w, 1}));
    return l;
}

void ColunasIN46(ReportLayout &l, const QList<ColunaIN46> &colunas, const QString &formato) {
    // Usually 36 on entry, so the headings stand at 36, the rule at 41.5 and the band ends at 42.
    const double y = l.pageHeader.height;
    l.pageHeader.height = y + 6;
    l.detail.height = 5;
    double x = 0;
    int i = 0;
    for (qsizetype k = 0; k < colunas.size(); ++k) {
        const ColunaIN46 &c = colunas[k];
        // Widths 20 and 60 with the second title empty give one heading 79 wide over fields of 19
        // and 59.
        const Align a = c.valor ? Align::Right : Align::Left;
        // A title heads the untitled columns after it too ("Funções" over the code and the name).
        double titulo = c.largura;
        for (qsizetype j = k + 1; !c.titulo.isEmpty() && j < colunas.size() && colunas[j].titulo.isEmpty(); ++j)
            titulo += colunas[j].largura;
        // A text column right after an amount stands in from its edge: its heading would otherwise read as
        // one with the amount's ("Valor R$ Objeto").
        const double recuo = k > 0 && !c.valor && colunas[k - 1].valor ? 2 : 0;
        // The 1 taken off keeps neighbouring columns apart. Indented by 2, a text column of 40 is
        // 37 wide and still ends at x + 39. Members look these headings up by number, counted from
        // 0.
        l.pageHeader.add(label(QStringLiteral("lbCol%1").arg(i++), {x + recuo, y, titulo - 1 - recuo, 5},
                               c.titulo, font(8, true), a));
        // i has already moved on, so a field repeated in the third column is named with a 3 at its
        // end.
        QString nome = QStringLiteral("db") + c.campo;
        if (l.find(nome))
            nome += QString::number(i); // a field shown in two columns
        Component &d = l.detail.add(dataField(nome, {x + recuo, 0, c.largura - 1 - recuo, 5}, c.campo,
                                              c.valor ? formato : QString(), a, font(8)));
        // Long text wraps and makes the row taller; amounts stay on one line.
        if (!c.valor)
            d.wordWrap = d.stretch = true;
        x += c.largura;
    }
    l.pageHeader.add(line(QStringLiteral("lnColunas"), {0, y + 5.5, l.page.printableWidth(), 1}));
}
