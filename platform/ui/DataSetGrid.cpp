#include "platform/ui/DataSetGrid.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include "platform/data/DataSetModel.h"
#include "platform/data/TField.h"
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
        if (mask.isEmpty()) {
            QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
            // A text column takes no more than it holds: the database would refuse the rest.
            const data::TField *field =
                m_grid->dataSetModel() ? m_grid->dataSetModel()->fieldAt(index.column()) : nullptr;
            auto *line = qobject_cast<QLineEdit *>(editor);
            if (line && field && field->Size() > 0 &&
                (field->DataType() == data::FieldType::String || field->DataType() == data::FieldType::FixedChar))
                line->setMaxLength(field->Size());
            return editor;
        }
        auto *edit = new MaskedEdit(mask, parent);
        edit->setFrame(false);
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
    applyColumns();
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

void DataSetGrid::finishEditing() {
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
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
        // A new row nobody typed in is not followed by another.
        if (ds->State() == data::DataSetState::Insert && !ds->Modified())
            return true;
        m_model->insertRows(rows, 1);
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

void DataSetGrid::keyPressEvent(QKeyEvent *event) {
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
