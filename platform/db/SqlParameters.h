#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace vesko::db {

// A statement text as the caller wrote it, turned into what Firebird prepares.
//
// ":NAME" marks become "?" and one name used several times is one parameter; a plain "?" is a
// parameter of its own without a name. Nothing inside string literals (also q'{...}'), "quoted
// identifiers" or comments is a parameter. The body of an EXECUTE BLOCK (after its AS) is PSQL whose
// ":variable" references belong to the block, so only the block's input list can hold parameters;
// DDL statements (CREATE, ALTER, RECREATE, DROP, ...) carry PSQL bodies too and are left untouched.
struct ParsedSql {
    QString sql;
    // One entry per parameter in order of first appearance: the upper-cased name, or empty for "?".
    QStringList names;
    // For every "?" of `sql`, in order, the index of the parameter it stands for.
    std::vector<int> marks;

    int indexOf(const QString &name) const; // -1 when the statement has no such parameter
};

ParsedSql parseParameters(const QString &sql);

// Length of the string literal, quoted identifier or comment that starts at `i` of `sql` (0 when
// none starts there); shared with the script splitter so both agree on what is inside a literal.
qsizetype sqlLiteralLength(const QString &sql, qsizetype i);

} // namespace vesko::db
