#pragma once

#include "platform/sys/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <variant>

namespace vesko::data {

// One cell of a record, or a parameter, key or lookup value. A field keeps every value of its column in
// one kind (integers for every integer and Boolean type, Currency for exact decimals, text for every
// character type, QDate/QTime/QDateTime for the temporal ones), so comparing two cells of a column
// never converts. Date-times carry no time zone: they are the database's wall-clock values, held as
// UTC so that nothing depends on the machine's zone.
class Value {
public:
    enum class Kind : quint8 { Null, Bool, Int, Double, Currency, Text, Bytes, Date, Time, DateTime };

    Value() = default;
    Value(bool v) : m_v(v) {}
    Value(int v) : m_v(qint64(v)) {}
    Value(qint64 v) : m_v(v) {}
    Value(double v) : m_v(v) {}
    Value(Currency v) : m_v(v) {}
    Value(const QString &v) : m_v(v) {}
    Value(QString &&v) : m_v(std::move(v)) {}
    Value(const char *v) : m_v(QString::fromUtf8(v)) {}
    Value(const QByteArray &v) : m_v(v) {}
    Value(QDate v) : m_v(v) {}
    Value(QTime v) : m_v(v) {}
    Value(const QDateTime &v);

    Kind kind() const { return Kind(m_v.index()); }
    bool isNull() const { return m_v.index() == 0; }

    // Direct access to the stored kind; the caller has checked kind().
    bool boolValue() const { return std::get<bool>(m_v); }
    qint64 intValue() const { return std::get<qint64>(m_v); }
    double doubleValue() const { return std::get<double>(m_v); }
    Currency currencyValue() const { return std::get<Currency>(m_v); }
    const QString &textValue() const { return std::get<QString>(m_v); }
    const QByteArray &bytesValue() const { return std::get<QByteArray>(m_v); }
    QDate dateValue() const { return std::get<QDate>(m_v); }
    QTime timeValue() const { return std::get<QTime>(m_v); }
    const QDateTime &dateTimeValue() const { return std::get<QDateTime>(m_v); }

    bool isNumeric() const {
        return kind() == Kind::Int || kind() == Kind::Double || kind() == Kind::Currency;
    }
    bool isTemporal() const {
        return kind() == Kind::Date || kind() == Kind::Time || kind() == Kind::DateTime;
    }
    // Numeric value as double (dates as the day count from 30/12/1899); 0 for null.
    double toDouble() const;

    // Text in the system locale's forms (decimal comma, dd/MM/yyyy), as the forms show field
    // texts; empty for null.
    QString toString() const;

    // Same kind and same content (null equals null).
    friend bool operator==(const Value &a, const Value &b) { return a.m_v == b.m_v; }

private:
    std::variant<std::monostate, bool, qint64, double, Currency, QString, QByteArray, QDate, QTime, QDateTime>
        m_v;
};

// Orders values: null first, numbers across kinds by value, texts binary or without regard to case,
// temporal values in time. Values of unrelated kinds compare by kind.
int compareValues(const Value &a, const Value &b, bool caseInsensitive = false);

// Equality in the sense of a key match: numbers equal across kinds, texts exact or without case.
bool sameKey(const Value &a, const Value &b, bool caseInsensitive = false);

// The text forms of values in the system locale.
namespace format {
// Shortest form with up to 15 significant digits, decimal comma; scientific form ("1,5E-7") below
// 0,00001 or beyond 15 integer digits.
QString floatText(double v);
// Shortest form of an exact amount: "10,5", "-3", "0,0001".
QString currencyText(Currency v);
QString dateText(QDate d);                 // dd/MM/yyyy
QString timeText(QTime t);                 // hh:mm:ss
QString dateTimeText(const QDateTime &dt); // dd/MM/yyyy hh:mm:ss, the date alone at midnight
// The day count from 30/12/1899 (fraction for the time of day), as the suite's date fields hold it.
double toDayCount(const QDateTime &dt);
QDateTime fromDayCount(double days);
} // namespace format

// Parsers for what a user types; nullopt when the text is not in a known form. Numbers are read the
// Brazilian way and only that way: "," is the decimal mark and "." groups thousands in threes ("1.500"
// is 1500, "1.500,25" is 1500,25); a text that could be read two ways ("2.25", "1.5") is refused, never
// guessed. Machine texts (dataset XML, INI, SQL) have their own readers with "." as the decimal mark
// (Currency::parse, the dataset XML reader, vesko::db::parse) and never come here. Dates take d/M/yyyy
// (or two-digit years, 00-49 in the 2000s) and the ISO form; date-times a date, a blank and h:mm[:ss].
namespace parse {
std::optional<qint64> integer(QStringView text);
std::optional<double> floating(QStringView text);
std::optional<Currency> currency(QStringView text);
std::optional<QDate> date(QStringView text);
std::optional<QTime> time(QStringView text);
std::optional<QDateTime> dateTime(QStringView text);
} // namespace parse

} // namespace vesko::data
