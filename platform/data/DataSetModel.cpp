#include "platform/data/DataSetModel.h"

#include "platform/data/DataErrors.h"
#include "platform/sys/TextCodec.h"

#include <QHash>

#include <algorithm>

namespace vesko::data {

namespace {

bool isNumericType(FieldType t) {
    switch (t) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD:
        return true;
    default:
        return false;
    }
}

QVariant toVariant(const Value &v) {
    switch (v.kind()) {
    case Value::Kind::Null:
        return {};
    case Value::Kind::Bool:
        return v.boolValue();
    case Value::Kind::Int:
        return qlonglong(v.intValue());
    case Value::Kind::Double:
        return v.doubleValue();
    case Value::Kind::Currency:
        return QVariant::fromValue(v.currencyValue());
    case Value::Kind::Text:
        return v.textValue();
    case Value::Kind::Bytes:
        return v.bytesValue();
    case Value::Kind::Date:
        return v.dateValue();
    case Value::Kind::Time:
        return v.timeValue();
    case Value::Kind::DateTime:
        return v.dateTimeValue();
    }
    return {};
}

// A typed editor's value (a date editor's QDate, a check box's bool) as a dataset value; nullopt
// for text, which the field reads as typed.
std::optional<Value> typedValue(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Value(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QDate:
        return Value(v.toDate());
    case QMetaType::QTime:
        return Value(v.toTime());
    case QMetaType::QDateTime:
        return Value(v.toDateTime());
    case QMetaType::QByteArray:
        return Value(v.toByteArray());
    default:
        break;
    }
    if (v.typeId() == qMetaTypeId<Currency>())
        return Value(v.value<Currency>());
    return std::nullopt;
}

} // namespace

DataSetModel::DataSetModel(TDataSet *dataSet, QObject *parent) : QAbstractTableModel(parent), m_ds(dataSet) {
    if (!m_ds)
        return;
    m_listener = m_ds->addListener([this](TDataSet &, DataEvent event) { onEvent(event); });
    m_fields = visibleFields();
    m_rows = takeRows(&m_insertRow);
    m_current = findCurrent();
    m_state = m_ds->State();
}

DataSetModel::~DataSetModel() {
    if (m_ds)
        m_ds->removeListener(m_listener);
}

TField *DataSetModel::fieldAt(int column) const {
    return column >= 0 && column < int(m_fields.size()) ? m_fields[size_t(column)] : nullptr;
}

int DataSetModel::columnOf(QStringView fieldName) const {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i]->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// --- following the dataset -----------------------------------------------------------------------

std::vector<TField *> DataSetModel::visibleFields() const {
    std::vector<TField *> out;
    if (!m_ds)
        return out;
    for (int i = 0; i < m_ds->FieldCount(); ++i) {
        if (m_ds->Fields(i)->Visible())
            out.push_back(m_ds->Fields(i));
    }
    return out;
}

std::vector<quint64> DataSetModel::takeRows(int *insertRow) const {
    *insertRow = -1;
    std::vector<quint64> out;
    if (!m_ds || !m_ds->Active())
        return out;
    const std::vector<Row *> &view = m_ds->viewRows();
    out.reserve(view.size() + 1);
    for (const Row *r : view)
        out.push_back(r->serial);
    if (m_ds->State() == DataSetState::Insert) {
        const quint64 before = m_ds->insertBefore();
        auto at = before ? std::find(out.begin(), out.end(), before) : out.end();
        *insertRow = int(at - out.begin());
        out.insert(at, 0);
    }
    return out;
}

int DataSetModel::findCurrent() const {
    if (!m_ds || !m_ds->Active())
        return -1;
    if (m_ds->State() == DataSetState::Insert)
        return m_insertRow;
    if (m_ds->IsEmpty())
        return -1;
    const quint64 bookmark = m_ds->GetBookmark();
    if (m_current >= 0 && m_current < int(m_rows.size()) && m_rows[size_t(m_current)] == bookmark)
        return m_current;
    const auto at = std::find(m_rows.begin(), m_rows.end(), bookmark);
    return at == m_rows.end() ? -1 : int(at - m_rows.begin());
}

void DataSetModel::updateCurrent() {
    const int current = findCurrent();
    if (current != m_current) {
        m_current = current;
        emit currentRowChanged(current);
    }
    const DataSetState state = m_ds ? m_ds->State() : DataSetState::Inactive;
    if (state != m_state) {
        m_state = state;
        emit stateChanged();
    }
}

void DataSetModel::reset() {
    beginResetModel();
    m_fields = visibleFields();
    m_rows = takeRows(&m_insertRow);
    m_current = -1;
    endResetModel();
    updateCurrent();
    emit rowsRefreshed(m_current);
}

void DataSetModel::onEvent(DataEvent event) {
    switch (event) {
    case DataEvent::Destroyed:
        beginResetModel();
        m_ds = nullptr;
        m_fields.clear();
        m_rows.clear();
        m_insertRow = m_current = -1;
        endResetModel();
        return;
    case DataEvent::LayoutChanged:
        reset();
        return;
    case DataEvent::RecordChanged:
        recordChanged();
        return;
    case DataEvent::Scrolled:
        updateCurrent();
        return;
    case DataEvent::StateChanged:
    case DataEvent::DataSetChanged:
        sync();
        return;
    }
}

// One signal per column that changed: the field set and the fields computed from the record (a
// check that listens for one column must hear it whichever column the range would have started at).
void DataSetModel::recordChanged() {
    if (m_current < 0 || m_fields.empty())
        return;
    const TField *changed = m_ds->changedField();
    bool any = false;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i] == changed || !m_fields[i]->isData()) {
            emit dataChanged(index(m_current, int(i)), index(m_current, int(i)));
            any = true;
        }
    }
    if (!any && !changed) // a change the dataset did not attribute to one field
        emit dataChanged(index(m_current, 0), index(m_current, int(m_fields.size()) - 1));
}

// The dataset has already changed when it tells its views, so the model compares the records it
// showed with those the dataset now holds and reports the difference: one record more or less as an
// insertion or removal, the same records in another order as a layout change that keeps the views'
// current cells on their records, anything else as a reset.
void DataSetModel::sync() {
    if (!m_ds)
        return;
    if (visibleFields() != m_fields) {
        reset();
        return;
    }
    int insertRow = -1;
    std::vector<quint64> next = takeRows(&insertRow);
    const size_t before = m_rows.size();
    const size_t after = next.size();
    const auto firstDifference = [&] {
        size_t p = 0;
        while (p < std::min(before, after) && m_rows[p] == next[p])
            ++p;
        return p;
    };
    if (next == m_rows) {
        m_insertRow = insertRow;
    } else if (after == before + 1 && std::equal(m_rows.begin() + qsizetype(firstDifference()), m_rows.end(),
                                                 next.begin() + qsizetype(firstDifference()) + 1)) {
        const int p = int(firstDifference());
        beginInsertRows({}, p, p);
        m_rows = std::move(next);
        m_insertRow = insertRow;
        endInsertRows();
    } else if (after + 1 == before && std::equal(next.begin() + qsizetype(firstDifference()), next.end(),
                                                 m_rows.begin() + qsizetype(firstDifference()) + 1)) {
        const int p = int(firstDifference());
        beginRemoveRows({}, p, p);
        m_rows = std::move(next);
        m_insertRow = insertRow;
        endRemoveRows();
    } else if (after == before) {
        // The record that was being inserted and is now posted keeps its cells.
        const quint64 posted = m_ds->State() == DataSetState::Insert ? 0 : m_ds->GetBookmark();
        emit layoutAboutToBeChanged();
        const QModelIndexList old = persistentIndexList();
        QHash<quint64, int> rowOf;
        for (size_t i = 0; i < after; ++i)
            rowOf.insert(next[i], int(i));
        std::vector<quint64> previous = std::move(m_rows);
        m_rows = std::move(next);
        m_insertRow = insertRow;
        QModelIndexList moved;
        for (const QModelIndex &i : old) {
            quint64 serial = previous[size_t(i.row())];
            if (serial == 0)
                serial = posted;
            const int row = rowOf.value(serial, -1);
            moved << (row < 0 ? QModelIndex() : index(row, i.column()));
        }
        changePersistentIndexList(old, moved);
        emit layoutChanged();
    } else {
        reset();
        return;
    }
    if (!m_rows.empty() && !m_fields.empty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_fields.size()) - 1));
    updateCurrent();
    emit rowsRefreshed(m_current);
}

// --- reading -------------------------------------------------------------------------------------

const Row *DataSetModel::rowAt(int row, bool *pending) const {
    *pending = false;
    if (!m_ds || !m_ds->Active() || row < 0 || row >= int(m_rows.size()))
        return nullptr;
    if (row == m_insertRow) {
        *pending = true;
        return nullptr;
    }
    const std::vector<Row *> &view = m_ds->viewRows();
    const size_t at = size_t(row - (m_insertRow >= 0 && row > m_insertRow ? 1 : 0));
    const quint64 serial = m_rows[size_t(row)];
    if (at < view.size() && view[at]->serial == serial)
        return view[at];
    // Another cursor on the same records changed them without this dataset telling its views.
    const auto it = std::find_if(view.begin(), view.end(), [&](const Row *r) { return r->serial == serial; });
    return it == view.end() ? nullptr : *it;
}

Value DataSetModel::valueAt(int row, TField &field) const {
    bool pending = false;
    const Row *r = rowAt(row, &pending);
    if (pending)
        return field.AsValue();
    if (!r)
        return {};
    if (m_ds->State() == DataSetState::Edit && r == m_ds->currentRow())
        return field.AsValue(); // the edit buffer
    return m_ds->valueIn(field, *r);
}

int DataSetModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DataSetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const {
    TField *f = index.isValid() ? fieldAt(index.column()) : nullptr;
    if (!f)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return f->textOf(valueAt(index.row(), *f), TField::TextUse::Display);
    case Qt::EditRole:
        return f->textOf(valueAt(index.row(), *f), TField::TextUse::Edit);
    case FieldValueRole:
        return toVariant(valueAt(index.row(), *f));
    case Qt::TextAlignmentRole:
        return isNumericType(f->DataType()) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const TField *f = fieldAt(section);
        return f ? QVariant(f->DisplayName()) : QVariant();
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const {
    const TField *f = index.isValid() ? fieldAt(index.column()) : nullptr;
    if (!f)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (f->isData() && !f->ReadOnly() && f->DataType() != FieldType::Blob)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// --- editing -------------------------------------------------------------------------------------

bool DataSetModel::attempt(const std::function<void()> &op) {
    m_lastException = nullptr;
    try {
        op();
        return true;
    } catch (const AbortError &) {
        // An event handler cancelled the operation on purpose and has told the user itself; the
        // grid still holds the refused text for the user to correct.
        m_lastException = std::current_exception();
        return false;
    } catch (const Error &e) {
        m_lastError = e.message();
        m_lastException = std::current_exception();
        emit errorOccurred(m_lastError);
        return false;
    }
}

void DataSetModel::moveTo(int row) {
    if (row == m_current || row == m_insertRow)
        return;
    // By bookmark: confirming the record left behind may move the others.
    m_ds->GotoBookmark(m_rows[size_t(row)]);
}

bool DataSetModel::setCurrentRow(int row) {
    if (!m_ds || !m_ds->Active() || row < 0 || row >= int(m_rows.size()))
        return false;
    return attempt([&] { moveTo(row); });
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !m_ds || !m_ds->Active())
        return false;
    TField *f = fieldAt(index.column());
    const int row = index.row();
    return attempt([&] {
        moveTo(row);
        if (m_ds->State() == DataSetState::Browse)
            m_ds->Edit();
        if (const std::optional<Value> typed = typedValue(value))
            f->setValue(*typed);
        else
            f->setTyped(value.toString());
    });
}

bool DataSetModel::insertRows(int row, int count, const QModelIndex &parent) {
    if (parent.isValid() || count != 1 || !m_ds || !m_ds->Active() || row < 0 || row > int(m_rows.size()))
        return false;
    return attempt([&] {
        if (row == int(m_rows.size())) {
            m_ds->Append();
        } else {
            moveTo(row);
            m_ds->Insert();
        }
    });
}

bool DataSetModel::removeRows(int row, int count, const QModelIndex &parent) {
    if (parent.isValid() || count < 1 || !m_ds || !m_ds->Active() || row < 0 ||
        row + count > int(m_rows.size()))
        return false;
    return attempt([&] {
        for (int i = 0; i < count && row < int(m_rows.size()); ++i) {
            moveTo(row);
            m_ds->Delete();
        }
    });
}

bool DataSetModel::submit() {
    if (!m_ds || !m_ds->Active())
        return true;
    return attempt([&] { m_ds->CheckBrowseMode(); });
}

void DataSetModel::revert() {
    if (m_ds && m_ds->Active())
        attempt([&] { m_ds->Cancel(); });
}

} // namespace vesko::data
