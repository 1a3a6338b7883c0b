#include "platform/db/Transaction.h"

#include "platform/db/Attachment.h"
#include "platform/db/FirebirdClient.h"

#include <ibase.h>

#include <vector>

namespace vesko::db {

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
    std::vector<unsigned char> tpb = {
        isc_tpb_version3,
        static_cast<unsigned char>(m_mode == Mode::ReadOnly ? isc_tpb_read : isc_tpb_write),
        isc_tpb_read_committed,
        isc_tpb_rec_version,
        static_cast<unsigned char>(m_wait == LockWait::Wait ? isc_tpb_wait : isc_tpb_nowait),
    };
    if (m_isolation == Isolation::Snapshot) { // in place of read committed and its record version
        tpb.erase(tpb.begin() + 2, tpb.begin() + 4);
        tpb.insert(tpb.begin() + 2, isc_tpb_concurrency);
    }
    fb::Status status;
    m_handle = m_attachment->handle()->startTransaction(&status, unsigned(tpb.size()), tpb.data());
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
