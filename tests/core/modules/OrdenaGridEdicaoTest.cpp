/*
 * Tests two groups of form helpers: OrdenaGrid, which sorts a dataset by the clicked column, and
 * DesabilitaEdicao and HabilitaEdicao, which switch a form between browsing and editing. The
 * sorting tests use small in-memory datasets and pass no grid, reading the result from the index
 * name and the current record. The editing tests build a form with many kinds of control and check
 * what is enabled, cleared and coloured. The hook set by SetHookEdicao is global, so the test that
 * sets it also removes it.
 */
#include "core/modules/funcoes.h"
#include "platform/data/TClientDataSet.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/ui/MaskedEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vesko;
using data::FieldType;

namespace {

// The names and codes are chosen so that the orders differ: ascending by name starts with ANA (3),
// ascending by code with CARLA (1). The cursor is left on the last record, so a test can tell that
// sorting moved it.
void preenche(data::TClientDataSet &ds) {
    ds.FieldDefs().Add(QStringLiteral("CODIGO"), FieldType::Integer);
    ds.FieldDefs().Add(QStringLiteral("NOME"), FieldType::String, 40);
    ds.CreateDataSet();
    ds.AppendRecord({qint64(2), QStringLiteral("BRUNO")});
    ds.AppendRecord({qint64(3), QStringLiteral("ANA")});
    ds.AppendRecord({qint64(1), QStringLiteral("CARLA")});
    ds.Last();
}

// Reads the current record without moving, so it gives the first name only if OrdenaGrid has
// already put the cursor there.
QString primeiro(data::TClientDataSet &ds) {
    return ds.FieldByName(u"NOME")->AsString();
}

} // namespace

TEST(OrdenaGrid, FirstClickAscendsTheNextDescendsAndTheCursorGoesToTheFirstRecord) {
    data::TClientDataSet ds;
    preenche(ds);
    OrdenaGrid(nullptr, &ds, QStringLiteral("NOME"));
    EXPECT_EQ(ds.IndexName(), QStringLiteral("idxNOMEAsc"));
    // One ascending and one descending index for the field. The count is still 2 after sorting by
    // CODIGO below, so the old pair is replaced and indexes do not pile up with each new column.
    EXPECT_EQ(ds.IndexDefs().Count(), 2);
    EXPECT_EQ(ds.RecNo(), 1);
    EXPECT_EQ(primeiro(ds), QStringLiteral("ANA"));
    OrdenaGrid(nullptr, &ds, QStringLiteral("NOME"));
    EXPECT_EQ(ds.IndexName(), QStringLiteral("idxNOMEDec"));
    EXPECT_EQ(primeiro(ds), QStringLiteral("CARLA"));
    OrdenaGrid(nullptr, &ds, QStringLiteral("NOME"));
    EXPECT_EQ(ds.IndexName(), QStringLiteral("idxNOMEAsc"));
    OrdenaGrid(nullptr, &ds, QStringLiteral("CODIGO")); // another field starts ascending
    EXPECT_EQ(ds.IndexName(), QStringLiteral("idxCODIGOAsc"));
    EXPECT_EQ(ds.IndexDefs().Count(), 2);
    EXPECT_EQ(primeiro(ds), QStringLiteral("CARLA"));
}

TEST(OrdenaGrid, ADatasetOrderedByTheFieldNamesGoesDescendingAndAClosedOneIsLeftAlone) {
    data::TClientDataSet ds;
    preenche(ds);
    // Already ascending by NOME, though without a named index; the first click therefore counts as
    // the second and goes descending.
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    OrdenaGrid(nullptr, &ds, QStringLiteral("NOME"));
    EXPECT_EQ(ds.IndexName(), QStringLiteral("idxNOMEDec"));
    EXPECT_EQ(primeiro(ds), QStringLiteral("CARLA"));

    data::TClientDataSet outro;
    preenche(outro);
    // The existing order is by another field, so NOME starts ascending as usual.
    outro.setIndexFieldNames(QStringLiteral("CODIGO"));
    OrdenaGrid(nullptr, &outro, QStringLiteral("NOME"));
    EXPECT_EQ(outro.IndexName(), QStringLiteral("idxNOMEAsc"));

    // Never given fields or opened: OrdenaGrid must return without adding index definitions.
    data::TClientDataSet fechado;
    OrdenaGrid(nullptr, &fechado, QStringLiteral("NOME"));
    EXPECT_EQ(fechado.IndexDefs().Count(), 0);
}

namespace {

// An editing form with one control of every kind the two routines switch.
struct FormularioEdicao {
    // The parent of the controls below, so it has to be declared first; its destructor deletes
    // them, and the pointers own nothing.
    QWidget form;
    QLineEdit *edit = new QLineEdit(QStringLiteral("texto"), &form);
    QLineEdit *dbEdit = new QLineEdit(QStringLiteral("campo"), &form);
    ui::MaskedEdit *mask = new ui::MaskedEdit(&form);
    QPlainTextEdit *memo = new QPlainTextEdit(QStringLiteral("memo"), &form);
    QCheckBox *check = new QCheckBox(&form);
    QComboBox *combo = new QComboBox(&form);
    QDateEdit *date = new QDateEdit(QDate(2025, 3, 1), &form);
    QToolButton *speed = new QToolButton(&form);
    ui::DataSetGrid *grid = new ui::DataSetGrid(&form);
    QPushButton *ok = new QPushButton(&form);
    QPushButton *cancel = new QPushButton(&form);
    QPushButton *incluir = new QPushButton(&form);

    FormularioEdicao() {
        // This property is what sets dbEdit apart from edit, and it is why its text survives the
        // clearing.
        dbEdit->setProperty("dataField", QStringLiteral("NOME"));
        mask->setText(QStringLiteral("123"));
        combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
        // A real selection, so that the reset to -1 can be seen.
        combo->setCurrentIndex(1);
        // The three buttons differ only in object name: btnok and btncancel are switched together
        // with the input controls, btnIncluir the opposite way.
        ok->setObjectName(QStringLiteral("btnok"));
        cancel->setObjectName(QStringLiteral("btncancel"));
        incluir->setObjectName(QStringLiteral("btnIncluir"));
    }
};

} // namespace

TEST(Edicao, BrowseAndEditModeSwitchEveryKindOfControl) {
    FormularioEdicao f;
    // The two backgrounds expected below: the button colour for disabled controls, the palette's
    // Base for enabled ones.
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor window = QApplication::palette().color(QPalette::Base);

    DesabilitaEdicao(&f.form);
    for (QWidget *w : std::initializer_list<QWidget *>{f.edit, f.dbEdit, f.mask, f.memo, f.check, f.combo,
                                                       f.date, f.speed, f.ok, f.cancel})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(f.grid->isEnabled());
    EXPECT_TRUE(f.incluir->isEnabled());
    EXPECT_EQ(f.edit->text(), QString());
    // The mask may leave blanks in the text, so they are removed before comparing.
    EXPECT_EQ(f.mask->text().remove(u' '), QString());
    EXPECT_EQ(f.memo->toPlainText(), QString());
    EXPECT_EQ(f.dbEdit->text(), QStringLiteral("campo")); // a data-aware edit keeps its field's value
    EXPECT_EQ(f.combo->currentIndex(), -1);
    EXPECT_EQ(f.date->date(), QDate(2025, 3, 1));
    EXPECT_EQ(f.edit->palette().color(QPalette::Base), face);
    EXPECT_EQ(f.date->palette().color(QPalette::Base), face);
    EXPECT_EQ(f.grid->palette().color(QPalette::Base), ui::colourFromTColor(15134703));

    // Filled again to show what HabilitaEdicao clears: the plain edit is emptied once more, but
    // the combo keeps index 0, whereas DesabilitaEdicao had reset it.
    f.edit->setText(QStringLiteral("de novo"));
    f.combo->setCurrentIndex(0);
    HabilitaEdicao(&f.form);
    for (QWidget *w : std::initializer_list<QWidget *>{f.edit, f.dbEdit, f.mask, f.memo, f.check, f.combo,
                                                       f.date, f.speed, f.ok, f.cancel})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    // The grid and btnIncluir work in reverse: usable while browsing, locked while a record is
    // being edited.
    EXPECT_FALSE(f.grid->isEnabled());
    EXPECT_FALSE(f.incluir->isEnabled());
    EXPECT_EQ(f.edit->text(), QString()); // cleared in edit mode too
    EXPECT_EQ(f.combo->currentIndex(), 0);
    EXPECT_EQ(f.edit->palette().color(QPalette::Base), window);
    EXPECT_EQ(f.grid->palette().color(QPalette::Base), face);
}

TEST(Edicao, OnlyAFormInsideTheMainWindowCallsTheHook) {
    // Declared before the hook is set, because the hook writes to it by reference.
    QList<bool> chamadas;
    SetHookEdicao([&](bool habilitada) { chamadas << habilitada; });

    FormularioEdicao sozinho; // a window of its own (a modal form)
    HabilitaEdicao(&sozinho.form);
    EXPECT_TRUE(chamadas.isEmpty());

    QMdiArea area;
    auto *filho = new QWidget;
    new QLineEdit(filho);
    // Wraps the widget in a subwindow of the area, which is what makes it count as inside the main
    // window; sozinho, with no parent, does not.
    area.addSubWindow(filho);
    HabilitaEdicao(filho);
    DesabilitaEdicao(filho);
    EXPECT_EQ(chamadas, (QList<bool>{true, false}));

    // Removes the hook before chamadas goes out of scope. The next call must cope with an empty
    // hook, and the count stays at 2.
    SetHookEdicao({});
    EXPECT_NO_THROW(HabilitaEdicao(filho));
    EXPECT_EQ(chamadas.size(), 2);
}
