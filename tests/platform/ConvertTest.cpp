#include "platform/sys/Convert.h"
#include "platform/sys/Errors.h"

#include <gtest/gtest.h>

using namespace vesko::convert;

TEST(Convert, IntegersFollowTheSuitesRules) {
    struct Case {
        const char *text;
        std::optional<int> expected;
    } cases[] = {
        {"2025", 2025},
        {"  42", 42},
        {"+7", 7},
        {"-12", -12},
        {"$1F", 31},
        {"0x1f", 31},
        {"X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"$100000000", {}},
        {"", {}},
        {"-", {}},
        {"$", {}},
        {"0x", {}},
        {"12 ", {}},
        {"1,5", {}},
        {"20x5", {}},
        {"١٢", {}},
        {"True", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tryStrToInt(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Convert, StrToIntRaisesTheConversionErrorWithTheOriginalText) {
    EXPECT_EQ(strToInt(QStringLiteral("2025")), 2025);
    EXPECT_EQ(strToIntDef(QStringLiteral("abc"), 9), 9);
    try {
        strToInt(QStringLiteral("20x5"));
        FAIL() << "no error";
    } catch (const vesko::ConversionError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("'20x5' não é um número inteiro válido"));
    }
}

TEST(Convert, FloatsUseTheDecimalComma) {
    struct Case {
        const char *text;
        std::optional<double> expected;
    } cases[] = {
        {"1,5", 1.5}, {" -0,25 ", -0.25}, {"3", 3.0}, {",5", 0.5}, {"1,5E2", 150.0}, {"2e-1", 0.2},
        {"1.5", {}},  {"1.234,5", {}},    {"", {}},   {",", {}},   {"1e", {}},       {"abc", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tryStrToFloat(QString::fromUtf8(c.text)), c.expected) << c.text;
    EXPECT_EQ(tryStrToFloat(u"1.5", u'.'), 1.5);
}
