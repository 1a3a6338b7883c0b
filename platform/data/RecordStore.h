#pragma once

#include "platform/data/FieldDef.h"
#include "platform/data/Value.h"

#include <QString>

#include <memory>
#include <vector>

namespace vesko::data {

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// One record: its values in column order (one Value per stored column, resolved by index), and, while
// the change log holds it, how it changed and its values before the first change.
struct Row {
    std::vector<Value> values;
    std::unique_ptr<std::vector<Value>> original; // Modified/Deleted rows read from the source
    UpdateStatus status = UpdateStatus::Unmodified;
    quint64 serial = 0;         // unique in its store, for bookmarks and cursor positions
    quint64 changeSeq = 0;      // order of the first logged change; the apply keeps it
    QString updateError;        // the last apply's refusal, empty when none
    quint64 editCount = 0;      // posts since loading, so a deferred apply result does not hide a later edit
    quint64 followerSerial = 0; // deleted rows: the row after it, to put it back where it was

    // The values the database holds for this row: the originals when changed, else the values.
    const std::vector<Value> &oldValues() const { return original ? *original : values; }
};

class RecordStore;

// Frees a row: a row of a store's blocks goes back to its store, any other to the heap.
struct RowDeleter {
    RecordStore *store = nullptr;
    void operator()(Row *row) const;
};
using RowPtr = std::unique_ptr<Row, RowDeleter>;

// The records of a dataset, shared by every cursor on it (the dataset and its clones). Rows stay in
// their natural order (the order of arrival and insertion); each cursor keeps its own ordered,
// filtered view over them and rebuilds it when the store's version moves.
//
// Change log: while logChanges is on, a posted insert marks the row Inserted, the first change of
// a read row keeps its originals and marks it Modified, and a deletion moves a read row to the
// deleted list (an inserted row is simply dropped). Merging the log forgets all of that; cancelling
// it puts every row back as it was read.
//
// The rows read from the source are made in blocks of the store's own, so a large result costs an
// allocation per block rather than one per row; a row freed returns its place to the store.
class RecordStore {
public:
    explicit RecordStore(FieldDefList defs);
    ~RecordStore();
    RecordStore(const RecordStore &) = delete;
    RecordStore &operator=(const RecordStore &) = delete;

    const FieldDefList &defs() const { return m_defs; }
    int columnCount() const { return m_defs.Count(); }

    const std::vector<RowPtr> &rows() const { return m_rows; }
    const std::vector<RowPtr> &deletedRows() const { return m_deleted; }
    quint64 version() const { return m_version; }
    void touch() { ++m_version; }

    bool logChanges() const { return m_logChanges; }
    void setLogChanges(bool on) { m_logChanges = on; }

    RowPtr makeRow() const;
    // Adds a row read from the source (not logged).
    Row *appendLoaded(std::vector<Value> values);
    // Restores a logged state read from a packet.
    void restoreLogged(Row *row, UpdateStatus status, std::vector<Value> original);
    void addDeleted(std::vector<Value> original);
    // Posts a new row before `before` (nullptr: at the end); logged as an insert.
    Row *insertNew(RowPtr row, const Row *before);
    // Posts new values of a row; logged as a modification.
    void modify(Row *row, std::vector<Value> values);
    // Deletes a row; the pointer is no longer valid afterwards.
    void remove(Row *row);
    void clear();

    int changeCount() const;
    // Rows of the change log (inserted, modified, deleted) in the order of their first change.
    std::vector<Row *> changedRows() const;
    void mergeChangeLog();
    void cancelUpdates();
    // Puts one logged row back as it was read; false when the row was not changed.
    bool revert(Row *row);
    // The row was written to the database: it leaves the log.
    void markApplied(Row *row);
    // A current or deleted row by its serial; null when gone.
    Row *findBySerial(quint64 serial) const;
    // Whether the row lives in this store (current or deleted).
    bool contains(const Row *row) const;
    qsizetype naturalIndex(const Row *row) const;

private:
    friend struct RowDeleter;
    void logChange(Row *row);
    // A place for a row in the blocks, constructed.
    RowPtr newPooledRow();
    void releaseRows();

    // Uninitialised room for rows; the blocks outlive every row in them (declared before the rows).
    union Slot {
        Slot() {}
        ~Slot() {}
        Row row;
    };
    static constexpr size_t kRowsPerBlock = 256;
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    size_t m_usedInLastBlock = kRowsPerBlock;
    std::vector<Row *> m_freeSlots;
    bool m_releasing = false;

    FieldDefList m_defs;
    std::vector<RowPtr> m_rows;
    std::vector<RowPtr> m_deleted;
    quint64 m_version = 1;
    quint64 m_nextSerial = 1;
    quint64 m_nextSeq = 1;
    bool m_logChanges = true;
};

// A dataset's content as a value: field definitions and rows with their change-log state. What a
// provider hands to a client dataset, what `Data` returns and what the dataset XML files hold.
struct PacketRow {
    std::vector<Value> values;
    UpdateStatus status = UpdateStatus::Unmodified;
    std::vector<Value> original; // Modified and Deleted rows: the values as read
};

struct DataPacket {
    FieldDefList fields;
    std::vector<PacketRow> rows;    // current rows in natural order
    std::vector<PacketRow> deleted; // rows deleted since the last merge
    IndexDefList indexes;
};

} // namespace vesko::data
