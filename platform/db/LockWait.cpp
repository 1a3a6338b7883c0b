#include "platform/db/LockWait.h"

#include "platform/db/DatabaseError.h"

#include <ibase.h>

#include <atomic>

namespace vesko::db {

namespace {
BlockingCallRunner g_runner;
std::atomic<int> g_left{0};
} // namespace

void setBlockingCallRunner(BlockingCallRunner runner) {
    g_runner = std::move(runner);
}

bool hasBlockingCallRunner() {
    return static_cast<bool>(g_runner);
}

void runBlockingCall(const BlockingCall &call, const std::function<void()> &work) {
    if (g_runner)
        g_runner(call, work);
    else
        work();
}

bool isCancelled(const DatabaseError &error) {
    return error.hasIscCode(isc_cancelled);
}

int callsLeftBehind() {
    return g_left.load();
}

DatabaseError leftBeforeAnswer() {
    return DatabaseError(QStringLiteral("A conexão foi cancelada antes de o servidor responder"),
                         {isc_cancelled, isc_connect_reject}, -902, QStringLiteral("08004"));
}

void callLeft() {
    ++g_left;
}

void callLeftEnded() {
    --g_left;
}

} // namespace vesko::db
