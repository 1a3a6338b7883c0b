#include "platform/db/Transaction.h"

#include "platform/db/Attachment.h"
#include "platform/db/FirebirdClient.h"

#include <ibase.h>

#include <algorithm>
#include <atomic>

namespace vesko::db {

namespace {
std::atomic<int> g_lockTimeout{kDefaultLockTimeout};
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
    m_handle->rollback(&status);
    if (status.failed()) // the connection is gone; nothing left to undo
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
    m_handle = m_attachment->handle()->startTransaction(&status, tpb.length(), tpb.data());
    if (status.failed()) {
        m_handle = nullptr;
        status.raise();
    }
}

void Transaction::commit() {
    if (!m_handle)
        throw fb::clientError(QStringLiteral("Não há transação ativa para confirmar"));
    fb::Status status;
    m_handle->commit(&status);
    status.check(); // a failed commit leaves the transaction active: the owner may still roll back
    m_handle = nullptr;
}

void Transaction::rollback() {
    if (!m_handle)
        return;
    fb::Status status;
    m_handle->rollback(&status);
    if (status.failed()) {
        m_handle->release();
        m_handle = nullptr;
        status.raise();
    }
    m_handle = nullptr;
}

} // namespace vesko::db
