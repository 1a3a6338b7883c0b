#pragma once

#include "platform/sys/Errors.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vesko::db {

// A failure reported by the Firebird client or server. The message is the server's own text, every
// line of the status vector as the client library formats it (paths, table and constraint names
// included), because the error translators of the program match on substrings of it. The codes
// are kept beside it so that callers can decide on numbers instead of texts.
class DatabaseError : public vesko::Error {
public:
    DatabaseError(const QString &message, std::vector<std::int64_t> iscCodes, int sqlCode,
                  const QString &sqlState, int systemError = 0, QStringList arguments = {})
        : Error(message), m_iscCodes(std::move(iscCodes)), m_sqlCode(sqlCode), m_sqlState(sqlState),
          m_systemError(systemError), m_arguments(std::move(arguments)) {}

    // Every isc_arg_gds code of the status vector, the primary one first (isc_unique_key_violation
    // 335544665, isc_io_error 335544344, ...); the names are those of <iberror.h>.
    const std::vector<std::int64_t> &iscCodes() const { return m_iscCodes; }
    std::int64_t primaryCode() const { return m_iscCodes.empty() ? 0 : m_iscCodes.front(); }
    bool hasIscCode(std::int64_t code) const {
        for (std::int64_t c : m_iscCodes)
            if (c == code)
                return true;
        return false;
    }
    // The legacy SQLCODE (-803 for a duplicate key, -104 for a syntax error); 0 when none applies.
    int sqlCode() const { return m_sqlCode; }
    // The five-character SQLSTATE ("23000", "42000", ...); empty when the server gave none.
    const QString &sqlState() const { return m_sqlState; }
    // The operating system's error number (errno) the status vector carries for a file the engine
    // could not open, read or write (isc_arg_unix); 0 when none.
    int systemError() const { return m_systemError; }
    // The texts the status vector passes to its messages, in order: names of tables, columns,
    // constraints and files, a trigger exception's own text. Names, never sentences.
    const QStringList &arguments() const { return m_arguments; }

    // The table the failing statement writes (UPDATE, INSERT, DELETE), so the user can be told which
    // table another station holds; empty for a read or when unknown.
    const QString &table() const { return m_table; }
    void setTable(const QString &table) { m_table = table; }
    // For the data layer: a code the status vector did not carry but the failure has (a call the user
    // stopped whose connection had to be cut is also cancelled).
    void addIscCode(std::int64_t code) { m_iscCodes.push_back(code); }

    // Another transaction holds the row: a lock conflict, an update conflict, a deadlock or the end
    // of the lock timeout. Trying again once the other station is done succeeds.
    bool isLockConflict() const;
    // The connection to the server is gone (network failure, the server stopped or restarted, the
    // attachment shut down): nothing works on it until it is opened again.
    bool isConnectionLost() const;

private:
    std::vector<std::int64_t> m_iscCodes;
    int m_sqlCode = 0;
    QString m_sqlState;
    int m_systemError = 0;
    QStringList m_arguments;
    QString m_table;
};

// The table an UPDATE, INSERT, UPDATE OR INSERT, MERGE or DELETE statement writes, as written in
// the statement (upper case unless quoted); empty for any other statement.
QString writtenTable(const QString &sql);

} // namespace vesko::db
