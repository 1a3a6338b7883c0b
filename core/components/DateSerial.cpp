/*
 * Converts between calendar dates and day numbers, accepting the years 1 to 9999 in both
 * directions.
 */
#include "core/components/DateSerial.h"

#include <cmath>

namespace vesko {

namespace {
constexpr qint64 kFirstDay = -693593; // 01/01/0001
constexpr qint64 kLastDay = 2958465;  // 31/12/9999
QDate dayZero() {
    return QDate(1899, 12, 30);
}
} // namespace

double dateToSerial(QDate date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return kDateEmpty;
    return double(dayZero().daysTo(date));
}

QDate serialToDate(double serial) {
    if (!std::isfinite(serial))
        return {};
    // Truncation goes toward zero, so -1.25 is day -1, 29/12/1899, with the fraction left to the
    // time.
    const double day = std::trunc(serial);
    if (day < double(kFirstDay) || day > double(kLastDay))
        return {};
    return dayZero().addDays(qint64(day));
}

} // namespace vesko
