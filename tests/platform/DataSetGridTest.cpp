#include "platform/ui/DataSetGrid.h"
#include "platform/data/TClientDataSet.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vesko;
using data::FieldType;

namespace {

// Three people in an in-memory dataset, and a grid over it with a confirm button.
class Grade : public ::testing::Test {
protected:
    void SetUp() override {
        ds.FieldDefs().Add(QStringLiteral("CODIGO"), FieldType::Integer);
        ds.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 40);
        ds.FieldDefs().Add(QStringLiteral("CIDADE"), FieldType::String, 40);
        ds.CreateDataSet();
        ds.AppendRecord({qint64(1), QStringLiteral("ANA"), QStringLiteral("CAXIAS")});
        ds.AppendRecord({qint64(2), QStringLiteral("BRUNO"), QStringLiteral("BACABAL")});
        ds.AppendRecord({qint64(3), QStringLiteral("CARLA"), QStringLiteral("CODO")});
        ds.First();
        grid.setDataSet(&ds);
        grid.setReadOnly(true);
        grid.setConfirmButton(&ok);
        QObject::connect(&ok, &QPushButton::clicked, [this] { ++pressed; });
        grid.resize(400, 200);
        grid.show();
    }

    data::TClientDataSet ds{QStringLiteral("ds")};
    ui::DataSetGrid grid;
    QPushButton ok;
    int pressed = 0;
};

} // namespace

TEST(GridColours, TheSuitesColourValuesAreBlueGreenRed) {
    EXPECT_EQ(ui::colourFromTColor(15134703), QColor(239, 239, 230));
    EXPECT_EQ(ui::colourFromTColor(15726583), QColor(247, 247, 239));
    EXPECT_EQ(ui::colourFromTColor(10280695), QColor(247, 222, 156));
}

TEST_F(Grade, OddAndEvenRecordsAndTheSelectedCellHaveTheirColours) {
    auto *model = grid.dataSetModel();
    ds.setRecNo(2);
    for (int r = 0; r < 3; ++r) {
        const ui::CellColours c = grid.cellColours(model->index(r, 1));
        const QColor expected = r == 1       ? ui::colourFromTColor(10280695)
                                : r % 2 == 0 ? ui::colourFromTColor(15134703)
                                             : ui::colourFromTColor(15726583);
        EXPECT_EQ(c.background, expected) << r;
        EXPECT_EQ(c.text, QColor(Qt::black));
    }
    ui::GridColours own = ui::GridColours::lookup();
    own.odd = Qt::yellow;
    grid.setColours(own);
    EXPECT_EQ(grid.cellColours(model->index(2, 0)).background, QColor(Qt::yellow));
}

TEST_F(Grade, CursorAndSelectionFollowEachOther) {
    ds.Last();
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(grid.dataSetModel()->index(0, 1));
    EXPECT_EQ(ds.RecNo(), 1);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(ds.FieldByName(u"NOME")->AsString(), QStringLiteral("BRUNO"));
}

TEST_F(Grade, EnterAndDoubleClickPressTheConfirmButton) {
    ds.setRecNo(3);
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    QTest::keyClick(&grid, Qt::Key_Enter);
    EXPECT_EQ(pressed, 2);
    const QRect r = grid.visualRect(grid.dataSetModel()->index(1, 1));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(pressed, 3);
    EXPECT_EQ(ds.RecNo(), 2);
    ok.setEnabled(false);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(pressed, 3);
}

TEST_F(Grade, TitleClickNamesTheField) {
    QStringList clicked;
    QObject::connect(&grid, &ui::DataSetGrid::titleClicked, [&](const QString &f) { clicked << f; });
    const QHeaderView *h = grid.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(clicked, QStringList(QStringLiteral("CIDADE")));
}

TEST_F(Grade, ColumnsSurviveReopeningAndTheLayoutGoesToAFileAndBack) {
    grid.setColumns({{QStringLiteral("NOME"), QStringLiteral("Nome"), 150},
                     {QStringLiteral("CODIGO"), QStringLiteral("Código"), 60}});
    const auto check = [this](const QStringList &fields, const QStringList &titles) {
        QStringList f, t;
        for (const ui::GridColumn &c : grid.columns()) {
            if (c.visible) {
                f << c.field;
                t << c.title;
            }
        }
        EXPECT_EQ(f, fields);
        EXPECT_EQ(t, titles);
    };
    check({"NOME", "CODIGO"}, {"Nome", "Código"});
    const data::DataPacket packet = ds.Data();
    ds.Close();
    ds.setData(packet); // the fields come anew
    check({"NOME", "CODIGO"}, {"Nome", "Código"});
    EXPECT_EQ(grid.columnWidth(grid.dataSetModel()->columnOf(u"NOME")), 150);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grade.json"));
    grid.setColumnWidth(grid.dataSetModel()->columnOf(u"CODIGO"), 90);
    grid.saveLayout(file);

    ui::DataSetGrid other;
    other.setDataSet(&ds);
    EXPECT_FALSE(other.loadLayout(dir.filePath(QStringLiteral("falta.json"))));
    ASSERT_TRUE(other.loadLayout(file));
    QStringList shown;
    for (const ui::GridColumn &c : other.columns())
        if (c.visible)
            shown << c.field + u'=' + c.title + u'=' + QString::number(c.width);
    EXPECT_EQ(shown, (QStringList{"NOME=Nome=150", "CODIGO=Código=90"}));
}

TEST_F(Grade, ATextCellTakesNoMoreThanItsFieldHolds) {
    grid.setReadOnly(false);
    const QModelIndex nome = grid.model()->index(0, 1);
    QWidget *editor = grid.itemDelegate()->createEditor(grid.viewport(), QStyleOptionViewItem(), nome);
    auto *edit = qobject_cast<QLineEdit *>(editor);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 40);
    edit->setText(QString(100, QLatin1Char('A')));
    EXPECT_EQ(edit->text().size(), 40);
    delete editor;
}

// The row the user sees highlighted is the record the dataset stands on, whatever moved either.
TEST_F(Grade, TheHighlightAndTheRecordStayOneThroughReopeningFilteringAndSorting) {
    const auto clica = [this](int linha) {
        const QRect r = grid.visualRect(grid.dataSetModel()->index(linha, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, r.center());
    };
    const auto destacada = [this] {
        const QModelIndexList linhas = grid.selectionModel()->selectedRows();
        return linhas.size() == 1 && linhas[0].row() == grid.currentIndex().row() ? linhas[0].row() : -1;
    };
    const auto confere = [&](const char *passo) {
        SCOPED_TRACE(passo);
        ASSERT_GE(destacada(), 0);
        EXPECT_EQ(grid.model()->index(destacada(), 1).data().toString(), ds.FieldByName(u"NOME")->AsString());
    };
    const auto reabre = [this] {
        const data::DataPacket packet = ds.Data();
        ds.Close();
        ds.setData(packet);
    };
    clica(2);
    confere("click");
    reabre();
    confere("reopen");
    clica(2);
    ds.DisableControls();
    reabre();
    ds.EnableControls();
    confere("reopen while the grid was frozen");
    clica(1);
    ds.setIndexFieldNames(QStringLiteral("NOME:D"));
    confere("sort");
    ds.setFilter(QStringLiteral("CODIGO <> 2"));
    ds.setFiltered(true);
    confere("filter");
    clica(0);
    ds.DisableControls();
    ds.Last();
    ds.EnableControls();
    confere("a move while frozen");
    ds.Edit();
    ds.FieldByName(u"NOME")->setAsString(QStringLiteral("ZEFA"));
    ds.Cancel();
    confere("cancel");
}
