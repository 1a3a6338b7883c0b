#include "platform/ui/DataSetGrid.h"
#include "platform/data/TClientDataSet.h"
#include "platform/ui/Application.h"

#include <QApplication>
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

// A text longer than its field is not cut in the editor (a paste cut short would be stored without
// a word): the field refuses it with a message when it is committed.
TEST_F(Grade, ATextCellKeepsAllThatIsTypedForTheFieldToJudge) {
    grid.setReadOnly(false);
    const QModelIndex nome = grid.model()->index(0, 1);
    QWidget *editor = grid.itemDelegate()->createEditor(grid.viewport(), QStyleOptionViewItem(), nome);
    auto *edit = qobject_cast<QLineEdit *>(editor);
    ASSERT_NE(edit, nullptr);
    edit->setText(QString(100, QLatin1Char('A')));
    EXPECT_EQ(edit->text().size(), 100);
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

namespace {

// A typed table as the typed statements have it: a distance, an amount shown "#,0.00", a date and a
// short text, in an editable grid; the program's error handler records what it is handed.
class GradeDigitada : public ::testing::Test {
protected:
    void SetUp() override {
        ds.FieldDefs().Add(QStringLiteral("DIST"), FieldType::Integer);
        ds.FieldDefs().Add(QStringLiteral("VALOR"), FieldType::Currency);
        ds.FieldDefs().Add(QStringLiteral("DIA"), FieldType::Date);
        ds.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 10);
        ds.CreateDataSet();
        ds.FieldByName(u"VALOR")->setDisplayFormat(QStringLiteral("#,0.00"));
        ds.AppendRecord({qint64(12), Currency::fromInt(150000), QDate(2025, 1, 31), QStringLiteral("ESTRADA")});
        ds.AppendRecord({qint64(27), data::Value(), data::Value(), QStringLiteral("RIO")});
        ds.First();
        ui::setExceptionHandler([this](QObject *, std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const Error &erro) {
                mensagens << erro.message();
            }
        });
        grid.setDataSet(&ds);
        grid.setReadOnly(false);
        grid.resize(500, 200);
        grid.show();
        grid.activateWindow();
        grid.setFocus();
    }
    void TearDown() override { ui::setExceptionHandler({}); }

    QModelIndex cell(int row, const char *field) const {
        return grid.model()->index(row, grid.dataSetModel()->columnOf(QString::fromLatin1(field)));
    }
    // Opens the cell's editor, types the text over what it shows and presses the key.
    QLineEdit *type(int row, const char *field, const QString &text, Qt::Key key = Qt::Key_Tab) {
        grid.setCurrentIndex(cell(row, field));
        grid.edit(cell(row, field));
        auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(cell(row, field)));
        EXPECT_NE(editor, nullptr) << field;
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, key);
        return editor;
    }

    data::TClientDataSet ds{QStringLiteral("cdsDigitado")};
    ui::DataSetGrid grid;
    QStringList mensagens;
};

} // namespace

TEST_F(GradeDigitada, CellsShowTheirFormatAndTheEditorStartsFromTheValue) {
    EXPECT_EQ(cell(0, "VALOR").data().toString(), QStringLiteral("150.000,00"));
    EXPECT_EQ(cell(0, "VALOR").data(Qt::EditRole).toString(), QStringLiteral("150000"));
    EXPECT_EQ(cell(1, "VALOR").data().toString(), QString());
    // Leaving an editor untouched writes back the same value.
    grid.setCurrentIndex(cell(0, "VALOR"));
    grid.edit(cell(0, "VALOR"));
    ASSERT_NE(grid.indexWidget(cell(0, "VALOR")), nullptr);
    EXPECT_TRUE(grid.finishEditing());
    EXPECT_EQ(ds.FieldByName(u"VALOR")->AsCurrency(), Currency::fromInt(150000));
}

// Each typed text is stored as meant, or refused: the program's handler gets a message naming the
// field and the text, the editor stays open holding it, and the field keeps its value.
TEST_F(GradeDigitada, WhatIsTypedIsStoredAsMeantOrRefusedWithTheCellStillInEdit) {
    struct Caso {
        const char *field;
        const char *typed;
        const char *stored;  // the cell's text afterwards
        const char *message; // nullptr when stored
    };
    const Caso casos[] = {
        {"VALOR", "1.500", "1.500,00", nullptr},
        {"VALOR", "1.500,25", "1.500,25", nullptr},
        {"DIST", "1.500", "1500", nullptr},
        {"DIA", "28/02/2025", "28/02/2025", nullptr},
        {"NOME", "VICINAL", "VICINAL", nullptr},
        {"VALOR", "2.25", "150.000,00", "Campo VALOR: '2.25' não é um número válido"},
        {"DIST", "7x", "12", "Campo DIST: '7x' não é um número inteiro válido"},
        {"DIST", "1.500,25", "12", "Campo DIST: '1.500,25' não é um número inteiro válido"},
        {"DIA", "31/02/2025", "31/01/2025", "Campo DIA: '31/02/2025' não é uma data válida"},
        {"NOME", "VICINAL ABC", "VICINAL", "O texto digitado em NOME tem 11 caracteres; o campo aceita no máximo 10."},
        {"VALOR", "1.500,25", "1.500,25", nullptr},
        {"VALOR", "1,23456", "150.000,00",
         "O valor digitado em VALOR (1,23456) tem mais casas decimais do que o campo guarda (4)."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        ds.Cancel();
        ds.First();
        mensagens.clear();
        QLineEdit *editor = type(0, c.field, QString::fromUtf8(c.typed));
        ASSERT_NE(editor, nullptr);
        if (!c.message) {
            EXPECT_EQ(mensagens, QStringList{});
            EXPECT_NE(grid.indexWidget(cell(0, c.field)), editor);
            EXPECT_EQ(cell(0, c.field).data().toString(), QString::fromUtf8(c.stored));
            continue;
        }
        EXPECT_EQ(mensagens, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(grid.indexWidget(cell(0, c.field)), editor); // still in edit
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(cell(0, c.field).data().toString(), QString::fromUtf8(c.stored));
        EXPECT_FALSE(grid.finishEditing()) << "a button must not go on with the refused text";
        EXPECT_EQ(mensagens.size(), 2);
        QTest::keyClick(editor, Qt::Key_Escape); // abandoning the text ends the edit
        EXPECT_EQ(grid.indexWidget(cell(0, c.field)), nullptr);
        EXPECT_EQ(cell(0, c.field).data().toString(), QString::fromUtf8(c.stored));
    }
}

// A masked date cell left short of its mask ("15/00/255_") and confirmed with Enter is judged by the
// field, which refuses it with its message; a whole date goes in.
TEST_F(GradeDigitada, EnterOnAMaskedCellTheMaskDoesNotAcceptIsRefusedWithAMessage) {
    grid.setColumnMask(QStringLiteral("DIA"), QStringLiteral("!99/99/0000;1;_"));
    QLineEdit *editor = type(0, "DIA", QStringLiteral("1500255"), Qt::Key_Return);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Campo DIA: '15/00/255' não é uma data válida")});
    EXPECT_EQ(grid.indexWidget(cell(0, "DIA")), editor); // still in edit, holding the text
    EXPECT_EQ(ds.FieldByName(u"DIA")->AsDate(), QDate(2025, 1, 31));
    QTest::keyClick(editor, Qt::Key_Escape);

    mensagens.clear(); // Tab leaves such a cell no more silently than Enter
    editor = type(0, "DIA", QStringLiteral("7"), Qt::Key_Tab);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Campo DIA: '7//' não é uma data válida")});
    EXPECT_EQ(grid.indexWidget(cell(0, "DIA")), editor);
    QTest::keyClick(editor, Qt::Key_Escape);

    mensagens.clear();
    type(0, "DIA", QStringLiteral("28022025"), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(mensagens, QStringList{});
    EXPECT_EQ(ds.FieldByName(u"DIA")->AsDate(), QDate(2025, 2, 28));

    // A date wiped out and confirmed leaves the cell empty, with Enter as with Tab: never an editor
    // that ignores the key while the old date stays.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        ds.Cancel();
        ds.Edit();
        ds.FieldByName(u"DIA")->setAsDate(QDate(2025, 2, 28));
        ds.Post();
        grid.setCurrentIndex(cell(0, "DIA"));
        grid.edit(cell(0, "DIA"));
        editor = qobject_cast<QLineEdit *>(grid.indexWidget(cell(0, "DIA")));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClick(editor, key);
        QApplication::processEvents();
        EXPECT_EQ(mensagens, QStringList{});
        EXPECT_EQ(grid.indexWidget(cell(0, "DIA")), nullptr) << key;
        EXPECT_TRUE(grid.finishEditing());
        ds.CheckBrowseMode();
        EXPECT_TRUE(ds.FieldByName(u"DIA")->IsNull()) << key;
    }
}

TEST_F(GradeDigitada, TabOnTheLastCellStartsANewRowOnlyWhereTheGridTakesThem) {
    QLineEdit *editor = type(1, "NOME", QStringLiteral("LAGO"));
    ASSERT_NE(editor, nullptr);
    // Without editing keys the cursor stays on the last cell: never back to row 1.
    EXPECT_EQ(grid.currentIndex(), cell(1, "NOME"));
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(cell(1, "NOME").data().toString(), QStringLiteral("LAGO"));
    EXPECT_EQ(cell(0, "NOME").data().toString(), QStringLiteral("ESTRADA"));

    grid.setEditingKeys(true);
    type(1, "NOME", QStringLiteral("LAGOA"));
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.currentIndex(), cell(2, "DIST"));
    EXPECT_EQ(ds.State(), data::DataSetState::Insert);
    EXPECT_EQ(cell(1, "NOME").data().toString(), QStringLiteral("LAGOA"));
    // Shift+Tab on the first cell of the first row stays there too.
    ds.Cancel();
    grid.setCurrentIndex(cell(0, "DIST"));
    QTest::keyClick(&grid, Qt::Key_Backtab);
    EXPECT_EQ(grid.currentIndex(), cell(0, "DIST"));
}
