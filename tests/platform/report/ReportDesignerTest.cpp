/*
 * Drives the report designer through its widgets and its own calls, on a report made of the shared
 * bank fixtures. Each test builds a designer over the fixture's report and template path, edits a
 * component, then checks the designer's state, the report's layout or the file on disk. Edits stay
 * in the designer's layout until saved; saving writes the template and updates the report as well.
 * Prompts are answered by the fake dialog service, whose reply must be set before the call that
 * asks.
 */
#include "ReportFixtures.h"

#include "platform/report/ReportTemplate.h"
#include "platform/ui/ReportDesigner.h"
#include "support/FakeDialogService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace vesko;
using namespace vesko::report;
using namespace vesko::report::fixtures;

namespace {

class Designer : public ::testing::Test {
protected:
    void SetUp() override {
        data = bankAccounts();
        report.layout = bankLayout();
        report.setDataSource(QStringLiteral("Contas"), data.get());
        file = dir.filePath(QStringLiteral("MANEXO_XVIII.RTM"));
    }
    QTemporaryDir dir;
    QString file;
    std::unique_ptr<MemoryDataSource> data;
    // Declared after data, so it is destroyed first and its raw pointer to the data source does
    // not outlive the source.
    Report report;
    test::FakeDialogService dialogs;
};

TEST_F(Designer, MovedAndRetypedLabelIsSavedToTheTemplate) {
    ui::ReportDesigner d(report, file);
    d.show();
    ASSERT_TRUE(d.select(QStringLiteral("lbGeral")));
    // A copy, because the key presses below move the selected component itself.
    const QRectF before = d.selected()->rect;
    auto *canvas = d.findChild<QWidget *>(QStringLiteral("canvas"));
    // Each Shift+arrow moves 5 mm, so two take x from 100 to 110; the plain arrow takes y from 2
    // to 2.5.
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_Down); // 0.5 mm
    auto *texto = d.findChild<QLineEdit *>(QStringLiteral("edTexto"));
    // Typing then replaces "TOTAL GERAL" instead of adding to it.
    texto->selectAll();
    QTest::keyClicks(texto, QStringLiteral("SOMA GERAL"));
    EXPECT_TRUE(d.isModified());
    d.findChild<QPushButton *>(QStringLiteral("btnSalvar"))->click();
    EXPECT_FALSE(d.isModified());

    Report fresh(bankLayout());
    fresh.setDataSource(QStringLiteral("Contas"), data.get());
    fresh.layout = loadTemplate(file);
    const Component *c = fresh.layout.find(QStringLiteral("lbGeral"));
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->rect.x(), before.x() + 10);
    EXPECT_DOUBLE_EQ(c->rect.y(), before.y() + 0.5);
    const ReportDocument doc = layoutReport(fresh);
    // lbGeral sits in the summary band, which prints on the last page.
    const auto boxes = named(doc, doc.pageCount() - 1, QStringLiteral("lbGeral"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front()->text, QStringLiteral("SOMA GERAL"));
    // Boxes are in page coordinates, so the margin is added: 10 + 100 + 10 = 120.
    EXPECT_NEAR(boxes.front()->rect.x(), fresh.layout.page.marginLeft + before.x() + 10, 0.01);
    EXPECT_TRUE(layoutsEqual(report.layout, fresh.layout)); // the report prints the saved layout too
}

TEST_F(Designer, ClosingWithChangesAsksAndCancelStays) {
    ui::ReportDesigner d(report, file);
    d.show();
    d.close();
    EXPECT_TRUE(dialogs.texts().isEmpty()); // nothing changed: closes without asking
    d.show();
    ASSERT_TRUE(d.select(QStringLiteral("lbTotal")));
    d.moveSelected(5, 0);
    dialogs.answer(ui::Button::Cancel);
    d.reject();
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts().front(), QStringLiteral("O layout foi alterado. Deseja salvar as alterações?"));
    dialogs.answer(ui::Button::No);
    d.reject();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_DOUBLE_EQ(report.layout.find(QStringLiteral("lbTotal"))->rect.x(), 100); // left as it was
}

TEST_F(Designer, AddDeleteUndoAndBandSettings) {
    ui::ReportDesigner d(report, file);
    // A copy to compare with once both edits are undone.
    const ReportLayout original = d.layout();
    d.selectAt(3, -1); // the detail band (title, page header, group header, detail)
    d.addComponent(ComponentKind::RichText);
    ASSERT_NE(d.selected(), nullptr);
    EXPECT_EQ(d.selected()->kind, ComponentKind::RichText);
    EXPECT_EQ(d.bands()[3].band, &d.layout().detail);
    EXPECT_EQ(d.layout().detail.components.back().name, QStringLiteral("RichText1"));
    d.deleteSelected();
    EXPECT_NE(d.layout().detail.components.back().kind, ComponentKind::RichText);
    // Undo runs backwards: this one restores the deleted component, the next removes the added
    // one.
    d.undo();
    EXPECT_EQ(d.layout().detail.components.back().kind, ComponentKind::RichText);
    d.undo();
    EXPECT_TRUE(layoutsEqual(d.layout(), original));
}

} // namespace
