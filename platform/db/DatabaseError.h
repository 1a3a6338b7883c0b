#pragma once

#include "platform/sys/Errors.h"

#include <QString>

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
                  const QString &sqlState)
        : Error(message), m_iscCodes(std::move(iscCodes)), m_sqlCode(sqlCode), m_sqlState(sqlState) {}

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

private:
    std::vector<std::int64_t> m_iscCodes;
    int m_sqlCode = 0;
    QString m_sqlState;
};

} // namespace vesko::db
