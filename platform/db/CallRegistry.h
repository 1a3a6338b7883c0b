#pragma once

// Internal to platform/db: which attachments have a call inside the client library right now, so that
// another thread (the user's "Cancelar", a request to end the program) can stop it. A network that
// stalls without a reset (a Wi-Fi, VPN or switch drop) leaves a call waiting for an answer that never
// comes until the socket dies, about two hours later: a stop first asks the server to cancel the
// request (fb_cancel_raise), which ends a lock wait or a long statement at once and keeps the
// connection; when the call is still inside the client a second later, the client's side of the
// connection is cut (fb_cancel_abort), which ends the call with a network error at once. The
// connection is then lost and the error handler opens it again.

#include <atomic>
#include <cstdint>
#include <mutex>

namespace Firebird {
class IAttachment;
}

namespace vesko::db {

class DatabaseError;

namespace fb {
class Status;
}

namespace detail {

// What the registry knows of one attachment. Lives as long as the Attachment object that owns it
// (moving the object keeps it at its address).
struct AttachmentState {
    // Guards `handle` against the thread that stops a call; never held during a call of the owner.
    std::mutex handleMutex;
    Firebird::IAttachment *handle = nullptr;
    bool remote = false;
    // Calls inside the client now (nested ones counted), since when the first began (milliseconds of
    // the steady clock), and the stop asked for while they run.
    std::atomic<int> busy{0};
    std::atomic<std::int64_t> busySince{0};
    // Guarded by handleMutex: a stop was asked for during the current calls, when it was first sent,
    // and whether the client's side of the connection was cut.
    bool stopRequested = false;
    std::int64_t stopSentAt = 0;
    bool aborted = false;
    bool cutByStop = false; // cut on a stop; the next failure of the attachment is that stop's
    // Since when a closing call runs (a detach, the rollback or release of what a window leaves
    // behind), 0 when none: on a server's connection it is cut when it does not end in time.
    std::atomic<std::int64_t> closingSince{0};
};

void registerAttachment(AttachmentState *state);
void unregisterAttachment(AttachmentState *state);

// Brackets one client call on an attachment (any thread): while it lives, a stop reaches the call.
// check() raises the call's failure, with isc_cancelled among its codes when a stop was asked for
// during it (a call whose connection had to be cut fails with a network error, which is then also a
// cancellation: the user asked for it); mark() adds the code to a failure raised otherwise.
//
// A closing call (Kind::Closing) ends what nobody waits for any more, in a destructor or on the way out:
// on a stalled network it would hold the window, or the program's end, until the socket dies. Nothing
// of it is needed but that it ends (the server undoes what a connection leaves open when it goes), so
// on a server's connection one that has not ended within a few seconds has the connection cut, with
// nobody asking for the stop.
class Busy {
public:
    enum class Kind { Call, Closing };
    explicit Busy(AttachmentState *state, Kind kind = Kind::Call);
    ~Busy();
    Busy(const Busy &) = delete;
    Busy &operator=(const Busy &) = delete;
    void check(const fb::Status &status) const;
    [[noreturn]] void raise(const fb::Status &status) const;
    void mark(DatabaseError &error) const;

private:
    AttachmentState *m_state;
    bool m_closing = false;
};

std::int64_t nowMs();

} // namespace detail
} // namespace vesko::db
