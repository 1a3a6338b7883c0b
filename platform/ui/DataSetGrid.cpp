#include "platform/ui/DataSetGrid.h"

#include "platform/data/TDataSet.h"
#include "platform/ui/ColumnWidths.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include "platform/data/DataErrors.h"
#include "platform/data/DataSetModel.h"
#include "platform/data/TField.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MaskedEdit.h"

#include <algorithm>

namespace vesko::ui {

QColor colourFromTColor(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

GridColours GridColours::lookup() {
    GridColours c;
    c.odd = colourFromTColor(15134703);
    c.even = colourFromTColor(15726583);
    c.selected = colourFromTColor(10280695);
    return c;
}

namespace {

// Paints the grid's own colours and keeps the style from drawing its selection over them.
class GridDelegate final : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataSetGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        const CellColours c = m_grid->cellColours(index);
        painter->fillRect(option.rect, c.background);
        QStyleOptionViewItem opt(option);
        opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        opt.palette.setColor(QPalette::Text, c.text);
        opt.palette.setColor(QPalette::HighlightedText, c.text);
        opt.backgroundBrush = Qt::NoBrush;
        QStyledItemDelegate::paint(painter, opt, index);
    }

    // A column with an edit mask is typed through a masked edit, and the value it gives is written.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        const QString mask = m_grid->columnMask(m_grid->fieldNameAt(index.column()));
        // A text longer than its column is refused by the field with a message, never cut here: a
        // paste cut short would be stored without a word.
        if (mask.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *edit = new MaskedEdit(mask, parent);
        edit->setFrame(false);
        connect(edit, &MaskedEdit::pasteRefused, m_grid,
                [grid = m_grid, edit](const QString &message) { grid->reportEditorRefusal(edit, message); });
        return edit;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override {
        if (auto *edit = qobject_cast<MaskedEdit *>(editor))
            edit->setValue(index.data(Qt::EditRole).toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
        if (auto *edit = qobject_cast<MaskedEdit *>(editor))
            model->setData(index, edit->value().isEmpty() ? QVariant() : QVariant(edit->value()), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    // Enter or Tab on a masked cell the mask does not accept ("15/00/255" pasted into a date, or a
    // date wiped out) would be swallowed or dropped without a word, the text neither stored nor
    // refused: it goes to the field instead, which stores it (an emptied cell empty) or refuses it
    // with its message, the text staying in the cell to be corrected.
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            auto *edit = qobject_cast<MaskedEdit *>(object);
            const QAbstractItemDelegate::EndEditHint hint =
                key == Qt::Key_Tab       ? QAbstractItemDelegate::EditNextItem
                : key == Qt::Key_Backtab ? QAbstractItemDelegate::EditPreviousItem
                                         : QAbstractItemDelegate::NoHint;
            const bool confirms = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                                  key == Qt::Key_Backtab;
            if (edit && confirms && !edit->hasAcceptableInput()) {
                emit commitData(edit);
                emit closeEditor(edit, hint); // kept open when refused
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    DataSetGrid *m_grid;
};

} // namespace

DataSetGrid::DataSetGrid(QWidget *parent) : QTableView(parent) {
    setItemDelegate(new GridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        const QString field = fieldNameAt(section);
        if (!field.isEmpty())
            emit titleClicked(field);
    });
}

DataSetGrid::~DataSetGrid() {
    setModel(nullptr);
}

void DataSetGrid::setDataSet(data::TDataSet *dataSet) {
    setModel(nullptr);
    m_model.reset();
    if (!dataSet)
        return;
    m_model = std::make_unique<data::DataSetModel>(dataSet);
    setModel(m_model.get());
    // The view confirms a row whenever its current row changes, also when it only follows the
    // dataset onto a record being inserted, which would drop that record before anything is typed.
    // Leaving a row by hand moves the dataset, and the dataset confirms the row it leaves itself.
    disconnect(selectionModel(), nullptr, m_model.get(), nullptr);
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &DataSetGrid::applyColumns);
    connect(m_model.get(), &data::DataSetModel::currentRowChanged, this, &DataSetGrid::followCursor);
    // Whatever rebuilt, reordered or thinned the list, the highlight goes back onto the record.
    connect(m_model.get(), &data::DataSetModel::rowsRefreshed, this, &DataSetGrid::followCursor);
    connect(m_model.get(), &data::DataSetModel::errorOccurred, this, [this] {
        if (m_committing)
            m_refusal = m_model->lastException();
    });
    applyColumns();
    refitColumns(this);
}

data::TDataSet *DataSetGrid::dataSet() const {
    return m_model ? m_model->dataSet() : nullptr;
}

void DataSetGrid::setReadOnly(bool on) {
    m_readOnly = on;
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DataSetGrid::setColours(const GridColours &colours) {
    m_colours = colours;
    viewport()->update();
}

void DataSetGrid::setCellPainter(CellPainter painter) {
    m_painter = std::move(painter);
    viewport()->update();
}

CellColours DataSetGrid::cellColours(const QModelIndex &index) const {
    const bool selected =
        (selectionModel() && selectionModel()->isSelected(index)) || index == currentIndex();
    if (m_painter)
        return m_painter(index, selected);
    if (selected)
        return {m_colours.selected, m_colours.selectedText};
    const int recordNumber = index.row() + 1;
    return {recordNumber % 2 ? m_colours.odd : m_colours.even, m_colours.text};
}

void DataSetGrid::setColumns(const QList<GridColumn> &columns) {
    m_columns = columns;
    applyColumns();
}

QList<GridColumn> DataSetGrid::columns() const {
    QList<GridColumn> out;
    if (!m_model)
        return m_columns;
    const QHeaderView *header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        GridColumn c;
        c.field = fieldNameAt(logical);
        c.title = m_model->headerData(logical, Qt::Horizontal).toString();
        c.width = columnWidth(logical);
        c.visible = !isColumnHidden(logical);
        if (!c.field.isEmpty())
            out.append(c);
    }
    return out;
}

QString DataSetGrid::fieldNameAt(int column) const {
    const data::TField *f = m_model ? m_model->fieldAt(column) : nullptr;
    return f ? f->FieldName() : QString();
}

// The fields come anew with every opening of the dataset, so the form's titles are given to them
// again each time the model is rebuilt.
void DataSetGrid::applyColumns() {
    if (!m_model)
        return;
    QHeaderView *header = horizontalHeader();
    const int count = m_model->columnCount();
    for (int i = 0; i < count; ++i)
        setColumnHidden(i, !m_columns.isEmpty());
    int visual = 0;
    for (const GridColumn &c : m_columns) {
        const int logical = m_model->columnOf(c.field);
        if (logical < 0)
            continue;
        if (data::TField *f = m_model->fieldAt(logical); f && !c.title.isEmpty())
            f->setDisplayLabel(c.title);
        setColumnHidden(logical, !c.visible);
        if (c.width > 0)
            setColumnWidth(logical, c.width);
        header->moveSection(header->visualIndex(logical), visual++);
    }
    if (count > 0)
        emit m_model->headerDataChanged(Qt::Horizontal, 0, count - 1);
    followCursor(m_model->currentRow());
}

void DataSetGrid::saveLayout(const QString &path) const {
    GridLayout layout;
    layout.columns = columns();
    layout.save(path);
}

bool DataSetGrid::loadLayout(const QString &path) {
    const std::optional<GridLayout> layout = GridLayout::load(path);
    if (!layout)
        return false;
    setColumns(layout->columns);
    return true;
}

// The one place the highlight is put on the dataset's record: every reopening, filter, sort, cancel
// or refused move comes here, so the row the user sees is the row Alterar, Excluir and Confirmar
// act on. No record (closed, empty): nothing stays highlighted.
void DataSetGrid::followCursor(int row) {
    if (m_syncing || !m_model)
        return;
    if (row < 0 || row >= m_model->rowCount()) {
        m_syncing = true;
        if (selectionModel()) {
            selectionModel()->clearSelection();
            selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
        }
        m_syncing = false;
        return;
    }
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    if (column < 0 || isColumnHidden(column))
        column = horizontalHeader()->logicalIndex(0);
    for (int visual = 0; isColumnHidden(column) && visual < horizontalHeader()->count(); ++visual)
        column = horizontalHeader()->logicalIndex(visual);
    m_syncing = true;
    const QModelIndex target = m_model->index(row, column);
    if (currentIndex() != target)
        setCurrentIndex(target);
    // The selection too: a refused click or a layout change can leave another row selected.
    if (selectionModel())
        selectionModel()->select(target, QItemSelectionModel::ClearAndSelect |
                                             (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows
                                                                                : QItemSelectionModel::NoUpdate));
    m_syncing = false;
}

void DataSetGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    if (m_refusal) {
        // The cell left behind holds a refused text: the dataset stays where it is and the cursor
        // goes back to that cell once the view has finished moving.
        QTimer::singleShot(0, this, &DataSetGrid::returnToRefusedCell);
        return;
    }
    if (m_syncing || !m_model || !current.isValid() || current.row() == m_model->currentRow())
        return;
    m_syncing = true;
    m_model->setCurrentRow(current.row());
    m_syncing = false;
    // The dataset refused the move (a pending row it could not leave, an event handler's Abort) or
    // went elsewhere: the highlight goes back to the record once the click that moved it is done.
    if (m_model->currentRow() != current.row())
        QTimer::singleShot(0, this, [this] {
            if (m_model)
                followCursor(m_model->currentRow());
        });
}

void DataSetGrid::confirm() {
    if (m_confirm && m_confirm->isEnabled())
        m_confirm->click();
    emit confirmed();
}

bool DataSetGrid::finishEditing() {
    if (state() != EditingState) {
        m_refusal = nullptr; // no editor holds a refused text any more
        return true;
    }
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return !m_refusal;
}

// Enter in a cell commits and closes its editor a moment later, once the editor has had the key;
// meanwhile the window may move the cell on (the period lists go to the next column on Enter), which
// commits the text and lets the editor go. The late commit then names an editor the grid no longer
// holds, perhaps already freed: its text is stored already, and it must not be read, written back,
// or judged again with the last refusal's message.
namespace {

bool holdsEditor(const DataSetGrid &grid, const QWidget *editor, std::initializer_list<QModelIndex> cells) {
    if (!editor)
        return false;
    for (const QModelIndex &cell : cells)
        if (cell.isValid() && grid.indexWidget(cell) == editor)
            return true;
    return false;
}

} // namespace

void DataSetGrid::commitData(QWidget *editor) {
    // The message box took the focus, or a field check runs a modal window of its own: the text is
    // judged again when the user goes on, never by a second commit inside the first.
    if (m_reporting || m_committing || !holdsEditor(*this, editor, {m_editingCell, currentIndex(), m_refusedCell}))
        return;
    m_refusal = nullptr;
    // The dataset going into edit state refreshes the open editors from the record: a refused
    // text is put back, for the user to correct rather than to retype.
    const QMetaProperty shown = editor->metaObject()->userProperty();
    const QVariant typed = shown.isValid() ? shown.read(editor) : QVariant();
    m_committing = true;
    QTableView::commitData(editor);
    m_committing = false;
    // A field check that refused the value with its own message (CPF Inválido !!!) and aborted.
    if (!m_refusal && m_model)
        m_refusal = m_model->lastException();
    if (!m_refusal)
        return;
    if (shown.isValid())
        shown.write(editor, typed);
    m_refusedCell = indexWidget(m_editingCell) == editor ? m_editingCell : QPersistentModelIndex();
    m_reporting = true;
    handleException(this, m_refusal);
    m_reporting = false;
    editor->setFocus();
}

void DataSetGrid::reportEditorRefusal(QWidget *editor, const QString &message) {
    // The box takes the focus: the editor is neither committed nor closed meanwhile.
    QPointer<QWidget> e = editor;
    const bool reporting = m_reporting;
    m_reporting = true;
    handleException(this, std::make_exception_ptr(data::InputError(message)));
    m_reporting = reporting;
    if (e)
        e->setFocus();
}

void DataSetGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
    if (m_committing || m_reporting || !holdsEditor(*this, editor, {m_editingCell, currentIndex(), m_refusedCell}))
        return; // the commit under way still reads the editor; it decides once it is over
    if (m_refusal && hint != QAbstractItemDelegate::RevertModelCache)
        return; // the refused text stays in its editor, for the user to correct
    m_refusal = nullptr;
    m_refusedCell = QModelIndex();
    // Esc abandons the text of this cell only: what the user typed into the other cells of the row
    // stays. Only a row nobody has typed in yet (a new row left at once) goes with it.
    data::TDataSet *ds = dataSet();
    if (hint == QAbstractItemDelegate::RevertModelCache && ds && ds->Active() && ds->Modified())
        hint = QAbstractItemDelegate::NoHint;
    QTableView::closeEditor(editor, hint);
}

bool DataSetGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) {
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && indexWidget(index))
        m_editingCell = index;
    return opened;
}

void DataSetGrid::returnToRefusedCell() {
    if (!m_refusal || !m_refusedCell.isValid())
        return;
    if (currentIndex() != m_refusedCell) {
        m_syncing = true;
        setCurrentIndex(m_refusedCell);
        m_syncing = false;
    }
    if (QWidget *editor = indexWidget(m_refusedCell))
        editor->setFocus();
}

bool DataSetGrid::newRowAtEnd() {
    if (!m_editingKeys || m_readOnly || !m_model)
        return false;
    data::TDataSet *ds = m_model->dataSet();
    if (!ds || !ds->Active())
        return false;
    // A new row nobody typed in is not followed by another.
    if (ds->State() == data::DataSetState::Insert && !ds->Modified())
        return false;
    return m_model->insertRows(m_model->rowCount(), 1);
}

// Tab moves through the cells of a row and on to the next row; at the last cell of the last row it
// starts a new row where the grid takes new rows, and otherwise stays there: wrapping to the first
// row would let the next keystrokes overwrite it. Shift+Tab stops at the first cell alike.
QModelIndex DataSetGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    if (!m_model || !current.isValid() || (action != MoveNext && action != MovePrevious))
        return QTableView::moveCursor(action, modifiers);
    const QHeaderView *header = horizontalHeader();
    int first = -1, last = -1;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (isColumnHidden(logical))
            continue;
        if (first < 0)
            first = logical;
        last = logical;
    }
    const int rows = m_model->rowCount();
    if (action == MovePrevious) {
        if (current.row() == 0 && current.column() == first)
            return current;
        return QTableView::moveCursor(action, modifiers);
    }
    if (current.row() < rows - 1 || current.column() != last)
        return QTableView::moveCursor(action, modifiers);
    if (!newRowAtEnd())
        return current;
    return m_model->index(m_model->currentRow(), first); // where the dataset put the new row
}

bool DataSetGrid::editingKey(QKeyEvent *event) {
    if (!m_editingKeys || m_readOnly || !m_model || state() == EditingState)
        return false;
    data::TDataSet *ds = m_model->dataSet();
    if (!ds || !ds->Active())
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int rows = m_model->rowCount();
    const int row = m_model->currentRow();
    if (event->key() == Qt::Key_Down && mods == Qt::NoModifier) {
        if (rows > 0 && row < rows - 1)
            return false;
        newRowAtEnd();
        return true;
    }
    if (event->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        m_model->insertRows(std::max(row, 0), 1);
        return true;
    }
    if (event->key() == Qt::Key_Delete && mods == Qt::ControlModifier) {
        if (row < 0 || rows == 0)
            return true;
        Message question;
        question.kind = MessageKind::TypedDialog;
        question.text = QStringLiteral("Delete record?");
        question.icon = Icon::Question;
        question.buttons = {Button::Ok, Button::Cancel};
        if (dialogs().show(question) == Button::Ok)
            m_model->removeRows(row, 1);
        return true;
    }
    return false;
}

bool DataSetGrid::pasteIntoCell() {
    const QModelIndex cell = currentIndex();
    if (m_readOnly || !m_model || state() == EditingState || !cell.isValid() ||
        !(m_model->flags(cell) & Qt::ItemIsEditable))
        return false;
    QString text = QGuiApplication::clipboard()->text();
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    if (text.isEmpty())
        return false;
    edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(indexWidget(cell));
    if (!editor)
        return true; // a cell chosen from a list: its editor is open for the choice
    QPointer<QLineEdit> open = editor;
    editor->selectAll();
    if (auto *masked = qobject_cast<MaskedEdit *>(editor); masked && !masked->pasteText(text)) {
        // Refused by the mask, and said: the cell stays as it was.
        if (open) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(open, &escape);
        }
        return true;
    }
    if (!qobject_cast<MaskedEdit *>(editor))
        editor->insert(text);
    if (open) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(open, &enter);
    }
    return true;
}

void DataSetGrid::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Paste) && pasteIntoCell()) {
        event->accept();
        return;
    }
    if (editingKey(event)) {
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        (m_confirm || m_readOnly)) {
        event->accept();
        confirm();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataSetGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!m_confirm && !m_readOnly) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    if (!index.isValid())
        return;
    // The row double-clicked is the one confirmed, even when no press selected it first.
    setCurrentIndex(index);
    confirm();
}



void DataSetGrid::setColumnMask(const QString &field, const QString &editMask) {
    if (editMask.isEmpty())
        m_masks.remove(field.toUpper());
    else
        m_masks.insert(field.toUpper(), editMask);
}

QString DataSetGrid::columnMask(const QString &field) const {
    return m_masks.value(field.toUpper());
}

} // namespace vesko::ui
