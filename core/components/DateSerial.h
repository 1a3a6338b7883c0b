#pragma once

#include <QDate>

namespace vesko {

// Dates as day numbers, the form the suite's date fields hold: a day number where day 0 is 30/12/1899 and
// the fraction, when there is one, is the time of day. The date edits and the forms that test them
// keep this form because they compare against the empty date below, not against zero.
inline constexpr double kDateEmpty = -693594.0; // one day before 01/01/0001: no calendar date

// Day number of a date; an invalid date gives the empty date.
double dateToSerial(QDate date);
// The calendar day of a day number (the fraction is dropped); the empty date, anything before
// 01/01/0001 or after 31/12/9999, and NaN give an invalid QDate.
QDate serialToDate(double serial);

} // namespace vesko
