#include "platform/db/Value.h"

#include "platform/sys/Errors.h"

#include <cmath>
#include <limits>

namespace vesko::db {

namespace {

[[noreturn]] void invalidNumber(QStringView text) {
    throw ConversionError(QStringLiteral("'%1' não é um número válido").arg(text));
}

[[noreturn]] void invalidDate(QStringView text) {
    throw ConversionError(QStringLiteral("'%1' não é uma data ou hora válida").arg(text));
}

[[noreturn]] void overflow() {
    throw ConversionError(QStringLiteral("Valor numérico fora do intervalo"));
}

[[noreturn]] void notConvertible(const char *from, const char *to) {
    throw ConversionError(
        QStringLiteral("Não é possível converter %1 em %2").arg(QLatin1String(from), QLatin1String(to)));
}

std::int64_t pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

std::int64_t checkedMul(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

// value / 10^shift, rounded half away from zero.
std::int64_t shiftDown(std::int64_t value, int shift) {
    const std::int64_t divisor = pow10(shift);
    std::int64_t q = value / divisor;
    const std::int64_t r = value % divisor;
    if (2 * (r < 0 ? -r : r) >= divisor)
        q += value < 0 ? -1 : 1;
    return q;
}

std::int64_t rescale(std::int64_t value, int from, int to) {
    if (to >= from)
        return checkedMul(value, pow10(to - from));
    return shiftDown(value, from - to);
}

std::int64_t roundDouble(double v) {
    const double r = std::round(v);
    if (!std::isfinite(r) || std::fabs(r) >= 9.2e18)
        overflow();
    return std::int64_t(r);
}

QString timeText(QTime t) {
    return t.msec() ? t.toString(QStringLiteral("hh:mm:ss.zzz")) : t.toString(QStringLiteral("hh:mm:ss"));
}

bool readNumber(QStringView s, qsizetype &i, int digits, int &out) {
    out = 0;
    for (int k = 0; k < digits; ++k, ++i) {
        if (i >= s.size() || !s[i].isDigit())
            return false;
        out = out * 10 + s[i].digitValue();
    }
    return true;
}

// Parses a date at the start of s; i is left after it. Returns an invalid date when s holds none.
QDate readDate(QStringView s, qsizetype &i) {
    int a = 0, b = 0, c = 0;
    const qsizetype start = i;
    if (readNumber(s, i, 4, a) && i < s.size() && s[i] == u'-') { // yyyy-MM-dd
        ++i;
        if (readNumber(s, i, 2, b) && i < s.size() && s[i] == u'-' && (++i, readNumber(s, i, 2, c)))
            return QDate(a, b, c);
        return {};
    }
    i = start;
    // dd/MM/yyyy with one- or two-digit day and month
    auto readShort = [&](int &out) {
        out = 0;
        int n = 0;
        while (i < s.size() && s[i].isDigit() && n < 2) {
            out = out * 10 + s[i].digitValue();
            ++i;
            ++n;
        }
        return n > 0;
    };
    if (!readShort(a) || i >= s.size())
        return {};
    const QChar sep = s[i];
    if (sep != u'/' && sep != u'.' && sep != u'-')
        return {};
    ++i;
    if (!readShort(b) || i >= s.size() || s[i] != sep)
        return {};
    ++i;
    if (!readNumber(s, i, 4, c))
        return {};
    return QDate(c, b, a);
}

QTime readTime(QStringView s, qsizetype &i) {
    int h = 0, m = 0, sec = 0, ms = 0;
    if (!readNumber(s, i, 2, h) || i >= s.size() || s[i] != u':')
        return {};
    ++i;
    if (!readNumber(s, i, 2, m))
        return {};
    if (i < s.size() && s[i] == u':') {
        ++i;
        if (!readNumber(s, i, 2, sec))
            return {};
        if (i < s.size() && s[i] == u'.') {
            ++i;
            int digits = 0;
            int frac = 0;
            while (i < s.size() && s[i].isDigit()) {
                if (digits < 3) {
                    frac = frac * 10 + s[i].digitValue();
                    ++digits;
                }
                ++i;
            }
            if (digits == 0)
                return {};
            while (digits++ < 3)
                frac *= 10;
            ms = frac;
        }
    }
    return QTime(h, m, sec, ms);
}

} // namespace

namespace parse {

std::int64_t scaled(QStringView original, int decimals) {
    const QStringView text = original.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t units = 0; // digits read so far, as an integer
    int fraction = 0;       // digits after the separator kept in units
    bool sawDigit = false, sawSeparator = false;
    int roundDigit = -1; // first digit beyond `decimals`: half away from zero needs no other
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' || c == u',') {
            if (sawSeparator)
                invalidNumber(original);
            sawSeparator = true;
            continue;
        }
        if (!c.isDigit())
            invalidNumber(original);
        sawDigit = true;
        const int d = c.digitValue();
        if (sawSeparator && fraction >= decimals) {
            if (roundDigit < 0)
                roundDigit = d;
            continue;
        }
        if (__builtin_mul_overflow(units, 10, &units) || __builtin_add_overflow(units, d, &units))
            overflow();
        if (sawSeparator)
            ++fraction;
    }
    if (!sawDigit)
        invalidNumber(original);
    units = checkedMul(units, pow10(decimals - fraction));
    if (roundDigit >= 5 && __builtin_add_overflow(units, 1, &units))
        overflow();
    return negative ? -units : units;
}

double real(QStringView original) {
    QString text = original.trimmed().toString();
    text.replace(u',', u'.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        invalidNumber(original);
    return v;
}

QDate date(QStringView original) {
    const QStringView s = original.trimmed();
    qsizetype i = 0;
    const QDate d = readDate(s, i);
    if (!d.isValid() || i != s.size())
        invalidDate(original);
    return d;
}

QTime time(QStringView original) {
    const QStringView s = original.trimmed();
    qsizetype i = 0;
    const QTime t = readTime(s, i);
    if (!t.isValid() || i != s.size())
        invalidDate(original);
    return t;
}

QDateTime timestamp(QStringView original) {
    const QStringView s = original.trimmed();
    qsizetype i = 0;
    const QDate d = readDate(s, i);
    if (!d.isValid())
        invalidDate(original);
    QTime t(0, 0);
    if (i < s.size()) {
        if (s[i] != u' ' && s[i] != u'T')
            invalidDate(original);
        while (i < s.size() && (s[i] == u' ' || s[i] == u'T'))
            ++i;
        t = readTime(s, i);
        if (!t.isValid() || i != s.size())
            invalidDate(original);
    }
    return QDateTime(d, t, Qt::UTC);
}

} // namespace parse

std::int64_t Value::toInt64() const {
    return toScaled(0);
}

std::int64_t Value::toScaled(int decimals) const {
    switch (type()) {
    case Type::Null:
        return 0;
    case Type::Int:
        return checkedMul(std::get<std::int64_t>(m_data), pow10(decimals));
    case Type::Currency:
        return rescale(std::get<Currency>(m_data).raw(), 4, decimals);
    case Type::Double:
        return roundDouble(std::get<double>(m_data) * double(pow10(decimals)));
    case Type::Text: {
        const QString &s = std::get<QString>(m_data);
        // An integer column given "1.5" rounds like Firebird's own cast would.
        return parse::scaled(s, decimals);
    }
    case Type::Bool:
        return checkedMul(std::get<bool>(m_data) ? 1 : 0, pow10(decimals));
    default:
        notConvertible(type() == Type::Bytes ? "binário" : "data/hora", "número");
    }
}

Currency Value::toCurrency() const {
    if (type() == Type::Currency)
        return std::get<Currency>(m_data);
    return Currency::fromRaw(toScaled(4));
}

double Value::toDouble() const {
    switch (type()) {
    case Type::Null:
        return 0;
    case Type::Int:
        return double(std::get<std::int64_t>(m_data));
    case Type::Currency:
        return std::get<Currency>(m_data).toDouble();
    case Type::Double:
        return std::get<double>(m_data);
    case Type::Text:
        return parse::real(std::get<QString>(m_data));
    case Type::Bool:
        return std::get<bool>(m_data) ? 1 : 0;
    default:
        notConvertible(type() == Type::Bytes ? "binário" : "data/hora", "número");
    }
}

QString Value::toString() const {
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Int:
        return QString::number(std::get<std::int64_t>(m_data));
    case Type::Currency:
        return std::get<Currency>(m_data).toString(m_decimals);
    case Type::Double:
        return QString::number(std::get<double>(m_data), 'g', 17);
    case Type::Text:
        return std::get<QString>(m_data);
    case Type::Date:
        return std::get<QDate>(m_data).toString(QStringLiteral("yyyy-MM-dd"));
    case Type::Time:
        return timeText(std::get<QTime>(m_data));
    case Type::Timestamp: {
        const QDateTime &dt = std::get<QDateTime>(m_data);
        return dt.date().toString(QStringLiteral("yyyy-MM-dd")) + u' ' + timeText(dt.time());
    }
    case Type::Bytes:
        return QString::fromLatin1(std::get<QByteArray>(m_data));
    case Type::Bool:
        return std::get<bool>(m_data) ? QStringLiteral("true") : QStringLiteral("false");
    }
    return {};
}

QDate Value::toDate() const {
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Date:
        return std::get<QDate>(m_data);
    case Type::Timestamp:
        return std::get<QDateTime>(m_data).date();
    case Type::Text:
        if (std::get<QString>(m_data).trimmed().isEmpty())
            return {};
        return parse::timestamp(std::get<QString>(m_data)).date();
    default:
        notConvertible("valor", "data");
    }
}

QTime Value::toTime() const {
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Time:
        return std::get<QTime>(m_data);
    case Type::Timestamp:
        return std::get<QDateTime>(m_data).time();
    case Type::Text:
        if (std::get<QString>(m_data).trimmed().isEmpty())
            return {};
        return parse::time(std::get<QString>(m_data));
    default:
        notConvertible("valor", "hora");
    }
}

QDateTime Value::toDateTime() const {
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Timestamp:
        return std::get<QDateTime>(m_data);
    case Type::Date:
        return QDateTime(std::get<QDate>(m_data), QTime(0, 0), Qt::UTC);
    case Type::Text:
        if (std::get<QString>(m_data).trimmed().isEmpty())
            return {};
        return parse::timestamp(std::get<QString>(m_data));
    default:
        notConvertible("valor", "data e hora");
    }
}

QByteArray Value::toBytes() const {
    switch (type()) {
    case Type::Null:
        return {};
    case Type::Bytes:
        return std::get<QByteArray>(m_data);
    case Type::Text:
        return std::get<QString>(m_data).toUtf8();
    default:
        return toString().toUtf8();
    }
}

bool Value::toBool() const {
    switch (type()) {
    case Type::Null:
        return false;
    case Type::Bool:
        return std::get<bool>(m_data);
    case Type::Int:
        return std::get<std::int64_t>(m_data) != 0;
    case Type::Currency:
        return !std::get<Currency>(m_data).isZero();
    case Type::Double:
        return std::get<double>(m_data) != 0;
    case Type::Text: {
        const QString s = std::get<QString>(m_data).trimmed().toUpper();
        if (s == u"TRUE" || s == u"S" || s == u"1" || s == u"T")
            return true;
        if (s == u"FALSE" || s == u"N" || s == u"0" || s == u"F" || s.isEmpty())
            return false;
        throw ConversionError(QStringLiteral("'%1' não é um valor lógico válido").arg(s));
    }
    default:
        notConvertible("valor", "lógico");
    }
}

} // namespace vesko::db
