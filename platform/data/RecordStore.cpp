/*
 * Holds a dataset's rows and the log of changes made to them. Loaded rows are built in blocks by
 * newPooledRow, with their values in places lent by ValueArena, and RowDeleter gives both back
 * when a row dies. The editing methods keep a status, a sequence number and the original values on
 * each logged row, and move logged deletions to a second list. Reverting, merging and marking as
 * applied all work from that state. Changes to rows or log raise the version, by which cursors
 * learn that their views are stale.
 */
#include "platform/data/RecordStore.h"

#include <algorithm>
#include <new>

namespace vesko::data {

// A null store means the row was allocated singly, as makeRow does, so plain delete fits. A pooled
// row is only destroyed in place, because its memory belongs to a block; its slot then waits for
// newPooledRow.
void RowDeleter::operator()(Row *row) const {
    if (!store) {
        delete row;
        return;
    }
    row->~Row();
    // A store freeing all its rows at once frees their blocks after them.
    if (!store->m_releasing)
        store->m_freeSlots.push_back(row);
}

// Only requests of exactly one row's width are pooled. Any other size, and a width of zero, goes
// to the heap, and deallocate repeats the same test so that memory returns where it came from.
void *ValueArena::allocate(size_t values) {
    if (values != m_width || values == 0)
        return std::allocator<Value>().allocate(values);
    if (!m_free.empty()) {
        void *p = m_free.back();
        m_free.pop_back();
        return p;
    }
    // Blocks hold 8, 16, 32 and so on up to 256 places. With a width of 3, the first block has
    // room for 24 values and its third place starts at value 6.
    if (m_usedInLastBlock == m_placesInLastBlock) {
        m_placesInLastBlock = std::min(kMostPlaces, m_placesInLastBlock == 0 ? kFirstPlaces : 2 * m_placesInLastBlock);
        m_blocks.push_back(std::make_unique<std::byte[]>(m_placesInLastBlock * m_width * sizeof(Value)));
        m_usedInLastBlock = 0;
    }
    return m_blocks.back().get() + (m_usedInLastBlock++) * m_width * sizeof(Value);
}

void ValueArena::deallocate(void *p, size_t values) {
    if (values != m_width || values == 0)
        std::allocator<Value>().deallocate(static_cast<Value *>(p), values);
    else if (!m_releasing)
        m_free.push_back(p);
}

// No row may still hold a place here when this runs, since the blocks are freed outright.
void ValueArena::clear() {
    m_free.clear();
    m_blocks.clear();
    m_placesInLastBlock = m_usedInLastBlock = 0;
}

// m_values is declared before m_defs and so is initialised first: the count is read before defs is
// moved from.
RecordStore::RecordStore(FieldDefList defs)
    : m_values(std::make_unique<ValueArena>(size_t(defs.Count()))), m_defs(std::move(defs)) {}

RecordStore::~RecordStore() {
    releaseRows();
}

// Rows must die before the memory they stand in. Their destructors still run inside the blocks, so
// the arena and the row blocks are freed only after both lists are empty; the flags keep dying
// rows from filling free lists about to be dropped.
void RecordStore::releaseRows() {
    m_releasing = true;
    m_values->releasing(true);
    m_rows.clear();
    m_deleted.clear();
    m_values->releasing(false);
    m_values->clear();
    m_releasing = false;
    m_freeSlots.clear();
    m_blocks.clear();
    m_rowsInLastBlock = m_usedInLastBlock = 0;
}

RowPtr RecordStore::newPooledRow() {
    Row *place;
    // Freed slots are used first, so a new row may get the address of a removed one; serials are
    // not reused.
    if (!m_freeSlots.empty()) {
        place = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        if (m_usedInLastBlock == m_rowsInLastBlock) {
            m_rowsInLastBlock = std::min(kMostPlaces, m_rowsInLastBlock == 0 ? kFirstPlaces : 2 * m_rowsInLastBlock);
            m_blocks.push_back(std::make_unique<Slot[]>(m_rowsInLastBlock));
            m_usedInLastBlock = 0;
        }
        place = &m_blocks.back()[m_usedInLastBlock++].row;
    }
    return RowPtr(new (place) Row(m_values.get()), RowDeleter{this});
}

// The row is on the heap with no store in its deleter and no serial yet; insertNew assigns one.
RowPtr RecordStore::makeRow() const {
    RowPtr row(new Row());
    row->values.resize(size_t(m_defs.Count()));
    return row;
}

Row *RecordStore::appendLoaded(std::vector<Value> values) {
    RowPtr row = newPooledRow();
    // Short input is padded with default values and long input cut, so that the reserve below asks
    // for exactly the arena's width and gets a pooled place.
    values.resize(size_t(m_defs.Count()));
    row->values.reserve(values.size());
    row->values.assign(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    row->serial = m_nextSerial++;
    m_rows.push_back(std::move(row));
    ++m_version;
    return m_rows.back().get();
}

Row *RecordStore::insertNew(RowPtr row, const Row *before) {
    row->serial = m_nextSerial++;
    if (m_logChanges) {
        row->status = UpdateStatus::Inserted;
        row->changeSeq = m_nextSeq++;
    }
    Row *raw = row.get();
    // If before is not among the current rows, the search ends at the end and the row is appended.
    if (before) {
        auto it =
            std::find_if(m_rows.begin(), m_rows.end(), [&](const auto &r) { return r.get() == before; });
        m_rows.insert(it, std::move(row));
    } else {
        m_rows.push_back(std::move(row));
    }
    ++m_version;
    return raw;
}

// Sequence numbers are given in call order, so logged rows must be restored in the order they
// first changed. The originals are used only for Modified.
void RecordStore::restoreLogged(Row *row, UpdateStatus status, std::vector<Value> original) {
    row->status = status;
    row->changeSeq = m_nextSeq++;
    if (status == UpdateStatus::Modified)
        row->original = std::make_unique<RowValues>(std::make_move_iterator(original.begin()),
                                                    std::make_move_iterator(original.end()));
    ++m_version;
}

void RecordStore::addDeleted(std::vector<Value> original) {
    RowPtr row = newPooledRow();
    original.resize(size_t(m_defs.Count()));
    row->values.reserve(original.size());
    // Copied here and moved just below, as both vectors need the same contents. The follower
    // serial stays 0, so reverting such a row appends it.
    row->values.assign(original.begin(), original.end());
    row->original = std::make_unique<RowValues>(std::make_move_iterator(original.begin()),
                                                std::make_move_iterator(original.end()));
    row->status = UpdateStatus::Deleted;
    row->serial = m_nextSerial++;
    row->changeSeq = m_nextSeq++;
    m_deleted.push_back(std::move(row));
    ++m_version;
}

// Must run before the values are overwritten. Only the first change is kept: a field going 1, 2, 3
// still has 1 as its original, and an Inserted row stays Inserted without originals.
void RecordStore::logChange(Row *row) {
    if (!m_logChanges || row->status != UpdateStatus::Unmodified)
        return;
    row->original = std::make_unique<RowValues>(row->values);
    row->status = UpdateStatus::Modified;
    row->changeSeq = m_nextSeq++;
}

void RecordStore::modify(Row *row, std::vector<Value> values) {
    logChange(row);
    ++row->editCount;
    row->values.assign(std::make_move_iterator(values.begin()), std::make_move_iterator(values.end()));
    row->updateError.clear();
    ++m_version;
}

void RecordStore::remove(Row *row) {
    auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const auto &r) { return r.get() == row; });
    if (it == m_rows.end())
        return;
    // Ownership is taken out first so that the row survives the erase and can move to the deleted
    // list; on the early return below it is freed instead.
    RowPtr owned = std::move(*it);
    const auto next = m_rows.erase(it);
    ++m_version;
    if (!m_logChanges || owned->status == UpdateStatus::Inserted)
        return;
    // A Modified row already has its originals and its sequence number, and keeps both.
    if (owned->status == UpdateStatus::Unmodified) {
        owned->original = std::make_unique<RowValues>(owned->values);
        owned->changeSeq = m_nextSeq++;
    }
    owned->status = UpdateStatus::Deleted;
    // Serials start at 1, so 0 can mean that the row was last. With serials 1, 2, 3, removing 2
    // stores 3, while removing 3 stores 0.
    owned->followerSerial = next == m_rows.end() ? 0 : (*next)->serial;
    owned->updateError.clear();
    m_deleted.push_back(std::move(owned));
}

// Deleted rows go too, and the serial counter runs on, so an old serial cannot match a row loaded
// later.
void RecordStore::clear() {
    releaseRows();
    ++m_version;
}

int RecordStore::changeCount() const {
    int n = int(m_deleted.size());
    for (const auto &r : m_rows) {
        if (r->status != UpdateStatus::Unmodified)
            ++n;
    }
    return n;
}

std::vector<Row *> RecordStore::changedRows() const {
    std::vector<Row *> out;
    for (const auto &r : m_rows) {
        if (r->status != UpdateStatus::Unmodified)
            out.push_back(r.get());
    }
    for (const auto &r : m_deleted)
        out.push_back(r.get());
    std::stable_sort(out.begin(), out.end(),
                     [](const Row *a, const Row *b) { return a->changeSeq < b->changeSeq; });
    return out;
}

// Current values become the new baseline. Rows on the deleted list are freed, so pointers to them
// from changedRows end here.
void RecordStore::mergeChangeLog() {
    for (const auto &r : m_rows) {
        r->status = UpdateStatus::Unmodified;
        r->original.reset();
        r->updateError.clear();
    }
    m_deleted.clear();
    ++m_version;
}

// Reverting an Inserted row frees it, leaving the caller's pointer dangling; a Deleted row returns
// to the current rows at the same address.
bool RecordStore::revert(Row *row) {
    switch (row->status) {
    case UpdateStatus::Unmodified:
        return false;
    case UpdateStatus::Inserted: {
        auto it = std::find_if(m_rows.begin(), m_rows.end(), [&](const auto &r) { return r.get() == row; });
        if (it != m_rows.end())
            m_rows.erase(it);
        break;
    }
    case UpdateStatus::Modified:
        // A pooled row and its heap-held original have different allocators that do not propagate,
        // so the values are moved one by one and the row does not take over the heap buffer.
        row->values = std::move(*row->original);
        row->original.reset();
        row->status = UpdateStatus::Unmodified;
        row->updateError.clear();
        break;
    case UpdateStatus::Deleted: {
        auto it =
            std::find_if(m_deleted.begin(), m_deleted.end(), [&](const auto &r) { return r.get() == row; });
        if (it == m_deleted.end())
            return false;
        RowPtr owned = std::move(*it);
        m_deleted.erase(it);
        owned->values = std::move(*owned->original);
        owned->original.reset();
        owned->status = UpdateStatus::Unmodified;
        owned->updateError.clear();
        const quint64 follower = owned->followerSerial;
        // A follower that is no longer among the current rows leaves pos at the end, so the row is
        // appended.
        auto pos =
            std::find_if(m_rows.begin(), m_rows.end(), [&](const auto &r) { return r->serial == follower; });
        if (follower == 0)
            pos = m_rows.end();
        m_rows.insert(pos, std::move(owned));
        break;
    }
    }
    ++m_version;
    return true;
}

// With rows 1, 2, 3, deleting 2 and then 3 stores followers 3 and 0. Undone in reverse, 3 is
// appended first and 2 then finds it and goes before it. The list of pointers stays usable
// throughout because revert frees no row but the one it is given.
void RecordStore::cancelUpdates() {
    // Newest first, so that rows deleted after other deletions find their followers back.
    std::vector<Row *> changed = changedRows();
    for (auto it = changed.rbegin(); it != changed.rend(); ++it)
        revert(*it);
    ++m_version;
}

// An applied deletion frees the row. Otherwise the current values become the baseline, so the next
// edit is logged afresh.
void RecordStore::markApplied(Row *row) {
    if (row->status == UpdateStatus::Deleted) {
        auto it =
            std::find_if(m_deleted.begin(), m_deleted.end(), [&](const auto &r) { return r.get() == row; });
        if (it != m_deleted.end())
            m_deleted.erase(it);
    } else {
        row->status = UpdateStatus::Unmodified;
        row->original.reset();
        row->updateError.clear();
    }
    ++m_version;
}

// The result may be a deleted row, so callers that need a current one must check its status.
Row *RecordStore::findBySerial(quint64 serial) const {
    for (const auto &r : m_rows) {
        if (r->serial == serial)
            return r.get();
    }
    for (const auto &r : m_deleted) {
        if (r->serial == serial)
            return r.get();
    }
    return nullptr;
}

bool RecordStore::contains(const Row *row) const {
    const auto same = [&](const auto &r) { return r.get() == row; };
    return std::any_of(m_rows.begin(), m_rows.end(), same) ||
           std::any_of(m_deleted.begin(), m_deleted.end(), same);
}

// Deleted rows have no place in the natural order and give -1, even though contains accepts them.
qsizetype RecordStore::naturalIndex(const Row *row) const {
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].get() == row)
            return qsizetype(i);
    }
    return -1;
}

} // namespace vesko::data
