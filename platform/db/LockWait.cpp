#include "platform/db/LockWait.h"

#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/FirebirdClient.h"

#include <ibase.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace vesko::db {

namespace {

std::mutex g_mutex;
std::vector<WaitingCall *> g_calls;
WaitingCallRunner g_runner;

void cancelOn(Attachment &attachment, int option = fb_cancel_raise) {
    if (!attachment.isAttached())
        return;
    fb::Status status;
    // fb_cancel_raise: the request running on the attachment fails with isc_cancelled; nothing
    // running answers isc_nothing_to_cancel, which is no error here.
    attachment.handle()->cancelOperation(&status, option);
}

} // namespace

void setWaitingCallRunner(WaitingCallRunner runner) {
    g_runner = std::move(runner);
}

void runWaitingCall(Attachment &attachment, const QString &table, const std::function<void()> &call) {
    if (g_runner)
        g_runner(attachment, table, call);
    else
        call();
}

bool isCancelled(const DatabaseError &error) {
    return error.hasIscCode(isc_cancelled);
}

void cancelWaitingStatements() {
    std::lock_guard lock(g_mutex);
    for (WaitingCall *c : g_calls) {
        c->m_cancel = true;
        cancelOn(*c->m_attachment);
    }
}

WaitingCall::WaitingCall(Attachment &attachment) : m_attachment(&attachment) {
    std::lock_guard lock(g_mutex);
    g_calls.push_back(this);
}

WaitingCall::~WaitingCall() {
    std::lock_guard lock(g_mutex);
    g_calls.erase(std::remove(g_calls.begin(), g_calls.end(), this), g_calls.end());
    if (m_cancel) {
        // A stop that reached the server just after the call ended must not stop the next statement
        // of the attachment (the rollback, the write tried again): disabling cancellation and
        // enabling it again clears a stop still pending. Nothing runs on the attachment now.
        cancelOn(*m_attachment, fb_cancel_disable);
        cancelOn(*m_attachment, fb_cancel_enable);
    }
}

bool WaitingCall::cancelRequested() const {
    std::lock_guard lock(g_mutex);
    return m_cancel;
}

void WaitingCall::cancelAgain() {
    std::lock_guard lock(g_mutex);
    if (m_cancel)
        cancelOn(*m_attachment);
}

} // namespace vesko::db
