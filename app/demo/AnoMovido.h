#pragma once

#include <QString>

#include <functional>

namespace vesko::db {
class Attachment;
class Transaction;
} // namespace vesko::db

namespace vesko::demo {

// Puts a whole accounting database `years` whole years later (negative: earlier): the same year of
// the suite recorded in another. Every DATE and TIMESTAMP column of every table moves (movements,
// registrations, periods, the journal locks), and so do the columns that hold a year of the data
// (the fiscal year CADCLI.MEXER, the remainders' year of origin, the agreements', contracts' and
// procurements' years, the plan's years, the journal's document years); a law's year stays, as the
// law is the same whatever year cites it. Amounts, numbers and texts stay as they are.
//
// The guards of locked entities (update triggers) stand aside while it runs, since the move is no
// edit of a locked period; `alsoInside` runs in the same transaction with them still aside, for what
// a caller adds to the moved year. Table and column names come from the catalogue or from the fixed
// list of year columns.
void moveToYear(db::Attachment &attachment, int years,
                const std::function<void(db::Transaction &)> &alsoInside = {});

// The demonstration of the fiscal year `from` (its database open as `attachment`) made the
// demonstration of `year`: moved there, then given what that year holds beyond it, the scripts of
// <dbScripts>/demo/moved_<year> when the folder is there. The demo builder and the tests that stand
// for its databases build those years this one way.
void moveDemonstration(db::Attachment &attachment, const QString &dbScripts, int from, int year);

} // namespace vesko::demo
