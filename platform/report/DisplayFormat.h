#pragma once

#include "platform/sys/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace vesko::report {

// Display formats of the report layouts, written as the masks the suite's templates carry and shown with
// the Brazilian separators whatever the machine says (thousands ".", decimals ",").
//
// Number masks ("#,0.00;-#,0.00", ",0.00", "###,###,##0.00", "#,0.00;(#,0.00)", "pag 00"): up to three
// sections for positive, negative and zero values; "0" is a digit that always shows, "#" one that
// shows only when significant, the first "." the decimal point, any "," turns on thousands grouping,
// quoted text and every other character are printed as they stand. A value that is negative and has
// no negative section gets a leading minus. Rounding is half away from zero on the decimal digits
// (doubles are taken at 15 significant digits). A value that rounds to zero prints as zero, never as
// "-0,00": a statement must not show a negative nothing. An empty mask gives the general form
// (no grouping, no trailing zeros). Exponent notation in masks is not supported: "E" is literal.
//
// Date masks ("dd/mm/yyyy", "mmmm", "dddddd", "hh:nn"): the templates' tokens, with Portuguese names.
QString formatNumber(QStringView mask, double value);
QString formatNumber(QStringView mask, Currency value);
QString formatNumber(QStringView mask, qint64 value);
QString formatDateTime(QStringView mask, const QDate &date, const QTime &time = QTime(0, 0));

// "segunda-feira, 31 de março de 2025": the long date of the Brazilian workstation.
QString longDateText(const QDate &date);
QString monthName(int month); // "janeiro" ... "dezembro"

bool isNumeric(const QVariant &value);
// The numeric value as a double (0 for anything else); the spreadsheet export writes it.
double numericValue(const QVariant &value);

// A field's value as a report shows it: numbers and dates through the mask (the default forms when
// it is empty: dd/mm/yyyy, "hh:nn:ss"), texts as they are, null as nothing. With blankWhenZero a
// number that shows as zero under the mask prints nothing.
QString formatValue(const QVariant &value, QStringView mask = {}, bool blankWhenZero = false);

// The spreadsheet's number format for a report mask, so that exported amounts stay numbers.
QString excelNumberFormat(QStringView mask);

} // namespace vesko::report
