#pragma once

namespace Firebird {
class ITransaction;
}

namespace vesko::db {

class Attachment;

// How long, in seconds, a statement of a waiting transaction waits for a row another station holds
// before it fails: several stations share the suite's server, and a station that keeps a row must
// not freeze every other one without end. Process-wide, read when a transaction starts; the program
// sets it from its settings file. 10 unless set; a value below 1 is taken as 1.
constexpr int kDefaultLockTimeout = 10;
void setLockTimeout(int seconds);
int lockTimeout();

// Read-committed (record version) transactions unless a snapshot is asked for. Reports and
// generators read in ReadOnly ones (a read-write start costs the server a write); every change runs in a ReadWrite one that is committed
// or rolled back as a whole. There is no retaining commit: a commit ends the transaction.
class Transaction {
public:
    enum class Mode { ReadOnly, ReadWrite };
    // Wait: a statement that meets a row another transaction holds waits for it, at most the lock
    // timeout (lockTimeout()), then fails with a lock-conflict DatabaseError (isLockConflict()).
    // NoWait: it fails at once.
    enum class LockWait { Wait, NoWait };
    // ReadCommitted: each statement sees what was committed when it ran. Snapshot: every statement
    // sees the database as it was when the transaction started (and its own changes), for a run that
    // writes and then reads what it wrote while other stations post.
    enum class Isolation { ReadCommitted, Snapshot };

    // Starts the transaction at once unless `start` is false.
    explicit Transaction(Attachment &attachment, Mode mode = Mode::ReadWrite, LockWait wait = LockWait::Wait,
                         bool start = true);
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    // Rolls back when still active (an exception unwinding through the owner cancels its work).
    ~Transaction();

    // Takes effect at the next start().
    void setIsolation(Isolation isolation) { m_isolation = isolation; }
    void start();
    void commit();
    void rollback();
    bool isActive() const { return m_handle != nullptr; }

    Mode mode() const { return m_mode; }
    Attachment &attachment() const { return *m_attachment; }
    Firebird::ITransaction *handle() const { return m_handle; }

private:
    Attachment *m_attachment;
    Mode m_mode;
    LockWait m_wait;
    Isolation m_isolation = Isolation::ReadCommitted;
    Firebird::ITransaction *m_handle = nullptr;
};

} // namespace vesko::db
