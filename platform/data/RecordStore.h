#pragma once

#include "platform/data/FieldDef.h"
#include "platform/data/Value.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace vesko::data {

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// Room for the values of a store's rows, in blocks: a row's values take one place of the store's
// width, and a place freed goes to the next row. Values of another number (a row widened or cut) come
// from the heap. Blocks start small and double up to kMostPlaces, so a look-up table of a few rows
// keeps no room for hundreds.
// Places of the first block of a store's rows; each further block doubles, up to the most.
constexpr size_t kFirstPlaces = 8;
constexpr size_t kMostPlaces = 256;

class ValueArena {
public:
    explicit ValueArena(size_t width) : m_width(width) {}
    ValueArena(const ValueArena &) = delete;
    ValueArena &operator=(const ValueArena &) = delete;

    void *allocate(size_t values);
    void deallocate(void *p, size_t values);
    // Every row is going at once: their places are not kept for others.
    void releasing(bool on) { m_releasing = on; }
    void clear();

private:
    size_t m_width;
    std::vector<std::unique_ptr<std::byte[]>> m_blocks;
    size_t m_placesInLastBlock = 0;
    size_t m_usedInLastBlock = 0;
    std::vector<void *> m_free;
    bool m_releasing = false;
};

// A row's values come from its store's arena; any other vector of values (a copy, a row made apart)
// from the heap, so no copy outlives the arena it would return its room to.
template <class T>
struct RowAllocator {
    using value_type = T;
    using propagate_on_container_copy_assignment = std::false_type;
    using propagate_on_container_move_assignment = std::false_type;
    using propagate_on_container_swap = std::false_type;
    using is_always_equal = std::false_type;

    ValueArena *arena = nullptr;

    RowAllocator() = default;
    explicit RowAllocator(ValueArena *a) : arena(a) {}
    template <class U>
    RowAllocator(const RowAllocator<U> &o) : arena(o.arena) {}

    T *allocate(size_t n) {
        return arena ? static_cast<T *>(arena->allocate(n)) : std::allocator<T>().allocate(n);
    }
    void deallocate(T *p, size_t n) {
        if (arena)
            arena->deallocate(p, n);
        else
            std::allocator<T>().deallocate(p, n);
    }
    RowAllocator select_on_container_copy_construction() const { return RowAllocator(); }
    template <class U>
    bool operator==(const RowAllocator<U> &o) const {
        return arena == o.arena;
    }
};
static_assert(sizeof(Value) % alignof(Value) == 0);
using RowValues = std::vector<Value, RowAllocator<Value>>;

// One record: its values in column order (one Value per stored column, resolved by index), and, while
// the change log holds it, how it changed and its values before the first change.
struct Row {
    Row() = default;
    explicit Row(ValueArena *arena) : values(RowAllocator<Value>(arena)) {}

    RowValues values;
    std::unique_ptr<RowValues> original; // Modified/Deleted rows read from the source
    UpdateStatus status = UpdateStatus::Unmodified;
    quint64 serial = 0;         // unique in its store, for bookmarks and cursor positions
    quint64 changeSeq = 0;      // order of the first logged change; the apply keeps it
    QString updateError;        // the last apply's refusal, empty when none
    quint64 editCount = 0;      // posts since loading, so a deferred apply result does not hide a later edit
    quint64 followerSerial = 0; // deleted rows: the row after it, to put it back where it was

    // The values the database holds for this row: the originals when changed, else the values.
    const RowValues &oldValues() const { return original ? *original : values; }
    // The values as a plain vector (a packet's, an update's).
    std::vector<Value> valueList() const { return {values.begin(), values.end()}; }
    std::vector<Value> oldValueList() const {
        const RowValues &v = oldValues();
        return {v.begin(), v.end()};
    }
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
// The rows read from the source are made in blocks of the store's own, their values in blocks of the
// store's arena, so a large result costs an allocation per block of 256 rows rather than two per row;
// a row freed returns its place to the store.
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

    // Uninitialised room for rows and their values; the blocks outlive every row in them (declared
    // before the rows).
    std::unique_ptr<ValueArena> m_values;
    union Slot {
        Slot() {}
        ~Slot() {}
        Row row;
    };
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    size_t m_rowsInLastBlock = 0;
    size_t m_usedInLastBlock = 0;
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
