#pragma once

#include <QString>

#include <functional>

namespace vesko::db {

class DatabaseError;

// A call into the database can block: a write meets a row another station holds and waits on the
// server up to the lock timeout; a network that stalls without a reset leaves any call of a server's
// connection waiting for an answer that never comes; a server address that accepts the connection and
// never answers holds the attachment until the connect timeout. The user must be able to stop each
// meanwhile ("Cancelar", a request to end the program).
//
// Every call that may block goes through the runner the program installs: the runner keeps the screen
// answering while the call is in progress, and the user's stop reaches the call through
// cancelWaitingStatements(). Which calls go through it: every call of a server's connection, and on a
// local database the statements of a read-write transaction that may wait for a row (a write, a block
// or procedure, a read that locks; plain reads never wait for a row). Without a runner the call runs
// in place; a stop from another thread reaches it all the same.
struct BlockingCall {
    enum class Kind {
        Write,   // may wait for a row another station holds; `table` is the table written (or empty)
        Read,    // an answer of the server
        Connect, // an attachment to a server
    };
    Kind kind = Kind::Read;
    QString table;
    // The call owns everything it uses (an attachment being made): the runner may leave it behind
    // when the user stops it, to end on its own (bounded by the connect timeout), instead of waiting.
    bool canBeLeft = false;
};
using BlockingCallRunner = std::function<void(const BlockingCall &call, const std::function<void()> &work)>;
void setBlockingCallRunner(BlockingCallRunner runner);
bool hasBlockingCallRunner();
void runBlockingCall(const BlockingCall &call, const std::function<void()> &work);

// Stops every call now inside the client library, on any connection: each fails with a DatabaseError
// whose isCancelled() is true. The server undoes that statement's own changes; the transaction stays as
// it was before it, for its owner to roll back (or, once the other station is done, to try again). A
// call the server does not answer within a second (a stalled network) has its connection cut: it
// fails at once, cancelled and with the connection lost, which the error handler opens again. Safe
// from any thread; does nothing when no call is in progress.
void cancelWaitingStatements();

// The program is ending (a termination request): from now on every call gets a second to finish on
// its own, then is stopped as above; once one connection to a server proved stalled, every
// connection to a server is cut. Nothing waits on a stalled network while the program closes. Safe
// from any thread (the thread that reads the termination signals calls it).
void beginTermination();
bool terminationBegun();
void endTerminationForTests();

// The call was stopped while it ran (cancelWaitingStatements: the user's "Cancelar", a request to
// end the program): its own changes are undone, nothing else is wrong.
bool isCancelled(const DatabaseError &error);

// A stopped call the runner left behind (an attachment to a server that does not answer) that is
// still inside the client library. The program's end must not wait for it: the client's own clean-up
// at exit would wait out its connect timeout.
int callsLeftBehind();
// What a call left behind raises to its caller: cancelled before the server answered.
DatabaseError leftBeforeAnswer();
// For the runner: a call it leaves behind counts from here until the call ends (callLeftEnded).
void callLeft();
void callLeftEnded();

} // namespace vesko::db
