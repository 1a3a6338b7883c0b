#pragma once

#include <QList>
#include <QString>

namespace vesko::db {

// One statement of an SQL script and the line it starts on (1-based), for error messages.
struct ScriptStatement {
    QString text;
    int line = 1;
};

// Splits an isql-style script into statements. The terminator is ";" until a "SET TERM <new>"
// statement (itself ended by the current terminator) changes it, as the PSQL bodies of procedures
// and triggers need; a terminator inside a string literal, a quoted identifier or a comment does not
// end a statement. SET TERM lines are consumed here; statements made only of comments are dropped;
// every other statement is returned trimmed, client commands (COMMIT, SET NAMES, ...) included.
QList<ScriptStatement> splitScript(const QString &script);

} // namespace vesko::db
