#pragma once

#include "platform/data/DataErrors.h"
#include "platform/data/FieldDef.h"
#include "platform/data/RecordStore.h"
#include "platform/data/TField.h"
#include "platform/data/Value.h"

#include <QFlags>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace vesko::data {

class FilterExpression;

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields, Filter };

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

enum class FilterOption { CaseInsensitive = 0x1, NoPartialCompare = 0x2 };
Q_DECLARE_FLAGS(FilterOptions, FilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(FilterOptions)

// What a post-, edit- or delete-error handler tells the dataset to do with the failure.
enum class DataAction { Fail, Abort, Retry };

// Notifications for views over a dataset (grids, item models, report pipelines). Destroyed comes
// last, from the dataset's destructor: a view drops its reference and touches nothing else.
enum class DataEvent { DataSetChanged, RecordChanged, Scrolled, StateChanged, LayoutChanged, Destroyed };

// A dataset: fields over a shared record store, one cursor with its own order and filter, the
// browse/edit/insert states and the events the program hooks, with the behaviour the forms
// rely on: moving the cursor posts a changed record (and drops an untouched new one), an event
// handler cancels its operation with Abort(), Edit on an empty dataset appends, closing drops a
// pending edit.
//
// Hot paths read values by column index: a TField holds its column, the cursor holds a row pointer,
// and no name is looked up per access.
class TDataSet {
public:
    using Event = std::function<void(TDataSet &)>;
    using ErrorEvent = std::function<void(TDataSet &, const Error &, DataAction &)>;
    using FilterEvent = std::function<bool(TDataSet &)>;
    using Bookmark = quint64;

    explicit TDataSet(const QString &name = {});
    virtual ~TDataSet();
    TDataSet(const TDataSet &) = delete;
    TDataSet &operator=(const TDataSet &) = delete;

    const QString &Name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // --- fields -------------------------------------------------------------------------------
    // The column definitions: filled on opening from the source, or given before CreateDataSet.
    FieldDefList &FieldDefs() { return m_fieldDefs; }
    const FieldDefList &FieldDefs() const { return m_fieldDefs; }
    int FieldCount() const { return int(m_fields.size()); }
    TField *Fields(int i) const { return m_fields[size_t(i)].get(); }
    TField *FindField(QStringView name) const;
    // Raises "<name>: Field 'X' not found".
    TField *FieldByName(QStringView name) const;
    QStringList fieldNames() const;
    Value FieldValues(QStringView name) const { return FieldByName(name)->AsValue(); }
    void setFieldValues(QStringView name, const Value &v) { FieldByName(name)->setValue(v); }

    // Persistent fields, declared before opening: a data field bound to the column of its name (the
    // dataset then holds only its declared data fields), a calculated field filled by OnCalcFields,
    // a lookup field.
    TField *addField(const QString &name, FieldType type, int size = 0);
    TField *addCalculatedField(const QString &name, FieldType type, int size = 0);
    TField *addLookupField(const QString &name, FieldType type, int size, TDataSet *lookupDataSet,
                           const QString &keyFields, const QString &lookupKeyFields,
                           const QString &lookupResultField);

    // --- life -----------------------------------------------------------------------------------
    void Open();
    void Close();
    bool Active() const { return m_state != DataSetState::Inactive; }
    void setActive(bool on) { on ? Open() : Close(); }
    DataSetState State() const;
    bool Modified() const { return m_modified; }

    // --- navigation -----------------------------------------------------------------------------
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    // Records of the current view (filtered); 0 when closed.
    int RecordCount() const;
    // 1-based position in the current view; -1 when empty, closed or inserting.
    int RecNo() const;
    void setRecNo(int recNo);

    Bookmark GetBookmark() const;
    bool BookmarkValid(Bookmark bookmark) const;
    void GotoBookmark(Bookmark bookmark);

    // --- editing --------------------------------------------------------------------------------
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Appends, assigns the values in field order (null leaves a field untouched) and posts.
    void AppendRecord(const std::vector<Value> &values);
    // Posts a changed record, drops an untouched new one.
    void CheckBrowseMode();
    // How the current record stands in the change log.
    UpdateStatus updateStatus() const;

    // --- search ---------------------------------------------------------------------------------
    // Moves to the first record of the current order whose fields (names joined by ";") equal the
    // values; partial keys match texts by their start. False, and no move, when none matches.
    bool Locate(const QString &keyFields, const std::vector<Value> &values, LocateOptions options = {});
    bool Locate(const QString &keyFields, const Value &value, LocateOptions options = {}) {
        return Locate(keyFields, std::vector<Value>{value}, options);
    }
    // The value of resultField in the first matching record, without moving; null when none.
    Value Lookup(const QString &keyFields, const std::vector<Value> &values, const QString &resultField);
    Value Lookup(const QString &keyFields, const Value &value, const QString &resultField) {
        return Lookup(keyFields, std::vector<Value>{value}, resultField);
    }
    // Several result fields (names joined by ";"); empty when none matches.
    std::vector<Value> LookupValues(const QString &keyFields, const std::vector<Value> &values,
                                    const QString &resultFields);

    // --- filter ---------------------------------------------------------------------------------
    // A text filter ("(convenio > 0)", " C = '3' AND G = '1' ", "NOME = 'ANA*'") and/or
    // OnFilterRecord; both apply while Filtered is on.
    const QString &Filter() const { return m_filterText; }
    void setFilter(const QString &text);
    bool Filtered() const { return m_filtered; }
    void setFiltered(bool on);
    FilterOptions filterOptions() const { return m_filterOptions; }
    void setFilterOptions(FilterOptions options);
    // Re-applies the filter after OnFilterRecord's criteria changed.
    void Refilter();

    // --- order ----------------------------------------------------------------------------------
    // "A;B" ascending; "A:D" descending, "A:N" without regard to case. Setting it clears IndexName.
    const QString &IndexFieldNames() const { return m_indexFieldNames; }
    void setIndexFieldNames(const QString &names);
    // One of IndexDefs; setting it clears IndexFieldNames.
    const QString &IndexName() const { return m_indexName; }
    void setIndexName(const QString &name);
    IndexDefList &IndexDefs() { return m_indexDefs; }
    const IndexDefList &IndexDefs() const { return m_indexDefs; }
    void AddIndex(const QString &name, const QString &fields, IndexOptions options = {},
                  const QString &descFields = {}, const QString &caseInsFields = {});
    void DeleteIndex(const QString &name);
    // The field names of the current order ("A;B"), empty when in natural order.
    QString currentIndexFields() const;
    // Exact match on the leading fields of the current order; moves and answers true when found.
    bool FindKey(const std::vector<Value> &values);
    // Moves to the first record not below the values in the current order.
    void FindNearest(const std::vector<Value> &values);

    // --- events ---------------------------------------------------------------------------------
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    Event BeforeInsert, AfterInsert, BeforeEdit, AfterEdit, BeforePost, AfterPost;
    Event BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    Event OnNewRecord, OnCalcFields;
    ErrorEvent OnPostError, OnEditError, OnDeleteError;
    FilterEvent OnFilterRecord;

    // --- views ----------------------------------------------------------------------------------
    using Listener = std::function<void(TDataSet &, DataEvent)>;
    int addListener(Listener listener);
    void removeListener(int id);
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }
    // While views hear RecordChanged: the field whose value was set (calculated fields may follow it).
    const TField *changedField() const { return m_changedField; }

    // --- raw access (file formats, item models) ---------------------------------------------------
    // The shared records (null while closed); each Row holds the values in the store's column order.
    const std::shared_ptr<RecordStore> &store() const { return m_store; }
    // Rows in this cursor's order and filter.
    const std::vector<Row *> &viewRows() const;
    // The current record's row (null when empty, closed or inserting).
    Row *currentRow() const;
    // While inserting: the record the new one goes in front of (0: it is appended at the end).
    Bookmark insertBefore() const { return m_editMode == EditMode::Insert ? m_insertBeforeSerial : 0; }
    // The store column of a data field, -1 for calculated and lookup fields.
    int columnOf(const TField &field) const { return field.isData() ? field.m_slot : -1; }
    // The value of a field in any row of the store, calculated fields included.
    Value valueIn(const TField &field, const Row &row);

protected:
    // Produces the records of a newly opened dataset. Called by Open after BeforeOpen.
    virtual std::shared_ptr<RecordStore> openCursor() = 0;
    virtual void closeCursor() {}
    // Hooks that subclasses extend; each runs the dataset's own event first where it has one.
    virtual void doBeforeOpen();
    virtual void doAfterOpen();
    virtual void doOnNewRecord();
    virtual void doBeforePost();
    // After the fields are bound to the store's columns on opening.
    virtual void fieldsBound() {}
    // Writes a posted record: the default puts it into the store (logged); a live query writes it to
    // the database first. `before` is the row an Insert goes in front of (null: at the end).
    virtual Row *writeInsert(RowPtr row, const Row *before);
    virtual void writeModify(Row *row, std::vector<Value> values);
    virtual void writeDelete(Row *row);
    // Whether an empty text assigned to a String/FixedChar field is stored as NULL (the in-memory
    // engine does so; queries keep the empty text).
    virtual bool emptyTextIsNull() const { return false; }
    // Whether an index definition refuses duplicate keys in this dataset.
    virtual bool indexRefusesDuplicates(const IndexDef &def) const;

    void checkActive() const;
    // Creates a data field for a column that the persistent fields leave out.
    TField *createFieldForColumn(const FieldDef &def);
    // Shares another dataset's records (a cloned cursor).
    void attachStore(std::shared_ptr<RecordStore> store);
    void notify(DataEvent event);
    // Runs fn with the fields reading `row` (a refused row shown to a reconcile handler).
    void withRow(Row *row, const std::function<void()> &fn);
    std::vector<Value> &editBuffer() { return m_editBuffer; }
    bool isEditing() const { return m_editMode != EditMode::None; }

private:
    friend class TField;
    friend class FilterExpression;
    enum class EditMode { None, Edit, Insert };
    struct OrderKey {
        int slot;
        bool descending;
        bool caseInsensitive;
    };
    struct KeyCache;
    struct EvalScope;
    friend struct EvalScope;

    // Field values.
    const Value &fieldValue(const TField &field) const;
    void setFieldValue(TField &field, const Value &value);
    // The values of the record the fields show and their number; null when there is none.
    const Value *activeValues(size_t &count) const;
    bool hasActiveValues() const;
    void ensureCalculated() const;
    void calculateFields() const;
    bool hasCalculatedFields() const { return m_calcFieldCount > 0; }

    // Fields and columns.
    TField *newField(const QString &name, FieldType type, int size, FieldKind kind);
    void bindFields();
    void renumberFields();

    // View.
    void ensureView() const;
    void rebuildView(quint64 keepSerial, qsizetype fallbackPos) const;
    bool passesFilter(Row *row) const;
    void compileOrder() const;
    void reorder(const QString &prevNames, const QString &prevIndex);
    void compileFilter() const;
    int compareRows(const Row *a, const Row *b) const;
    qsizetype orderedPosition(const Row *row) const;
    void invalidateView();
    void viewInsert(Row *row, qsizetype unorderedPos);
    void viewRemoveCurrent();

    // Moves.
    void setPos(qsizetype pos) const;
    void scrollTo(qsizetype pos, bool eof, bool bof);
    qsizetype viewIndexOfSerial(quint64 serial) const;
    void beginInsert(bool append);
    void internalPost();
    void checkRequired() const;
    void checkUniqueIndexes(const std::vector<Value> &values, const Row *self) const;
    void checkOperation(const std::function<void()> &op, const ErrorEvent &handler);
    qsizetype findRow(const std::vector<TField *> &fields, const std::vector<Value> &values,
                      LocateOptions options) const;
    std::vector<TField *> resolveFields(const QString &names) const;
    std::vector<Value> convertKeys(const std::vector<TField *> &fields,
                                   const std::vector<Value> &values) const;
    std::vector<OrderKey> indexKeys(const QStringList &names, const QString &descFields,
                                    const QString &caseIns, bool allDescending, bool allCaseIns) const;

    QString m_name;
    FieldDefList m_fieldDefs;
    IndexDefList m_indexDefs;
    std::vector<std::unique_ptr<TField>> m_fields;
    int m_calcFieldCount = 0;
    std::shared_ptr<RecordStore> m_store;

    DataSetState m_state = DataSetState::Inactive;
    mutable DataSetState m_tempState = DataSetState::Inactive; // CalcFields / Filter while they run
    EditMode m_editMode = EditMode::None;
    bool m_modified = false;
    std::vector<Value> m_editBuffer;
    Row *m_editRow = nullptr;         // the row being edited
    quint64 m_insertBeforeSerial = 0; // Insert: the row the new one goes in front of
    quint64 m_savedSerial = 0;        // the current row before an insert began

    // Cursor over the view.
    mutable std::vector<Row *> m_view;
    mutable quint64 m_viewVersion = 0;
    mutable bool m_viewValid = false;
    mutable qsizetype m_pos = -1;
    mutable quint64 m_curSerial = 0; // the current row's serial: survives rows freed by other cursors
    mutable bool m_eof = true;
    mutable bool m_bof = true;

    // Order and filter, compiled on first use.
    QString m_indexFieldNames;
    QString m_indexName;
    mutable std::vector<OrderKey> m_order;
    mutable bool m_orderValid = false;
    QString m_filterText;
    bool m_filtered = false;
    FilterOptions m_filterOptions;
    mutable std::unique_ptr<FilterExpression> m_filter;
    mutable bool m_filterValid = false;

    // Calculated and lookup values of the active record.
    mutable std::vector<Value> m_calcValues;
    mutable bool m_calcValid = false;
    mutable Row *m_evalRow = nullptr; // a row read outside the cursor (filters, lookups)

    mutable std::unique_ptr<KeyCache> m_keyCache;

    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextListener = 1;
    int m_disableCount = 0;
    bool m_changedWhileDisabled = false;
    const TField *m_changedField = nullptr;
};

} // namespace vesko::data
