#include "platform/data/Value.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vesko;
using namespace vesko::data;

namespace {

// What a user types into an amount, and the amount it is (raw ten-thousandths), or nothing when the
// text must be refused: read the Brazilian way or not at all.
struct NumberCase {
    const char *typed;
    std::optional<qint64> raw;
};

TEST(TypedNumbers, ReadTheBrazilianWayAndRefuseWhatCouldBeReadTwoWays) {
    const NumberCase cases[] = {
        {"1.500", 15000000},            // "." groups thousands
        {"1.500,25", 15002500},
        {"-1.234.567,8", -12345678000},
        {"1500,25", 15002500},          // grouping is optional
        {"0,5", 5000},
        {",5", 5000},
        {"10,", 100000},
        {" 42 ", 420000},
        {"+3", 30000},
        {"1,5E3", 15000000},            // the long form the grids show huge floats in
        {"2.25", std::nullopt},         // a point that cannot be a thousands mark
        {"1.5", std::nullopt},
        {"1.5000", std::nullopt},
        {"1.500.25", std::nullopt},
        {"1500.25", std::nullopt},
        {"1,500,25", std::nullopt},
        {"1.500,25,1", std::nullopt},
        {".500", std::nullopt},
        {"7x", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"1 500", std::nullopt},
        {"R$ 10", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString text = QString::fromUtf8(c.typed);
        const std::optional<Currency> amount = parse::currency(text);
        const std::optional<double> real = parse::floating(text);
        ASSERT_EQ(amount.has_value(), c.raw.has_value());
        ASSERT_EQ(real.has_value(), c.raw.has_value());
        if (c.raw) {
            EXPECT_EQ(amount->raw(), *c.raw);
            EXPECT_DOUBLE_EQ(*real, double(*c.raw) / 10000.0);
        }
    }
}

TEST(TypedNumbers, WholeNumbersTakeGroupsButNoDecimals) {
    EXPECT_EQ(parse::integer(u"1.500"), 1500);
    EXPECT_EQ(parse::integer(u"-2.000.000"), -2000000);
    EXPECT_EQ(parse::integer(u" 7 "), 7);
    for (const char16_t *bad : {u"1,5", u"1,", u"1.5", u"2.25", u"1E3", u"7x", u""})
        EXPECT_FALSE(parse::integer(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

TEST(TypedNumbers, TheGridsOwnTextsReadBackAsTheSameValue) {
    // Editing starts from the value's text; leaving the cell unchanged must not change the value.
    for (const double v : {100000.1, 1250000.0, -0.25, 1.5e-7, 1.23456789012346e15}) {
        SCOPED_TRACE(v);
        const auto back = parse::floating(format::floatText(v));
        ASSERT_TRUE(back.has_value());
        EXPECT_DOUBLE_EQ(*back, v);
    }
    for (const qint64 raw : {qint64(1500000000), qint64(-12345678), qint64(1)}) {
        const Currency c = Currency::fromRaw(raw);
        EXPECT_EQ(parse::currency(format::currencyText(c)), c) << raw;
    }
}

TEST(TypedNumbers, MachineTextsKeepTheirOwnReader) {
    // The dataset XML, INI and SQL texts carry "." as the decimal mark and never come through the
    // typed reader: "1.500" there is one and a half.
    EXPECT_EQ(Currency::parse(u"1.500")->raw(), 15000);
    EXPECT_EQ(parse::currency(u"1.500")->raw(), 15000000);
}

} // namespace
