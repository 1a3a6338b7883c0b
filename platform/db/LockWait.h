#pragma once

#include <QString>

#include <functional>

namespace vesko::db {

class Attachment;
class DatabaseError;

// A write that meets a row another station holds waits on the server, up to the lock timeout; the
// user must be able to stop it meanwhile ("Cancelar", a request to end the program). Every call of a
// statement that may wait (the statements of a read-write transaction that waits for locks, except
// plain reads, which never wait for a row) goes through the runner the program installs: the runner
// keeps the screen answering while the call is in progress, and the user's stop reaches the server
// through cancelWaitingStatements(). Without a runner the call runs in place.
//
// `table` is the table the statement writes (empty when unknown), for what the screen says meanwhile.
using WaitingCallRunner =
    std::function<void(Attachment &attachment, const QString &table, const std::function<void()> &call)>;
void setWaitingCallRunner(WaitingCallRunner runner);
void runWaitingCall(Attachment &attachment, const QString &table, const std::function<void()> &call);

// Stops every statement now running through the runner: each fails with a DatabaseError whose
// isCancelled() is true. The server undoes that statement's own changes; the transaction stays as it
// was before it, for its owner to roll back (or, once the other station is done, to try again). Safe
// from any thread; does nothing when no statement is running.
void cancelWaitingStatements();

// The statement was stopped while it ran (cancelWaitingStatements: the user's "Cancelar", a request
// to end the program): its own changes are undone, nothing else is wrong.
bool isCancelled(const DatabaseError &error);

// For the runner: marks `attachment` as running a call cancelWaitingStatements() stops, for the
// object's lifetime. While it lives, cancelRequested() says whether a stop was asked for, and
// cancelAgain() sends the stop again (a stop asked for just before the call reached the server finds
// nothing to stop there).
class WaitingCall {
public:
    explicit WaitingCall(Attachment &attachment);
    ~WaitingCall();
    WaitingCall(const WaitingCall &) = delete;
    WaitingCall &operator=(const WaitingCall &) = delete;
    bool cancelRequested() const;
    void cancelAgain();

private:
    friend void cancelWaitingStatements();
    Attachment *m_attachment;
    bool m_cancel = false; // guarded by the registry's mutex
};

} // namespace vesko::db
