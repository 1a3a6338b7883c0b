/*
 * Turns numbers, dates and variants into report text by their masks, and number masks into
 * spreadsheet formats. A number first becomes a Decimal, so that rounding and layout work on
 * decimal digits and not on binary fractions. formatDecimal then picks a section by sign, scan
 * measures its placeholders, rounded cuts the digits to fit, and emitSection walks the section
 * again to print. Dates go through formatDateTime, which reads its mask token by token and calls
 * itself for the composite ones. The functions share no state but the constant name tables.
 */
#include "platform/report/DisplayFormat.h"

#include <QDateTime>
#include <QList>

#include <cmath>

namespace vesko::report {

namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^point, no leading or trailing zeros kept.
struct Decimal {
    bool negative = false;
    QByteArray digits;
    // May be negative or exceed the digit count: 12.5 is "125" with point 2, 0.05 is "5" with
    // point -1, and 1200 is "12" with point 4.
    int point = 0;
    bool isZero() const { return digits.isEmpty(); }
};

// Each leading zero removed moves the point one place left, while trailing zeros go without
// touching it: "0050" with point 2 becomes "5" with point 0, still 0.5.
void normalise(Decimal &d) {
    int lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    if (lead > 0) {
        d.digits.remove(0, lead);
        d.point -= lead;
    }
    while (!d.digits.isEmpty() && d.digits.back() == '0')
        d.digits.chop(1);
    // Zero has a single form, without digits, sign or point; isZero() and the sign tests rely on
    // it.
    if (d.digits.isEmpty()) {
        d.negative = false;
        d.point = 0;
    }
}

Decimal fromUnsigned(quint64 magnitude, bool negative, int decimals) {
    Decimal d;
    d.negative = negative;
    d.digits = QByteArray::number(magnitude);
    // With 4 decimals the magnitude 12500 has five digits, so the point is 1 and the value 1.25.
    d.point = int(d.digits.size()) - decimals;
    normalise(d);
    return d;
}

Decimal fromInt(qint64 v) {
    const bool neg = v < 0;
    // Negating in unsigned arithmetic also gives the right magnitude for the smallest qint64,
    // where -v would overflow.
    const quint64 mag = neg ? quint64(0) - quint64(v) : quint64(v);
    return fromUnsigned(mag, neg, 0);
}

Decimal fromCurrency(Currency c) {
    const qint64 raw = c.raw();
    const bool neg = raw < 0;
    const quint64 mag = neg ? quint64(0) - quint64(raw) : quint64(raw);
    return fromUnsigned(mag, neg, 4);
}

// Fifteen significant digits, as the suite's reports read a double before formatting it, so that
// 1.005 is taken as 1.00500000000000 and rounds to 1.01.
Decimal fromDouble(double v) {
    Decimal d;
    // NaN and infinity come out as zero here, so callers must deal with them before this call.
    if (v == 0 || !std::isfinite(v))
        return d;
    d.negative = v < 0;
    // Precision 14 counts the digits after the point; with the one before it that makes fifteen.
    const QByteArray e = QByteArray::number(std::fabs(v), 'e', 14); // d.dddddddddddddde+XX
    const int ePos = int(e.indexOf('e'));
    d.digits = e.left(1) + e.mid(2, ePos - 2);
    // The exponent counts from behind the first digit and point from in front of it, hence the
    // plus one: 123.45 is written 1.2345...e+02 and gets point 3.
    d.point = e.mid(ePos + 1).toInt() + 1;
    normalise(d);
    return d;
}

Decimal rounded(Decimal d, int decimals) {
    // How many digits survive. 1.005 is "1005" with point 1, so two decimals keep 3; the next
    // digit, 5, rounds up and "100" becomes "101", which is 1.01.
    const int keep = d.point + decimals;
    if (keep >= d.digits.size())
        return d;
    // The value is below a tenth of the last decimal shown, so it can't round up. At exactly 0 the
    // first digit still decides: 0.005 to two decimals gives 0.01.
    if (keep < 0)
        return Decimal{};
    const bool up = d.digits[keep] >= '5';
    d.digits.truncate(keep);
    if (up) {
        int i = int(d.digits.size()) - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            d.digits[i] = char(d.digits[i] + 1);
        } else {
            // Every kept digit was a 9, or none was kept, so the carry needs a new digit in front:
            // 9.99 to one decimal goes from "99" to "00" to "100", and the point moves from 1 to
            // 2.
            d.digits.prepend('1');
            d.point += 1;
        }
    }
    // A carry or the cut can leave trailing zeros, which a Decimal must not hold.
    normalise(d);
    return d;
}

QByteArray integerDigits(const Decimal &d) {
    // Below 1 there are no integer digits; callers add the "0" themselves if they want one.
    if (d.point <= 0)
        return {};
    QByteArray s = d.digits.left(d.point);
    // Puts back the zeros normalise took off: "12" with point 4 gives "1200".
    while (s.size() < d.point)
        s.append('0');
    return s;
}

QByteArray fractionDigits(const Decimal &d, int count) {
    QByteArray s;
    for (int k = 0; k < count; ++k) {
        // Negative for the zeros between the point and the first digit: 0.05 has point -1, so k =
        // 0 gives '0' and k = 1 gives '5'.
        const int i = d.point + k;
        s.append(i >= 0 && i < d.digits.size() ? d.digits[i] : '0');
    }
    return s;
}

// Sections of a mask, split at ";" outside quotes.
QList<QStringView> sections(QStringView mask) {
    QList<QStringView> out;
    qsizetype start = 0;
    // Null outside quotes, otherwise the mark that must close them, so the other kind of quote
    // inside is plain text.
    QChar quote;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            // The pieces are views into the mask's characters, so they must not outlive it.
            out.append(mask.mid(start, i - start));
            start = i + 1;
        }
    }
    // Appended even when empty, so the list has at least one section and index 0 is valid for
    // formatDecimal.
    out.append(mask.mid(start));
    return out;
}

struct SectionShape {
    int intPlaceholders = 0;
    // Integer digits that show even as zeros, counted from the leftmost "0" on: "#0##" gives 3.
    int minInt = 0;
    int maxDec = 0;
    // Decimals up to the last "0" after the point: "0.0#0#" gives 3, with maxDec 4.
    int minDec = 0;
    bool grouping = false;
    bool hasPlaceholder = false;
    QString prefix; // literal text before the first placeholder
    QString suffix; // literal text after the last placeholder
};

// Measures a section before anything is printed, because emitSection must know the number of
// placeholders to place the first digit. The prefix and suffix serve excelNumberFormat;
// emitSection takes literals from the section itself.
SectionShape scan(QStringView s) {
    SectionShape shape;
    int firstZero = -1;
    bool afterPoint = false;
    QString literal;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < s.size() && s[j] != c)
                literal += s[j++];
            // Lands on the closing quote, which the loop's own step then passes; an unclosed quote
            // runs to the end of the section.
            i = j;
            continue;
        }
        const bool digit = c == u'0' || c == u'#';
        if (digit) {
            if (!shape.hasPlaceholder)
                shape.prefix = literal;
            shape.hasPlaceholder = true;
            // Starting afresh at each placeholder leaves in literal just the text behind the last
            // one, which becomes the suffix.
            literal.clear();
            if (!afterPoint) {
                if (c == u'0' && firstZero < 0)
                    firstZero = shape.intPlaceholders;
                ++shape.intPlaceholders;
            } else {
                ++shape.maxDec;
                if (c == u'0')
                    shape.minDec = shape.maxDec;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            shape.grouping = true;
        } else {
            literal += c;
        }
    }
    // Without a placeholder the whole text counts as prefix, so it is not written twice.
    if (shape.hasPlaceholder)
        shape.suffix = literal;
    else
        shape.prefix = literal;
    shape.minInt = firstZero >= 0 ? shape.intPlaceholders - firstZero : 0;
    return shape;
}

QString generalForm(const Decimal &d, bool fromDouble) {
    if (d.isZero())
        return QStringLiteral("0");
    QString out = d.negative ? QStringLiteral("-") : QString();
    // Only doubles switch to an exponent, from 1E15 up and below 0.00001; integers and currency
    // amounts are written out in full.
    if (fromDouble && (d.point > 15 || d.point < -4)) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1)
            out += QLatin1Char(',') + QString::fromLatin1(d.digits.mid(1));
        out += QStringLiteral("E") + QString::number(d.point - 1);
        return out;
    }
    const QByteArray whole = integerDigits(d);
    out += whole.isEmpty() ? QStringLiteral("0") : QString::fromLatin1(whole);
    // Digits behind the point, counting zeros that come before the first one: 0.05 has 1 - (-1) =
    // 2 and gives "05".
    const int decimals = int(d.digits.size()) - d.point;
    if (decimals > 0)
        out += QLatin1Char(',') + QString::fromLatin1(fractionDigits(d, decimals));
    return out;
}

// Prints an already rounded value by walking the section from left to right. The caller decides
// about the minus, since a section for negative values carries its own sign or brackets.
QString emitSection(QStringView s, const SectionShape &shape, const Decimal &value, bool minus) {
    QByteArray whole = integerDigits(value);
    while (whole.size() < shape.minInt)
        whole.prepend('0');
    QByteArray fraction = fractionDigits(value, shape.maxDec);
    // Optional decimals drop only from the end and never below minDec: 1.5 under "0.00#" goes from
    // "500" to "50".
    while (fraction.size() > shape.minDec && fraction.endsWith('0'))
        fraction.chop(1);

    QString out;
    if (minus)
        out += QLatin1Char('-');
    const int total = int(whole.size());
    // fromRight is the digit's place counted from the units, which are 0. The thousands point
    // follows places 3, 6 and so on, so 1234567 prints as 1.234.567.
    auto putDigit = [&](int fromRight) {
        out += QLatin1Char(whole[total - 1 - fromRight]);
        if (shape.grouping && fromRight > 0 && fromRight % 3 == 0)
            out += QLatin1Char('.');
    };
    bool leadingDone = false;
    // Under "0.00" the number 1234 has one integer placeholder, so 123 comes out here and the
    // placeholder itself prints the 4.
    auto putLeading = [&]() { // digits beyond the placeholders print before the first one
        if (leadingDone)
            return;
        leadingDone = true;
        for (int p = total - 1; p >= shape.intPlaceholders; --p)
            putDigit(p);
    };
    int intIndex = 0;
    int fracIndex = 0;
    bool afterPoint = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < s.size() && s[j] != c)
                out += s[j++];
            i = j;
            continue;
        }
        const bool digit = c == u'0' || c == u'#';
        if (digit && !afterPoint) {
            putLeading();
            const int fromRight = shape.intPlaceholders - 1 - intIndex++;
            // A placeholder beyond the number's leftmost digit prints nothing; zeros wanted there
            // were already added through minInt.
            if (fromRight < total)
                putDigit(fromRight);
        } else if (digit) {
            if (fracIndex < fraction.size())
                out += QLatin1Char(fraction[fracIndex]);
            ++fracIndex;
        } else if (c == u'.') {
            if (!afterPoint) {
                // Needed for masks such as ".00", which have no integer placeholder: 12.5 still
                // prints as 12,50.
                putLeading();
                afterPoint = true;
                // No comma without a decimal behind it: 5 under "0.##" prints as 5.
                if (!fraction.isEmpty())
                    out += QLatin1Char(',');
            }
        } else if (c != u',') {
            out += c;
        }
    }
    return out;
}

QString formatDecimal(QStringView mask, const Decimal &value, bool fromDouble, bool *showsZero) {
    const QList<QStringView> secs = sections(mask);
    // A missing or empty section falls back to the first one.
    auto pick = [&](int index) { return index < secs.size() && !secs[index].isEmpty() ? index : 0; };
    int index = value.isZero() ? pick(2) : value.negative ? pick(1) : 0;
    if (secs[index].isEmpty()) {
        if (showsZero)
            *showsZero = value.isZero();
        return generalForm(value, fromDouble);
    }
    SectionShape shape = scan(secs[index]);
    Decimal r = rounded(value, shape.maxDec);
    // A value can become zero only by rounding, and then the zero section applies. -0.004 under
    // "#,0.00;-#,0.00" starts in the second section, rounds to zero, finds no third one and prints
    // 0,00 through the first.
    if (r.isZero() && index != pick(2)) {
        index = pick(2);
        if (secs[index].isEmpty()) {
            if (showsZero)
                *showsZero = true;
            return generalForm(r, fromDouble);
        }
        shape = scan(secs[index]);
    }
    if (showsZero)
        *showsZero = r.isZero();
    // The minus is added only when a negative value uses the first section; otherwise the negative
    // section would show its sign twice.
    return emitSection(secs[index], shape, r, index == 0 && value.negative && !r.isZero());
}

const char *const kLongMonths[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                   "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char *const kShortMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                    "jul", "ago", "set", "out", "nov", "dez"};
const char *const kLongDays[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feira", "sexta-feira",   "sábado"};
const char *const kShortDays[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

// Sunday first, as the name tables are.
int weekIndex(const QDate &d) {
    // Qt numbers the days from Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves
    // the others.
    return d.dayOfWeek() % 7;
}

QString two(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

QString monthName(int month) {
    return month >= 1 && month <= 12 ? QString::fromUtf8(kLongMonths[month - 1]) : QString();
}

QString longDateText(const QDate &date) {
    if (!date.isValid())
        return {};
    return QString::fromUtf8(kLongDays[weekIndex(date)]) + QStringLiteral(", %1 de ").arg(date.day()) +
           monthName(date.month()) + QStringLiteral(" de %1").arg(date.year());
}

QString formatNumber(QStringView mask, double value) {
    // NaN and infinity are caught before fromDouble, which would turn them into zero.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return formatDecimal(mask, fromDouble(value), true, nullptr);
}

QString formatNumber(QStringView mask, Currency value) {
    return formatDecimal(mask, fromCurrency(value), false, nullptr);
}

QString formatNumber(QStringView mask, qint64 value) {
    return formatDecimal(mask, fromInt(value), false, nullptr);
}

QString formatDateTime(QStringView mask, const QDate &date, const QTime &time) {
    QString out;
    const int n = int(mask.size());
    // Decides whether "m" or "mm" means minutes or month: in "hh:mm" the token before it is an
    // hour, in "dd/mm" it is not.
    bool lastWasHour = false;
    // An am/pm marker anywhere turns the hours into the 12-hour clock.
    const bool twelve =
        mask.contains(u"am/pm", Qt::CaseInsensitive) || mask.contains(u"a/p", Qt::CaseInsensitive);
    // On the 12-hour clock midnight and noon both show as 12, and 13 shows as 1.
    const int clockHour = twelve ? (time.hour() % 12 == 0 ? 12 : time.hour() % 12) : time.hour();
    auto count = [&](int i, QChar c) {
        int k = i;
        while (k < n && mask[k].toLower() == c)
            ++k;
        return k - i;
    };
    for (int i = 0; i < n;) {
        const QChar c = mask[i];
        const QChar lc = c.toLower();
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n && mask[j] != c)
                out += mask[j++];
            i = j + 1;
            continue;
        }
        // The marker is tested before the single letters, or its "m" would be read as a month or
        // minutes token.
        if (mask.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (mask.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            out += time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            i += 3;
            continue;
        }
        int k = 1;
        bool token = true; // the minutes rule looks at the previous token, not at separators
        bool hour = false;
        switch (lc.unicode()) {
        case 'd':
            k = count(i, u'd');
            if (k == 1)
                out += QString::number(date.day());
            else if (k == 2)
                out += two(date.day());
            else if (k == 3)
                out += QString::fromUtf8(kShortDays[weekIndex(date)]);
            else if (k == 4)
                out += QString::fromUtf8(kLongDays[weekIndex(date)]);
            else if (k == 5)
                out += formatDateTime(u"dd/mm/yyyy", date);
            else
                out += longDateText(date);
            break;
        case 'm':
            k = count(i, u'm');
            // Three or more letters stay a month name even after an hour.
            if (lastWasHour && k <= 2) {
                out += k == 1 ? QString::number(time.minute()) : two(time.minute());
            } else if (k == 1) {
                out += QString::number(date.month());
            } else if (k == 2) {
                out += two(date.month());
            } else if (k == 3) {
                out += QString::fromUtf8(kShortMonths[date.month() - 1]);
            } else {
                out += monthName(date.month());
            }
            break;
        case 'y':
            k = count(i, u'y');
            // One or two letters give the year within its century, 2025 as 25; more give four
            // digits.
            out += k <= 2 ? two(date.year() % 100)
                          : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        case 'h':
            k = std::min(count(i, u'h'), 2);
            out += k == 1 ? QString::number(clockHour) : two(clockHour);
            hour = true;
            break;
        case 'n':
            k = std::min(count(i, u'n'), 2);
            out += k == 1 ? QString::number(time.minute()) : two(time.minute());
            break;
        case 's':
            k = std::min(count(i, u's'), 2);
            out += k == 1 ? QString::number(time.second()) : two(time.second());
            break;
        case 'z':
            k = count(i, u'z') >= 3 ? 3 : 1;
            out += k == 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'))
                          : QString::number(time.msec());
            break;
        case 't':
            k = std::min(count(i, u't'), 2);
            out += formatDateTime(k == 1 ? u"hh:nn" : u"hh:nn:ss", date, time);
            break;
        case 'c':
            out += formatDateTime(u"dd/mm/yyyy", date);
            // Midnight prints the date alone, so a time stamp at exactly 00:00:00 looks like a
            // plain date.
            if (time != QTime(0, 0))
                out += QLatin1Char(' ') + formatDateTime(u"hh:nn:ss", date, time);
            break;
        default:
            out += c;
            token = false;
            break;
        }
        // Literals leave the flag alone, so the colon in "hh:mm" does not hide the hour from the
        // minutes.
        if (token)
            lastWasHour = hour;
        i += k;
    }
    return out;
}

// Bool is not counted as a number, so formatValue writes it as True or False and numericValue
// gives 0 for it.
bool isNumeric(const QVariant &value) {
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        // Currency is not a built-in type and gets its type id at run time, so it can't be a case
        // label.
        return value.metaType() == QMetaType::fromType<Currency>();
    }
}

double numericValue(const QVariant &value) {
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toDouble();
    return isNumeric(value) ? value.toDouble() : 0.0;
}

QString formatValue(const QVariant &value, QStringView mask, bool blankWhenZero) {
    if (!value.isValid() || value.isNull())
        return {};
    const int type = value.metaType().id();
    if (isNumeric(value)) {
        Decimal d;
        bool fromDbl = false;
        if (value.metaType() == QMetaType::fromType<Currency>()) {
            d = fromCurrency(value.value<Currency>());
        } else if (type == QMetaType::Double || type == QMetaType::Float) {
            const double v = value.toDouble();
            // Returns early so that a NaN or infinity shows as such and is not blanked as a zero.
            if (!std::isfinite(v))
                return formatNumber(mask, v);
            d = fromDouble(v);
            fromDbl = true;
        } else if (type == QMetaType::ULongLong) {
            // Values above the qint64 range would turn negative on the signed path below.
            d = fromUnsigned(value.toULongLong(), false, 0);
        } else {
            d = fromInt(value.toLongLong());
        }
        // Tells whether the amount shows as zero, not whether it is zero: 0.004 under "0.00" is
        // blanked too when blankWhenZero is set.
        bool zero = false;
        const QString text = formatDecimal(mask, d, fromDbl, &zero);
        return blankWhenZero && zero ? QString() : text;
    }
    switch (type) {
    case QMetaType::QDate:
        return formatDateTime(mask.isEmpty() ? u"dd/mm/yyyy" : mask, value.toDate());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return formatDateTime(mask.isEmpty() ? u"c" : mask, dt.date(), dt.time());
    }
    case QMetaType::QTime:
        // The formatter needs a valid date beside the time; this one appears only if the mask has
        // date tokens.
        return formatDateTime(mask.isEmpty() ? u"hh:nn:ss" : mask, QDate(1899, 12, 30), value.toTime());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QByteArray:
        return {}; // a blob is shown by an image, never as text
    default:
        return value.toString();
    }
}

// Builds each section anew from its shape instead of copying the mask. Format codes take "," for
// thousands and "." for decimals, and the spreadsheet shows them with its own locale's separators.
QString excelNumberFormat(QStringView mask) {
    if (mask.isEmpty())
        return QStringLiteral("General");
    auto quoted = [](const QString &s) {
        if (s.isEmpty())
            return QString();
        QString q = s;
        q.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    };
    QStringList parts;
    for (QStringView s : sections(mask)) {
        if (s.isEmpty()) {
            parts << QStringLiteral("General");
            continue;
        }
        const SectionShape shape = scan(s);
        QString digits;
        // Grouping needs at least four digit places so that the comma has one in front of it:
        // "#,0.00" has minInt 1, gives "###0", and with the comma and decimals becomes "#,##0.00".
        const int width = shape.grouping ? std::max(4, shape.minInt) : std::max(1, shape.minInt);
        for (int k = 0; k < width; ++k)
            digits += k >= width - shape.minInt ? QLatin1Char('0') : QLatin1Char('#');
        if (shape.grouping)
            digits.insert(digits.size() - 3, QLatin1Char(','));
        // Required decimals come first as "0", optional ones after them as "#".
        if (shape.maxDec > 0)
            digits += QLatin1Char('.') + QString(shape.minDec, QLatin1Char('0')) +
                      QString(shape.maxDec - shape.minDec, QLatin1Char('#'));
        // Literals go in quotes so that their letters are not read as format codes: "pag 00"
        // becomes the quoted prefix followed by 00.
        parts << quoted(shape.prefix) + (shape.hasPlaceholder ? digits : QString()) + quoted(shape.suffix);
    }
    return parts.join(QLatin1Char(';'));
}

} // namespace vesko::report
