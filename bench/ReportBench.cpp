// Lays out a long report of simple rows and writes its PDF, printing the time per page of each step.
// Goals: layout at most 5 ms and PDF at most 10 ms per page; a template read in at most 20 ms; the
// rich-text term at most 50 ms per page. Three rounds alternate the listing and the term; the medians
// count; the load average is printed before and after.
// Usage: report_bench [rows] [output.pdf]

#include "bench/Mediana.h"
#include "bench/Metas.h"

#include "platform/report/MemoryDataSource.h"
#include "platform/report/Paginator.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/sys/Currency.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace vesko;
using namespace vesko::report;

namespace {

// Builds two reports in memory, a tabular listing over generated rows and a rich-text term held in
// one component, and takes them through layout and PDF writing. In each round main adds one sample
// per measured step to a vector. After the rounds the medians are divided by the page counts and
// handed to metas() with their limits, and the text it returns ends the printed line. Template
// reading is timed apart, on a file saved from the same listing.
ReportLayout listing() {
    ReportLayout l;
    l.name = QStringLiteral("Razão de Empenhos");
    // Same text as the name main gives setDataSource, and the detail fields name that source's
    // columns, so a rename has to be made on both sides.
    l.pipeline = QStringLiteral("Empenhos");
    l.page.paper = Paper::A4;
    l.pageHeader.height = 18;
    l.pageHeader.add(
        label("cli", {0, 0, 197, 6}, QStringLiteral("PREFEITURA MUNICIPAL DE TESTE"), font(12, true)));
    l.pageHeader.add(
        label("tit", {0, 7, 197, 5}, QStringLiteral("RELAÇÃO DE EMPENHOS DO EXERCÍCIO"), font(10, true)));
    // Captions start at 0, 22, 44 and 160, as the detail fields do, so a column is moved in both
    // bands. The last one ends at 160 + 37 = 197, the width of the titles and of the rule.
    l.pageHeader.add(label("c1", {0, 13, 20, 4}, QStringLiteral("Empenho"), font(8, true)));
    l.pageHeader.add(label("c2", {22, 13, 20, 4}, QStringLiteral("Data"), font(8, true)));
    l.pageHeader.add(label("c3", {44, 13, 100, 4}, QStringLiteral("Credor"), font(8, true)));
    l.pageHeader.add(label("c4", {160, 13, 37, 4}, QStringLiteral("Valor"), font(8, true), Align::Right));
    l.pageHeader.add(line("ln", {0, 17.5, 197, 0.5}));
    l.detail.height = 5;
    l.detail.add(dataField("emp", {0, 0.5, 20, 4}, QStringLiteral("EMP"), QStringLiteral("000000"),
                           Align::Left, font(8)));
    l.detail.add(dataField("data", {22, 0.5, 20, 4}, QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"),
                           Align::Left, font(8)));
    l.detail.add(dataField("credor", {44, 0.5, 110, 4}, QStringLiteral("CREDOR"), {}, Align::Left, font(8)));
    l.detail.add(dataField("valor", {160, 0.5, 37, 4}, QStringLiteral("VALOR"),
                           QStringLiteral("#,0.00;-#,0.00"), Align::Right, font(8)));
    l.summary.height = 8;
    l.summary.add(label("tot", {100, 2, 50, 5}, QStringLiteral("TOTAL"), font(9, true)));
    l.summary.add(calc("soma", {150, 2, 47, 5}, QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"),
                       CalcFunction::Sum, Align::Right, font(9, true)));
    l.pageFooter.height = 6;
    l.pageFooter.add(systemField("pag", {137, 1, 60, 4}, SystemField::PageNofM, {}, Align::Right, font(8)));
    return l;
}

// A term of about forty pages in rich text.
Report termoEmRtf() {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 ";
    // Accented letters go in as \'hh escapes, which keeps the array plain ASCII: e1 is á and ea is
    // ê, so m\'eas reads mês.
    for (int i = 0; i < 1800; ++i)
        rtf += "Certificamos que o saldo da conta " + QByteArray::number(i) +
               " confere com o extrato banc\\'e1rio do m\\'eas, {\\b conforme concilia\\'e7\\'e3o} anexa.\\par ";
    rtf += "}";
    ReportLayout termo;
    termo.name = QStringLiteral("Termo");
    termo.detail.height = 10;
    Component rt;
    rt.kind = ComponentKind::RichText;
    rt.name = QStringLiteral("ppRichText1");
    rt.rect = {0, 0, 190, 10};
    rt.stretch = true;
    rt.text = QString::fromLatin1(rtf);
    termo.detail.add(rt);
    return Report(termo);
}

void imprimeCarga() {
    double carga[3] = {0, 0, 0};
    // getloadavg returns how many averages it obtained, or -1; unless all three came back, nothing
    // is printed.
    if (getloadavg(carga, 3) == 3)
        std::printf("load average: %.2f %.2f %.2f\n", carga[0], carga[1], carga[2]);
}

} // namespace

int main(int argc, char **argv) {
    // Has to precede the QGuiApplication, whose constructor picks the platform plugin; offscreen
    // lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 15300;
    MemoryDataSource data(QStringList{"EMP", "DATA", "CREDOR", "VALOR"});
    for (int i = 0; i < rows; ++i) {
        // Values follow the column order given to the source. The day offset is at most 364, so
        // the dates stay within 2025. The product is taken in qint64 because an int would overflow
        // from i = 1740 on; for i = 100 it is 123456700, which the remainder cuts to 23456700.
        data.append({i + 1, QDate(2025, 1, 1).addDays(i % 365),
                     QStringLiteral("CREDOR NÚMERO %1 DA SILVA COMÉRCIO LTDA").arg(i % 997),
                     QVariant::fromValue(Currency::fromRaw(qint64(i) * 1234567 % 100000000))});
    }
    Report report(listing());
    // The report gets only the address and layoutReport gets only the report, so data must outlive
    // the layouts.
    report.setDataSource(QStringLiteral("Empenhos"), &data);
    Report rich = termoEmRtf();
    imprimeCarga();

    // Removed with its contents when main returns, so the PDF is kept only when its path is given
    // as the second argument.
    QTemporaryDir dir;
    const QString file =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("bench.pdf"));
    PdfSettings pdf;
    pdf.pdfA = true;
    pdf.title = QStringLiteral("Impressão");
    pdf.author = QStringLiteral("VESKO");
    std::vector<double> layouts, pdfs, termos;
    int pageCount = 0, richPages = 0;
    QElapsedTimer t;
    for (int rodada = 0; rodada < 3; ++rodada) {
        t.start();
        const ReportDocument doc = layoutReport(report);
        layouts.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        writePdfFile(doc, file, pdf);
        pdfs.push_back(double(t.nsecsElapsed()) / 1e6);
        pageCount = doc.pageCount();

        t.restart();
        const ReportDocument richDoc = layoutReport(rich);
        writePdfFile(richDoc, dir.filePath(QStringLiteral("termo.pdf")), pdf);
        termos.push_back(double(t.nsecsElapsed()) / 1e6);
        richPages = richDoc.pageCount();
    }
    const double layoutMs = mediana(layouts), pdfMs = mediana(pdfs), termoMs = mediana(termos);

    // Keeps the divisions below defined if the layout has no page; the printed count is still the
    // real one.
    const int pages = std::max(1, pageCount);
    std::printf("rows: %d  pages: %d\n", rows, pageCount);
    std::printf("layout: %.0f ms (%.2f ms/page)%s\n", layoutMs, layoutMs / pages,
                qPrintable(metas().noMaximo(layoutMs / pages, 5, 0)));
    std::printf("pdf:    %.0f ms (%.2f ms/page)%s\n", pdfMs, pdfMs / pages, qPrintable(metas().noMaximo(pdfMs / pages, 10, 0)));

    // A user template of this layout read back, as every printing of an annex reads it.
    const QString rtm = dir.filePath(QStringLiteral("MANEXO_BENCH.RTM"));
    saveTemplate(report.layout, rtm);
    t.restart();
    for (int i = 0; i < 20; ++i)
        loadTemplate(rtm);
    // Divides by the 20 passes of the loop; the 20 handed to noMaximo below is the limit in
    // milliseconds, and the two change independently.
    const double leitura = double(t.nsecsElapsed()) / 1e6 / 20;
    std::printf("template load: %.2f ms%s\n", leitura, qPrintable(metas().noMaximo(leitura, 20, 0)));

    const double termoPorPagina = termoMs / std::max(1, richPages);
    std::printf("rich text: %d pages laid out and written in %.0f ms, %.1f ms per page%s\n", richPages, termoMs,
                termoPorPagina, qPrintable(metas().noMaximo(termoPorPagina, 50, 0)));
    imprimeCarga();
    metas().fecha();
    return 0;
}
