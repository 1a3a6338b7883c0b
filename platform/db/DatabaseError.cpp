#include "platform/db/DatabaseError.h"

#include <QRegularExpression>

#include <ibase.h>

namespace vesko::db {

bool DatabaseError::isLockConflict() const {
    for (std::int64_t c : {isc_deadlock, isc_lock_conflict, isc_update_conflict, isc_lock_timeout})
        if (hasIscCode(c))
            return true;
    return false;
}

bool DatabaseError::isConnectionLost() const {
    for (std::int64_t c : {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
                           isc_conn_lost, isc_shutdown, isc_shutinprog, isc_att_shutdown})
        if (hasIscCode(c))
            return true;
    return false;
}

QString writtenTable(const QString &sql) {
    static const QRegularExpression target(
        QStringLiteral(R"(^\s*(?:UPDATE\s+OR\s+INSERT\s+INTO|INSERT\s+INTO|MERGE\s+INTO|DELETE\s+FROM|UPDATE)\s+)"
                       R"(("[^"]+"|[A-Z0-9_$]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = target.match(sql);
    if (!m.hasMatch())
        return {};
    const QString name = m.captured(1);
    return name.startsWith(u'"') ? name.mid(1, name.size() - 2) : name.toUpper();
}

} // namespace vesko::db
