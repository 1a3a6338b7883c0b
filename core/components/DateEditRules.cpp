/*
 * Holds the date edit's rules as functions without state: text is normalized, read into day, month
 * and year by position, then checked, completed or turned into a serial. The current date or year
 * always comes in as a parameter, so results depend on the arguments alone. Zero stands for a part
 * not typed, and that is what lets a partial date be completed later. The last functions serve the
 * calendar: its first cell, its caption, its day names and its steps.
 */
#include "core/components/DateEditRules.h"

#include "core/components/DateSerial.h"

namespace vesko::dateedit {

namespace {

bool isLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Characters that are not digits are skipped, so a half-filled field such as "5 " gives 5 and a
// blank one gives 0.
int digitsValue(QStringView part) {
    int value = 0;
    for (const QChar c : part)
        if (c >= u'0' && c <= u'9')
            value = value * 10 + (c.unicode() - u'0');
    return value;
}

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

int monthLength(int month, int year) {
    // The month lengths as the control has always listed them, two digits a month.
    static const char lengths[] = "312831303130313130313031";
    if (month < 1 || month > 12)
        return 0;
    // Month m starts at index 2 * (m - 1): April reads positions 6 and 7, "30".
    const int days = (lengths[2 * (month - 1)] - '0') * 10 + (lengths[2 * (month - 1) + 1] - '0');
    return month == 2 && isLeap(year) ? 29 : days;
}

QString normalize(QStringView typed, int currentYear, int overCentury) {
    QString kept;
    kept.reserve(typed.size() + 2);
    for (const QChar c : typed)
        if ((c >= u'0' && c <= u'9') || c == kSeparator)
            kept += c;
    // Two extra separators guarantee three fields, so the at() calls below hold even for empty
    // input.
    kept += kSeparator;
    kept += kSeparator;

    const QStringList fields = kept.split(kSeparator);
    const QString day = fields.at(0).rightJustified(2, u'0').right(2);
    const QString month = fields.at(1).rightJustified(2, u'0').right(2);
    QString year = fields.at(2);
    // Four zeros skip the century steps below and leave the year as not typed, for complete to
    // fill.
    if (year.isEmpty())
        year = QStringLiteral("0000");

    // With 2024 and a limit of 50, "25" takes "20" and becomes 2025, while "75" is over the limit,
    // takes "19" from 1924 and becomes 1975. A single "5" takes "202" and becomes 2025.
    int base = currentYear;
    if (overCentury != 0 && year.size() < 3 && year.toInt() > overCentury)
        base -= 100;
    if (year.size() < 4)
        year.prepend(QString::number(base).rightJustified(4, u'0').left(4 - year.size()));
    return day + kSeparator + month + kSeparator + year;
}

// Fields are read at fixed positions, 0, 3 and 6, without looking at the separators, so the text
// must already have two-digit days and months. Eight characters mean a two-digit year, which gets
// the current century: "24" read in 2025 gives 2024.
DateFields readFields(QStringView text, int currentYear) {
    DateFields f;
    f.day = digitsValue(text.mid(0, 2));
    f.month = text.size() > 3 ? digitsValue(text.mid(3, 2)) : 0;
    f.year = text.size() > 6 ? digitsValue(text.mid(6, 4)) : 0;
    if (text.size() == 8)
        f.year += currentYear / 100 * 100;
    return f;
}

bool isEmptyText(QStringView text) {
    for (const QChar c : text)
        if (c >= u'1' && c <= u'9')
            return false;
    return true;
}

// monthLength depends on the year, so 29 February passes for 2024 and fails for 2023.
bool isValid(const DateFields &f) {
    return f.day != 0 && f.month != 0 && f.year != 0 && f.month <= 12 &&
           f.day <= monthLength(f.month, f.year);
}

bool isValidText(QStringView text, int currentYear) {
    return isValid(readFields(text, currentYear));
}

// Empty and invalid text both give kDateEmpty; a caller that must tell them apart uses isEmptyText
// or isValidText.
double parse(QStringView text, int currentYear) {
    if (isEmptyText(text))
        return kDateEmpty;
    const DateFields f = readFields(text, currentYear);
    if (!isValid(f))
        return kDateEmpty;
    return dateToSerial(QDate(f.year, f.month, f.day));
}

// Year and month are settled before the day because the day's limit depends on both. With today at
// 31 March 2025, "00/04/0000" takes 2025 and day 31, then is cut to 30 April 2025.
QString complete(QStringView text, QDate today, bool century) {
    DateFields f = readFields(text, today.year());
    if (f.year == 0)
        f.year = today.year();
    if (f.month == 0)
        f.month = today.month();
    else if (f.month > 12)
        f.month = 12;
    if (f.day == 0)
        f.day = today.day();
    // Also after taking today's day: the 31st of a month does not fit every month typed.
    f.day = qMin(f.day, monthLength(f.month, f.year));
    return formatDate(QDate(f.year, f.month, f.day), century);
}

QString formatDate(QDate date, bool century) {
    const QString year =
        century ? QString::number(date.year()).rightJustified(4, u'0') : twoDigits(date.year() % 100);
    return twoDigits(date.day()) + kSeparator + twoDigits(date.month()) + kSeparator + year;
}

QString displayText(double serial, bool century) {
    const QDate date = serialToDate(serial);
    return date.isValid() ? formatDate(date, century) : emptyText(century);
}

QString emptyText(bool century) {
    return QStringLiteral("00") + kSeparator + QStringLiteral("00") + kSeparator +
           (century ? QStringLiteral("0000") : QStringLiteral("00"));
}

// The part after the semicolon is the character Qt shows in positions still blank.
QString inputMask(bool century, QChar baseChar) {
    // Optional digits, so that a partial entry can be left and completed.
    return QStringLiteral("00") + kSeparator + QStringLiteral("00") + kSeparator +
           (century ? QStringLiteral("0000") : QStringLiteral("00")) + u';' + baseChar;
}

// The first cell is the Sunday on or before the 1st. 1 May 2024 is a Wednesday, so the grid starts
// three days earlier, on 28 April.
QDate calendarStart(QDate active) {
    const QDate first(active.year(), active.month(), 1);
    const int fromSunday = first.dayOfWeek() % 7; // Qt counts Monday 1 .. Sunday 7
    return first.addDays(-fromSunday);
}

// The date must be valid, since its month indexes the table directly.
QString monthCaption(QDate active) {
    static const char *const names[] = {"janeiro",  "fevereiro", "março",    "abril",
                                        "maio",     "junho",     "julho",    "agosto",
                                        "setembro", "outubro",   "novembro", "dezembro"};
    QString caption = QString::fromUtf8(names[active.month() - 1]) + u'/' +
                      QString::number(active.year()).rightJustified(4, u'0');
    if (caption[0] >= u'a' && caption[0] <= u'z')
        caption[0] = QChar(caption[0].unicode() - 32);
    return caption;
}

// Sunday comes first, in step with calendarStart; changing one order means changing the other.
QStringList shortDayNames() {
    return {QStringLiteral("dom"), QStringLiteral("seg"), QStringLiteral("ter"), QStringLiteral("qua"),
            QStringLiteral("qui"), QStringLiteral("sex"), QStringLiteral("sáb")};
}

// Qt shortens the day when the target month lacks it, so 31 January plus one month gives the last
// day of February.
QDate stepDate(QDate active, int delta, CalendarStep step) {
    QDate next;
    switch (step) {
    case CalendarStep::Months:
        next = active.addMonths(delta);
        break;
    case CalendarStep::Years:
        next = active.addYears(delta);
        break;
    case CalendarStep::Decades:
        next = active.addYears(10 * delta);
        break;
    }
    // Outside years 1 to 9999, the range a four-digit year can show, the step has no effect.
    if (!next.isValid() || next.year() < 1 || next.year() > 9999)
        return active;
    return next;
}

} // namespace vesko::dateedit
