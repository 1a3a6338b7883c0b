#pragma once

#include "platform/data/DataSetModel.h"
#include "platform/data/TDataSet.h"
#include "platform/ui/GridLayout.h"

#include <QColor>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

#include <exception>
#include <functional>
#include <memory>

class QAbstractButton;

namespace vesko::ui {

// A colour as the suite's forms store it: 0x00BBGGRR.
QColor colourFromTColor(int value);

// How a grid paints its cells: the background of odd and even record numbers (1-based, in the
// dataset's current order), the text colour, and the colours of a selected or focused cell.
struct GridColours {
    QColor odd;
    QColor even;
    QColor text = Qt::black;
    QColor selected;
    QColor selectedText = Qt::black;

    // The lookup and list grids: odd records on 15134703, even on 15726583, the selected or focused
    // cell on 10280695, black text everywhere.
    static GridColours lookup();
};

struct CellColours {
    QColor background;
    QColor text;
};

// A grid over a dataset (through DataSetModel): the cursor follows the selected row and the row
// follows the cursor, whoever moves it. What is typed in a cell reaches the field as typed text
// (TField::setTyped): a text the field refuses (no number, no date, too long, characters the database
// cannot hold) is reported through the program's error handler, the editor stays open with the text
// and nothing is written. Cells show their field's display format; the editor starts from the value.
// Tab on the last cell of the last row starts a new row where the grid takes new rows (editing
// keys), and otherwise stays; it never wraps to the first row. Enter in the grid and a double-click on a row press the
// confirm button; a title click is reported with the column's field name (forms sort through
// OrdenaGrid). The columns shown, their order, titles and widths may be given by the form and are
// kept across reopenings of the dataset; they can be saved to a file and read back.
class DataSetGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataSetGrid(QWidget *parent = nullptr);
    ~DataSetGrid() override;

    // Not owned; the grid lets go when the dataset is destroyed.
    void setDataSet(data::TDataSet *dataSet);
    data::TDataSet *dataSet() const;
    data::DataSetModel *dataSetModel() const { return m_model.get(); }

    // Read-only grids select whole rows and open no editor.
    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }

    void setColours(const GridColours &colours);
    const GridColours &colours() const { return m_colours; }
    // A form's own painting rule, consulted for every cell instead of the colours above.
    using CellPainter = std::function<CellColours(const QModelIndex &index, bool selected)>;
    void setCellPainter(CellPainter painter);
    // What a cell is painted with (the record's number decides odd and even).
    CellColours cellColours(const QModelIndex &index) const;

    // The button that Enter and a double-click press (not owned).
    void setConfirmButton(QAbstractButton *button) { m_confirm = button; }
    QAbstractButton *confirmButton() const { return m_confirm; }

    // The columns to show, in this order; an empty list shows every visible field with its own title.
    void setColumns(const QList<GridColumn> &columns);
    QList<GridColumn> columns() const;
    // The edit mask (MaskedEdit's notation) that a column's cells are typed through; empty: none.
    void setColumnMask(const QString &field, const QString &editMask);
    QString columnMask(const QString &field) const;

    // Ctrl+V (Shift+Insert) on an editable cell not being typed in puts the copied text in it and
    // confirms it as Enter would: stored, or refused with its message and the editor kept on it.
    // A text copied from a spreadsheet's cell leaves its line end behind.
    //
    // The keys of the typed tables: moving down from the last row starts a new row at the end, Ins
    // starts one before the current row (an untouched new row is dropped again when the cursor
    // leaves it), and Ctrl+Del asks "Delete record?" (OK or Cancel) and deletes the current row on
    // OK, unless the dataset refuses.
    void setEditingKeys(bool on) { m_editingKeys = on; }
    bool editingKeys() const { return m_editingKeys; }

    // Puts what the open cell editor holds into the dataset and closes it (a button pressed while a
    // cell is still being typed in must see that value). Answers false when the dataset refused the
    // text: the user has been told, the editor stays open with it, and the caller must not go on.
    bool finishEditing();

    using QTableView::edit; // opening a cell's editor by hand, as the tests and forms do

    // What a cell's editor refused by itself (a paste its mask cannot take) is told with the editor
    // kept open on its text, as the dataset's refusals are.
    void reportEditorRefusal(QWidget *editor, const QString &message);

    // The field name of a model column, empty when none.
    QString fieldNameAt(int column) const;

    // The column layout as it stands (order, titles, widths) to a file, and back. load answers false
    // and keeps the grid as it is when the file is missing or no layout.
    void saveLayout(const QString &path) const;
    bool loadLayout(const QString &path);

signals:
    void titleClicked(const QString &fieldName);
    // Enter or a double-click on a row, after the confirm button (if any) was pressed.
    void confirmed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

protected slots:
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void applyColumns();
    void followCursor(int row);
    void confirm();
    bool editingKey(QKeyEvent *event);
    bool pasteIntoCell();
    bool newRowAtEnd();
    void returnToRefusedCell();

    std::unique_ptr<data::DataSetModel> m_model;
    QList<GridColumn> m_columns;
    GridColours m_colours = GridColours::lookup();
    CellPainter m_painter;
    QPointer<QAbstractButton> m_confirm;
    bool m_readOnly = false;
    bool m_editingKeys = false;
    bool m_syncing = false;
    QHash<QString, QString> m_masks;
    // A typed text the dataset refused: the editor that holds it stays open until it is corrected
    // or abandoned with Esc.
    bool m_committing = false;
    bool m_reporting = false;
    std::exception_ptr m_refusal;
    QPersistentModelIndex m_refusedCell;
    QPersistentModelIndex m_editingCell;
};

} // namespace vesko::ui
