/*
 * Picks lost connections out of other errors by type and code, and hands a copy of one to the
 * common error handler, so the screen stays silent.
 */
#include "core/errors/ConexaoPerdida.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Application.h"

bool ConexaoPerdida(const vesko::Error &e) {
    const auto *db = dynamic_cast<const vesko::db::DatabaseError *>(&e);
    return db && db->isConnectionLost();
}

bool EncaminhaConexaoPerdida(const vesko::Error &e) {
    const auto *db = dynamic_cast<const vesko::db::DatabaseError *>(&e);
    if (!db || !db->isConnectionLost())
        return false;
    vesko::ui::handleException(nullptr, std::make_exception_ptr(*db));
    return true;
}
