#include "platform/db/Value.h"
#include "platform/sys/Errors.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using vesko::ConversionError;
using vesko::Currency;
using vesko::db::Value;
namespace parse = vesko::db::parse;

TEST(Value, ScaledParsingRoundsOnceHalfAwayFromZero) {
    struct Case {
        const char *text;
        int decimals;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"0", 2, 0},
        {"12", 2, 1200},
        {"1234,56", 2, 123456},
        {" -1.5 ", 0, -2},
        {"1.5", 0, 2},
        {"1.49", 0, 1},
        {"1.00449", 2, 100},
        {"0.005", 2, 1},
        {"-0.005", 2, -1},
        {".5", 1, 5},
        {"+7.", 1, 70},
        {"9999999999999.99", 2, 999999999999999},
        {"1.23456789", 4, 12346},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parse::scaled(QString::fromUtf8(c.text), c.decimals), c.expected) << c.text;
    for (const char *bad : {"", "-", "1.2.3", "1,2,3", "12a", "1 000", "1e3", "99999999999999999999"})
        EXPECT_THROW(parse::scaled(QString::fromUtf8(bad), 2), ConversionError) << bad;
}

TEST(Value, DatesAndTimesAcceptTheBrazilianAndIsoForms) {
    EXPECT_EQ(parse::date(u"31/12/2025"), QDate(2025, 12, 31));
    EXPECT_EQ(parse::date(u"1/2/2025"), QDate(2025, 2, 1));
    EXPECT_EQ(parse::date(u"31.12.2025"), QDate(2025, 12, 31));
    EXPECT_EQ(parse::date(u"2025-12-31"), QDate(2025, 12, 31));
    EXPECT_EQ(parse::time(u"08:05"), QTime(8, 5));
    EXPECT_EQ(parse::time(u"23:59:58.1"), QTime(23, 59, 58, 100));
    EXPECT_EQ(parse::timestamp(u"31/12/2025 10:20:30"),
              QDateTime(QDate(2025, 12, 31), QTime(10, 20, 30), Qt::UTC));
    EXPECT_EQ(parse::timestamp(u"2025-01-02T03:04:05.678"),
              QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 678), Qt::UTC));
    EXPECT_EQ(parse::timestamp(u"2025-01-02"), QDateTime(QDate(2025, 1, 2), QTime(0, 0), Qt::UTC));
    for (const char *bad : {"29/02/2025", "12/31/2025", "2025/12/31", "31-12-25", "hoje", "31/12/2025 25:00"})
        EXPECT_THROW(parse::timestamp(QString::fromUtf8(bad)), ConversionError) << bad;
    EXPECT_THROW(parse::time(u"7h"), ConversionError);
}

TEST(Value, ReadsConvertWhereTheyAreLossless) {
    const Value amount(*Currency::parse(u"10.5"), 2);
    EXPECT_EQ(amount.toString(), u"10.50");
    EXPECT_EQ(amount.toInt64(), 11);
    EXPECT_EQ(amount.toScaled(2), 1050);
    EXPECT_EQ(Value(3).toCurrency(), Currency::fromInt(3));
    EXPECT_EQ(Value(QStringLiteral("2,25")).toCurrency(), *Currency::parse(u"2.25"));
    EXPECT_EQ(Value(QDate(2025, 3, 4)).toString(), u"2025-03-04");
    EXPECT_EQ(Value(QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::UTC)).toString(),
              u"2025-03-04 05:06:07");
    EXPECT_EQ(Value("S").toBool(), true);
    EXPECT_TRUE(Value().isNull());
    EXPECT_EQ(Value().toString(), QString());
    EXPECT_EQ(Value().toInt64(), 0);
    EXPECT_FALSE(Value().toDate().isValid());
    EXPECT_THROW(Value(QDate(2025, 1, 1)).toInt64(), ConversionError);
    EXPECT_THROW(Value("abc").toDouble(), ConversionError);
    // equality is by type and content
    EXPECT_EQ(Value(*Currency::parse(u"1"), 2), Value(Currency::fromInt(1), 4));
    EXPECT_NE(Value(1), Value(Currency::fromInt(1)));
}
