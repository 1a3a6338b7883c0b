/*
 * Supplies the parts the payment reports are put together from: the period's dates, the name and
 * logo for the header, and the layout of header and columns. The name and logo are read through
 * the given connection and reach MontaCabecalhoPagamentos in a CabecalhoPagamentos. That function
 * sets the page and reserves the strip from topoColunas down, which MontaColunasPagamentos fills
 * with titles above the matching detail fields. The report itself is not run here.
 */
#include "shell/reports/RelatorioPagamentos.h"

#include "core/modules/PrincipalMA.h"
#include "platform/data/TFDConnection.h"
#include "platform/data/TFDQuery.h"
#include "platform/report/Report.h"
#include "platform/report/ReportLayout.h"
#include "platform/sys/Errors.h"

using namespace vesko::report;

// Spaces around the text are dropped first. A date that does not exist, such as 31/02/2024, raises
// the error just as a half-typed one does.
QDate DataDoPeriodo(const QString &ddmmaaaa) {
    const QDate data = QDate::fromString(ddmmaaaa.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        throw vesko::Error(QStringLiteral("Data inválida: \"%1\"").arg(ddmmaaaa));
    return data;
}

// The installation record with the lowest key gives the name when NomeEmpresa is blank; with no
// record the name is empty.
QString NomeCabecalhoPagamentos(vesko::data::TFDConnection &conexao) {
    if (!NomeEmpresa.trimmed().isEmpty())
        return NomeEmpresa;
    vesko::data::TFDQuery q(QStringLiteral("qrCliente"), &conexao);
    q.setSQL(QStringLiteral("select CLNT1 from CADCLI order by PK_CADCLI"));
    q.Open();
    return q.Eof() ? QString() : q.FieldByName(u"CLNT1")->AsString();
}

QByteArray LogoRelatorio(vesko::data::TFDConnection &conexao) {
    vesko::data::TFDQuery q(QStringLiteral("qrLogo"), &conexao);
    q.setSQL(QStringLiteral("select LOGO from LOGO where MOSTRA = :MOSTRA order by PK_LOGO"));
    q.ParamByName(u"MOSTRA")->setAsString(QStringLiteral("S"));
    q.Open();
    // No row and a null picture both give empty bytes, which MontaCabecalhoPagamentos takes as "no
    // logo".
    return q.Eof() || q.FieldByName(u"LOGO")->IsNull() ? QByteArray() : q.FieldByName(u"LOGO")->AsBytes();
}

void MontaCabecalhoPagamentos(ReportLayout &l, const CabecalhoPagamentos &c) {
    // Paper and orientation come before printableWidth(), because the width that places everything
    // below depends on them.
    l.page.paper = Paper::Letter;
    l.page.orientation = Orientation::Landscape;
    const double w = l.page.printableWidth();
    const double texto = c.logo.isEmpty() ? 0 : 32; // the name and titles start right of the logo
    // With topoColunas at 30 the header is 37 high: the lines lie at 28 and 36, and the column
    // titles, 5 high from 30, fit between them.
    l.pageHeader.height = topoColunas + 7;
    if (!c.logo.isEmpty())
        l.pageHeader.add(image(QStringLiteral("imgLogo"), {0, 0, 28, 20}, c.logo));
    l.pageHeader
        .add(label(QStringLiteral("lblCliente"), {texto, 0, w - texto - 45, 6}, c.nome, font(11, true)))
        .keepWhole = true;
    l.pageHeader
        .add(systemField(QStringLiteral("lblPagina"), {w - 45, 0, 45, 5}, SystemField::PageNofM, {},
                         Align::Right, font(8)))
        .text = QStringLiteral("Página %1 de %2");
    l.pageHeader.add(label(QStringLiteral("lblTitulo"), {texto, 9, w - texto, 6}, c.titulo, font(12, true)));
    l.pageHeader.add(label(QStringLiteral("lblPeriodo"), {texto, 16, w - texto, 5},
                           QStringLiteral("(Período de Pagamento: ") + c.dtIni + QStringLiteral(" até ") +
                               c.dtFim + QStringLiteral(") "),
                           font(9)));
    l.pageHeader.add(line(QStringLiteral("linTopo"), {0, topoColunas - 2, w, 1}));
    l.pageHeader.add(line(QStringLiteral("linColunas"), {0, topoColunas + 6, w, 1}));
}

void ConfiguraPreviewPagamentos(Report &relatorio) {
    relatorio.output.device = DeviceType::Screen;
    relatorio.output.preview.maximised = true;
    relatorio.output.allowPrintToFile = true;
    relatorio.output.defaultFileDevice = DeviceType::Pdf;
}

void MontaColunasPagamentos(ReportLayout &l, std::initializer_list<ColunaPagamentos> colunas) {
    l.detail.height = 5;
    double x = 0;
    for (const ColunaPagamentos &c : colunas) {
        // The field name also forms the names of both controls, "lbl" and "db" plus the field, so
        // a field repeated in the list would repeat those names.
        const QString campo = QString::fromLatin1(c.campo);
        const Align alinhamento = c.direita ? Align::Right : Align::Left;
        l.pageHeader.add(label(QStringLiteral("lbl") + campo, {x, topoColunas, c.largura - 1, 5},
                               QString::fromUtf8(c.titulo), font(8, true), alinhamento));
        l.detail.add(dataField(QStringLiteral("db") + campo, {x, 0, c.largura - 1, 4.5}, campo, c.formato,
                               alinhamento, font(8)));
        // x moves on by the full width while the boxes are 1 narrower, leaving a gap: widths 30
        // and 50 give boxes of 29 at 0 and 49 at 30. The sum is not checked against the page
        // width.
        x += c.largura;
    }
}
