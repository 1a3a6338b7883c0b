#pragma once

#include <QString>

namespace vesko::db {

// A period of whole days on a DATE or TIMESTAMP column whose bounds `first` and `last` (parameter
// names without the colon) are bound as dates: "(column >= :first AND column < CAST(:last AS DATE)
// + 1)". A posting at any hour of the last day counts, one at midnight of the day after does not;
// on a DATE column it selects what BETWEEN would.
QString wholeDays(const QString &column, const QString &first, const QString &last);

} // namespace vesko::db
