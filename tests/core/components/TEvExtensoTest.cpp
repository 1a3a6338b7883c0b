/*
 * Checks how TEvExtenso writes an amount of money in Portuguese words. One table of amounts and
 * expected texts drives two tests, the first passing doubles and the second vesko::Currency values
 * made from those doubles, so the two forms of GetExtenso are held to the same wording. The last
 * test works on the object's state instead: each change of value or of currency names must show at
 * once in Text().
 */
#include "core/components/TEvExtenso.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Case {
    double value;
    const char *words;
};

// The rows fix the joining rules. A last group up to 100, or a round hundred, is joined with "e"
// (1100 gives "um mil e cem"), any other with a comma (1101 gives "um mil, cento e um"). "de"
// comes before the currency only when nothing but zeros follows the millions. Amounts that round
// to zero, and those from 1e12 up in either sign, give an empty text.
const Case kCases[] = {
    {0, ""},
    {0.004, ""},
    {0.005, "um centavo"},
    {0.01, "um centavo"},
    {0.35, "trinta e cinco centavos"},
    {1, "um real"},
    {1.01, "um real e um centavo"},
    {1.5, "um real e cinquenta centavos"},
    {1.999, "dois reais"}, // the words follow the rounded figures
    {2, "dois reais"},
    {11, "onze reais"},
    {16, "dezesseis reais"},
    {19, "dezenove reais"},
    {20, "vinte reais"},
    {21, "vinte e um reais"},
    {100, "cem reais"},
    {101, "cento e um reais"},
    {110, "cento e dez reais"},
    {115, "cento e quinze reais"},
    {200, "duzentos reais"},
    {999, "novecentos e noventa e nove reais"},
    {1000, "um mil reais"},
    {1001, "um mil e um reais"},
    {1100, "um mil e cem reais"},
    {1101, "um mil, cento e um reais"},
    {2150.50, "dois mil, cento e cinquenta reais e cinquenta centavos"},
    {100000, "cem mil reais"},
    {1000000, "um milhão de reais"},
    {1000000.5, "um milhão de reais e cinquenta centavos"},
    {1000005, "um milhão e cinco reais"},
    {1001000, "um milhão e um mil reais"},
    {1002003, "um milhão, dois mil e três reais"},
    {1200300, "um milhão, duzentos mil e trezentos reais"},
    {1500000, "um milhão e quinhentos mil reais"},
    {2000000, "dois milhões de reais"},
    {150000000, "cento e cinquenta milhões de reais"},
    {1000000000, "um bilhão de reais"},
    {2000000000, "dois bilhões de reais"},
    {1001000000, "um bilhão e um milhão de reais"},
    {1150000000, "um bilhão, cento e cinquenta milhões de reais"},
    {1000001000, "um bilhão e um mil reais"},
    {999999999999.99,
     "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e "
     "noventa e nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
    {1e12, ""},
    {5e15, ""},
    {-100, "menos cem reais"},
    {-0.35, "menos trinta e cinco centavos"},
    {-0.001, ""},
    {-1e12, ""},
};

TEST(TEvExtenso, WritesAmountsInWords) {
    TEvExtenso e;
    for (const Case &c : kCases)
        EXPECT_EQ(e.GetExtenso(c.value), QString::fromUtf8(c.words)) << c.value;
}

TEST(TEvExtenso, ExactAmountsGiveTheSameWords) {
    TEvExtenso e;
    for (const Case &c : kCases) {
        // The rows 1e12, 5e15 and -1e12 are checked only through the double form; 999999999999.99
        // still passes here.
        if (c.value >= 1e12 || c.value <= -1e12)
            continue;
        EXPECT_EQ(e.GetExtenso(vesko::Currency::fromDouble(c.value)), QString::fromUtf8(c.words)) << c.value;
    }
    // 1.005 is exact here; as a double it sits just below and rounds down.
    EXPECT_EQ(e.GetExtenso(*vesko::Currency::parse(u"1.005")), QStringLiteral("um real e um centavo"));
    EXPECT_EQ(e.GetExtenso(1.005), QStringLiteral("um real"));
}

TEST(TEvExtenso, ValueAndCurrencyRecomputeText) {
    TEvExtenso e;
    EXPECT_EQ(e.Text(), QString());
    EXPECT_EQ(e.Currency(), (QStringList{"real", "reais", "centavo", "centavos"}));
    e.SetValue(2.01);
    EXPECT_EQ(e.Text(), QStringLiteral("dois reais e um centavo"));
    // Two names replace only the singular and plural of the main unit, so the cents keep "centavo"
    // and "centavos".
    e.SetCurrency({QStringLiteral("dólar"), QStringLiteral("dólares")});
    EXPECT_EQ(e.Text(), QStringLiteral("dois dólares e um centavo"));
    // The order is singular, plural, cent singular, cent plural; a fifth name is dropped. With
    // 2.01 still set, 2 takes "b" and 1 cent takes "c".
    e.SetCurrency({"a", "b", "c", "d", "ignored"});
    EXPECT_EQ(e.Currency(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(e.Text(), QStringLiteral("dois b e um c"));
    EXPECT_EQ(TEvExtenso::GetExtensoFmt(1, "x", "xs", "y", "ys"), QStringLiteral("um x"));
    // Text() holds "dois b e um c" before this, so the empty result shows that NaN clears the old
    // words.
    e.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(e.Text(), QString());
}

} // namespace
