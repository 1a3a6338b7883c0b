#include "platform/report/DisplayFormat.h"

#include <gtest/gtest.h>

using namespace vesko;
using namespace vesko::report;

namespace {

struct NumberCase {
    const char *mask;
    double value;
    const char *expected;
};

// The masks the statements use, with the Brazilian separators whatever the machine's locale.
const NumberCase kNumbers[] = {
    {"#,0.00;-#,0.00", 1234.5, "1.234,50"},
    {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
    {"#,0.00;-#,0.00", 0, "0,00"},
    {"#,0.00;-#,0.00", -0.004, "0,00"}, // rounds to zero: no negative nothing
    {"#,0.00;-#,0.00", 0.005, "0,01"},
    {"#,0.00;-#,0.00", 1.005, "1,01"}, // read at 15 digits, then half away from zero
    {"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
    {"#,0.00;-#,0.00", 999.995, "1.000,00"},
    {",0.00", 1234.5, "1.234,50"},
    {",0.00", -5, "-5,00"},
    {"###,###,##0.00", 1234567.891, "1.234.567,89"},
    {"###,###,##0.00", 0.5, "0,50"},
    {"###,###,##0.00", -1234, "-1.234,00"},
    {"###,###,#0.00", 5, "5,00"},
    {"#,0.00;(#,0.00)", -1234.5, "(1.234,50)"},
    {"#,0.00;(#,0.00)", 1234.5, "1.234,50"},
    {"#,0.00;-#0,0.00", -0.5, "-00,50"}, // two digits forced before the point, as the mask says
    {"#,0.00;-#0,0.00", -1234.5, "-1.234,50"},
    {"$#,0.00;-$#,0.00", 1234.5, "$1.234,50"},
    {"$#,0.00;-$#,0.00", -2, "-$2,00"},
    {"R$,0.00", 1234.5, "R$1.234,50"},
    {"R$,0.00", -5, "-R$5,00"},
    {",0.00;-,0.00", -1234.5, "-1.234,50"},
    {"#,0.###;-#,0.###", 2, "2"},
    {"#,0.###;-#,0.###", 2.5, "2,5"},
    {"#,0.###;-#,0.###", 1234.5678, "1.234,568"},
    {"#,0.###;-#,0.###", -0.0004, "0"},
    {"pag 00", 3, "pag 03"},
    {"pag 00", 123, "pag 123"},
    {"#,0.00", 1234567890123.45, "1.234.567.890.123,45"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"0.00", 0.125, "0,13"},
    {"0.0", 0.05, "0,1"},
    {"00000", 42, "00042"},
    {"#", 0, ""},
    {"#,0.00;-#,0.00;Zero", 0, "Zero"},
    {"#,0.00;-#,0.00;Zero", -0.001, "Zero"},
    {"'R$ '#,0.00", 10, "R$ 10,00"},
    {"\"Total: \"#,0.00", 7.1, "Total: 7,10"},
    {"", 1234.5, "1234,5"},
    {"", 0.1 + 0.2, "0,3"},
    {"", -7, "-7"},
    {"", 1e20, "1E20"},
};

} // namespace

TEST(DisplayFormat, NumberMasksAsTheStatementsUseThem) {
    for (const auto &c : kNumbers) {
        EXPECT_EQ(formatNumber(QString::fromUtf8(c.mask), c.value), QString::fromUtf8(c.expected))
            << c.mask << " with " << c.value;
    }
}

TEST(DisplayFormat, CurrencyAndIntegersAreExact) {
    struct Case {
        const char *mask;
        qint64 raw;
        const char *expected;
    } cases[] = {
        {"#,0.00", 12345, "1,23"},
        {"#,0.00", 12350, "1,24"},
        {"#,0.00", -12350, "-1,24"},
        {"#,0.00", -40, "0,00"},
        {"", 15000, "1,5"},
        {"", 0, "0"},
        {"#,0.00;-#,0.00", 9223372036854775807LL, "922.337.203.685.477,58"},
        {"#,0.0000", std::numeric_limits<qint64>::min(), "-922.337.203.685.477,5808"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatNumber(QString::fromUtf8(c.mask), Currency::fromRaw(c.raw)),
                  QString::fromUtf8(c.expected))
            << c.mask << " " << c.raw;
    EXPECT_EQ(formatNumber(u"pag 00", qint64(7)), QStringLiteral("pag 07"));
    EXPECT_EQ(formatNumber(u"#,0", qint64(-1234567)), QStringLiteral("-1.234.567"));
}

TEST(DisplayFormat, DateMasksInPortuguese) {
    const QDate d(2025, 3, 31); // a Monday
    const QTime t(14, 5, 9);
    struct Case {
        const char *mask;
        const char *expected;
    } cases[] = {
        {"dd/mm/yyyy", "31/03/2025"},
        {"d/m/yy", "31/3/25"},
        {"mmmm", "março"},
        {"mmm", "mar"},
        {"dddd", "segunda-feira"},
        {"ddd", "seg"},
        {"dddddd", "segunda-feira, 31 de março de 2025"},
        {"ddddd", "31/03/2025"},
        {"hh:nn:ss", "14:05:09"},
        {"hh:mm", "14:05"}, // minutes after an hour
        {"h:mm am/pm", "2:05 pm"},
        {"'Em' dd 'de' mmmm 'de' yyyy", "Em 31 de março de 2025"},
        {"c", "31/03/2025 14:05:09"},
        {"tt", "14:05:09"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.mask), d, t), QString::fromUtf8(c.expected)) << c.mask;
    EXPECT_EQ(formatDateTime(u"c", d), QStringLiteral("31/03/2025"));
    EXPECT_EQ(longDateText(QDate(2024, 12, 1)), QStringLiteral("domingo, 1 de dezembro de 2024"));
}

TEST(DisplayFormat, ValuesOfEveryKind) {
    EXPECT_EQ(formatValue(QVariant()), QString());
    EXPECT_EQ(formatValue(QVariant(QMetaType::fromType<double>())), QString()); // null number
    EXPECT_EQ(formatValue(0.0, u"#,0.00", true), QString());
    EXPECT_EQ(formatValue(0.001, u"#,0.00", true), QString()); // shows as zero, so blank
    EXPECT_EQ(formatValue(0.006, u"#,0.00", true), QStringLiteral("0,01"));
    EXPECT_EQ(formatValue(QVariant::fromValue(Currency()), u"#,0.00", true), QString());
    EXPECT_EQ(formatValue(QVariant::fromValue(Currency::fromInt(-3)), u"#,0.00;(#,0.00)"),
              QStringLiteral("(3,00)"));
    EXPECT_EQ(formatValue(42), QStringLiteral("42"));
    EXPECT_EQ(formatValue(QDate(2025, 3, 31)), QStringLiteral("31/03/2025"));
    EXPECT_EQ(formatValue(QDateTime(QDate(2025, 3, 31), QTime(14, 5, 9))),
              QStringLiteral("31/03/2025 14:05:09"));
    EXPECT_EQ(formatValue(QDateTime(QDate(2025, 3, 31), QTime(0, 0))), QStringLiteral("31/03/2025"));
    EXPECT_EQ(formatValue(QDate(2025, 3, 31), u"mmmm/yyyy"), QStringLiteral("março/2025"));
    EXPECT_EQ(formatValue(QStringLiteral("Texto 0,00")), QStringLiteral("Texto 0,00"));
    EXPECT_EQ(formatValue(QStringLiteral("0"), u"#,0.00", true),
              QStringLiteral("0")); // texts are not numbers
    EXPECT_EQ(formatValue(QByteArray("\x89PNG")), QString());
}

TEST(DisplayFormat, SpreadsheetFormatsKeepTheShape) {
    struct Case {
        const char *mask;
        const char *expected;
    } cases[] = {
        {"#,0.00;-#,0.00", "#,##0.00;\"-\"#,##0.00"},
        {",0.00", "#,##0.00"},
        {"###,###,##0.00", "#,##0.00"},
        {"#,0.00;(#,0.00)", "#,##0.00;\"(\"#,##0.00\")\""},
        {"pag 00", "\"pag \"00"},
        {"#,0.###", "#,##0.###"},
        {"0", "0"},
        {"", "General"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(excelNumberFormat(QString::fromUtf8(c.mask)), QString::fromUtf8(c.expected)) << c.mask;
}
