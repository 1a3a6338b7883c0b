/*
 * Compares, formats and parses the cell values of the data layer. A comparison first ranks the two
 * kinds, and only values of equal rank are compared by content, where numbers and dates of
 * different kinds are brought to a common form. Output texts use a decimal comma and day-first
 * dates. The number parsers first turn the typed text into a form with a decimal point, which the
 * Qt and Currency readers then take. Date-times are built as UTC throughout, so that equal
 * wall-clock readings compare equal.
 */
#include "platform/data/Value.h"

#include <QRegularExpression>

#include <cmath>

namespace vesko::data {

namespace {

const QDate kDayCountEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

// Kinds that share a rank reach the content comparison in compareValues, which switches on the
// first value's kind only. A kind added to a shared rank therefore has to be handled there in
// mixed pairs, or std::get throws on the wrong alternative.
int kindRank(Value::Kind k) {
    switch (k) {
    case Value::Kind::Null:
        return 0;
    case Value::Kind::Bool:
    case Value::Kind::Int:
    case Value::Kind::Double:
    case Value::Kind::Currency:
        return 1;
    case Value::Kind::Text:
        return 2;
    case Value::Kind::Bytes:
        return 3;
    case Value::Kind::Date:
    case Value::Kind::DateTime:
        return 4;
    case Value::Kind::Time:
        return 5;
    }
    return 6;
}

template <typename T> int cmp(const T &a, const T &b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int compareNumbers(const Value &a, const Value &b) {
    using K = Value::Kind;
    const auto exact = [](const Value &v) { return v.kind() == K::Int || v.kind() == K::Bool; };
    // Integers stay in 64 bits because a double is exact only up to 2^53: 9007199254740993 and
    // 9007199254740992 would compare equal as doubles.
    if (exact(a) && exact(b)) {
        const qint64 x = a.kind() == K::Bool ? qint64(a.boolValue()) : a.intValue();
        const qint64 y = b.kind() == K::Bool ? qint64(b.boolValue()) : b.intValue();
        return cmp(x, y);
    }
    if (a.kind() == K::Currency && b.kind() == K::Currency)
        return cmp(a.currencyValue(), b.currencyValue());
    // The integer is scaled up to the raw unit of the amount, so the amount's decimals still
    // count. The product is formed in long double because a large integer times the scale could
    // overflow 64 bits.
    if ((a.kind() == K::Currency && exact(b)) || (exact(a) && b.kind() == K::Currency)) {
        const auto toRaw = [&](const Value &v) -> long double {
            if (v.kind() == K::Currency)
                return (long double)v.currencyValue().raw();
            return (long double)(v.kind() == K::Bool ? qint64(v.boolValue()) : v.intValue()) *
                   Currency::kScale;
        };
        return cmp(toRaw(a), toRaw(b));
    }
    // At least one side is a Double here, so an amount or integer on the other side is compared
    // after its conversion to double.
    return cmp(a.toDouble(), b.toDouble());
}

// Takes a Date or a DateTime only; another kind makes std::get throw. Midnight is set in UTC like
// the stored date-times, since local midnight would shift the comparison by the zone's offset.
QDateTime asDateTime(const Value &v) {
    if (v.kind() == Value::Kind::Date)
        return QDateTime(v.dateValue(), QTime(0, 0), Qt::UTC);
    return v.dateTimeValue();
}

} // namespace

Value::Value(const QDateTime &v) {
    // An invalid date-time leaves the value null, while the QDate and QTime constructors store
    // what they are given.
    if (!v.isValid())
        return;
    // Relabels the clock reading instead of converting it: 14:30 in a zone three hours behind UTC
    // stays 14:30, where toUTC() would give 17:30.
    m_v = v.timeSpec() == Qt::UTC ? v : QDateTime(v.date(), v.time(), Qt::UTC);
}

double Value::toDouble() const {
    switch (kind()) {
    case Kind::Bool:
        return boolValue() ? 1.0 : 0.0;
    case Kind::Int:
        return double(intValue());
    case Kind::Double:
        return doubleValue();
    case Kind::Currency:
        return currencyValue().toDouble();
    case Kind::Date:
        return double(kDayCountEpoch.daysTo(dateValue()));
    case Kind::Time:
        // A time is its fraction of a day, so 06:00 gives 0.25.
        return double(timeValue().msecsSinceStartOfDay()) / double(kMsPerDay);
    case Kind::DateTime:
        return format::toDayCount(dateTimeValue());
    // Null, Text and Bytes end here; a text is not parsed, so "12" gives 0 as well.
    default:
        return 0.0;
    }
}

QString Value::toString() const {
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Bool:
        return boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Int:
        return QString::number(intValue());
    case Kind::Double:
        return format::floatText(doubleValue());
    case Kind::Currency:
        return format::currencyText(currencyValue());
    case Kind::Text:
        return textValue();
    case Kind::Bytes:
        // Latin-1 maps each byte to one character, so no byte is refused or merged with its
        // neighbour.
        return QString::fromLatin1(bytesValue());
    case Kind::Date:
        return format::dateText(dateValue());
    case Kind::Time:
        return format::timeText(timeValue());
    case Kind::DateTime:
        return format::dateTimeText(dateTimeValue());
    }
    return {};
}

int compareValues(const Value &a, const Value &b, bool caseInsensitive) {
    const int ra = kindRank(a.kind());
    const int rb = kindRank(b.kind());
    // Unlike kinds are settled without looking at the content: the number 5 sorts before the text
    // "1".
    if (ra != rb)
        return cmp(ra, rb);
    switch (a.kind()) {
    case Value::Kind::Null:
        return 0;
    case Value::Kind::Bool:
    case Value::Kind::Int:
    case Value::Kind::Double:
    case Value::Kind::Currency:
        return compareNumbers(a, b);
    case Value::Kind::Text: {
        const int c =
            a.textValue().compare(b.textValue(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case Value::Kind::Bytes:
        return cmp(a.bytesValue(), b.bytesValue());
    case Value::Kind::Time:
        return cmp(a.timeValue(), b.timeValue());
    // A plain date equals a date-time at midnight of that day and sorts before any later time on
    // it.
    case Value::Kind::Date:
        if (b.kind() == Value::Kind::Date)
            return cmp(a.dateValue(), b.dateValue());
        return cmp(asDateTime(a), asDateTime(b));
    case Value::Kind::DateTime:
        return cmp(asDateTime(a), asDateTime(b));
    }
    return 0;
}

bool sameKey(const Value &a, const Value &b, bool caseInsensitive) {
    // Texts are left out of this shortcut because variant equality cannot ignore case. Mixed kinds
    // also go on to compareValues, where the integer 10 matches the amount 10.
    if (a.kind() == b.kind() && a.kind() != Value::Kind::Text)
        return a == b;
    return compareValues(a, b, caseInsensitive) == 0;
}

namespace format {

QString floatText(double v) {
    if (std::isnan(v))
        return QStringLiteral("NAN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Catches negative zero too, which would otherwise be shown with a sign.
    if (v == 0.0)
        return QStringLiteral("0");
    // Fifteen significant digits first, so that the decision between the two forms looks at the
    // rounded value, the digits that are actually shown.
    const QString sci = QString::number(v, 'e', 14);
    const qsizetype e = sci.indexOf(u'e');
    const int exponent = sci.mid(e + 1).toInt();
    QString mantissa = sci.left(e);
    const bool negative = mantissa.startsWith(u'-');
    if (negative)
        mantissa.remove(0, 1);
    QString digits = mantissa;
    digits.remove(u'.');
    // At least one digit has to stay, as the forms below take the first one. 1234.5 arrives as
    // "1.23450000000000e+03" and leaves "12345" with exponent 3.
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);
    QString out;
    if (exponent >= 15 || exponent < -5) {
        out = digits.left(1);
        if (digits.size() > 1)
            out += u',' + digits.mid(1);
        out += u'E' + QString::number(exponent);
    } else if (exponent < 0) {
        // The exponent counts the zeros after the comma: 0.0005 has exponent -4, giving three
        // zeros and "0,0005".
        out = QStringLiteral("0,") + QString(-exponent - 1, u'0') + digits;
    } else {
        // The stripped zeros of a whole number are put back here: 1500 has digits "15" and four
        // integer digits, so two zeros are added. With 1234.5 the comma goes after the fourth
        // digit.
        const int intDigits = exponent + 1;
        if (digits.size() <= intDigits)
            out = digits + QString(intDigits - digits.size(), u'0');
        else
            out = digits.left(intDigits) + u',' + digits.mid(intDigits);
    }
    return negative ? u'-' + out : out;
}

QString currencyText(Currency v) {
    QString s = v.toString(4);
    // Zeros are cut only behind a decimal point; without this test a text such as "100" would
    // shrink to "1".
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    s.replace(u'.', u',');
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString dateText(QDate d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString timeText(QTime t) {
    return t.isValid() ? t.toString(QStringLiteral("hh:mm:ss")) : QString();
}

QString dateTimeText(const QDateTime &dt) {
    if (!dt.isValid())
        return {};
    // A date alone is read back by parse::dateTime as midnight, so leaving out the time loses
    // nothing.
    if (dt.time() == QTime(0, 0))
        return dateText(dt.date());
    return dateText(dt.date()) + u' ' + timeText(dt.time());
}

double toDayCount(const QDateTime &dt) {
    const double days = double(kDayCountEpoch.daysTo(dt.date()));
    const double frac = double(dt.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // The day count keeps the time of day positive for dates before 30/12/1899.
    return days >= 0 ? days + frac : days - frac;
}

// Mirrors toDayCount, hence truncation and not floor: -1.25 splits into day -1 and a quarter day,
// which is 29/12/1899 06:00. Floor would give day -2.
QDateTime fromDayCount(double days) {
    const double whole = std::trunc(days);
    const double frac = std::fabs(days - whole);
    const QDate d = kDayCountEpoch.addDays(qint64(whole));
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(std::llround(frac * double(kMsPerDay)) % kMsPerDay));
    return QDateTime(d, t, Qt::UTC);
}

} // namespace format

namespace parse {

namespace {

// A number as the user types it, the Brazilian way: an optional sign, the whole part either plain
// digits or grouped by "." in threes ("1.500", "1.234.567"), an optional "," and decimals, and
// (for the long forms the grids show small and huge floats in) an exponent. The result is the same
// number in the machine form ("-1234567.8", "1.5e-7"); nothing when the text is not in that form,
// so "2.25" or "1.500.25" are refused rather than guessed.
std::optional<QString> machineForm(QStringView text, bool allowFraction) {
    static const QRegularExpression re(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    QString whole = m.captured(2);
    whole.remove(u'.');
    const QString fraction = m.captured(3);
    // Each part of the pattern may be empty, so an empty text, a lone sign, "," or "E5" gets this
    // far. ",5" passes and becomes "0.5".
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Looks at where the groups start, not at their length: in "5," the decimals are empty but
    // present, so an integer is refused while floating() reads 5.
    if (!allowFraction && (m.capturedStart(3) >= 0 || m.capturedStart(4) >= 0))
        return std::nullopt;
    QString out = m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    // The exponent mark is written in lower case whatever was typed; currency() searches for that
    // letter.
    if (m.capturedLength(4) > 0)
        out += u'e' + m.captured(4);
    return out;
}

} // namespace

std::optional<qint64> integer(QStringView text) {
    const std::optional<QString> t = machineForm(text, false);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const qint64 v = t->toLongLong(&ok);
    // Digits in the right form can still exceed 64 bits, and then the conversion fails.
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> floating(QStringView text) {
    const std::optional<QString> t = machineForm(text, true);
    if (!t)
        return std::nullopt;
    bool ok = false;
    const double v = t->toDouble(&ok);
    // Refuses numbers too large for a double, such as "1E999".
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<Currency> currency(QStringView text) {
    const std::optional<QString> t = machineForm(text, true);
    if (!t)
        return std::nullopt;
    // Only a text with an exponent goes through double, as in "1,5E3" for 1500. Plain amounts
    // reach Currency::parse as digits and so avoid binary rounding.
    if (t->contains(u'e')) {
        bool ok = false;
        const double d = t->toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) >= 9.2e14)
            return std::nullopt;
        return Currency::fromDouble(d);
    }
    return Currency::parse(*t);
}

std::optional<QDate> date(QStringView text) {
    static const QRegularExpression br(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QString t = text.trimmed().toString();
    QRegularExpressionMatch m = br.match(t);
    if (m.hasMatch()) {
        int year = m.captured(3).toInt();
        // The length of the text decides, not the number: "49" becomes 2049 and "50" becomes 1950,
        // but "0049" stays year 49.
        if (m.captured(3).size() == 2)
            year += year < 50 ? 2000 : 1900;
        const QDate d(year, m.captured(2).toInt(), m.captured(1).toInt());
        // The pattern checks only the digit counts; a day such as 31/02/2024 is refused here.
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    m = iso.match(t);
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QTime> time(QStringView text) {
    static const QRegularExpression re(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,](\\d{1,3}))?)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    int ms = 0;
    // Pads on the right because the digits are a decimal fraction: "5" means 500 ms, not 5.
    if (m.capturedLength(4) > 0)
        ms = m.captured(4).leftJustified(3, u'0').toInt();
    // Seconds left out are an empty capture, which toInt turns into 0. An hour of 24 fails the
    // validity test below.
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), ms);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

std::optional<QDateTime> dateTime(QStringView text) {
    // Trimming has to come before the search, or a leading blank would be taken for the separator.
    const QStringView t = text.trimmed();
    qsizetype sep = t.indexOf(u' ');
    if (sep < 0)
        sep = t.indexOf(u'T');
    if (sep < 0) {
        const auto d = date(t);
        if (!d)
            return std::nullopt;
        return QDateTime(*d, QTime(0, 0), Qt::UTC);
    }
    // Only the first blank separates; further ones go to time(), which trims them.
    const auto d = date(t.left(sep));
    const auto tm = time(t.mid(sep + 1));
    if (!d || !tm)
        return std::nullopt;
    return QDateTime(*d, *tm, Qt::UTC);
}

} // namespace parse

} // namespace vesko::data
