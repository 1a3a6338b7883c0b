/*
 * Checks the cipher class in its three written forms: binary, hexadecimal, and a chained
 * hexadecimal form that begins with a seed. Fixed cipher texts pin the algorithm, and round trips
 * show that each form can be read back. The rest covers the properties, which hold one secret
 * under one key, the shared standard key, and malformed input.
 */
#include "core/components/TEvCriptografa.h"

#include "platform/sys/Errors.h"

#include <gtest/gtest.h>

namespace {

// A key of the tests' own; the suite's real key is a setting of each installation.
const QString kKey = QStringLiteral("ABCD");

// Fixed pairs catch what a round trip cannot: a change made alike to both directions. In the hex
// form each character takes two digits, so JOAO gives eight. The chained form puts the seed first:
// seed 0x5A starts the text with 5A, and seed 200 with C8, so four characters give ten digits.
TEST(TEvCriptografa, KnownCipherTexts) {
    TEvCriptografa c(kKey);
    EXPECT_EQ(c.TextToCriptoHex(QStringLiteral("JOAO")), QStringLiteral("0C04080F"));
    EXPECT_EQ(c.TextToCriptoHex(QString(20, u'S')),
              QStringLiteral("10161416141A181A181E1C1E1C02000200060406"));
    EXPECT_EQ(TEvCriptografa(QStringLiteral("Zq9!")).TextToCriptoHex(QStringLiteral("Ação 1")),
              QStringLiteral("431B4BBD917E"));
    EXPECT_EQ(c.CriptoHexToText(QStringLiteral("0c04080f")), QStringLiteral("JOAO"));
    EXPECT_EQ(c.TextToCripto128(QStringLiteral("JOAO"), 0x5A), QStringLiteral("5AE577FB0F"));
    EXPECT_EQ(TEvCriptografa(QStringLiteral("chave")).TextToCripto128(QStringLiteral("maria"), 200),
              QStringLiteral("C855DE30EF34"));
}

TEST(TEvCriptografa, RoundTrips) {
    TEvCriptografa c(kKey);
    QString all8bit;
    for (int i = 1; i < 256; ++i)
        all8bit += QChar(i);
    const QString texts[] = {QString(), QStringLiteral("a"), QStringLiteral("João da Silva"),
                             all8bit,   QString(1000, u'z'), QStringLiteral("SSSSSSSSSSSSSSSSSSSN")};
    for (const QString &t : texts) {
        EXPECT_EQ(c.CriptoBinToText(c.TextToCriptoBin(t)), t);
        EXPECT_EQ(c.CriptoHexToText(c.TextToCriptoHex(t)), t);
    }
    // The chained form cannot carry character 0, nor 255 after a cipher byte of 255: the suite's
    // algorithm, kept as it is since the stored texts were written with it.
    QString chained;
    for (int i = 1; i < 255; ++i)
        chained += QChar(i);
    for (const QString &t :
         {chained, QStringLiteral("João da Silva"), QString(1000, u'z'), QStringLiteral("x")}) {
        // The seed fills one byte, so both ends of its range, 0 and 255, are tried.
        for (int seed : {0, 1, 127, 255})
            EXPECT_EQ(c.Cripto128ToText(c.TextToCripto128(t, seed)), t) << seed;
        EXPECT_EQ(c.Cripto128ToText(c.TextToCripto128(t)), t);
    }
    // 16-bit characters keep their high byte through the bin form.
    const QString wide = QStringLiteral("€ 日本");
    EXPECT_EQ(c.CriptoBinToText(c.TextToCriptoBin(wide)), wide);
}

// Setting the text or either cipher form must bring the other two in step, whichever one was set.
TEST(TEvCriptografa, PropertiesDescribeOneSecret) {
    TEvCriptografa c(kKey);
    c.SetText(QStringLiteral("JOAO"));
    EXPECT_EQ(c.CriptoHex(), QStringLiteral("0C04080F"));
    EXPECT_EQ(c.CriptoBin(), c.TextToCriptoBin(QStringLiteral("JOAO")));

    c.SetCriptoHex(QStringLiteral("10161416141A181A181E1C1E1C02000200060406"));
    EXPECT_EQ(c.Text(), QString(20, u'S'));
    EXPECT_EQ(c.CriptoBin(), c.TextToCriptoBin(QString(20, u'S')));

    c.SetCriptoBin(c.TextToCriptoBin(QStringLiteral("maria")));
    EXPECT_EQ(c.Text(), QStringLiteral("maria"));
    EXPECT_EQ(c.CriptoHex(), c.TextToCriptoHex(QStringLiteral("maria")));

    // A new key empties the secret in all its forms, so the key has to be set before the text.
    c.SetKey(QStringLiteral("WXYZ"));
    EXPECT_EQ(c.Key(), QStringLiteral("WXYZ"));
    EXPECT_TRUE(c.Text().isEmpty());
    EXPECT_TRUE(c.CriptoBin().isEmpty());
    EXPECT_TRUE(c.CriptoHex().isEmpty());
}

TEST(TEvCriptografa, TakesTheStandardKeyFromTheSetting) {
    TEvCriptografa::SetStandardKey(kKey);
    EXPECT_EQ(TEvCriptografa().Key(), kKey);
    // The standard key belongs to the class, not to one object, so this call also keeps the test's
    // key from reaching objects built later.
    TEvCriptografa::SetStandardKey(QString());
    TEvCriptografa noKey;
    // Without a key the two families fail differently: the hex form and SetText throw, while the
    // chained form returns an empty string in both directions. Callers of the latter get no other
    // signal.
    EXPECT_THROW(noKey.TextToCriptoHex(QStringLiteral("JOAO")), vesko::Error);
    EXPECT_THROW(noKey.SetText(QStringLiteral("JOAO")), vesko::Error);
    EXPECT_EQ(noKey.TextToCripto128(QStringLiteral("JOAO"), 1), QString());
    EXPECT_EQ(noKey.Cripto128ToText(QStringLiteral("5AE577FB0F")), QString());
}

TEST(TEvCriptografa, MalformedCipherTextGivesNothing) {
    TEvCriptografa c(kKey);
    // An odd number of digits, a letter outside hex, a blank inside, accented text and signs. A
    // lenient number parser would accept +1 and -1, so the signs need their own cases.
    for (const char *bad : {"0C0408F", "0G04080F", "0C 4080F", "çç", "+1", "-1"}) {
        EXPECT_EQ(c.CriptoHexToText(QString::fromUtf8(bad)), QString()) << bad;
        EXPECT_EQ(c.Cripto128ToText(QString::fromUtf8(bad)), QString()) << bad;
    }
    EXPECT_EQ(c.CriptoHexToText(QString()), QString());
    EXPECT_EQ(c.TextToCripto128(QStringLiteral("   "), 3), QString());
    // These two digits are a seed with no cipher bytes after it, so there is nothing to decode.
    EXPECT_EQ(c.Cripto128ToText(QStringLiteral("5A")), QString());
}

} // namespace
