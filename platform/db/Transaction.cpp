#include "platform/db/Transaction.h"

#include "platform/db/Attachment.h"
#include "platform/db/CallRegistry.h"
#include "platform/db/FirebirdClient.h"
#include "platform/db/LockWait.h"

#include <ibase.h>

#include <algorithm>
#include <atomic>

namespace vesko::db {

namespace {
std::atomic<int> g_lockTimeout{kDefaultLockTimeout};

// A server's answer can stall on the network: the call goes through the blocking-call runner, so the
// screen keeps answering and "Cancelar" reaches it. A local database answers a transaction's start
// and end at once.
void call(Attachment &attachment, const std::function<void()> &work) {
    if (attachment.isRemote())
        runBlockingCall({}, work);
    else
        work();
}
} // namespace

void setLockTimeout(int seconds) {
    g_lockTimeout = std::max(1, seconds);
}

int lockTimeout() {
    return g_lockTimeout;
}

Transaction::Transaction(Attachment &attachment, Mode mode, LockWait wait, bool startNow)
    : m_attachment(&attachment), m_mode(mode), m_wait(wait) {
    if (startNow)
        start();
}

Transaction::~Transaction() {
    if (!m_handle)
        return;
    fb::Status status;
    detail::Busy busy(m_attachment->state(), detail::Busy::Kind::Closing);
    m_handle->rollback(&status);
    if (status.failed()) // the connection is gone (or was cut), and the server undoes the rest
        m_handle->release();
}

void Transaction::start() {
    if (m_handle)
        throw fb::clientError(QStringLiteral("A transação já está ativa"));
    if (!m_attachment->isAttached())
        throw fb::clientError(QStringLiteral("Conexão não está aberta"));
    fb::Xpb tpb(Firebird::IXpbBuilder::TPB);
    tpb.tag(m_mode == Mode::ReadOnly ? isc_tpb_read : isc_tpb_write);
    if (m_isolation == Isolation::Snapshot)
        tpb.tag(isc_tpb_concurrency);
    else
        tpb.tag(isc_tpb_read_committed).tag(isc_tpb_rec_version);
    if (m_wait == LockWait::Wait)
        tpb.tag(isc_tpb_wait).integer(isc_tpb_lock_timeout, lockTimeout());
    else
        tpb.tag(isc_tpb_nowait);
    fb::Status status;
    detail::Busy busy(m_attachment->state());
    Firebird::ITransaction *started = nullptr;
    call(*m_attachment, [&] { started = m_attachment->handle()->startTransaction(&status, tpb.length(), tpb.data()); });
    busy.check(status);
    m_handle = started;
}

void Transaction::commit() {
    if (!m_handle)
        throw fb::clientError(QStringLiteral("Não há transação ativa para confirmar"));
    fb::Status status;
    detail::Busy busy(m_attachment->state());
    call(*m_attachment, [&] { m_handle->commit(&status); });
    busy.check(status); // a failed commit leaves the transaction active: the owner may still roll back
    m_handle = nullptr;
}

void Transaction::rollback() {
    if (!m_handle)
        return;
    fb::Status status;
    detail::Busy busy(m_attachment->state());
    call(*m_attachment, [&] { m_handle->rollback(&status); });
    if (status.failed()) {
        m_handle->release();
        m_handle = nullptr;
        busy.raise(status);
    }
    m_handle = nullptr;
}

} // namespace vesko::db
