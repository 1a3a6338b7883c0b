/*
 * Drives the real preview window through its methods and its child widgets, which are looked up by
 * object name. The PreviewTest fixture lays out a four-page document once per test, and each test
 * builds a ReportPreview from it and lets the event loop run before checking anything that depends
 * on geometry or visibility. Changes to report.output have to come before the preview they are
 * meant for is constructed. The tests cover paging, zooming, painting, searching, saving and
 * printing, with file dialogs answered by a fake service.
 */
#include "ReportFixtures.h"

#include "platform/report/Paginator.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/ReportRunner.h"
#include "support/FakeDialogService.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vesko;
using namespace vesko::report;
using namespace vesko::report::fixtures;

namespace {

// Page numbers in the tests below rest on the document having exactly four pages, so SetUp stops
// the test if the layout gives another count. The data source is declared before the report that
// points to it and therefore outlives it.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = bankAccounts();
        report.layout = bankLayout();
        report.layout.detail.height = 70; // four pages to go through
        report.setDataSource(QStringLiteral("Contas"), data.get());
        applyStandardSettings(report, {120, QStringLiteral("Autor"), QString()});
        doc = layoutReport(report);
        ASSERT_EQ(doc.pageCount(), 4);
    }
    // Shows the window and runs the event loop several times, because one round of layout can
    // queue further events. Until then scroll ranges and page rectangles may not be final, and
    // isVisible() is false for the children of a window that is not shown.
    void settle(QWidget &w) {
        w.show();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    std::unique_ptr<MemoryDataSource> data;
    Report report;
    ReportDocument doc;
    vesko::test::FakeDialogService dialogs;
};

// Looks at every second pixel in both directions, so the result counts samples and not pixels: a
// 100 by 100 image gives at most 2500.
int darkPixels(const QImage &img) {
    int n = 0;
    for (int y = 0; y < img.height(); y += 2) {
        for (int x = 0; x < img.width(); x += 2)
            n += qGray(img.pixel(x, y)) < 60;
    }
    return n;
}

} // namespace

TEST_F(PreviewTest, OpensContinuousAtTheUsersZoomAndPagesThrough) {
    ReportPreview preview(doc, report.output);
    preview.resize(1000, 800);
    settle(preview);
    EXPECT_TRUE(preview.isContinuous());
    EXPECT_EQ(preview.zoomPercent(), 120);
    EXPECT_EQ(preview.pageCount(), 4);
    EXPECT_EQ(preview.currentPage(), 1);
    auto *page = preview.findChild<QSpinBox *>(QStringLiteral("edPage"));
    auto *zoom = preview.findChild<QSpinBox *>(QStringLiteral("spZoom"));
    auto *scroll = preview.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    ASSERT_TRUE(page && zoom && scroll);
    EXPECT_EQ(zoom->value(), 120);
    EXPECT_EQ(preview.findChild<QLabel *>(QStringLiteral("lblPages"))->text(), QStringLiteral("de 4"));

    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(page->value(), 2);
    // Kept as a baseline: the last page must sit further down than page 2, which shows that the
    // view scrolls and not just the page number.
    const int atTwo = scroll->verticalScrollBar()->value();
    EXPECT_GT(atTwo, 0);
    preview.findChild<QToolButton *>(QStringLiteral("btnLast"))->click();
    EXPECT_EQ(preview.currentPage(), 4);
    EXPECT_GT(scroll->verticalScrollBar()->value(), atTwo);
    preview.nextPage(); // stays on the last page
    EXPECT_EQ(preview.currentPage(), 4);
    preview.findChild<QToolButton *>(QStringLiteral("btnFirst"))->click();
    EXPECT_EQ(preview.currentPage(), 1);

    // Zooming keeps the page in view and scales the pages.
    preview.goToPage(3);
    // Pages are numbered from 1 in goToPage and currentPage, but pageRect takes an index from 0,
    // so page 3 is pageRect(2).
    const int width120 = preview.findChild<PreviewCanvas *>()->pageRect(2).width();
    preview.setZoomPercent(60);
    EXPECT_EQ(preview.zoomPercent(), 60);
    EXPECT_EQ(zoom->value(), 60);
    EXPECT_EQ(preview.currentPage(), 3);
    // Going from 120 to 60 percent halves the width; the tolerance of 2 allows for rounding.
    EXPECT_NEAR(preview.findChild<PreviewCanvas *>()->pageRect(2).width(), width120 / 2, 2);

    preview.setZoomMode(ZoomMode::PageWidth);
    const int fitted = preview.findChild<PreviewCanvas *>()->pageRect(2).width();
    EXPECT_NEAR(fitted, scroll->viewport()->width() - 26, 3);

    // Scrolling by hand moves the current page along.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // Gives the window a chance to handle the scroll before the current page is read.
    QApplication::processEvents();
    EXPECT_EQ(preview.currentPage(), 4);
}

// With continuous mode off, a page that is not on view has an empty rectangle, and this is how the
// test tells which page is shown. Switching to continuous through the button must keep page 2
// current.
TEST_F(PreviewTest, PaintsThePagesAndShowsOnePageAtATime) {
    report.output.preview.continuous = false;
    report.output.preview.zoomMode = ZoomMode::WholePage;
    ReportPreview preview(doc, report.output);
    preview.resize(900, 900);
    settle(preview);
    EXPECT_FALSE(preview.isContinuous());
    auto *canvas = preview.findChild<PreviewCanvas *>();
    EXPECT_FALSE(canvas->pageRect(0).isEmpty());
    EXPECT_TRUE(canvas->pageRect(1).isEmpty());
    preview.nextPage();
    EXPECT_TRUE(canvas->pageRect(0).isEmpty());
    EXPECT_FALSE(canvas->pageRect(1).isEmpty());
    // grab() renders the widget into an image without reading the screen, so other windows can't
    // affect the count.
    const QImage shot = canvas->grab().toImage();
    EXPECT_GT(darkPixels(shot), 50); // text and lines were painted
    preview.findChild<QToolButton *>(QStringLiteral("btnContinuous"))->click();
    EXPECT_TRUE(preview.isContinuous());
    EXPECT_EQ(preview.currentPage(), 2);
}

// The lower-case term has to find "BRADESCO", so the search ignores case. Repeating the same term
// moves on to the next match, and a term that isn't found returns false and leaves a message in
// the status label.
TEST_F(PreviewTest, SearchesTextAcrossPages) {
    ReportPreview preview(doc, report.output);
    settle(preview);
    auto *search = preview.findChild<QLineEdit *>(QStringLiteral("edSearch"));
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->isVisible());
    EXPECT_TRUE(search->isEnabled());
    EXPECT_TRUE(preview.findText(QStringLiteral("bradesco")));
    const int first = preview.currentPage();
    // currentMatch().box is an index into the boxes of the current page, and the page number is
    // lowered by one because page() counts from 0.
    EXPECT_EQ(doc.page(first - 1).boxes[size_t(preview.currentMatch().box)].text,
              QStringLiteral("BRADESCO"));
    EXPECT_TRUE(preview.findText(QStringLiteral("bradesco"))); // the footer's, further on
    // The next match may be on the same page or a later one, but the search must not have wrapped
    // back to an earlier page.
    EXPECT_GE(preview.currentPage(), first);
    EXPECT_FALSE(preview.findText(QStringLiteral("não existe")));
    EXPECT_EQ(preview.findChild<QLabel *>(QStringLiteral("lblStatus"))->text(),
              QStringLiteral("Texto não encontrado."));

    report.output.preview.searchVisible = false;
    ReportPreview hidden(doc, report.output);
    settle(hidden);
    EXPECT_FALSE(hidden.findChild<QLineEdit *>(QStringLiteral("edSearch"))->isVisible());
}

TEST_F(PreviewTest, SavesToSpreadsheetAndPdfAndPrints) {
    QTemporaryDir dir;
    ReportPreview preview(doc, report.output);
    settle(preview);
    auto *save = preview.findChild<QToolButton *>(QStringLiteral("btnSave"));
    ASSERT_TRUE(save && save->isVisible()); // printing to file is allowed

    const QString xlsx = dir.filePath("anexo.xlsx");
    // The answer has to be set before the click, since click() runs the save handler at once and
    // the handler asks for the file name.
    dialogs.answerText(xlsx);
    save->click();
    EXPECT_TRUE(QFile::exists(xlsx));
    EXPECT_EQ(dialogs.opened, QStringList{xlsx});

    // The typed name decides the format: anexo.xlsx gave a spreadsheet above, while a bare name
    // gets .pdf added.
    const QString pdf = dir.filePath("anexo"); // no extension: the default file device's
    dialogs.answerText(pdf);
    save->click();
    EXPECT_TRUE(QFile::exists(pdf + ".pdf"));

    // Accepts the print dialog straight away and sends the job to a PDF file. It doesn't register
    // itself, so the test sets it as the service just before the click and clears it right after,
    // before the object goes out of scope.
    struct Printer final : PreviewService {
        void showPreview(const ReportDocument &, const OutputSettings &) override {}
        bool choosePrinter(QPrinter &printer, int) override {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        }
        QString file;
    } printer;
    printer.file = dir.filePath("impresso.pdf");
    setPreviewService(&printer);
    preview.findChild<QToolButton *>(QStringLiteral("btnPrint"))->click();
    setPreviewService(nullptr);
    EXPECT_TRUE(QFile::exists(printer.file));

    // A report that does not allow printing to file still saves its pages as a PDF.
    report.output.allowPrintToFile = false;
    // A new window is needed to see the changed setting take effect from the start.
    ReportPreview noFile(doc, report.output);
    settle(noFile);
    auto *salvar = noFile.findChild<QToolButton *>(QStringLiteral("btnSave"));
    ASSERT_TRUE(salvar->isVisible());
    const QString soPdf = dir.filePath("somente");
    dialogs.answerText(soPdf);
    salvar->click();
    ASSERT_TRUE(QFile::exists(soPdf + ".pdf"));
    QFile gravado(soPdf + ".pdf");
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gravado.readAll().startsWith("%PDF"));
}
