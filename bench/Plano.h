#pragma once

#include "platform/db/Attachment.h"
#include "platform/db/FirebirdClient.h"
#include "platform/db/SqlParameters.h"
#include "platform/db/Transaction.h"

#include <firebird/Interface.h>

#include <QString>

// The plan Firebird chooses for a statement (prepared, never executed), so a benchmark can print how
// its slowest selections read their tables: a NATURAL read of a movement table under a loop over
// another is what makes a selection's time grow with the square of the year.
inline QString planoDe(vesko::db::Transaction &tr, vesko::db::Attachment &a, const QString &sql) {
    using namespace vesko::db;
    fb::Status status;
    const QByteArray text = a.encode(parseParameters(sql).sql);
    Firebird::IStatement *st =
        a.handle()->prepare(&status, tr.handle(), unsigned(text.size()), text.constData(), 3, 0);
    if (status.failed() || !st)
        return QStringLiteral("(not prepared)");
    const char *plano = st->getPlan(&status, false);
    const QString resultado = status.failed() || !plano ? QStringLiteral("(no plan)") : QString::fromUtf8(plano).trimmed();
    fb::Status libera;
    st->free(&libera);
    if (libera.failed())
        st->release();
    return resultado;
}
