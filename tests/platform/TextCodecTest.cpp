#include "platform/sys/Currency.h"
#include "platform/sys/TextCodec.h"

#include <gtest/gtest.h>

using namespace vesko;

TEST(TextCodec, Win1252RoundTripKeepsAccentsAndEuro) {
    const QString s = QStringLiteral("Ação – São Luís € “x”");
    const QByteArray b = text::toWin1252(s);
    EXPECT_EQ(b.size(), s.size());
    EXPECT_EQ(text::fromWin1252(b), s);
    EXPECT_EQ(text::fromWin1252(b).capacity(), s.size()); // no room to grow in a text a dataset keeps
    EXPECT_EQ(static_cast<unsigned char>(b[1]), 0xE7); // ç
}

TEST(TextCodec, UnmappableBecomesQuestionMark) {
    EXPECT_EQ(text::toWin1252(QStringLiteral("a\u4e2db😀")), QByteArray("a?b?"));
}

// Appended to what a buffer holds, each text gets exactly the bytes Qt's own encoder gives it:
// plain ASCII, accents after ASCII, a text that starts beyond ASCII, characters beyond the BMP and
// a lone surrogate (what Qt writes for it, whatever that is).
TEST(TextCodec, Utf8AppendedIsTheTextsOwnUtf8) {
    const QString casos[] = {
        QString(),
        QStringLiteral("10|2019/000123|1001|05/01/2019"),
        QStringLiteral("1|SERVIÇOS DE LIMPEZA – “já”"),
        QStringLiteral("€ 12,50"),
        QStringLiteral("a😀b"),
        QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y"),
        QStringLiteral("ção😀") + QChar(0xDC00) + QStringLiteral("é"), // a lone second half after a pair
        QStringLiteral("a") + QChar(0xD83D),                            // a first half at the end
        QStringLiteral("\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFD\uFFFF"), // each form's edges
        QStringLiteral("\U00010000\U0010FFFF"),
    };
    for (const QString &c : casos) {
        SCOPED_TRACE(c.toStdString());
        QByteArray out("1|");
        text::appendUtf8(out, c);
        EXPECT_EQ(out, QByteArray("1|") + c.toUtf8());
    }
}

TEST(TextCodec, Utf8Detection) {
    EXPECT_TRUE(text::isValidUtf8(QByteArray("a\xc3\xa7")));
    EXPECT_FALSE(text::isValidUtf8(QByteArray("a\xe7o")));
}

TEST(Currency, ParseFormatAndRound) {
    struct Case {
        const char *in;
        int decimals;
        const char *out;
    } cases[] = {
        {"1234.5", 2, "1234.50"},   {"-0.005", 2, "-0.01"},  {"0,125", 2, "0.13"},
        {"2150.50", 2, "2150.50"},  {"-12.3456", 4, "-12.3456"}, {"0.00005", 4, "0.0001"},
        {"-0.004", 2, "0.00"},      {"7", 0, "7"},
    };
    for (const auto &c : cases) {
        auto v = Currency::parse(QString::fromUtf8(c.in));
        ASSERT_TRUE(v.has_value()) << c.in;
        EXPECT_EQ(v->toString(c.decimals), QString::fromUtf8(c.out)) << c.in;
    }
    EXPECT_FALSE(Currency::parse(u"").has_value());
    EXPECT_FALSE(Currency::parse(u"1.2.3").has_value());
    EXPECT_FALSE(Currency::parse(u"12a").has_value());
}

TEST(Currency, ScaledIntegersAndBankersRounding) {
    EXPECT_EQ(Currency::fromScaled(12345, -2).toString(2), "123.45");
    EXPECT_EQ(Currency::fromScaled(-5, 0).toString(2), "-5.00");
    EXPECT_EQ(Currency::fromScaled(123456, -6).raw(), 1235);
    EXPECT_EQ(Currency::parse(u"1.005")->toScaled(-2), 101);
    EXPECT_EQ(Currency::parse(u"0.125")->rounded(2, Currency::Rounding::HalfEven).toString(3), "0.120");
    EXPECT_EQ((Currency::fromDouble(0.1) + Currency::fromDouble(0.2)).toString(4), "0.3000");
}
