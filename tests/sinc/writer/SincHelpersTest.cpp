/*
 * Checks the small text, date, path and file size functions one by one, mostly with tables of
 * inputs and expected results. The functions are called directly and no state passes from one test
 * to the next. Those that read files work in a temporary folder that is removed when the test
 * ends.
 */
#include "sinc/writer/SincHelpers.h"

#include "sinc/SincTestSupport.h"
#include "platform/sys/Errors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Blanks at the ends go first, then zeros fill the left up to the width: "12  " at width 4 gives
// "0012". A longer text loses its end, not its start, so "987654" gives "9876".
TEST(SincHelpers, ZerosEsquerdaPadsAndCuts) {
    struct Case {
        int width;
        const char *in;
        const char *out;
    } cases[] = {{4, "7", "0007"}, {4, "987654", "9876"}, {4, "1234", "1234"}, {0, "12", ""},
                 // A number the suite lacks is no number of zeros; a code padded with blanks is the code.
                 {3, "", ""}, {3, "   ", ""}, {4, "12  ", "0012"}, {4, " 7", "0007"}};
    for (const auto &c : cases)
        EXPECT_EQ(ZerosEsquerda(c.width, QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// Every comma is replaced, not just the last, so the result of "1,2,3" is not a number.
TEST(SincHelpers, TrocaVirgulaPorPonto) {
    EXPECT_EQ(TrocaVirgulaPorPonto(QStringLiteral("1234,56")), QStringLiteral("1234.56"));
    EXPECT_EQ(TrocaVirgulaPorPonto(QStringLiteral("1,2,3")), QStringLiteral("1.2.3"));
}

// 1900 divides by 100 but not by 400 and has no leap day; 2000 divides by 400 and has one.
TEST(SincHelpers, UltimoDiaMes) {
    struct Case {
        int month, year, day;
    } cases[] = {{2, 2024, 29}, {2, 2025, 28},  {2, 1900, 28}, {2, 2000, 29},
                 {4, 2025, 30}, {12, 2025, 31}, {1, 2025, 31}};
    for (const auto &c : cases)
        EXPECT_EQ(UltimoDiaMes(c.month, c.year), c.day) << c.month << "/" << c.year;
    // A month outside 1 to 12 throws and gives no day at all.
    EXPECT_THROW(UltimoDiaMes(13, 2025), vesko::ConversionError);
    EXPECT_THROW(UltimoDiaMes(0, 2025), vesko::ConversionError);
}

// CR, LF and the pair CR LF each end one line, but LF followed by CR is two ends, so "a\n\rb" has
// three lines. Text after the last line end counts as a line; nothing after it adds none.
TEST(SincHelpers, ContaLinhasArquivoCountsLinesAsATextFileReader) {
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        int lines;
    } cases[] = {
        {"", 0},         {"a", 1},       {"a\r\n", 1},  {"a\r\nb", 2}, {"a\r\nb\r\n", 2},
        {"\r\n\r\n", 2}, {"a\rb\nc", 3}, {"a\n\rb", 3}, {"\n", 1},
    };
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    for (const auto &c : cases) {
        sinctest::writeAll(path, c.bytes);
        EXPECT_EQ(ContaLinhasArquivo(path), c.lines) << c.bytes.toStdString();
    }
    // A CR LF split across the reader's chunks is still one line end.
    QByteArray big(65535, 'x');
    // The CR becomes byte 65536, the last of a 64 KiB block, and the LF opens the next block.
    // Counted separately they would make 3 lines.
    big += "\r\n";
    big += "y";
    sinctest::writeAll(path, big);
    EXPECT_EQ(ContaLinhasArquivo(path), 2);
    // A missing file is an error and must not pass for a file of 0 lines.
    EXPECT_THROW(ContaLinhasArquivo(dir.filePath(QStringLiteral("missing.txt"))), vesko::Error);
}

TEST(SincHelpers, JuntaCaminhoAddsOneSeparator) {
    EXPECT_EQ(JuntaCaminho(QStringLiteral("/saida"), QStringLiteral("a.xml")),
              QStringLiteral("/saida/a.xml"));
    EXPECT_EQ(JuntaCaminho(QStringLiteral("/saida/"), QStringLiteral("a.xml")),
              QStringLiteral("/saida/a.xml"));
}

// General drops trailing zeros and does not group thousands; TwoDecimals does the opposite:
// 1234567 / 1024 is 1205.632, written "1.205,63". The unit stays Kb even for 5 MiB.
TEST(SincHelpers, SizeTextInTheBrazilianNumberFormat) {
    struct Case {
        qint64 bytes;
        SincSizeText style;
        const char *text;
    } cases[] = {
        {1536, SincSizeText::General, "1,5 Kb"},
        {2048, SincSizeText::General, "2 Kb"},
        {351, SincSizeText::General, "0,34 Kb"},
        {1000, SincSizeText::General, "0,98 Kb"},
        {128, SincSizeText::General, "0,13 Kb"}, // 0,125 rounds half up
        {0, SincSizeText::General, "0 Kb"},
        {5 * 1024 * 1024, SincSizeText::General, "5120 Kb"}, // no thousands separator
        {1536, SincSizeText::TwoDecimals, "1,50 Kb"},
        {2048, SincSizeText::TwoDecimals, "2,00 Kb"},
        {1234567, SincSizeText::TwoDecimals, "1.205,63 Kb"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextoTamanho(c.bytes, c.style), QString::fromUtf8(c.text)) << c.bytes;

    QTemporaryDir dir;
    // A file that does not exist is shown as 1 Kb in either style, without an error.
    EXPECT_EQ(TextoTamanhoArquivo(dir.filePath(QStringLiteral("none.xml")), SincSizeText::General),
              QStringLiteral("1 Kb"));
    EXPECT_EQ(TextoTamanhoArquivo(dir.filePath(QStringLiteral("none.xml")), SincSizeText::TwoDecimals),
              QStringLiteral("1,00 Kb"));
    sinctest::writeAll(dir.filePath(QStringLiteral("a.xml")), QByteArray(1536, 'x'));
    EXPECT_EQ(TextoTamanhoArquivo(dir.filePath(QStringLiteral("a.xml")), SincSizeText::General),
              QStringLiteral("1,5 Kb"));
}
