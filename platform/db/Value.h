#pragma once

#include "platform/sys/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <concepts>
#include <cstdint>
#include <variant>

namespace vesko::db {

// One column or parameter value as this layer moves it between Qt and Firebird.
//
// Column types decode to: SMALLINT/INTEGER/BIGINT -> Int; NUMERIC/DECIMAL -> Currency (exact, with the
// column's decimals); FLOAT/DOUBLE PRECISION -> Double; CHAR/VARCHAR and text BLOBs -> Text (CHAR
// keeps the padding the server sends); DATE -> Date; TIME -> Time; TIMESTAMP -> Timestamp; binary
// BLOBs and OCTETS text -> Bytes; BOOLEAN -> Bool. A TIMESTAMP is a wall-clock time without a zone:
// it is carried in a UTC QDateTime so that no daylight-saving gap of the machine's zone can move it,
// and when bound only its date() and time() are used, whatever its time spec.
//
// The to...() readers convert where the conversion is lossless or the usual one (an Int read as
// Currency, a Text read as a number); a Text that is not a valid number or date raises
// vesko::ConversionError. Null reads as 0, empty text, an invalid date and false.
class Value {
public:
    enum class Type : std::uint8_t { Null, Int, Currency, Double, Text, Date, Time, Timestamp, Bytes, Bool };

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T v) : m_data(std::int64_t(v)) {}
    Value(bool v) : m_data(v) {}
    // decimals: how many the value shows as text (the column's scale); the amount itself is exact.
    Value(Currency v, int decimals = 4) : m_data(v), m_decimals(std::uint8_t(decimals)) {}
    Value(double v) : m_data(v) {}
    Value(const QString &v) : m_data(v) {}
    Value(QString &&v) : m_data(std::move(v)) {}
    Value(const char *utf8) : m_data(QString::fromUtf8(utf8)) {}
    Value(QDate v) : m_data(v) {}
    Value(QTime v) : m_data(v) {}
    Value(const QDateTime &v) : m_data(v) {}
    Value(const QByteArray &v) : m_data(v) {}
    Value(QByteArray &&v) : m_data(std::move(v)) {}

    Type type() const { return Type(m_data.index()); }
    bool isNull() const { return m_data.index() == 0; }

    std::int64_t toInt64() const; // Currency and Double round half away from zero
    Currency toCurrency() const;
    double toDouble() const;
    // The value times 10^decimals as an integer, rounded half away from zero: what a NUMERIC(p, decimals)
    // column stores. Exact for Int, Currency and Text; raises ConversionError on overflow.
    std::int64_t toScaled(int decimals) const;
    // Text forms: numbers with a point and no grouping; dates "yyyy-MM-dd", times "hh:mm:ss[.zzz]",
    // time stamps "yyyy-MM-dd hh:mm:ss[.zzz]" (forms Firebird itself reads back); Bytes as Latin-1.
    QString toString() const;
    // The text itself when the value is a Text, nullptr for any other type: a reader that keeps
    // many rows reaches a text without a copy or a conversion.
    const QString *textIf() const { return std::get_if<QString>(&m_data); }
    QDate toDate() const;
    QTime toTime() const;
    QDateTime toDateTime() const;
    QByteArray toBytes() const;
    bool toBool() const;
    // Decimals a Currency value shows (its column's scale); 0 for other types.
    int decimals() const { return type() == Type::Currency ? m_decimals : 0; }

    // Same type and same content (a Currency compares by amount, not by its decimals).
    friend bool operator==(const Value &a, const Value &b) { return a.m_data == b.m_data; }

private:
    std::variant<std::monostate, std::int64_t, Currency, double, QString, QDate, QTime, QDateTime, QByteArray,
                 bool>
        m_data;
    std::uint8_t m_decimals = 4;
};

// Text parsing shared by Value and by parameter binding. Each raises vesko::ConversionError with
// the offending text when it is not a valid number, date or time.
namespace parse {
// Digits with an optional sign and one decimal separator ("." or ","), no grouping; the result is
// scaled to `decimals` and rounded half away from zero once, so no double rounding happens.
std::int64_t scaled(QStringView text, int decimals);
double real(QStringView text);
// "dd/MM/yyyy", "dd.MM.yyyy", "dd-MM-yyyy" (the Brazilian order) or "yyyy-MM-dd".
QDate date(QStringView text);
// "hh:mm", "hh:mm:ss" or "hh:mm:ss.zzz".
QTime time(QStringView text);
// A date as above, optionally followed by a blank or "T" and a time.
QDateTime timestamp(QStringView text);
} // namespace parse

} // namespace vesko::db
