#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

// The rules of the date edit, kept apart from the widget so that they can be checked without a
// screen. "Today" is always an argument: the rules never read the clock.
//
// A typed text goes through three steps: normalise (keep digits and separators, pad day and month,
// complete the year from the current one), read (day, month and year as numbers) and then either
// parse (a valid date or the empty date) or complete (fill what is missing from today and clamp
// what is too large), which is what leaving the control does with a partial or impossible entry.
namespace vesko::dateedit {

// The date separator of the Brazilian locale, which the program uses whatever the machine says.
inline constexpr QChar kSeparator = u'/';

struct DateFields {
    int day = 0;
    int month = 0;
    int year = 0;
};

// Days of a month (1..12) with the Gregorian leap rule; 0 for a month out of range.
int monthLength(int month, int year);

// Typed text to day/month/year of ten characters. A year of one or two digits takes its missing
// digits from the current year; with overCentury non-zero, a two-digit year above it belongs to the
// previous century (so with 50, "75" is 1975 in 2025).
QString normalize(QStringView typed, int currentYear, int overCentury);

// Day from characters 1-2, month from 4-5, year from 7-10; anything but digits is ignored and an
// empty part is 0. A text of exactly eight characters has a two-digit year in the current century.
DateFields readFields(QStringView text, int currentYear);

// No digit from 1 to 9 at all: 00/00/0000, the bare mask, the empty text.
bool isEmptyText(QStringView text);
bool isValid(const DateFields &fields);
bool isValidText(QStringView text, int currentYear);

// Day number of a valid, non-empty text; the empty date otherwise.
double parse(QStringView text, int currentYear);

// A missing year, month or day becomes today's; a month above 12 becomes 12 and a day past the end
// of the month its last day. The result is in the display format.
QString complete(QStringView text, QDate today, bool century);

// dd/mm/yyyy, or dd/mm/yy without century.
QString formatDate(QDate date, bool century);
// The text of a date value: the empty-date text for the empty date or a day number out of range.
QString displayText(double serial, bool century);
// 00/00/0000, or 00/00/00 without century.
QString emptyText(bool century);
// The input mask of the edit: day, month and year digits with the separators kept in the text.
QString inputMask(bool century, QChar baseChar);

// Calendar window: the Sunday on or before the first day of the date's month (the first of the 42
// days shown), the bar's caption ("Fevereiro/2024") and the short day names from Sunday.
QDate calendarStart(QDate active);
QString monthCaption(QDate active);
QStringList shortDayNames();

// One step of the calendar's up-down: by months, by years (Shift) or by ten years (Ctrl); the day is
// clamped to the new month. A step that would leave the years 1 to 9999 keeps the date.
enum class CalendarStep { Months, Years, Decades };
QDate stepDate(QDate active, int delta, CalendarStep step);

} // namespace vesko::dateedit
