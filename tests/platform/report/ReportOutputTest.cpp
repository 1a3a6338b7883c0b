/*
 * Tests what leaves the report engine: PDF files, spreadsheets, printer jobs and calls to the
 * preview. The ReportOutput fixture builds a bank-account report in a temporary directory, and
 * most tests set its output settings, print or save it, then inspect the result with external
 * tools such as pdfinfo, pdffonts, pdftoppm and unzip. FakePreview and the fake dialog service
 * stand in for the user interface, so a test can count the calls and script the user's answer. The
 * last test needs no fixture and renders a hand-made one-page document directly.
 */
#include "ReportFixtures.h"

#include "platform/report/Paginator.h"
#include "platform/report/PdfOutput.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRunner.h"
#include "platform/report/SpreadsheetExport.h"
#include "support/FakeDialogService.h"
#include "support/PdfTools.h"

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vesko;
using namespace vesko::report;
using namespace vesko::report::fixtures;
using vesko::test::pdfInfoField;
using vesko::test::pdfText;
using vesko::test::runTool;
using vesko::test::ToolResult;

namespace {

// Returns an empty array when the file can't be opened, so a missing file shows up as a failed
// content check in the caller.
QByteArray readAll(const QString &file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every cross-reference entry must point at its object, or readers repair (or reject) the file.
void expectConsistentXref(const QByteArray &pdf) {
    // The last startxref is the one that counts, because a PDF that was appended to can hold
    // several. lastIndexOf gives -1 when there is none, which the assertion stops. A failed ASSERT
    // here leaves only this helper; the calling test runs on.
    const qsizetype sx = pdf.lastIndexOf("startxref");
    ASSERT_GT(sx, 0);
    // The word startxref is 9 bytes long, so adding 10 also skips its line break. The number then
    // ends at the next line break, and whatever follows it in the 20 bytes is dropped.
    const qsizetype xref = pdf.mid(sx + 10, 20).trimmed().split('\n').first().trimmed().toLongLong();
    ASSERT_EQ(pdf.mid(xref, 4), QByteArray("xref"));
    qsizetype p = pdf.indexOf('\n', xref) + 1;
    const QList<QByteArray> head = pdf.mid(p, pdf.indexOf('\n', p) - p).trimmed().split(' ');
    ASSERT_EQ(head.size(), 2);
    // The header line holds the first object number and the entry count. The loop below uses k as
    // the object number, so it relies on a single section that starts at 0.
    const int count = head[1].toInt();
    p = pdf.indexOf('\n', p) + 1;
    // Each entry takes exactly 20 bytes: a 10-digit offset, a space, a 5-digit generation, a
    // space, the type letter and a two-byte line end. That puts the letter at 10 + 1 + 5 + 1 = 17,
    // where 'n' marks an object in use; free entries have no object to check.
    for (int k = 0; k < count; ++k, p += 20) {
        if (pdf.at(p + 17) != 'n')
            continue;
        const qsizetype offset = pdf.mid(p, 10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(k) + " 0 obj")) << "object " << k;
    }
}

// Records what the report code asks of the preview service. It registers itself on construction
// and clears the registration on destruction, so no pointer to a dead object stays behind for the
// next test.
class FakePreview final : public PreviewService {
public:
    FakePreview() { setPreviewService(this); }
    ~FakePreview() override { setPreviewService(nullptr); }
    void showPreview(const ReportDocument &doc, const OutputSettings &settings) override {
        shownPages = doc.pageCount();
        shownSettings = settings;
        ++previews;
    }
    bool choosePrinter(QPrinter &printer, int pageCount) override {
        ++dialogs;
        lastPageCount = pageCount;
        // An empty printTo plays the user who cancels the dialog. Otherwise the printer is turned
        // into a PDF writer, so the job lands in a file that the test can read.
        if (printTo.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return true;
    }
    int previews = 0;
    int dialogs = 0;
    int shownPages = 0;
    int lastPageCount = 0;
    OutputSettings shownSettings;
    QString printTo;
};

class ReportOutput : public ::testing::Test {
protected:
    // A fatal failure in here makes GoogleTest skip the test body. The report gets a bare pointer
    // to the data source, while the fixture keeps ownership.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        data = bankAccounts();
        report.layout = bankLayout();
        report.setDataSource(QStringLiteral("Contas"), data.get());
    }
    QString path(const QString &name) const { return dir.filePath(name); }

    // Members are destroyed in reverse order, so the order matters: the report goes before the
    // data it points to, and the directory goes last, after whatever might still use its files.
    QTemporaryDir dir;
    std::unique_ptr<MemoryDataSource> data;
    Report report;
    vesko::test::FakeDialogService dialogs;
    FakePreview preview;
};

} // namespace

TEST_F(ReportOutput, PdfCopyIsPdfA1bWithEmbeddedFontsAuthorAndTitle) {
    applyStandardSettings(report, {120, QStringLiteral("Contabilidade São Luís"), QString()});
    const QString file = path("VESKO_ANX18_03.PDF");
    printReportToFile(report, QStringLiteral("PDF"), file, false, QStringLiteral("Contabilidade São Luís"));
    ASSERT_TRUE(QFile::exists(file));

    EXPECT_EQ(pdfInfoField(file, "Pages"), QStringLiteral("2"));
    EXPECT_EQ(pdfInfoField(file, "Title"), QStringLiteral("QUVA"));
    EXPECT_EQ(pdfInfoField(file, "Author"), QStringLiteral("Contabilidade São Luís"));
    // pdfinfo reports damage it had to work around on its error stream while still printing the
    // fields, so an empty stream is a stricter check than the fields above. The second run happens
    // only when the check fails.
    EXPECT_TRUE(runTool("pdfinfo", {file}).err.isEmpty()) << runTool("pdfinfo", {file}).err.toStdString();

    const QString text = pdfText(file);
    for (const char *t :
         {"PREFEITURA MUNICIPAL DE TESTE", "QUADRO DE DETALHAMENTO POR CONTA BANCÁRIA", "13.095,92",
          "-250,25", "TOTAL GERAL", "15.198,92", "Página 1 de 2", "Página 2 de 2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;

    const QByteArray bytes = readAll(file);
    EXPECT_TRUE(bytes.contains("pdfaid:part=\"1\""));
    EXPECT_TRUE(bytes.contains("pdfaid:conformance=\"B\""));
    EXPECT_TRUE(bytes.contains("/GTS_PDFA1"));
    EXPECT_TRUE(bytes.contains("<dc:creator><rdf:Seq><rdf:li>Contabilidade São Luís</rdf:li>"));
    expectConsistentXref(bytes);

    // pdffonts prints two heading lines before the fonts, which mid(2) drops.
    const QStringList fonts = runTool("pdffonts", {file}).out.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString &row : fonts) {
        const QStringList cols = row.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        ASSERT_GE(cols.size(), 5);
        // The columns are counted from the end because the font type may contain a space. In
        // "LiberationSans CID TrueType Identity-H yes no yes 12 0" there are 9 parts, and 9 - 5 =
        // 4 picks the first "yes", the embedded column; the object ID takes up the last two parts.
        EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << "not embedded: " << row.toStdString();
        EXPECT_TRUE(row.startsWith(QStringLiteral("LiberationSans"))) << row.toStdString();
    }

    // Printing to a file leaves the report on the screen again, with its print dialog.
    EXPECT_EQ(report.output.device, DeviceType::Screen);
    EXPECT_TRUE(report.output.showPrintDialog);
    EXPECT_TRUE(dialogs.opened.isEmpty());
}

TEST_F(ReportOutput, TextIsBlackOnWhite) {
    const QString file = path("cores.pdf");
    writePdfFile(layoutReport(report), file, {});
    const QString prefix = path("page");
    ASSERT_EQ(runTool("pdftoppm", {"-r", "60", "-f", "1", "-l", "1", "-png", file, prefix}).code, 0);
    // The tool picks the digits it adds after the prefix, so the file is found by pattern. Exactly
    // one match is expected, since -f 1 -l 1 limits the run to the first page.
    QStringList pngs = QDir(dir.path()).entryList({"page*.png"});
    ASSERT_EQ(pngs.size(), 1);
    const QImage img(dir.filePath(pngs.first()));
    ASSERT_FALSE(img.isNull());
    int dark = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            // Equal channels mean a shade of grey, which lets smoothed glyph edges pass while any
            // tint stops the test at its first pixel. After this check, red alone can stand for
            // the brightness.
            ASSERT_TRUE(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c))
                << "coloured pixel at " << x << "," << y;
            dark += qRed(c) < 64;
        }
    }
    // Without a minimum of dark pixels, a blank page would pass the grey check above.
    EXPECT_GT(dark, 100);
}

// A file name in the standard settings selects the PDF device and turns the print dialog off, so
// printReport writes the file without asking. The title is "Impressão" on this route, whereas
// printReportToFile gives "QUVA" in the first test.
TEST_F(ReportOutput, StandardSettingsWithAFileNameGoStraightToPdf) {
    const QString file = path("direto.pdf");
    applyStandardSettings(report, {std::nullopt, QStringLiteral("Autor"), file});
    EXPECT_EQ(report.output.device, DeviceType::Pdf);
    EXPECT_FALSE(report.output.showPrintDialog);
    EXPECT_EQ(report.output.preview.zoomPercent, 100); // no user section: the report's own zoom
    EXPECT_TRUE(report.output.preview.continuous);
    EXPECT_EQ(report.output.preview.zoomMode, ZoomMode::Percentage);
    EXPECT_TRUE(report.output.preview.searchEnabled && report.output.preview.searchVisible);
    EXPECT_EQ(report.output.spreadsheet.applicationName, QStringLiteral("QUVA 8.0"));
    EXPECT_TRUE(report.output.spreadsheet.openAfter);
    EXPECT_FALSE(report.output.spreadsheet.components & ExportLine);
    EXPECT_FALSE(report.output.spreadsheet.components & ExportShape);
    EXPECT_TRUE(report.output.spreadsheet.components & ExportText);

    printReport(report);
    EXPECT_TRUE(dialogs.shown.isEmpty()); // no dialog of any kind
    EXPECT_EQ(preview.previews, 0);
    EXPECT_EQ(pdfInfoField(file, "Title"), QStringLiteral("Impressão"));
    EXPECT_TRUE(readAll(file).contains("pdfaid:part=\"1\""));
}

TEST_F(ReportOutput, StandardSettingsWithoutFileNamePreviewAtTheUsersZoom) {
    // Emptying the optional device first shows that applyStandardSettings fills in the screen by
    // itself when no file name is given.
    report.output.device.reset();
    applyStandardSettings(report, {150, QString(), QString()});
    EXPECT_EQ(report.output.device, DeviceType::Screen);
    printReport(report);
    EXPECT_EQ(preview.previews, 1);
    EXPECT_EQ(preview.shownPages, 2);
    EXPECT_EQ(preview.shownSettings.preview.zoomPercent, 150);
    EXPECT_TRUE(preview.shownSettings.preview.continuous);
}

TEST_F(ReportOutput, StreamCopyAndMemoryPdfWriteTheSameReport) {
    const QString file = path("copia.pdf");
    printReportToFile(report, QStringLiteral("PDF"), file, true, QStringLiteral("Autor"));
    EXPECT_TRUE(pdfText(file).contains(QStringLiteral("15.198,92")));
    EXPECT_EQ(pdfInfoField(file, "Author"), QStringLiteral("Autor"));

    const QString second = path("memoria.pdf");
    savePdfToFile(report, second);
    EXPECT_EQ(pdfInfoField(second, "Pages"), QStringLiteral("2"));
    EXPECT_TRUE(pdfText(second).contains(QStringLiteral("Página 2 de 2")));
}

TEST_F(ReportOutput, ExistingFileIsReplacedAndAFailureLeavesTheDeviceOnScreen) {
    const QString file = path("anexo.pdf");
    {
        // The inner block closes the file, and so flushes it, before the report is written over
        // the same path.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a pdf");
    }
    printReportToFile(report, QStringLiteral("PDF"), file, false, QString());
    EXPECT_TRUE(readAll(file).startsWith("%PDF-"));

    // The folders in this path don't exist, so the file can't be created. The error must reach the
    // caller as a ReportError, and the settings must still return to the screen with the dialog
    // on.
    const QString unreachable = path("sem/pasta/anexo.pdf");
    EXPECT_THROW(printReportToFile(report, QStringLiteral("PDF"), unreachable, false, QString()),
                 ReportError);
    EXPECT_FALSE(QFile::exists(unreachable));
    EXPECT_EQ(report.output.device, DeviceType::Screen);
    EXPECT_TRUE(report.output.showPrintDialog);
    EXPECT_THROW(printReportToFile(report, QStringLiteral("Fax"), file, false, QString()), ReportError);
}

TEST_F(ReportOutput, PrinterGetsThePagesChosenInTheDialog) {
    report.output.device = DeviceType::Printer;
    preview.printTo = path("impressora.pdf");
    printReport(report);
    EXPECT_EQ(preview.dialogs, 1);
    EXPECT_EQ(preview.lastPageCount, 2);
    EXPECT_EQ(pdfInfoField(preview.printTo, "Pages"), QStringLiteral("2"));
    EXPECT_TRUE(pdfText(preview.printTo).contains(QStringLiteral("BRADESCO")));

    // A cancelled dialog is a normal outcome: the dialog is counted again, and printReport must
    // return without throwing.
    preview.printTo.clear(); // cancelled
    printReport(report);
    EXPECT_EQ(preview.dialogs, 2);
}

TEST_F(ReportOutput, SpreadsheetKeepsTextsAndAmountsAsNumbers) {
    applyStandardSettings(report, {std::nullopt, QStringLiteral("Contador"), QString()});
    const ReportDocument doc = layoutReport(report);
    const QString file = path("anexo.xlsx");
    saveDocument(doc, DeviceType::Spreadsheet, file, report.output);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(dialogs.opened, QStringList{file}); // opened afterwards, as the set-up asks
    // The hidden .part name must be gone once the save has finished, leaving just the final file.
    EXPECT_FALSE(QFile::exists(dir.filePath(".anexo.xlsx.part")));

    // An xlsx file is a zip archive, and unzip -p writes one of its entries to standard output, so
    // nothing has to be unpacked to disk.
    auto part = [&](const char *name) {
        return runTool("unzip", {"-p", file, QString::fromLatin1(name)}).out;
    };
    const QString strings = part("xl/sharedStrings.xml");
    EXPECT_TRUE(strings.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Página 2 de 2")));
    EXPECT_FALSE(strings.contains(QStringLiteral("13.095,92"))); // amounts are numbers, not texts
    const QString sheet = part("xl/worksheets/sheet1.xml");
    // The report prints 13.095,92 in Brazilian notation, but the cell must hold the plain number
    // 13095.92. The thousands separator comes back through the format checked in styles.xml.
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>13095.92</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>-250.25</v>")));
    EXPECT_TRUE(part("docProps/core.xml").contains(QStringLiteral("Contador")));
    EXPECT_TRUE(part("docProps/custom.xml").contains(QStringLiteral("QUVA 8.0")));
    EXPECT_TRUE(part("xl/styles.xml").contains(QStringLiteral("#,##0.00")));
}

// Compares a file without an author to one with it, since adding the author shifts the bytes
// behind it and the cross-reference offsets must follow. An empty author must return the input
// unchanged.
TEST(PdfAuthor, PatchedFileKeepsEveryObjectWhereTheIndexSays) {
    ReportDocument doc;
    Box b;
    b.rect = QRectF(10, 10, 100, 5);
    b.text = QStringLiteral("Termo");
    doc.appendPage(Page{QSizeF(210, 297), {b}});
    PdfSettings s;
    s.pdfA = true;
    s.title = QStringLiteral("Impressão");
    const QByteArray plain = renderPdf(doc, s);
    EXPECT_FALSE(plain.contains("/Author"));
    // Parentheses and backslashes are special in a PDF literal string. The author is expected as
    // hexadecimal UTF-16 instead, where FEFF is the byte order mark, so they need no escaping.
    s.author = QStringLiteral("Ana (contadora) \\ VID-UZ");
    const QByteArray signedPdf = renderPdf(doc, s);
    EXPECT_TRUE(signedPdf.contains("/Author <FEFF"));
    expectConsistentXref(signedPdf);
    EXPECT_EQ(withPdfAuthor(plain, QString()), plain);
}
