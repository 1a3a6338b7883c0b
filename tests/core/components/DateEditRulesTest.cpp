/*
 * Checks the rules behind a date field without a user interface: typed text is normalized to
 * dd/mm/yyyy, then completed from today's date or parsed into a day serial, and serials are turned
 * back into dates and display text. Month arithmetic for a drop-down calendar is covered as well.
 * Current year and today are passed in as arguments, so the results do not depend on the day of
 * the run.
 */
#include "core/components/DateEditRules.h"
#include "core/components/DateSerial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vesko;
using namespace vesko::dateedit;

namespace {

// Stands in for today: its year fills short years, and its day and month fill fields left at zero.
const QDate kToday(2025, 6, 15);

TEST(DateSerial, CountsDaysFromTheLastDayOf1899) {
    // Day 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2; earlier dates are
    // negative.
    EXPECT_EQ(dateToSerial(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(dateToSerial(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(dateToSerial(QDate(2023, 3, 15)), 45000.0);
    EXPECT_EQ(dateToSerial(QDate(1, 1, 1)), -693593.0);
    EXPECT_EQ(dateToSerial(QDate()), kDateEmpty);

    EXPECT_EQ(serialToDate(45000.0), QDate(2023, 3, 15));
    EXPECT_EQ(serialToDate(45000.99), QDate(2023, 3, 15));
    // The serial is cut toward zero: -1.5 gives -1 and 29 December, where rounding down would give
    // -2 and 28 December.
    EXPECT_EQ(serialToDate(-1.5), QDate(1899, 12, 29)); // the fraction is the time of day, either sign
    EXPECT_EQ(serialToDate(2958465.0), QDate(9999, 12, 31));
    EXPECT_FALSE(serialToDate(kDateEmpty).isValid());
    // One day past 31 December 9999, the last date accepted.
    EXPECT_FALSE(serialToDate(2958466.0).isValid());
    EXPECT_FALSE(serialToDate(std::numeric_limits<double>::quiet_NaN()).isValid());
}

TEST(DateEditRules, Normalize) {
    // Typed year digits replace the end of the current year 2025: 5 gives 2025, 3 gives 2023 and
    // 075 gives 2075. A non-zero overCentury can move one- and two-digit years back a century:
    // with 50, 75 ends as 1975 while 45 stays 2045; with 5, 7 ends as 1927. Fields are not checked
    // against the calendar here, so 23/67/1999 is a proper result.
    struct Case {
        const char *typed;
        int overCentury;
        const char *expected;
    } cases[] = {
        {"3/2/25", 0, "03/02/2025"},
        {"3/2/5", 0, "03/02/2025"},
        {"3/2/", 0, "03/02/0000"},
        {"03/02/2024", 0, "03/02/2024"},
        {"3_/2_/25__", 0, "03/02/2025"}, // the mask's blanks
        {"//", 0, "00/00/0000"},
        {"", 0, "00/00/0000"},
        {"123/4567/1999", 0, "23/67/1999"}, // the last two digits of day and month
        {"15.06.2024", 0, "24/00/0000"},    // the keyboard makes "." a separator; here it is dropped
        {"75", 0, "75/00/0000"},
        {"1/1/75", 50, "01/01/1975"},
        {"1/1/45", 50, "01/01/2045"},
        {"1/1/7", 5, "01/01/1927"},
        {"1/1/075", 50, "01/01/2075"}, // three digits: no century rule
        {"ab/çd/2024", 0, "00/00/2024"},
        {"1/2/3/4", 0, "01/02/2023"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(normalize(QString::fromUtf8(c.typed), kToday.year(), c.overCentury),
                  QString::fromUtf8(c.expected))
            << c.typed << " over " << c.overCentury;
}

TEST(DateEditRules, ReadValidateParse) {
    // Empty and invalid are separate answers: an all-zero text is empty and also not valid, while
    // 29/02/2023 is filled in but not a date.
    struct Case {
        const char *text;
        bool empty;
        bool valid;
    } cases[] = {
        {"00/00/0000", true, false},  {"", true, false},
        {"29/02/2024", false, true},  {"29/02/2023", false, false},
        {"29/02/1900", false, false}, {"29/02/2000", false, true},
        {"31/04/2025", false, false}, {"31/12/9999", false, true},
        {"15/13/2024", false, false}, {"00/01/2024", false, false},
        {"01/01/0000", false, false}, {"03/02/25", false, true},
    };
    for (const auto &c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(isEmptyText(t), c.empty) << c.text;
        EXPECT_EQ(isValidText(t, kToday.year()), c.valid) << c.text;
        // parse() has no error signal of its own; it gives kDateEmpty exactly for the texts that
        // isValidText() refuses.
        EXPECT_EQ(parse(t, kToday.year()) == kDateEmpty, !c.valid) << c.text;
    }
    // Eight characters: a two-digit year in the current century.
    EXPECT_EQ(readFields(u"03/02/25", 2025).year, 2025);
    EXPECT_EQ(parse(u"03/02/2025", 2025), dateToSerial(QDate(2025, 2, 3)));
}

TEST(DateEditRules, Complete) {
    // A zero day or month is taken from today, the month is held to 12 and the day to that month's
    // length. So 99/99/2024 becomes 31/12/2024, and 31/02 becomes the 29th or the 28th depending
    // on the year.
    struct Case {
        const char *typed;
        const char *expected;
    } cases[] = {
        {"3/2/25", "03/02/2025"},     {"31/02/2024", "29/02/2024"}, {"31/02/2023", "28/02/2023"},
        {"15/13/2024", "15/12/2024"}, {"00/00/0000", "15/06/2025"}, {"5", "05/06/2025"},
        {"31/04", "30/04/2025"},      {"0/2/2023", "15/02/2023"},   {"99/99/2024", "31/12/2024"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(complete(normalize(QString::fromUtf8(c.typed), kToday.year(), 0), kToday, true),
                  QString::fromUtf8(c.expected))
            << c.typed;
    // Today's day does not fit every month.
    EXPECT_EQ(complete(u"00/02/2024", QDate(2025, 3, 31), true), QStringLiteral("29/02/2024"));
    // The last argument selects a four-digit year; with false the same date is written with two.
    EXPECT_EQ(complete(u"03/02/2025", kToday, false), QStringLiteral("03/02/25"));
}

TEST(DateEditRules, AnyTypedTextEndsAsADateOrEmpty) {
    // Very long input, signs, control characters, accented letters and non-Latin digits: whatever
    // is typed must end as a real date or as empty.
    const QString awkward[] = {QString(),
                               QString(5000, u'9'),
                               QStringLiteral("ção/ñ/ü"),
                               QStringLiteral("99/99/99999"),
                               QStringLiteral("\t\r\n"),
                               QStringLiteral("////////"),
                               QStringLiteral("٣/٣/٢٠٢٤"),
                               QStringLiteral("-1/-1/-1")};
    for (const QString &t : awkward) {
        const QString n = normalize(t, kToday.year(), 50);
        const double serial = parse(n, kToday.year());
        EXPECT_TRUE(serial == kDateEmpty || serialToDate(serial).isValid()) << t.left(20).toStdString();
        // A text that is not empty must always be completed to a valid date, even when it was
        // invalid before.
        if (!isEmptyText(n))
            EXPECT_TRUE(isValidText(complete(n, kToday, true), kToday.year())) << t.left(20).toStdString();
    }
}

TEST(DateEditRules, TextsAndMask) {
    EXPECT_EQ(emptyText(true), QStringLiteral("00/00/0000"));
    EXPECT_EQ(emptyText(false), QStringLiteral("00/00/00"));
    EXPECT_EQ(displayText(kDateEmpty, true), QStringLiteral("00/00/0000"));
    EXPECT_EQ(displayText(dateToSerial(QDate(2024, 2, 29)), true), QStringLiteral("29/02/2024"));
    EXPECT_EQ(displayText(dateToSerial(QDate(2024, 2, 29)), false), QStringLiteral("29/02/24"));
    // The text after the semicolon is the character shown in blank positions.
    EXPECT_EQ(inputMask(true, u'_'), QStringLiteral("00/00/0000;_"));
    EXPECT_EQ(inputMask(false, u'#'), QStringLiteral("00/00/00;#"));
    EXPECT_EQ(monthLength(2, 2024), 29);
    // A month outside the calendar has length 0 instead of an error.
    EXPECT_EQ(monthLength(13, 2024), 0);
}

TEST(DateEditRules, Calendar) {
    EXPECT_EQ(calendarStart(QDate(2025, 6, 15)), QDate(2025, 6, 1)); // June 2025 starts on a Sunday
    // The grid begins on the Sunday on or before the 1st. 1 February 2024 is a Thursday, so it
    // goes back four days to 28 January.
    EXPECT_EQ(calendarStart(QDate(2024, 2, 10)), QDate(2024, 1, 28));
    EXPECT_EQ(calendarStart(QDate(2025, 3, 31)), QDate(2025, 2, 23));
    EXPECT_EQ(monthCaption(QDate(2024, 2, 1)), QStringLiteral("Fevereiro/2024"));
    EXPECT_EQ(monthCaption(QDate(2025, 3, 9)), QStringLiteral("Março/2025"));
    EXPECT_EQ(shortDayNames().first(), QStringLiteral("dom"));
    EXPECT_EQ(shortDayNames().size(), 7);

    // A day the target month lacks is cut to its last day: 31 January plus one month is 29
    // February in 2024. A step that would pass the year 9999 leaves the date as it was, as with
    // 9995 plus a decade.
    struct Step {
        QDate from;
        int delta;
        CalendarStep step;
        QDate to;
    } steps[] = {
        {QDate(2024, 1, 31), 1, CalendarStep::Months, QDate(2024, 2, 29)},
        {QDate(2023, 1, 31), 1, CalendarStep::Months, QDate(2023, 2, 28)},
        {QDate(2024, 12, 5), 1, CalendarStep::Months, QDate(2025, 1, 5)},
        {QDate(2024, 1, 5), -1, CalendarStep::Months, QDate(2023, 12, 5)},
        {QDate(2024, 2, 29), 1, CalendarStep::Years, QDate(2025, 2, 28)},
        {QDate(2025, 6, 15), 1, CalendarStep::Decades, QDate(2035, 6, 15)},
        {QDate(2025, 6, 15), -1, CalendarStep::Decades, QDate(2015, 6, 15)},
        {QDate(9995, 6, 15), 1, CalendarStep::Decades, QDate(9995, 6, 15)},
    };
    for (const auto &s : steps)
        EXPECT_EQ(stepDate(s.from, s.delta, s.step), s.to) << s.from.toString(Qt::ISODate).toStdString();
}

} // namespace
