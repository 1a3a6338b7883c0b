/*
 * Keeps a cursor over a record store: a sorted and filtered list of row pointers, a position in
 * it, and an edit buffer that reaches the store on Post. Opening attaches a store, binds the
 * fields to its columns and builds the view; later reads call ensureView, which rebuilds the view
 * when the store's version has moved on. Field reads go to an evaluated row, the edit buffer or
 * the current row, in that order. Moving the cursor first posts or cancels a pending edit through
 * CheckBrowseMode. Changes reach handlers through the event members and attached views through
 * notify.
 */
#include "platform/data/TDataSet.h"

#include "platform/data/DatasetRefusal.h"
#include "platform/data/FilterExpression.h"

#include <QCollator>
#include <QLocale>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <unordered_map>

namespace vesko::data {

namespace {

// fieldValue returns a reference, so the null it gives for a missing value must outlive the call.
const Value kNull;

// Texts of an index sort as a Brazilian user reads a list: by the locale's collation
// (Brazilian Portuguese), so "árvore" sits among the a's and lower case before upper case of the
// same letter, not by code point.
int collate(const QString &a, const QString &b, bool caseInsensitive) {
    // Built on first use and then kept, since a sort calls this function for many pairs.
    static const QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    static const QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    if (a == b)
        return 0;
    const int c = (caseInsensitive ? insensitive : sensitive).compare(a, b);
    if (c != 0)
        return c < 0 ? -1 : 1;
    // Equal for the collation but different texts: fall back to code points so the order is total.
    const int d = a.compare(b, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// Only a pair of texts uses the locale's collation; other pairs, null against text included, go to
// compareValues.
int compareForOrder(const Value &a, const Value &b, bool caseInsensitive) {
    if (a.kind() == Value::Kind::Text && b.kind() == Value::Kind::Text)
        return collate(a.textValue(), b.textValue(), caseInsensitive);
    return compareValues(a, b, caseInsensitive);
}

// Keys that match must hash alike, or the key cache would miss them. That is why a
// case-insensitive search hashes the case-folded text, and null has a fixed hash of its own, as a
// null key matches null cells.
size_t hashValue(const Value &v, bool caseInsensitive) {
    switch (v.kind()) {
    case Value::Kind::Null:
        return 0x9e3779b9u;
    case Value::Kind::Text:
        return caseInsensitive ? qHash(v.textValue().toCaseFolded()) : qHash(v.textValue());
    case Value::Kind::Int:
        return std::hash<qint64>()(v.intValue());
    case Value::Kind::Bool:
        return v.boolValue() ? 1u : 2u;
    case Value::Kind::Currency:
        return std::hash<qint64>()(v.currencyValue().raw());
    case Value::Kind::Double:
        return std::hash<double>()(v.doubleValue());
    case Value::Kind::Bytes:
        return qHash(v.bytesValue());
    case Value::Kind::Date:
        return std::hash<qint64>()(v.dateValue().toJulianDay());
    case Value::Kind::Time:
        return std::hash<int>()(v.timeValue().msecsSinceStartOfDay());
    case Value::Kind::DateTime:
        return std::hash<qint64>()(v.dateTimeValue().toMSecsSinceEpoch());
    }
    return 0;
}

// Mixes the parts in order, so that (1, 2) and (2, 1) normally hash differently. The value is
// fetched through a callable, which lets rows and search keys share the code.
template <typename Get> size_t hashKey(size_t count, Get value, bool caseInsensitive) {
    size_t h = 0;
    for (size_t k = 0; k < count; ++k)
        h ^= hashValue(value(k), caseInsensitive) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// A null key finds null cells and nothing else. A partial match applies between texts: "Sil" finds
// "Silva", and an empty text finds any text that is not null. Other kinds are compared whole even
// when partial is asked for.
bool keyMatches(const Value &cell, const Value &key, bool partial, bool caseInsensitive) {
    if (key.isNull())
        return cell.isNull();
    if (cell.isNull())
        return false;
    if (partial && cell.kind() == Value::Kind::Text && key.kind() == Value::Kind::Text)
        return cell.textValue().startsWith(key.textValue(),
                                           caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return sameKey(cell, key, caseInsensitive);
}

} // namespace

// A hash of the first row per key, built when the same search repeats over an unchanged view, so
// that lookup fields over large datasets do not scan the lookup dataset per record.
struct TDataSet::KeyCache {
    std::vector<int> columns;
    bool caseInsensitive = false;
    // The view version the positions belong to; against any other version they could point at the
    // wrong rows.
    quint64 version = 0;
    int uses = 0;
    // False after the first search, which merely records its columns; the second identical search
    // fills the table.
    bool built = false;
    std::unordered_multimap<size_t, qsizetype> rows; // key hash -> view position
};

// Reads another row through the dataset's fields (filters, lookups, calculated values of rows other
// than the current one) and puts the cursor's own state back afterwards.
struct TDataSet::EvalScope {
    const TDataSet &ds;
    Row *savedRow;
    std::vector<Value> savedCalc;
    bool savedValid;
    DataSetState savedTemp;

    // The calculated values are moved out, not copied, and marked stale, so they are worked out
    // afresh for the given row. Scopes can nest, each restoring what it found.
    EvalScope(const TDataSet &d, Row *row, DataSetState temp)
        : ds(d), savedRow(d.m_evalRow), savedCalc(std::move(d.m_calcValues)), savedValid(d.m_calcValid),
          savedTemp(d.m_tempState) {
        d.m_evalRow = row;
        d.m_calcValid = false;
        d.m_tempState = temp;
    }
    // Also runs when a handler throws, so the cursor does not stay on the borrowed row.
    ~EvalScope() {
        ds.m_evalRow = savedRow;
        ds.m_calcValues = std::move(savedCalc);
        ds.m_calcValid = savedValid;
        ds.m_tempState = savedTemp;
    }
    // A copy would put the saved state back twice, the second time from moved-out values.
    EvalScope(const EvalScope &) = delete;
    EvalScope &operator=(const EvalScope &) = delete;
};

TDataSet::TDataSet(const QString &name) : m_name(name) {}

TDataSet::~TDataSet() {
    // Views may outlive the dataset (a grid's model freed after its form's data module).
    const auto listeners = std::move(m_listeners);
    for (const auto &[id, l] : listeners)
        l(*this, DataEvent::Destroyed);
}

// --- fields -------------------------------------------------------------------------------------

TField *TDataSet::FindField(QStringView name) const {
    // Callers nearly always spell the name as the field has it: an exact pass first spares the
    // case-folding comparison on every read of a row.
    for (const auto &f : m_fields) {
        if (f->FieldName() == name)
            return f.get();
    }
    for (const auto &f : m_fields) {
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

// The raising form of FindField, for callers that cannot go on without the field.
TField *TDataSet::FieldByName(QStringView name) const {
    TField *f = FindField(name);
    if (!f)
        throw DatasetRefusal(msg::fieldNotFound(m_name, name.toString()),
                             DatasetRefusal::Condition::FieldNotFound, {m_name, name.toString()});
    return f;
}

QStringList TDataSet::fieldNames() const {
    QStringList out;
    for (const auto &f : m_fields)
        out << f->FieldName();
    return out;
}

TField *TDataSet::newField(const QString &name, FieldType type, int size, FieldKind kind) {
    // FindField ignores case, so names that differ in case alone count as duplicates.
    if (FindField(name))
        throw DatasetError(QStringLiteral("%1: Duplicate field name '%2'").arg(m_name, name));
    m_fields.push_back(std::make_unique<TField>(this, name, type, size, kind));
    TField *f = m_fields.back().get();
    // Marks a declared field. As soon as one declared data field exists, bindFields takes the
    // declared ones instead of making a field for each column.
    f->m_persistent = true;
    if (kind != FieldKind::Data)
        f->m_slot = m_calcFieldCount++;
    renumberFields();
    return f;
}

TField *TDataSet::addField(const QString &name, FieldType type, int size) {
    return newField(name, type, size, FieldKind::Data);
}

TField *TDataSet::addCalculatedField(const QString &name, FieldType type, int size) {
    return newField(name, type, size, FieldKind::Calculated);
}

TField *TDataSet::addLookupField(const QString &name, FieldType type, int size, TDataSet *lookupDataSet,
                                 const QString &keyFields, const QString &lookupKeyFields,
                                 const QString &lookupResultField) {
    TField *f = newField(name, type, size, FieldKind::Lookup);
    f->setLookup(lookupDataSet, keyFields, lookupKeyFields, lookupResultField);
    return f;
}

void TDataSet::renumberFields() {
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->m_index = int(i);
}

// Returns the existing field if there is one, so repeated calls are harmless. A field made here is
// not marked persistent, and bindFields drops it at the next opening when declared fields exist.
TField *TDataSet::createFieldForColumn(const FieldDef &def) {
    if (TField *existing = FindField(def.name))
        return existing;
    auto f = std::make_unique<TField>(this, def.name, def.type, def.size, FieldKind::Data);
    f->m_required = def.required;
    f->m_readOnly = def.readOnly;
    f->m_providerFlags = def.providerFlags;
    f->setPrecision(def.precision, def.scale);
    // While closed the slot is -1: reads then give null and writes are refused until a store is
    // bound.
    f->m_slot = m_store ? m_store->defs().IndexOf(def.name) : -1;
    m_fields.push_back(std::move(f));
    renumberFields();
    // A new field can change how names in the filter and order resolve, so both are compiled
    // again.
    m_filterValid = false;
    m_orderValid = false;
    return m_fields.back().get();
}

// Connects fields to store columns in one of two ways. With declared data fields, each must find
// its column by name and undeclared columns get no field. Without them, each column gets a field,
// reusing those of the last opening. Calculated and lookup fields are kept in both cases.
void TDataSet::bindFields() {
    const FieldDefList &defs = m_store->defs();
    m_fieldDefs = defs;
    const bool persistentData = std::any_of(m_fields.begin(), m_fields.end(),
                                            [](const auto &f) { return f->isData() && f->m_persistent; });
    std::vector<std::unique_ptr<TField>> next;
    if (persistentData) {
        for (auto &f : m_fields) {
            if (f->isData() && !f->m_persistent)
                continue; // columns added on an earlier opening are looked at again below
            if (f->isData()) {
                const int slot = defs.IndexOf(f->FieldName());
                if (slot < 0)
                    throw DatasetRefusal(msg::fieldNotFound(m_name, f->FieldName()),
                                         DatasetRefusal::Condition::FieldNotFound, {m_name, f->FieldName()});
                f->m_slot = slot;
                // Settings made explicitly on the field win over those of the column definition.
                if (!f->m_requiredSet)
                    f->m_required = defs[slot].required;
                if (!f->m_flagsSet)
                    f->m_providerFlags = defs[slot].providerFlags;
            }
            next.push_back(std::move(f));
        }
    } else {
        for (int i = 0; i < defs.Count(); ++i) {
            const FieldDef &def = defs[i];
            std::unique_ptr<TField> f;
            for (auto &old : m_fields) {
                // Reusing a field of the same name and type keeps pointers and handlers held
                // elsewhere working across a reopening. Entries already moved to the new list are
                // null, hence the first test.
                if (old && old->isData() && old->FieldName().compare(def.name, Qt::CaseInsensitive) == 0 &&
                    old->DataType() == def.type) {
                    f = std::move(old);
                    break;
                }
            }
            if (!f)
                f = std::make_unique<TField>(this, def.name, def.type, def.size, FieldKind::Data);
            f->m_size = def.size;
            f->m_required = def.required;
            f->m_readOnly = def.readOnly;
            f->m_providerFlags = def.providerFlags;
            f->setPrecision(def.precision, def.scale);
            f->m_slot = i;
            next.push_back(std::move(f));
        }
        // Calculated and lookup fields follow the data fields, in their previous order.
        for (auto &f : m_fields) {
            if (f && !f->isData())
                next.push_back(std::move(f));
        }
    }
    m_fields = std::move(next);
    // Slots are handed out again from 0 without gaps, because they index the array sized just
    // below.
    m_calcFieldCount = 0;
    for (auto &f : m_fields) {
        if (!f->isData())
            f->m_slot = m_calcFieldCount++;
    }
    renumberFields();
    m_calcValues.assign(size_t(m_calcFieldCount), Value());
    m_calcValid = false;
    m_filterValid = false;
    m_orderValid = false;
}

// --- life ----------------------------------------------------------------------------------------

void TDataSet::doBeforeOpen() {
    if (BeforeOpen)
        BeforeOpen(*this);
}

void TDataSet::doAfterOpen() {
    if (AfterOpen)
        AfterOpen(*this);
}

// Does nothing when already open. The before handler runs ahead of openCursor, so it can still
// influence what is fetched; listeners are told after AfterOpen, and AfterScroll runs last and
// only when there is a record.
void TDataSet::Open() {
    if (Active())
        return;
    doBeforeOpen();
    attachStore(openCursor());
    doAfterOpen();
    notify(DataEvent::LayoutChanged);
    if (!IsEmpty() && AfterScroll)
        AfterScroll(*this);
}

// Takes over the store and puts the cursor on the first row. If binding, the fieldsBound hook or
// building the view raises, the store is released, so the dataset is left closed.
void TDataSet::attachStore(std::shared_ptr<RecordStore> store) {
    m_store = std::move(store);
    try {
        bindFields();
    } catch (...) {
        m_store.reset();
        throw;
    }
    m_state = DataSetState::Browse;
    m_editMode = EditMode::None;
    m_modified = false;
    m_viewValid = false;
    // A new store numbers its records from 1 again: the record of the previous opening must not be
    // taken for the one of that number now, or the fields would read the first record while the
    // bookmark (and every grid over the dataset) stood on another.
    m_pos = -1;
    m_curSerial = 0;
    m_keyCache.reset();
    try {
        // Comes before ensureView because the hook may create fields, which invalidates the
        // compiled filter and order.
        fieldsBound();
        ensureView();
    } catch (...) {
        m_state = DataSetState::Inactive;
        m_store.reset();
        throw;
    }
    setPos(m_view.empty() ? -1 : 0);
    // Bof is true on the first row right after opening, while Eof is true only for an empty view.
    m_bof = true;
    m_eof = m_view.empty();
    m_calcValid = false;
}

// Throws away a pending edit without posting it and without the cancel events. Order, filter and
// field objects stay for the next opening.
void TDataSet::Close() {
    if (!Active())
        return;
    if (BeforeClose)
        BeforeClose(*this);
    m_editMode = EditMode::None;
    m_editBuffer.clear();
    m_editRow = nullptr;
    m_modified = false;
    // Called while the store is still attached, so an override can still reach the records.
    closeCursor();
    m_state = DataSetState::Inactive;
    m_store.reset();
    m_view.clear();
    m_viewValid = false;
    // The view is already empty here, so this also resets the remembered serial to 0.
    setPos(-1);
    m_eof = m_bof = true;
    m_calcValid = false;
    m_keyCache.reset();
    notify(DataEvent::LayoutChanged);
    if (AfterClose)
        AfterClose(*this);
}

DataSetState TDataSet::State() const {
    // Inactive serves as "no temporary state". While calculated fields or a filter handler run,
    // their state hides the edit state.
    if (m_tempState != DataSetState::Inactive)
        return m_tempState;
    if (!Active())
        return DataSetState::Inactive;
    switch (m_editMode) {
    case EditMode::Edit:
        return DataSetState::Edit;
    case EditMode::Insert:
        return DataSetState::Insert;
    case EditMode::None:
        break;
    }
    return DataSetState::Browse;
}

void TDataSet::checkActive() const {
    if (!Active())
        throw DatasetRefusal(msg::datasetClosed(), DatasetRefusal::Condition::DatasetClosed);
}

// --- values --------------------------------------------------------------------------------------

const Value *TDataSet::activeValues(size_t &count) const {
    // A row under evaluation comes first, even during an edit, so filters and lookups read stored
    // values and not the edit buffer. With no current row the result is null and a count of 0.
    if (m_evalRow) {
        count = m_evalRow->values.size();
        return m_evalRow->values.data();
    }
    if (m_editMode != EditMode::None) {
        count = m_editBuffer.size();
        return m_editBuffer.data();
    }
    const Row *r = currentRow();
    count = r ? r->values.size() : 0;
    return r ? r->values.data() : nullptr;
}

bool TDataSet::hasActiveValues() const {
    return m_evalRow || m_editMode != EditMode::None || currentRow();
}

// An unbound slot or a missing row gives null instead of an error. Reading a calculated or lookup
// field may run calculateFields first.
const Value &TDataSet::fieldValue(const TField &field) const {
    if (field.isData()) {
        size_t count = 0;
        const Value *values = activeValues(count);
        if (field.m_slot < 0 || size_t(field.m_slot) >= count)
            return kNull;
        return values[size_t(field.m_slot)];
    }
    if (!Active() || !hasActiveValues())
        return kNull;
    ensureCalculated();
    return m_calcValues[size_t(field.m_slot)];
}

// Data fields are written to the edit buffer after checks, conversion and validation; the store is
// not touched before Post. Calculated fields take a short path without validation, change events
// or notification.
void TDataSet::setFieldValue(TField &field, const Value &value) {
    if (!field.isData()) {
        if (m_tempState != DataSetState::CalcFields && m_editMode == EditMode::None)
            throw DatasetRefusal(msg::notEditing(), DatasetRefusal::Condition::NotEditing);
        // An EvalScope moves the array out, so it can be shorter than the number of slots here.
        if (m_calcValues.size() < size_t(m_calcFieldCount))
            m_calcValues.resize(size_t(m_calcFieldCount));
        m_calcValues[size_t(field.m_slot)] = field.convert(value);
        return;
    }
    // Calculation and filter handlers may not write data fields, even while the record is being
    // edited.
    if (!Active() || m_editMode == EditMode::None || m_tempState == DataSetState::CalcFields ||
        m_tempState == DataSetState::Filter)
        throw DatasetRefusal(msg::notEditing(), DatasetRefusal::Condition::NotEditing);
    if (field.ReadOnly())
        throw DatasetRefusal(msg::readOnlyField(field.DisplayName()),
                             DatasetRefusal::Condition::ReadOnlyField, {field.DisplayName()});
    if (field.m_slot < 0)
        throw DatasetRefusal(msg::fieldNotFound(m_name, field.FieldName()),
                             DatasetRefusal::Condition::FieldNotFound, {m_name, field.FieldName()});
    Value converted = field.convert(value);
    // Where the dataset asks for it, an empty text in a String or FixedChar field is stored as
    // null, so checkRequired treats it as not filled in.
    if (converted.kind() == Value::Kind::Text && converted.textValue().isEmpty() && emptyTextIsNull() &&
        (field.DataType() == FieldType::String || field.DataType() == FieldType::FixedChar))
        converted = Value();
    // A text built by appending (a message joined from its parts) carries room to grow, up to as
    // much again as its characters; the record keeps it for as long as the dataset lives, so it
    // keeps only the characters.
    if (converted.kind() == Value::Kind::Text && converted.textValue().capacity() > converted.textValue().size()) {
        QString exato = converted.textValue();
        exato.squeeze();
        converted = Value(std::move(exato));
    }
    Value &cell = m_editBuffer[size_t(field.m_slot)];
    if (field.OnValidate) {
        // The new value is already in the buffer when OnValidate runs, so the handler reads it
        // through the field. If it raises, the old value goes back and the record is not marked as
        // modified.
        Value previous = std::move(cell);
        cell = std::move(converted);
        try {
            field.OnValidate(field);
        } catch (...) {
            cell = std::move(previous);
            throw;
        }
    } else {
        cell = std::move(converted);
    }
    m_modified = true;
    m_calcValid = false;
    // Recalculated before OnChange, so that handler sees calculated values that match the new
    // data.
    if (OnCalcFields)
        calculateFields();
    if (field.OnChange)
        field.OnChange(field);
    // Set after OnChange because that handler may assign other fields, and each nested assignment
    // clears this pointer when it ends.
    m_changedField = &field;
    const auto forget = qScopeGuard([this] { m_changedField = nullptr; });
    notify(DataEvent::RecordChanged);
}

void TDataSet::ensureCalculated() const {
    if (!m_calcValid)
        calculateFields();
}

void TDataSet::calculateFields() const {
    m_calcValues.assign(size_t(m_calcFieldCount), Value());
    // Set before the work starts: a lookup key or handler that reads a calculated field would
    // otherwise call back into this method without end.
    m_calcValid = true;
    if (!hasActiveValues())
        return;
    const DataSetState saved = m_tempState;
    m_tempState = DataSetState::CalcFields;
    auto *self = const_cast<TDataSet *>(this);
    try {
        // Lookups run in field order and before OnCalcFields, so the handler can use their results
        // and a lookup may use an earlier one as its key. A closed lookup dataset leaves the field
        // null.
        for (const auto &f : m_fields) {
            if (f->fieldKind() != FieldKind::Lookup || !f->LookupDataSet() || !f->LookupDataSet()->Active())
                continue;
            std::vector<Value> keys;
            for (const QString &name : splitFieldNames(f->KeyFields()))
                keys.push_back(FieldByName(name)->AsValue());
            // A key that is null in all its parts finds nothing by design; a partly null key is
            // still searched.
            if (std::all_of(keys.begin(), keys.end(), [](const Value &v) { return v.isNull(); }))
                continue;
            const Value v = f->LookupDataSet()->Lookup(f->LookupKeyFields(), keys, f->LookupResultField());
            m_calcValues[size_t(f->m_slot)] = v.isNull() ? v : f->convert(v);
        }
        if (OnCalcFields)
            OnCalcFields(*self);
    } catch (...) {
        m_tempState = saved;
        throw;
    }
    m_tempState = saved;
}

// Data values come straight from the row. Other fields are worked out for that row in an
// EvalScope, which costs a full calculation per call.
Value TDataSet::valueIn(const TField &field, const Row &row) {
    if (field.isData())
        return field.m_slot >= 0 ? row.values[size_t(field.m_slot)] : Value();
    EvalScope scope(*this, const_cast<Row *>(&row), m_tempState);
    return fieldValue(field);
}

// Field reads inside fn see the given row; the cursor does not move and no scroll events run.
void TDataSet::withRow(Row *row, const std::function<void()> &fn) {
    EvalScope scope(*this, row, m_tempState);
    fn();
}

// --- view ----------------------------------------------------------------------------------------

const std::vector<Row *> &TDataSet::viewRows() const {
    ensureView();
    return m_view;
}

Row *TDataSet::currentRow() const {
    // A record being inserted is not in the store yet, so there is no row for it. During an edit
    // the row is the one Edit remembered, whatever happens to the view meanwhile.
    if (!Active() || m_editMode == EditMode::Insert)
        return nullptr;
    if (m_editMode == EditMode::Edit)
        return m_editRow;
    ensureView();
    return m_pos >= 0 && m_pos < qsizetype(m_view.size()) ? m_view[size_t(m_pos)] : nullptr;
}

// The one place that changes position and serial together; the serial lets a rebuilt view find the
// same record again. It is 0 when there is no row.
void TDataSet::setPos(qsizetype pos) const {
    m_pos = pos;
    m_curSerial = pos >= 0 && pos < qsizetype(m_view.size()) ? m_view[size_t(pos)]->serial : 0;
    m_calcValid = false;
}

qsizetype TDataSet::viewIndexOfSerial(quint64 serial) const {
    if (serial == 0)
        return -1;
    // The current position is tried first, which spares the linear scan in the common case.
    if (m_pos >= 0 && m_pos < qsizetype(m_view.size()) && m_view[size_t(m_pos)]->serial == serial)
        return m_pos;
    for (size_t i = 0; i < m_view.size(); ++i) {
        if (m_view[i]->serial == serial)
            return qsizetype(i);
    }
    return -1;
}

// The store's version also moves when another cursor on the same store changes it, which is how
// shared cursors notice each other's changes.
void TDataSet::ensureView() const {
    if (!m_store || (m_viewValid && m_viewVersion == m_store->version()))
        return;
    rebuildView(m_curSerial, m_pos);
}

void TDataSet::invalidateView() {
    m_viewValid = false;
    m_keyCache.reset();
}

// Compiles order and filter before clearing the view, so an error there leaves the old rows in
// place. The cursor returns to the record with keepSerial or, if that is gone, to the nearest
// valid position.
void TDataSet::rebuildView(quint64 keepSerial, qsizetype fallbackPos) const {
    compileOrder();
    compileFilter();
    m_view.clear();
    m_view.reserve(m_store->rows().size());
    const bool filtering = m_filtered && ((m_filter && m_filterValid) || OnFilterRecord);
    for (const auto &r : m_store->rows()) {
        if (!filtering || passesFilter(r.get()))
            m_view.push_back(r.get());
    }
    // Stable, so rows with equal keys stay in store order, which orderedPosition relies on.
    if (!m_order.empty())
        std::stable_sort(m_view.begin(), m_view.end(),
                         [this](const Row *a, const Row *b) { return compareRows(a, b) < 0; });
    m_viewVersion = m_store->version();
    m_viewValid = true;
    m_keyCache.reset();
    qsizetype pos = viewIndexOfSerial(keepSerial);
    if (pos < 0 && !m_view.empty())
        pos = std::clamp<qsizetype>(fallbackPos, 0, qsizetype(m_view.size()) - 1);
    setPos(m_view.empty() ? -1 : pos);
    if (m_view.empty())
        m_eof = m_bof = true;
}

// A row must pass both the filter text and OnFilterRecord; the handler is not asked about rows the
// text already rejects.
bool TDataSet::passesFilter(Row *row) const {
    if (!m_filtered)
        return true;
    compileFilter();
    auto *self = const_cast<TDataSet *>(this);
    if (m_filter && !m_filter->matches(*self, *row))
        return false;
    if (OnFilterRecord) {
        EvalScope scope(*this, row, DataSetState::Filter);
        return OnFilterRecord(*self);
    }
    return true;
}

void TDataSet::compileFilter() const {
    if (m_filterValid)
        return;
    m_filter.reset();
    if (m_filtered && !m_filterText.trimmed().isEmpty())
        m_filter = FilterExpression::compile(m_filterText, *this, m_filterOptions);
    // Also set when there is no filter text: a null m_filter then means that the text accepts all
    // rows.
    m_filterValid = true;
}

std::vector<TDataSet::OrderKey> TDataSet::indexKeys(const QStringList &names, const QString &descFields,
                                                    const QString &caseIns, bool allDescending,
                                                    bool allCaseIns) const {
    const QStringList desc = splitFieldNames(descFields);
    const QStringList ci = splitFieldNames(caseIns);
    std::vector<OrderKey> keys;
    for (QString name : names) {
        // The index-wide flags count only when no field list is given. A descending index whose
        // descending fields are "DATA" sorts DATA downwards and its other fields upwards.
        bool d = allDescending && desc.isEmpty();
        bool c = allCaseIns && ci.isEmpty();
        const qsizetype colon = name.indexOf(u':');
        // A field may carry its own options after a colon: "NOME:DN" sorts NOME descending and
        // without regard to case.
        if (colon > 0) {
            const QString opts = name.mid(colon + 1).toUpper();
            name = name.left(colon).trimmed();
            d = d || opts.contains(u'D');
            c = c || opts.contains(u'N');
        }
        d = d || desc.contains(name, Qt::CaseInsensitive);
        c = c || ci.contains(name, Qt::CaseInsensitive);
        const TField *f = FindField(name);
        if (!f)
            throw DatasetRefusal(msg::fieldNotFound(m_name, name), DatasetRefusal::Condition::FieldNotFound,
                                 {m_name, name});
        // Keys are stored as record columns, and calculated or lookup fields have none.
        if (!f->isData())
            throw DatasetError(QStringLiteral("%1: Field '%2' cannot be used in an index").arg(m_name, name));
        keys.push_back({f->m_slot, d, c});
    }
    return keys;
}

void TDataSet::compileOrder() const {
    if (m_orderValid)
        return;
    m_order.clear();
    // Field names take precedence over an index name. With neither, the key list stays empty,
    // which is valid and means store order.
    if (!m_indexFieldNames.trimmed().isEmpty()) {
        m_order = indexKeys(splitFieldNames(m_indexFieldNames), {}, {}, false, false);
    } else if (!m_indexName.isEmpty()) {
        const IndexDef *def = m_indexDefs.Find(m_indexName);
        if (!def)
            throw DatasetError(QStringLiteral("%1: Index '%2' not found").arg(m_name, m_indexName));
        m_order = indexKeys(splitFieldNames(def->fields), def->descFields, def->caseInsFields,
                            def->options.testFlag(IndexOption::Descending),
                            def->options.testFlag(IndexOption::CaseInsensitive));
    }
    m_orderValid = true;
}

// Negative means a comes first; the first differing key decides. For 3 against 5 the comparison
// gives -1, and a descending key turns it into 1, putting 5 first. Zero means equal in all keys.
int TDataSet::compareRows(const Row *a, const Row *b) const {
    for (const OrderKey &k : m_order) {
        const int c =
            compareForOrder(a->values[size_t(k.slot)], b->values[size_t(k.slot)], k.caseInsensitive);
        if (c != 0)
            return k.descending ? -c : c;
    }
    return 0;
}

// Among rows of equal keys the records keep the order they stand in (the order they were added, or
// read from a file), as a rebuilt view has them: a confirmed change that leaves the key as it was
// does not move its row, and a table saved and read again shows its rows as they were shown.
qsizetype TDataSet::orderedPosition(const Row *row) const {
    // Both searches need a view that is sorted by m_order and does not contain the row itself.
    const auto less = [this](const Row *a, const Row *b) { return compareRows(a, b) < 0; };
    const auto lo = std::lower_bound(m_view.begin(), m_view.end(), row, less);
    const auto hi = std::upper_bound(lo, m_view.end(), row, less);
    if (lo == hi)
        return qsizetype(lo - m_view.begin());
    // The equal rows, in view order, are in store order: the row goes before the first of them that
    // stands after it in the store.
    QSet<const Row *> iguais;
    for (auto it = lo; it != hi; ++it)
        iguais.insert(*it);
    auto pos = lo;
    // Counts the equal rows that precede this one in the store. With store order A, X, B, all
    // equal, and A and B at positions 0 and 1 of the view, inserting X passes A and stops at X,
    // giving position 1.
    for (const auto &r : m_store->rows()) {
        if (r.get() == row || pos == hi)
            break;
        if (iguais.contains(r.get()))
            ++pos;
    }
    return qsizetype(pos - m_view.begin());
}

// Updates the view in place after a write, sparing a full rebuild. It may be used only when the
// view matched the store before that write.
void TDataSet::viewInsert(Row *row, qsizetype unorderedPos) {
    m_keyCache.reset();
    if (!passesFilter(row)) {
        m_viewVersion = m_store->version();
        // The row is stored but hidden by the filter: the cursor goes back to the remembered
        // record or, failing that, stays near its old position.
        const qsizetype back = viewIndexOfSerial(m_savedSerial);
        setPos(back >= 0 ? back : std::min<qsizetype>(m_pos, qsizetype(m_view.size()) - 1));
        return;
    }
    const qsizetype pos = m_order.empty() ? std::clamp<qsizetype>(unorderedPos, 0, qsizetype(m_view.size()))
                                          : orderedPosition(row);
    m_view.insert(m_view.begin() + pos, row);
    // The view already contains the change, so it takes the store's version; otherwise the next
    // read would rebuild it.
    m_viewVersion = m_store->version();
    setPos(pos);
}

// The following row moves into the freed place. If the last of five rows goes, position 4 becomes
// 3; an emptied view gives -1 and sets both end flags.
void TDataSet::viewRemoveCurrent() {
    m_keyCache.reset();
    if (m_pos >= 0 && m_pos < qsizetype(m_view.size()))
        m_view.erase(m_view.begin() + m_pos);
    m_viewVersion = m_store->version();
    setPos(m_view.empty() ? -1 : std::min<qsizetype>(m_pos, qsizetype(m_view.size()) - 1));
    m_eof = m_bof = m_view.empty();
}

// --- navigation ----------------------------------------------------------------------------------

bool TDataSet::Eof() const {
    if (!Active())
        return true;
    ensureView();
    // Standing on the last row is not the end: m_eof is set by a move that tries to pass it, or by
    // Last. A record being inserted hides the flag unless the view has no rows.
    return m_view.empty() || (m_eof && m_editMode != EditMode::Insert);
}

bool TDataSet::Bof() const {
    if (!Active())
        return true;
    ensureView();
    return m_view.empty() || (m_bof && m_editMode != EditMode::Insert);
}

bool TDataSet::IsEmpty() const {
    if (!Active())
        return true;
    ensureView();
    // An insert not yet posted counts as content.
    return m_view.empty() && m_editMode != EditMode::Insert;
}

int TDataSet::RecordCount() const {
    checkActive();
    ensureView();
    return int(m_view.size());
}

// Counts from 1 in view order; -1 stands for closed, empty or inserting.
int TDataSet::RecNo() const {
    if (!Active() || m_editMode == EditMode::Insert)
        return -1;
    ensureView();
    return m_view.empty() ? -1 : int(m_pos) + 1;
}

// The final step of the navigation and search methods. Position and flags are complete before
// anything outside is called, then listeners run, then AfterScroll.
void TDataSet::scrollTo(qsizetype pos, bool eof, bool bof) {
    setPos(pos);
    m_eof = eof;
    m_bof = bof;
    if (OnCalcFields)
        calculateFields();
    notify(DataEvent::Scrolled);
    if (AfterScroll)
        AfterScroll(*this);
}

void TDataSet::First() {
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    // After the handler on purpose: BeforeScroll may have changed records, order or filter.
    ensureView();
    scrollTo(m_view.empty() ? -1 : 0, m_view.empty(), true);
}

void TDataSet::Last() {
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    ensureView();
    // For an empty view the size minus one gives -1, the position that means no row.
    scrollTo(qsizetype(m_view.size()) - 1, true, m_view.empty());
}

// Returns the distance really moved. BeforeScroll has run even when the result is 0.
int TDataSet::MoveBy(int distance) {
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    ensureView();
    if (distance == 0 || m_view.empty() || (distance > 0 && m_eof) || (distance < 0 && m_bof))
        return 0;
    const qsizetype last = qsizetype(m_view.size()) - 1;
    const qsizetype target = std::clamp<qsizetype>(m_pos + distance, 0, last);
    const int moved = int(target - m_pos);
    // Eof needs a step beyond the last row. With ten rows, Next from position 8 reaches 9 without
    // Eof; the next call moves 0 rows and sets it. A loop that runs until Eof therefore also
    // visits the last row.
    const bool eof = distance > 0 && m_pos + distance > last;
    const bool bof = distance < 0 && m_pos + distance < 0;
    scrollTo(target, eof, bof);
    return moved;
}

void TDataSet::Next() {
    MoveBy(1);
}

void TDataSet::Prior() {
    MoveBy(-1);
}

void TDataSet::setRecNo(int recNo) {
    checkActive();
    CheckBrowseMode();
    ensureView();
    // Numbers outside the view, and the current number, are ignored without events.
    if (recNo < 1 || recNo > int(m_view.size()) || recNo == int(m_pos) + 1)
        return;
    if (BeforeScroll)
        BeforeScroll(*this);
    scrollTo(recNo - 1, false, false);
}

TDataSet::Bookmark TDataSet::GetBookmark() const {
    if (!Active())
        return 0;
    ensureView();
    // The bookmark is the row's serial, not its position, so it survives sorting and filtering. It
    // belongs to one opening, since a new store starts numbering again.
    return m_curSerial;
}

bool TDataSet::BookmarkValid(Bookmark bookmark) const {
    if (!Active() || bookmark == 0)
        return false;
    ensureView();
    // A record hidden by the filter is not in the view, so its bookmark is invalid for as long as
    // it stays hidden.
    return viewIndexOfSerial(bookmark) >= 0;
}

void TDataSet::GotoBookmark(Bookmark bookmark) {
    checkActive();
    CheckBrowseMode();
    ensureView();
    const qsizetype pos = viewIndexOfSerial(bookmark);
    if (pos < 0)
        throw DatasetRefusal(msg::recordNotFound(), DatasetRefusal::Condition::RecordNotFound);
    if (BeforeScroll)
        BeforeScroll(*this);
    scrollTo(pos, false, false);
}

// --- editing -------------------------------------------------------------------------------------

void TDataSet::CheckBrowseMode() {
    checkActive();
    if (m_editMode == EditMode::None)
        return;
    // A changed record is posted and an untouched one dropped. Post can raise, which stops the
    // caller before it moves the cursor or changes the order.
    if (m_modified)
        Post();
    else
        Cancel();
}

void TDataSet::doOnNewRecord() {
    if (OnNewRecord)
        OnNewRecord(*this);
}

void TDataSet::doBeforePost() {
    if (BeforePost)
        BeforePost(*this);
}

// Prepares an empty buffer; nothing enters the store or the view before Post. If the new-record
// step raises, the insert is abandoned and the error passed on.
void TDataSet::beginInsert(bool append) {
    checkActive();
    CheckBrowseMode();
    if (BeforeInsert)
        BeforeInsert(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    ensureView();
    // Lets Cancel return to the record that was current before.
    m_savedSerial = m_curSerial;
    // The row is remembered by serial because the view may change before Post; 0 means append at
    // the end.
    m_insertBeforeSerial = append ? 0 : m_curSerial;
    m_editBuffer.assign(size_t(m_store->columnCount()), Value());
    m_editRow = nullptr;
    m_editMode = EditMode::Insert;
    m_modified = false;
    m_calcValid = false;
    notify(DataEvent::StateChanged);
    try {
        doOnNewRecord();
    } catch (...) {
        m_editMode = EditMode::None;
        m_editBuffer.clear();
        m_modified = false;
        m_calcValid = false;
        notify(DataEvent::StateChanged);
        throw;
    }
    // What OnNewRecord put into the record are defaults, not the user's changes.
    m_modified = false;
    if (OnCalcFields)
        calculateFields();
    if (AfterInsert)
        AfterInsert(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

void TDataSet::Append() {
    beginInsert(true);
}

void TDataSet::Insert() {
    beginInsert(false);
}

void TDataSet::Edit() {
    checkActive();
    if (m_editMode != EditMode::None)
        return;
    // With no record to change, editing starts a new one instead.
    if (IsEmpty()) {
        Append();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(*this);
    checkOperation(
        [this] {
            Row *row = currentRow();
            m_editRow = row;
            // The edit works on a copy, so Cancel merely drops the buffer and the stored row stays
            // as it was.
            m_editBuffer.assign(row->values.begin(), row->values.end());
            m_editMode = EditMode::Edit;
            m_modified = false;
            m_calcValid = false;
        },
        OnEditError);
    notify(DataEvent::StateChanged);
    if (AfterEdit)
        AfterEdit(*this);
}

void TDataSet::checkRequired() const {
    for (const auto &f : m_fields) {
        // Read-only fields are skipped, since setFieldValue would not let anyone fill them. Fields
        // without a column have no cell in the buffer. The first empty field in field order is the
        // one reported.
        if (f->isData() && f->Required() && !f->ReadOnly() && f->m_slot >= 0 &&
            m_editBuffer[size_t(f->m_slot)].isNull())
            throw DatasetRefusal(msg::fieldRequired(f->DisplayName()),
                                 DatasetRefusal::Condition::FieldRequired, {f->DisplayName()});
    }
}

bool TDataSet::indexRefusesDuplicates(const IndexDef &def) const {
    return def.options.testFlag(IndexOption::Unique) || def.options.testFlag(IndexOption::Primary);
}

void TDataSet::checkUniqueIndexes(const std::vector<Value> &values, const Row *self) const {
    for (const IndexDef &def : m_indexDefs) {
        if (!indexRefusesDuplicates(def))
            continue;
        const std::vector<OrderKey> keys =
            indexKeys(splitFieldNames(def.fields), def.descFields, def.caseInsFields, false,
                      def.options.testFlag(IndexOption::CaseInsensitive));
        // A key that is null in all its parts may occur more than once; one with at least one
        // value is checked.
        if (std::all_of(keys.begin(), keys.end(),
                        [&](const OrderKey &k) { return values[size_t(k.slot)].isNull(); }))
            continue;
        // Searches the store and not the view, so a duplicate hidden by the filter is found too.
        for (const auto &r : m_store->rows()) {
            // A modified record must not clash with its own stored version; for an insert self is
            // null and all rows are compared.
            if (r.get() == self)
                continue;
            const bool same = std::all_of(keys.begin(), keys.end(), [&](const OrderKey &k) {
                return sameKey(r->values[size_t(k.slot)], values[size_t(k.slot)], k.caseInsensitive);
            });
            if (same)
                throw DatasetRefusal(msg::keyViolation(), DatasetRefusal::Condition::KeyViolation);
        }
    }
}

Row *TDataSet::writeInsert(RowPtr row, const Row *before) {
    return m_store->insertNew(std::move(row), before);
}

void TDataSet::writeModify(Row *row, std::vector<Value> values) {
    m_store->modify(row, std::move(values));
}

void TDataSet::writeDelete(Row *row) {
    m_store->remove(row);
}

// Runs the operation until it succeeds or the handler gives up. Abort and conversion errors pass
// by the handler. Fail, the default, rethrows the error, Abort replaces it with an AbortError, and
// any other action runs op again, so op must be repeatable after a failure.
void TDataSet::checkOperation(const std::function<void()> &op, const ErrorEvent &handler) {
    for (;;) {
        try {
            op();
            return;
        } catch (const AbortError &) {
            throw;
        } catch (const ConversionError &) {
            throw;
        } catch (const Error &e) {
            DataAction action = DataAction::Fail;
            if (handler)
                handler(*this, e, action);
            if (action == DataAction::Fail)
                throw;
            if (action == DataAction::Abort)
                throw AbortError();
        }
    }
}

// Makes the checks before it writes, and leaves edit mode only after the write has succeeded. A
// failure up to then keeps the buffer, so checkOperation can try again or the user can correct the
// record.
void TDataSet::internalPost() {
    checkRequired();
    ensureView();
    if (m_editMode == EditMode::Insert) {
        checkUniqueIndexes(m_editBuffer, nullptr);
        // Taken before the write, which changes the store's version. Only a view that matched
        // until now can be patched in place; otherwise it is rebuilt.
        const bool viewInSync = m_viewValid && m_viewVersion == m_store->version();
        qsizetype unorderedPos = qsizetype(m_view.size());
        const Row *before = nullptr;
        // The row that was current when Insert was called marks the place in both store and view.
        // If it has gone from the view, the new row goes to the end.
        if (m_insertBeforeSerial != 0) {
            const qsizetype at = viewIndexOfSerial(m_insertBeforeSerial);
            if (at >= 0) {
                unorderedPos = at;
                before = m_view[size_t(at)];
            }
        }
        auto row = m_store->makeRow();
        row->values.assign(m_editBuffer.begin(), m_editBuffer.end());
        Row *added = writeInsert(std::move(row), before);
        m_editMode = EditMode::None;
        if (viewInSync)
            viewInsert(added, unorderedPos);
        else
            rebuildView(added->serial, m_pos);
    } else {
        checkUniqueIndexes(m_editBuffer, m_editRow);
        Row *row = m_editRow;
        const bool viewInSync = m_viewValid && m_viewVersion == m_store->version();
        const qsizetype oldPos = m_pos;
        // The buffer is passed as a copy, so it is still whole if the write raises.
        writeModify(row, m_editBuffer);
        m_editMode = EditMode::None;
        m_editRow = nullptr;
        // Without order or filter the change cannot move or hide the row, so accepting the new
        // version is enough.
        if (viewInSync && m_order.empty() && !m_filtered) {
            m_viewVersion = m_store->version();
            m_keyCache.reset();
            setPos(oldPos);
        } else if (viewInSync) {
            // No serial is 0, so viewInsert will not jump back to a record left over from an
            // earlier insert if the filter now hides this one.
            m_savedSerial = 0;
            viewRemoveCurrent();
            // Removing the last row has moved the position back by one; the old value is needed as
            // the place to return to.
            m_pos = oldPos;
            viewInsert(row, oldPos);
            // The changed row no longer passes the filter: the cursor stands on the row that took
            // its place, or on the new last one.
            if (viewIndexOfSerial(row->serial) < 0)
                setPos(m_view.empty() ? -1 : std::min<qsizetype>(oldPos, qsizetype(m_view.size()) - 1));
        } else {
            rebuildView(row->serial, oldPos);
        }
    }
    m_editBuffer.clear();
    m_modified = false;
    m_calcValid = false;
    m_eof = m_bof = false;
}

void TDataSet::Post() {
    if (!Active() || m_editMode == EditMode::None)
        throw DatasetRefusal(msg::notEditing(), DatasetRefusal::Condition::NotEditing);
    // Outside checkOperation: errors from BeforePost do not reach OnPostError, and a retry does
    // not run the handler again.
    doBeforePost();
    checkOperation([this] { internalPost(); }, OnPostError);
    notify(DataEvent::DataSetChanged);
    if (AfterPost)
        AfterPost(*this);
}

// Does nothing when no edit is open, so callers need not ask first. After an insert the cursor
// returns to the earlier record if the view still has it; after an edit it has not moved.
void TDataSet::Cancel() {
    if (!Active() || m_editMode == EditMode::None)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    const bool wasInsert = m_editMode == EditMode::Insert;
    m_editMode = EditMode::None;
    m_editBuffer.clear();
    m_editRow = nullptr;
    m_modified = false;
    m_calcValid = false;
    if (wasInsert) {
        ensureView();
        const qsizetype back = viewIndexOfSerial(m_savedSerial);
        if (back >= 0)
            setPos(back);
    }
    notify(DataEvent::StateChanged);
    if (AfterCancel)
        AfterCancel(*this);
}

void TDataSet::Delete() {
    checkActive();
    // A record not yet posted is not stored, so deleting it amounts to cancelling.
    if (m_editMode == EditMode::Insert) {
        Cancel();
        return;
    }
    ensureView();
    if (m_view.empty())
        throw DatasetRefusal(msg::emptyDataSet(), DatasetRefusal::Condition::EmptyDataSet);
    if (BeforeDelete)
        BeforeDelete(*this);
    if (BeforeScroll)
        BeforeScroll(*this);
    // An open edit of the row is discarded without the cancel events, since the row goes anyway.
    m_editMode = EditMode::None;
    m_editBuffer.clear();
    m_editRow = nullptr;
    m_modified = false;
    checkOperation(
        [this] {
            // The handlers above, or another cursor on the same store, may have changed the
            // records since the first check.
            ensureView();
            Row *row = m_view[size_t(m_pos)];
            writeDelete(row);
            viewRemoveCurrent();
        },
        OnDeleteError);
    m_calcValid = false;
    if (OnCalcFields)
        calculateFields();
    notify(DataEvent::DataSetChanged);
    if (AfterDelete)
        AfterDelete(*this);
    if (AfterScroll)
        AfterScroll(*this);
}

// Values are matched to fields by position. A null leaves whatever OnNewRecord put there, and
// values beyond the last field are ignored.
void TDataSet::AppendRecord(const std::vector<Value> &values) {
    Append();
    for (size_t i = 0; i < values.size() && i < m_fields.size(); ++i) {
        if (!values[i].isNull())
            m_fields[i]->setValue(values[i]);
    }
    Post();
}

UpdateStatus TDataSet::updateStatus() const {
    if (m_editMode == EditMode::Insert)
        return UpdateStatus::Inserted;
    // Inside withRow this is the status of the given row, not of the current one.
    const Row *r = m_evalRow ? m_evalRow : currentRow();
    return r ? r->status : UpdateStatus::Unmodified;
}

// --- search --------------------------------------------------------------------------------------

std::vector<TField *> TDataSet::resolveFields(const QString &names) const {
    std::vector<TField *> out;
    for (const QString &n : splitFieldNames(names))
        out.push_back(FieldByName(n));
    return out;
}

// Brings search values to the fields' types, so 5 given as text can match a numeric column. Nulls
// pass through unconverted, as a null key is a valid search.
std::vector<Value> TDataSet::convertKeys(const std::vector<TField *> &fields,
                                         const std::vector<Value> &values) const {
    if (values.size() != fields.size())
        throw DatasetError(QStringLiteral("%1: Key values do not match the key fields").arg(m_name));
    std::vector<Value> out;
    out.reserve(values.size());
    for (size_t i = 0; i < fields.size(); ++i)
        out.push_back(values[i].isNull() ? values[i] : fields[i]->convert(values[i]));
    return out;
}

// Returns a view position or -1 and does not move the cursor. The first search over a set of
// columns scans the view and records those columns; a repeat over the same view builds a hash
// table, and later ones probe it.
qsizetype TDataSet::findRow(const std::vector<TField *> &fields, const std::vector<Value> &values,
                            LocateOptions options) const {
    ensureView();
    const std::vector<Value> keys = convertKeys(fields, values);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    const bool ci = options.testFlag(LocateOption::CaseInsensitive);
    const bool allData =
        std::all_of(fields.begin(), fields.end(), [](const TField *f) { return f->isData(); });

    // Calculated fields would have to be worked out for each row, and the start of a text cannot
    // be found by the hash of the whole, so both are scanned.
    if (allData && !partial) {
        std::vector<int> columns;
        for (const TField *f : fields)
            columns.push_back(f->m_slot);
        if (m_keyCache && m_keyCache->columns == columns && m_keyCache->caseInsensitive == ci &&
            m_keyCache->version == m_viewVersion) {
            const auto sameRowKey = [&](const Row *a, const std::vector<Value> &b) {
                for (size_t k = 0; k < columns.size(); ++k) {
                    if (!keyMatches(a->values[size_t(columns[k])], b[k], false, ci))
                        return false;
                }
                return true;
            };
            if (!m_keyCache->built) {
                // Only the first row of each key goes in, so that a key shared by many rows costs
                // one probe, not a walk through all of them.
                m_keyCache->rows.reserve(m_view.size());
                std::vector<Value> key(columns.size());
                for (size_t i = 0; i < m_view.size(); ++i) {
                    const Row *row = m_view[i];
                    for (size_t k = 0; k < columns.size(); ++k)
                        key[k] = row->values[size_t(columns[k])];
                    const size_t h = hashKey(
                        columns.size(), [&](size_t k) -> const Value & { return key[k]; }, ci);
                    const auto range = m_keyCache->rows.equal_range(h);
                    // The keys themselves are compared, since different keys can share a hash.
                    const bool seen = std::any_of(range.first, range.second, [&](const auto &e) {
                        return sameRowKey(m_view[size_t(e.second)], key);
                    });
                    if (!seen)
                        m_keyCache->rows.emplace(h, qsizetype(i));
                }
                m_keyCache->built = true;
            }
            const size_t h = hashKey(
                keys.size(), [&](size_t k) -> const Value & { return keys[k]; }, ci);
            const auto range = m_keyCache->rows.equal_range(h);
            for (auto it = range.first; it != range.second; ++it) {
                if (sameRowKey(m_view[size_t(it->second)], keys))
                    return it->second;
            }
            // The table covers the whole view, so a miss is final and no scan follows.
            return -1;
        }
        // One search shape is remembered at a time. Alternating between two sets of key fields
        // replaces it on each call, and both keep scanning.
        m_keyCache = std::make_unique<KeyCache>();
        m_keyCache->columns = columns;
        m_keyCache->caseInsensitive = ci;
        m_keyCache->version = m_viewVersion;
    }

    auto *self = const_cast<TDataSet *>(this);
    for (size_t i = 0; i < m_view.size(); ++i) {
        const Row *row = m_view[i];
        bool all = true;
        for (size_t k = 0; k < fields.size() && all; ++k) {
            const TField *f = fields[k];
            if (f->isData())
                all = keyMatches(row->values[size_t(f->m_slot)], keys[k], partial, ci);
            else
                all = keyMatches(self->valueIn(*f, *row), keys[k], partial, ci);
        }
        if (all)
            return qsizetype(i);
    }
    return -1;
}

// A pending edit is posted or cancelled before the search, even if nothing is then found. On a
// miss the cursor stays and no scroll events run.
bool TDataSet::Locate(const QString &keyFields, const std::vector<Value> &values, LocateOptions options) {
    checkActive();
    CheckBrowseMode();
    const qsizetype pos = findRow(resolveFields(keyFields), values, options);
    if (pos < 0)
        return false;
    if (BeforeScroll)
        BeforeScroll(*this);
    scrollTo(pos, false, false);
    return true;
}

// Neither moves the cursor nor posts a pending edit, and it reads stored rows, so unposted changes
// are not seen. An empty list means no match; a match with null results gives a list of nulls.
std::vector<Value> TDataSet::LookupValues(const QString &keyFields, const std::vector<Value> &values,
                                          const QString &resultFields) {
    checkActive();
    const std::vector<TField *> results = resolveFields(resultFields);
    const qsizetype pos = findRow(resolveFields(keyFields), values, {});
    if (pos < 0)
        return {};
    std::vector<Value> out;
    const Row *row = m_view[size_t(pos)];
    for (const TField *f : results)
        out.push_back(valueIn(*f, *row));
    return out;
}

Value TDataSet::Lookup(const QString &keyFields, const std::vector<Value> &values,
                       const QString &resultField) {
    std::vector<Value> v = LookupValues(keyFields, values, resultField);
    // Null can mean either no match or a null in the row found; LookupValues tells the two apart.
    return v.empty() ? Value() : v.front();
}

// --- filter --------------------------------------------------------------------------------------

void TDataSet::setFilter(const QString &text) {
    if (text == m_filterText)
        return;
    const QString previous = m_filterText;
    m_filterText = text;
    m_filterValid = false;
    // A filter in force is compiled at once, so a faulty text raises here and the previous one
    // stays. Otherwise the text is just stored, and an error in it shows when the filter is
    // switched on or the dataset opened.
    if (Active() && m_filtered) {
        try {
            compileFilter();
        } catch (...) {
            m_filterText = previous;
            m_filterValid = false;
            throw;
        }
        Refilter();
    }
}

void TDataSet::setFiltered(bool on) {
    if (on == m_filtered)
        return;
    m_filtered = on;
    m_filterValid = false;
    if (Active()) {
        try {
            compileFilter();
        } catch (...) {
            // A text that does not compile leaves filtering switched off and the view as it was.
            m_filtered = false;
            m_filterValid = false;
            throw;
        }
        Refilter();
    }
}

void TDataSet::setFilterOptions(FilterOptions options) {
    m_filterOptions = options;
    // The options are part of the compiled filter, so the expression has to be built again.
    m_filterValid = false;
    if (Active() && m_filtered)
        Refilter();
}

// Posts a pending change before the rows are chosen again, then goes to the first record; the old
// position is not kept.
void TDataSet::Refilter() {
    if (!Active())
        return;
    CheckBrowseMode();
    invalidateView();
    ensureView();
    notify(DataEvent::DataSetChanged);
    First();
}

// --- order ---------------------------------------------------------------------------------------

void TDataSet::setIndexFieldNames(const QString &names) {
    const QString prevNames = m_indexFieldNames;
    const QString prevIndex = m_indexName;
    m_indexFieldNames = names;
    // Empty names leave a chosen index name in force; any other value replaces it, as only one of
    // the two may apply.
    if (!names.isEmpty())
        m_indexName.clear();
    reorder(prevNames, prevIndex);
}

void TDataSet::setIndexName(const QString &name) {
    const QString prevNames = m_indexFieldNames;
    const QString prevIndex = m_indexName;
    m_indexName = name;
    m_indexFieldNames.clear();
    reorder(prevNames, prevIndex);
}

// An order that does not compile leaves the previous one in force.
void TDataSet::reorder(const QString &prevNames, const QString &prevIndex) {
    // A closed dataset just notes the names, which are checked when the view is built on opening.
    m_orderValid = false;
    if (!Active())
        return;
    try {
        compileOrder();
    } catch (...) {
        m_indexFieldNames = prevNames;
        m_indexName = prevIndex;
        m_orderValid = false;
        throw;
    }
    CheckBrowseMode();
    invalidateView();
    // The rebuild looks up the current serial, so the cursor stays on the same record at its new
    // place.
    ensureView();
    notify(DataEvent::DataSetChanged);
}

void TDataSet::AddIndex(const QString &name, const QString &fields, IndexOptions options,
                        const QString &descFields, const QString &caseInsFields) {
    if (Active())
        indexKeys(splitFieldNames(fields), {}, {}, false, false); // unknown fields raise now
    m_indexDefs.Add(name, fields, options, descFields, caseInsFields);
    // Redefining the index in use must sort the view again.
    if (m_indexName.compare(name, Qt::CaseInsensitive) == 0) {
        m_orderValid = false;
        invalidateView();
    }
}

void TDataSet::DeleteIndex(const QString &name) {
    m_indexDefs.Remove(name);
    // Without its definition the order could no longer be compiled, so the dataset returns to
    // store order.
    if (m_indexName.compare(name, Qt::CaseInsensitive) == 0)
        setIndexName({});
}

QString TDataSet::currentIndexFields() const {
    if (!m_indexFieldNames.isEmpty())
        return m_indexFieldNames;
    if (!m_indexName.isEmpty()) {
        if (const IndexDef *def = m_indexDefs.Find(m_indexName))
            return def->fields;
    }
    return {};
}

// Binary search over the active order. Fewer values than keys are allowed: with an order on CIDADE
// and NOME, one value finds the first row of that city. More values than keys raise, and a miss
// leaves the cursor where it is.
bool TDataSet::FindKey(const std::vector<Value> &values) {
    checkActive();
    CheckBrowseMode();
    ensureView();
    compileOrder();
    if (m_order.empty())
        throw DatasetError(QStringLiteral("%1: No index currently active").arg(m_name));
    if (values.size() > m_order.size())
        throw DatasetError(QStringLiteral("%1: Too many key values").arg(m_name));
    std::vector<Value> keys;
    for (size_t i = 0; i < values.size(); ++i) {
        const int slot = m_order[i].slot;
        const TField *f = nullptr;
        // The order holds columns, not fields, so the field is looked up by slot to convert the
        // value to its type.
        for (const auto &fld : m_fields) {
            if (fld->isData() && fld->m_slot == slot)
                f = fld.get();
        }
        keys.push_back(values[i].isNull() || !f ? values[i] : f->convert(values[i]));
    }
    // Must order rows exactly as compareRows does, with the sign turned for descending keys,
    // because partition_point needs the smaller rows to come first.
    const auto cmpKey = [&](const Row *r) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const int c =
                compareForOrder(r->values[size_t(m_order[i].slot)], keys[i], m_order[i].caseInsensitive);
            if (c != 0)
                return m_order[i].descending ? -c : c;
        }
        return 0;
    };
    const auto it =
        std::partition_point(m_view.begin(), m_view.end(), [&](const Row *r) { return cmpKey(r) < 0; });
    // The search yields the first row not before the key, which may already lie beyond it, so
    // equality is tested separately.
    if (it == m_view.end() || cmpKey(*it) != 0)
        return false;
    if (BeforeScroll)
        BeforeScroll(*this);
    scrollTo(qsizetype(it - m_view.begin()), false, false);
    return true;
}

// Goes to the first row at or after the key. With keys 10, 20 and 30, searching 15 stops at 20,
// and 40 stops at 30, the last row. Values beyond the number of keys are ignored.
void TDataSet::FindNearest(const std::vector<Value> &values) {
    checkActive();
    CheckBrowseMode();
    ensureView();
    compileOrder();
    if (m_order.empty())
        throw DatasetError(QStringLiteral("%1: No index currently active").arg(m_name));
    const auto cmpKey = [&](const Row *r) {
        for (size_t i = 0; i < values.size() && i < m_order.size(); ++i) {
            const int c =
                compareForOrder(r->values[size_t(m_order[i].slot)], values[i], m_order[i].caseInsensitive);
            if (c != 0)
                return m_order[i].descending ? -c : c;
        }
        return 0;
    };
    const auto it =
        std::partition_point(m_view.begin(), m_view.end(), [&](const Row *r) { return cmpKey(r) < 0; });
    if (m_view.empty())
        return;
    if (BeforeScroll)
        BeforeScroll(*this);
    const qsizetype pos = std::min<qsizetype>(it - m_view.begin(), qsizetype(m_view.size()) - 1);
    scrollTo(pos, false, false);
}

// --- views ---------------------------------------------------------------------------------------

int TDataSet::addListener(Listener listener) {
    // The id is what removeListener needs, as stored functions cannot be compared with each other.
    const int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void TDataSet::removeListener(int id) {
    m_listeners.erase(
        std::remove_if(m_listeners.begin(), m_listeners.end(), [&](const auto &p) { return p.first == id; }),
        m_listeners.end());
}

void TDataSet::DisableControls() {
    // Calls nest, so each one needs its own EnableControls.
    ++m_disableCount;
}

void TDataSet::EnableControls() {
    // Only the outermost call speaks, and only if something was held back. However many events
    // were suppressed, listeners receive a single DataSetChanged. A surplus call does nothing.
    if (m_disableCount > 0 && --m_disableCount == 0 && m_changedWhileDisabled) {
        m_changedWhileDisabled = false;
        notify(DataEvent::DataSetChanged);
    }
}

void TDataSet::notify(DataEvent event) {
    if (m_disableCount > 0) {
        m_changedWhileDisabled = true;
        return;
    }
    // Works on a copy, so listeners may be added or removed during the round. One removed by an
    // earlier listener is still called this time.
    const auto listeners = m_listeners;
    for (const auto &[id, l] : listeners)
        l(*this, event);
}

} // namespace vesko::data
