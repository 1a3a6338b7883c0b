#include "platform/db/SqlPeriod.h"

namespace vesko::db {

QString wholeDays(const QString &column, const QString &first, const QString &last) {
    return QStringLiteral("(%1 >= :%2 AND %1 < CAST(:%3 AS DATE) + 1)").arg(column, first, last);
}

} // namespace vesko::db
