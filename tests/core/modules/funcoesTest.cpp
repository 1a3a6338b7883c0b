/*
 * Checks the general-purpose routines for text, numbers, dates, CPF numbers, SQL filters,
 * messages, the help file and word replacement in an editor. Nearly all the tests compare results
 * with fixed values, many of them in tables of inputs and expected outputs. The text normalisation
 * is also compared with a slow step-by-step model on thousands of generated strings. The message
 * and help tests put a fake dialog service in place, which records what would be shown or opened
 * and plays back answers queued beforehand, so no window appears.
 */
#include "core/modules/funcoes.h"
#include "platform/sys/TextCodec.h"
#include "platform/sys/Paths.h"

#include "platform/sys/Errors.h"
#include "support/FakeDialogService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using vesko::ui::Button;
using vesko::ui::Icon;

namespace {

// Inputs that every text routine must take without raising.
const QString kAwkward[] = {
    QString(),
    QStringLiteral(""),
    QString(5000, u'x') + QStringLiteral("ção"),
    QStringLiteral("abc;;;'\"\\/"),
    QStringLiteral("ÁÉÍÓÚ ãõ çÇ ñ ýÿ º ª ´ `"),
    QStringLiteral("\t\r\n\x01\x1f\x7f"),
    QStringLiteral("日本語 😀"),
};

TEST(funcoes, TextRoutinesTakeAnyTextWithoutRaising) {
    // The results are thrown away, since only an exception counts as a failure. ValidaCPF is not
    // in the list because raising on a letter is part of its expected behaviour.
    for (const QString &t : kAwkward) {
        EXPECT_NO_THROW({
            RetiraPontos(t);
            RetiraQuebraLinha(t);
            SomenteNumeros(t);
            CompletaZeros(t, 10);
            CompletaDecimais(t, 2);
            RetiraAcentos(t);
            NormalizaTexto(t);
            FormataCodigo(t, 6);
            EstaEmBranco(t);
            MontaFiltroLike(QStringLiteral("NOME"), t);
            MontaFiltroLikeParam(QStringLiteral("NOME"), t);
        }) << t.left(40).toStdString();
    }
}

TEST(funcoes, SimpleTextRoutines) {
    EXPECT_EQ(RetiraPontos(QStringLiteral("1.2.3.")), QStringLiteral("123"));
    EXPECT_EQ(RetiraQuebraLinha(QStringLiteral("a\r\nb\rc\nd")), QStringLiteral("abcd"));
    // Only the digits 0 to 9 count. The fraction ½ and the Arabic-Indic digit ٣ are numeric in
    // Unicode, but they are dropped.
    EXPECT_EQ(SomenteNumeros(QStringLiteral("CPF: 529.982.247-25 ½ ٣")), QStringLiteral("52998224725"));
    EXPECT_EQ(ReplicaCaractere(3, u'-'), QStringLiteral("---"));
    EXPECT_EQ(ReplicaCaractere(0, u'-'), QString());
    // A negative count is treated as zero.
    EXPECT_EQ(ReplicaCaractere(-4, u'-'), QString());
}

TEST(funcoes, CompletaZeros) {
    // The length is a minimum: a longer text comes back whole, never cut, and a length of zero or
    // less changes nothing.
    struct Case {
        const char *text;
        int length;
        const char *expected;
    } cases[] = {
        {"123", 5, "00123"}, {"123456", 5, "123456"}, {"", 3, "000"}, {"12", 0, "12"}, {"12", -1, "12"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompletaZeros(QString::fromUtf8(c.text), c.length), QString::fromUtf8(c.expected))
            << c.text;
}

TEST(funcoes, CompletaDecimais) {
    // The places are counted from the first comma, whatever follows it. In "1,2,3" three
    // characters stand after it, so four places need one zero, "1,2,30", and three need none.
    // Extra decimals are not cut. A missing comma is added even when no places are asked for, so
    // "12" with 0 gives "12,".
    struct Case {
        const char *text;
        int n;
        const char *expected;
    } cases[] = {
        {"12", 2, "12,00"},    {"12,5", 2, "12,50"}, {"12,345", 2, "12,345"}, {"12", 0, "12,"},
        {"12,", 0, "12,"},     {"12,", 2, "12,00"},  {"", 2, ",00"},          {"1,2,3", 4, "1,2,30"},
        {"1,2,3", 3, "1,2,3"}, {"1.5", 1, "1.5,0"}, // a point is not the separator here
    };
    for (const auto &c : cases)
        EXPECT_EQ(CompletaDecimais(QString::fromUtf8(c.text), c.n), QString::fromUtf8(c.expected))
            << c.text << " " << c.n;
}

TEST(funcoes, RetiraAcentos) {
    // Each accented letter maps to its plain one in the same case, and ÿ and Ý are included.
    EXPECT_EQ(
        RetiraAcentos(QStringLiteral("áâãàäå ÁÂÃÀÄÅ éêèë ÉÊÈË íîìï ÍÎÌÏ óôõòö ÓÔÕÒÖ úûùü ÚÛÙÜ çÇñÑýÿÝ")),
        QStringLiteral("aaaaaa AAAAAA eeee EEEE iiii IIII ooooo OOOOO uuuu UUUU cCnNyyY"));
    // Letters outside the list stay, as do the ordinal signs (NormalizaTexto removes those).
    EXPECT_EQ(RetiraAcentos(QStringLiteral("ØœßŸº")), QStringLiteral("ØœßŸº"));
}

TEST(funcoes, NormalizaTexto) {
    // The first case goes through most of the rules. The apostrophe and the slash become blanks,
    // and the hyphen disappears, leaving two blanks between "Ávila" and "Nº". Those two become
    // one, the ordinal sign goes, the accents are taken off, the letters are capitalised and the
    // ends are trimmed. In "linha1\r\nlinha2" the carriage return turns into the blank seen before
    // the line feed.
    struct Case {
        const char *text;
        const char *expected;
    } cases[] = {
        {"  João d'Ávila - Nº 5/2  ", "JOAO D AVILA N 5 2"},
        {"A    B", "A  B"}, // one pass: four blanks leave two
        {"A   B", "A  B"},
        {"\"x\"\\y", "X Y"},
        {"linha1\r\nlinha2", "LINHA1 \nLINHA2"}, // line feeds are kept
        {"a\x1f"
         "b",
         "AB"}, // character 31 becomes a hyphen, which goes
        {"a\x7f"
         "b",
         "A B"},
        {"crase ` agudo ´ 1ª", "CRASE AGUDO 1"}, // removed before blanks halve
        {"ação", "ACAO"},
        {"ÿ ø", "Y ø"}, // upper case touches ASCII only, after the accents went
        {"\t x \t", "X"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizaTexto(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
}

namespace {

// The free-text and code rules taken one step at a time, as they read: the model that the one-pass
// routines must match on any text.
QString normalizaPorPassos(const QString &text) {
    QString s = text;
    // Must come before hyphens are removed: character 31 vanishes only because it is a hyphen by
    // then.
    s.replace(QChar(31), u'-');
    for (const char16_t c : {u'\'', u'"', u'\\', u'/', u'\r'})
        s.replace(QChar(c), u' ');
    // Removed rather than turned into a blank, so "3-1" closes up to "31", while "3/1" becomes "3
    // 1".
    s.remove(u'-');
    s.replace(QChar(127), u' ');
    s.remove(u'`');
    s.remove(QChar(0x00B4));
    // One pass over pairs that do not overlap, not a full collapse: two blanks become one, three
    // and four become two, five become three. It has to follow the steps that create blanks or
    // remove the characters between them.
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    // The ordinal signs go only after the blanks were halved, so the blanks on either side of one
    // both stay: "a º b" ends as "A  B".
    s.remove(QChar(0x00BA));
    s.remove(QChar(0x00AA));
    s = RetiraAcentos(s);
    // Runs after the accents are gone, so ç has already become c and is capitalised. Letters that
    // RetiraAcentos leaves alone, such as ø, stay small.
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    // Trims every character up to code 32, tabs and line feeds included, but only at the ends. For
    // an empty or wholly blank text the two positions meet and the result is empty.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QString formataPorPassos(const QString &text, int length) {
    // Points are taken out before normalising, so blanks that stood on either side of one are
    // already neighbours when they are halved.
    QString s = normalizaPorPassos(QString(text).remove(u'.'));
    s.removeIf(vesko::text::isBlank); // no blank of any kind, the invisible ones included
    // Zeros are filled in last, because the length must count only what remains: "01.02 a" shrinks
    // to "0102A" and then gains one zero to reach six.
    return CompletaZeros(s, length);
}

} // namespace

TEST(funcoes, NormalizaTextoAndFormataCodigoDoWhatTheStepsInTurnDo) {
    // Texts drawn from the characters the rules treat apart, blanks in runs of every length, and
    // ordinary letters, accented or not, digits and capitals (a clean code takes a shorter way).
    const QString alfabeto = QString::fromUtf8(" \t\r\n\x1f\x7f'\"\\/-`´ºª.çÇãÁÿñý aZz09AB日😀");
    // A fixed start makes every run draw the same texts, so a mismatch can be reproduced. It must
    // not be zero: the shift-and-xor steps would then return zero for ever.
    std::uint32_t semente = 2463534242u;
    const auto sorteio = [&semente](std::uint32_t n) {
        semente ^= semente << 13;
        semente ^= semente >> 17;
        semente ^= semente << 5;
        return semente % n;
    };
    for (int i = 0; i < 20000; ++i) {
        QString t;
        // Lengths run from 0 to 11, so the empty text is drawn as well.
        const int tamanho = int(sorteio(12));
        // Picks single UTF-16 units. The emoji takes two of them, so half of it can be drawn
        // alone, and both versions must agree on such broken text too.
        for (int k = 0; k < tamanho; ++k)
            t += alfabeto.at(qsizetype(sorteio(std::uint32_t(alfabeto.size()))));
        // ASSERT stops at the first difference, as one broken rule would otherwise print thousands
        // of failures.
        ASSERT_EQ(NormalizaTexto(t), normalizaPorPassos(t)) << t.toStdString();
        ASSERT_EQ(FormataCodigo(t, 6), formataPorPassos(t, 6)) << t.toStdString();
    }
    for (const QString &t : kAwkward) {
        EXPECT_EQ(NormalizaTexto(t), normalizaPorPassos(t)) << t.left(40).toStdString();
        EXPECT_EQ(FormataCodigo(t, 6), formataPorPassos(t, 6)) << t.left(40).toStdString();
    }
}

TEST(funcoes, FormataCodigo) {
    EXPECT_EQ(FormataCodigo(QStringLiteral("01.02 a"), 6), QStringLiteral("00102A"));
    EXPECT_EQ(FormataCodigo(QStringLiteral("1234567"), 6), QStringLiteral("1234567"));
    // The hyphen is dropped and the slash becomes a blank, which then goes with the others. That
    // leaves "31C", and one zero brings it to four.
    EXPECT_EQ(FormataCodigo(QStringLiteral(" 3-1/ç "), 4), QStringLiteral("031C"));
    EXPECT_EQ(FormataCodigo(QString(), 3), QStringLiteral("000"));
    // Blanks nobody sees: a non-breaking space copied along, a tab, a zero-width space.
    EXPECT_EQ(FormataCodigo(QStringLiteral("12.345.678/0001-95\u00A0"), 14), QStringLiteral("12345678000195"));
    EXPECT_EQ(FormataCodigo(QStringLiteral("\u00A0123.456.789-09\t"), 11), QStringLiteral("12345678909"));
    EXPECT_EQ(FormataCodigo(QStringLiteral("01\u200B02\uFEFF"), 6), QStringLiteral("000102"));
}

TEST(funcoes, FormataValorOnBinaryNumbers) {
    // Rounding works on the value the double really holds. 0.125 is exact, so its half goes up to
    // 0,13, while 2.675 is stored slightly below and gives 2,67. Zero never shows a minus sign,
    // nor does a negative value that rounds to it. Negative places count as none. Large numbers
    // stay in plain notation at 18 digits, but 1e20 switches to an exponent.
    struct Case {
        double value;
        int n;
        const char *expected;
    } cases[] = {
        {1234.5, 2, "1234,50"},
        {0.125, 2, "0,13"}, // a true half goes away from zero
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {1.005, 2, "1,00"}, // stored as 1.00499999999999989...
        {2.675, 2, "2,67"},
        {0.5, 0, "1"},
        {0.05, 1, "0,1"},
        {0.004, 1, "0,0"},
        {-0.001, 2, "0,00"}, // no minus on a value that shows as zero
        {0.0, 3, "0,000"},
        {-0.0, 2, "0,00"},
        {999.995, 2, "1000,00"},
        {-1234567.891, 2, "-1234567,89"},
        {123456789012345678.0, 2, "123456789012345680,00"}, // the nearest double
        {1e20, 2, "1E20"},
        {12.0, -3, "12"},
        {1.0 / 3.0, 20, "0,333333333333333315"}, // 18 significant digits, at most 18 decimals
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormataValor(c.value, c.n), QString::fromUtf8(c.expected)) << c.value << " " << c.n;
    // Values that are not numbers are printed as words instead of raising, unlike in
    // ArredondaValor.
    EXPECT_EQ(FormataValor(std::numeric_limits<double>::quiet_NaN(), 2), QStringLiteral("NAN"));
    EXPECT_EQ(FormataValor(-std::numeric_limits<double>::infinity(), 2), QStringLiteral("-INF"));
}

TEST(funcoes, FormataValorOnExactAmounts) {
    using vesko::Currency;
    // The same 2.675 that gives 2,67 as a double gives 2,68 here, because Currency holds the
    // decimal exactly and the half is a true half.
    EXPECT_EQ(FormataValor(*Currency::parse(u"2.675"), 2), QStringLiteral("2,68"));
    EXPECT_EQ(FormataValor(*Currency::parse(u"-0.004"), 2), QStringLiteral("0,00"));
    // Asking for more places than the amount stores only adds zeros.
    EXPECT_EQ(FormataValor(*Currency::parse(u"1234.5"), 6), QStringLiteral("1234,500000"));
    EXPECT_EQ(FormataValor(Currency::fromInt(7), 0), QStringLiteral("7"));
}

TEST(funcoes, ArredondaValor) {
    EXPECT_DOUBLE_EQ(ArredondaValor(0.125, 2), 0.13);
    EXPECT_DOUBLE_EQ(ArredondaValor(-1234.5678, 2), -1234.57);
    // Too large for two decimals to mean anything, so the value comes back unchanged.
    EXPECT_DOUBLE_EQ(ArredondaValor(1e20, 2), 1e20);
    // The result is meant for further calculation, so NaN and infinity raise an error instead of
    // being passed on.
    EXPECT_THROW(ArredondaValor(std::numeric_limits<double>::quiet_NaN(), 2), vesko::ConversionError);
    EXPECT_THROW(ArredondaValor(std::numeric_limits<double>::infinity(), 2), vesko::ConversionError);
}

TEST(funcoes, DatesAndMonths) {
    EXPECT_EQ(FormataData(QDate(2024, 3, 7)), QStringLiteral("07/03/2024"));
    EXPECT_EQ(FormataData(QDate(5, 1, 2)), QStringLiteral("02/01/0005"));
    // A date that does not exist gives zeros in the same layout, not an empty text.
    EXPECT_EQ(FormataData(QDate()), QStringLiteral("00/00/0000"));
    // Numeric dates count days from 30/12/1899, and the fraction is the time of day, which is
    // dropped: 45000.75 is 18:00 on 15/03/2023. Day -693594 falls just before 01/01/0001, the
    // first date that can be written, so it gives zeros.
    EXPECT_EQ(FormataData(0.0), QStringLiteral("30/12/1899"));
    EXPECT_EQ(FormataData(45000.75), QStringLiteral("15/03/2023"));
    EXPECT_EQ(FormataData(-693594.0), QStringLiteral("00/00/0000"));

    EXPECT_EQ(DiasDoMes(2, 2024), 29);
    EXPECT_EQ(DiasDoMes(2, 2023), 28);
    // A century year is a leap year only when 400 divides it, hence 28 days in 1900 and 29 in
    // 2000.
    EXPECT_EQ(DiasDoMes(2, 1900), 28);
    EXPECT_EQ(DiasDoMes(2, 2000), 29);
    EXPECT_EQ(DiasDoMes(12, 2023), 31);
    // The last month of the last four-digit year: a calculation that steps to the first day of the
    // next month would leave the range here.
    EXPECT_EQ(DiasDoMes(12, 9999), 31);
    EXPECT_EQ(DiasDoMes(4, 2025), 30);
    EXPECT_THROW(DiasDoMes(13, 2024), vesko::ConversionError);
    EXPECT_THROW(DiasDoMes(0, 2024), vesko::ConversionError);
}

TEST(funcoes, EstaEmBrancoAndSeEntao) {
    // Only the ordinary space counts as blank. A tab or a non-breaking space makes the text
    // filled, although FormataCodigo removes both. The 300 blanks show that no length limit hides
    // a character at the end.
    EXPECT_FALSE(EstaEmBranco(QString(300, u' ') + u'x'));
    EXPECT_TRUE(EstaEmBranco(QString(300, u' ')));
    EXPECT_TRUE(EstaEmBranco(QString()));
    EXPECT_FALSE(EstaEmBranco(QStringLiteral(" \t ")));
    EXPECT_FALSE(EstaEmBranco(QString(QChar(0x00A0))));

    EXPECT_EQ(SeEntao(true, QVariant(1), QVariant(QStringLiteral("b"))), QVariant(1));
    EXPECT_EQ(SeEntao(false, QVariant(1), QVariant(QStringLiteral("b"))), QVariant(QStringLiteral("b")));
    EXPECT_EQ(SeEntao(false, 3, 4), 4);
}

TEST(funcoes, ValidaCPF) {
    // The first nine digits weighted 10 down to 2 add up to 295, which leaves 9 when divided by
    // 11, so the first check digit is 11 - 9 = 2. With that digit included and weights 11 down to
    // 2 the sum is 347, the remainder 6 and the second digit 5. The next two cases break one check
    // digit each.
    EXPECT_TRUE(ValidaCPF(QStringLiteral("52998224725")));
    EXPECT_FALSE(ValidaCPF(QStringLiteral("52998224726")));
    EXPECT_FALSE(ValidaCPF(QStringLiteral("52998224735")));
    // Here the first sum is 210 and its remainder 1. A remainder below 2 gives the digit 0 instead
    // of 10.
    EXPECT_TRUE(ValidaCPF(QStringLiteral("12345678909")));
    EXPECT_TRUE(ValidaCPF(QStringLiteral("11144477735")));
    // A text that is too short or empty is simply not valid and raises nothing.
    EXPECT_FALSE(ValidaCPF(QStringLiteral("5299822472")));
    EXPECT_FALSE(ValidaCPF(QString()));
    EXPECT_FALSE(ValidaCPF(QStringLiteral("529982247xx"))); // check places compared as characters
    // Anything but a digit among the first nine places raises instead of answering false, so a
    // formatted CPF has to go through SomenteNumeros first.
    EXPECT_THROW(ValidaCPF(QStringLiteral("529.982.247-25")), vesko::ConversionError);
    EXPECT_THROW(ValidaCPF(QStringLiteral("5299822a725")), vesko::ConversionError);
    EXPECT_THROW(ValidaCPF(QStringLiteral("ç2998224725")), vesko::ConversionError);
}

TEST(funcoes, MontaFiltroLikeWritesLiterals) {
    // A semicolon separates the words, and every word must match. The first is anchored at the
    // start of the field, the others may stand anywhere, and an empty first word removes the
    // anchor. Only the first word is trimmed here: " silva " keeps its blanks inside the pattern.
    // An apostrophe is doubled so that it stays part of the literal, and capitals are applied to
    // ASCII letters only, which leaves á as typed.
    struct Case {
        const char *search;
        const char *expected;
    } cases[] = {
        {"ana;silva", " (UPPER(NOME) LIKE 'ANA%') AND  (UPPER(NOME) LIKE '%SILVA%')"},
        {";silva", " (UPPER(NOME) LIKE '%') AND  (UPPER(NOME) LIKE '%SILVA%')"},
        {" ana ; silva ", " (UPPER(NOME) LIKE 'ANA%') AND  (UPPER(NOME) LIKE '% SILVA %')"},
        {"d'ávila", " (UPPER(NOME) LIKE 'D''áVILA%')"},
        {"", " (UPPER(NOME) LIKE '%')"},
        {"x;", " (UPPER(NOME) LIKE 'X%') AND  (UPPER(NOME) LIKE '%%')"},
        {"');DROP TABLE X;--", " (UPPER(NOME) LIKE ''')%') AND  (UPPER(NOME) LIKE '%DROP TABLE X%') AND  "
                               "(UPPER(NOME) LIKE '%--%')"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MontaFiltroLike(QStringLiteral("NOME"), QString::fromUtf8(c.search)),
                  QString::fromUtf8(c.expected))
            << c.search;
}

TEST(funcoes, MontaFiltroLikeParamBindsTheWords) {
    // The same rules as for the literal version, with the words bound as values. The apostrophe in
    // O'NEIL is therefore not doubled: doubling it would search for two.
    const LikeFilter f = MontaFiltroLikeParam(QStringLiteral("T.NOME"), QStringLiteral("o'neil;silva"));
    EXPECT_EQ(f.condition, QStringLiteral(" (UPPER(T.NOME) LIKE :P1) AND  (UPPER(T.NOME) LIKE :P2)"));
    ASSERT_EQ(f.parameters.size(), 2);
    EXPECT_EQ(f.parameters[0], qMakePair(QStringLiteral("P1"), QStringLiteral("O'NEIL%")));
    EXPECT_EQ(f.parameters[1], qMakePair(QStringLiteral("P2"), QStringLiteral("%SILVA%")));

    // The third argument replaces the P in the parameter names, so that two filters can be used in
    // one statement without their names clashing.
    const LikeFilter g =
        MontaFiltroLikeParam(QStringLiteral("NOME"), QStringLiteral("a"), QStringLiteral("BUSCA"));
    EXPECT_EQ(g.condition, QStringLiteral(" (UPPER(NOME) LIKE :BUSCA1)"));
    // No quote may appear in the condition, whatever the search text holds, because the text
    // travels only in the parameters.
    for (const QString &t : kAwkward)
        EXPECT_FALSE(MontaFiltroLikeParam(QStringLiteral("NOME"), t).condition.contains(u'\''));
}

TEST(funcoes, MessagesGoThroughTheDialogService) {
    vesko::test::FakeDialogService fake;
    Mensagem(QStringLiteral("Linha 1\rLinha 2"), DialogType::Warning);
    ASSERT_EQ(fake.shown.size(), 1);
    // A reference into the list of shown messages, so it must not be used once the next message is
    // added, as the list may move its elements.
    const vesko::ui::Message &m = fake.shown[0].message;
    EXPECT_EQ(m.kind, vesko::ui::MessageKind::TypedDialog);
    EXPECT_EQ(m.text, QStringLiteral("Linha 1\rLinha 2"));
    EXPECT_EQ(m.icon, Icon::Warning);
    EXPECT_EQ(m.buttons, (QList<Button>{Button::Ok}));

    // The buttons are given out of order and with a repeat. They come out once each in the
    // dialog's fixed order, and the first of them becomes the default.
    MensagemComBotoes(QStringLiteral("x"), DialogType::Error, {Button::Cancel, Button::Ok, Button::Ok});
    EXPECT_EQ(fake.shown[1].message.icon, Icon::Error);
    EXPECT_EQ(fake.shown[1].message.buttons, (QList<Button>{Button::Ok, Button::Cancel}));
    EXPECT_EQ(fake.shown[1].message.defaultButton, Button::Ok);

    struct TypeIcon {
        DialogType type;
        Icon icon;
    } icons[] = {{DialogType::Information, Icon::Information},
                 {DialogType::Confirmation, Icon::Question},
                 {DialogType::Custom, Icon::None}};
    for (const auto &ti : icons) {
        Mensagem(QStringLiteral("t"), ti.type);
        EXPECT_EQ(fake.shown.last().message.icon, ti.icon);
    }
}

TEST(funcoes, PerguntaAnswersTheModalResult) {
    vesko::test::FakeDialogService fake;
    // Answers are queued here and used up one per question, in this order.
    fake.answer(Button::Yes);
    fake.answer(Button::No);
    fake.answer(Button::None); // closed without a button
    fake.answer(Button::None);
    // Given as No, Yes so that the check on the recorded message shows the reordering.
    const QList<Button> yesNo{Button::No, Button::Yes};
    // The results are the usual Windows numbers: 6 for Yes, 7 for No and 2 for Cancel. Closing the
    // window counts as Cancel when that button is there, otherwise as No, even when Yes is the
    // default, so closing never confirms anything.
    EXPECT_EQ(Pergunta(QStringLiteral("Confirma?"), DialogType::Confirmation, yesNo, Button::No), 6);
    EXPECT_EQ(fake.shown[0].message.buttons, (QList<Button>{Button::Yes, Button::No}));
    EXPECT_EQ(fake.shown[0].message.defaultButton, Button::No);
    EXPECT_EQ(Pergunta(QStringLiteral("Confirma?"), DialogType::Confirmation, yesNo, Button::Yes), 7);
    EXPECT_EQ(Pergunta(QStringLiteral("Confirma?"), DialogType::Confirmation, yesNo, Button::Yes), 7);
    EXPECT_EQ(Pergunta(QStringLiteral("?"), DialogType::Warning, {Button::Yes, Button::No, Button::Cancel},
                       Button::Yes),
              2);
    // A default that is not among the buttons falls back to the dialog's own choice.
    Pergunta(QStringLiteral("?"), DialogType::Warning, yesNo, Button::Ok);
    // Ok is not offered, so the first button in the dialog's order takes its place.
    EXPECT_EQ(fake.shown.last().message.defaultButton, Button::Yes);
}

class AbreAjudaTest : public ::testing::Test {
protected:
    // The help file is looked for beside the executable, so an empty temporary folder stands for
    // an installation without it.
    void SetUp() override { vesko::paths::setExecutableFolderForTests(dir.path()); }
    void TearDown() override { vesko::paths::setExecutableFolderForTests(QString()); }
    QTemporaryDir dir;
    vesko::test::FakeDialogService fake;
};

TEST_F(AbreAjudaTest, OpensTheHelpFileWithTheDesktop) {
    // An empty file is enough, since nothing reads it: the routine only needs to find it before
    // handing it over.
    QFile f(QDir(dir.path()).filePath(QStringLiteral("QUVA9.chm")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(AbreAjuda(QStringLiteral("::/IDH_Topic1820.htm")));
    // Only the path of the file is handed to the desktop; the topic in the argument is not part of
    // it.
    EXPECT_EQ(fake.opened, QStringList{f.fileName()});
    EXPECT_TRUE(fake.texts().isEmpty());
    // The file is still there, but the desktop refuses to open it, and the result has to say so.
    fake.desktopAnswers = false;
    EXPECT_FALSE(AbreAjuda(QStringLiteral("::/IDH_Topic1820.htm")));
}

TEST_F(AbreAjudaTest, WarnsWhenTheHelpFileIsMissing) {
    EXPECT_FALSE(AbreAjuda(QStringLiteral("::/IDH_Topic1820.htm")));
    EXPECT_TRUE(fake.opened.isEmpty());
    ASSERT_EQ(fake.shown.size(), 1);
    const vesko::ui::Message &m = fake.shown[0].message;
    EXPECT_EQ(m.kind, vesko::ui::MessageKind::MessageBox);
    EXPECT_EQ(m.caption, QStringLiteral("Arquivo de Ajuda"));
    EXPECT_EQ(m.icon, Icon::Warning);
    // The whole text is compared, line break included, because the user acts on what it says.
    EXPECT_EQ(m.text,
              QStringLiteral("O Arquivo de Ajuda do QUVA 8.0 (QUVA9.chm), \r\nNão foi Encontrado, Faça uma "
                             "Atualização do Item \"Arquivo de Ajuda do QUVA 8.0\"."));
}

} // namespace

// A placeholder is replaced wherever it stands as a word of its own, never inside a longer word, and
// the text around it (accents included) is left as it was.
TEST(funcoes, SubstituiPalavraReplacesEveryWholeWordOccurrence) {
    // Case is ignored in the search, so <saldo> is found as well. A letter touching the
    // placeholder on either side makes it part of a longer word, and an accented letter counts,
    // which is why <CIDADE>çã stays. An empty value removes the placeholder but not the blanks
    // around it.
    const struct {
        const char *documento, *palavra, *texto, *esperado;
    } casos[] = {
        {"Termo sem campos.", "<ANO>", "2025", "Termo sem campos."},
        {"Em <ANO>, o exercício de <ANO>.", "<ANO>", "2025", "Em 2025, o exercício de 2025."},
        {"<ANO>", "<ANO>", "2025", "2025"},
        {"X<ANO> e <ANO>S ficam; <ANO> não.", "<ANO>", "2025", "X<ANO> e <ANO>S ficam; 2025 não."},
        {"São Luís, <CIDADE>: ação é <CIDADE>çã", "<CIDADE>", "VILA NOVA", "São Luís, VILA NOVA: ação é <CIDADE>çã"},
        {"Saldo <SALDO> e <SALDOS_ZADIVA>", "<SALDO>", "1.000,00", "Saldo 1.000,00 e <SALDOS_ZADIVA>"},
        {"de <saldo> a <SALDO>", "<SALDO>", "10", "de 10 a 10"},
        // The value holds the placeholder itself: replaced once, the search goes on after it.
        {"<NOME> e <NOME>", "<NOME>", "<NOME> <NOME>", "<NOME> <NOME> e <NOME> <NOME>"},
        {"A <SEC1> B", "<SEC1>", "", "A  B"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.documento);
        QTextEdit editor;
        editor.setPlainText(QString::fromUtf8(c.documento));
        // Leaves the cursor after all the text. The replacement must still find every occurrence,
        // so it cannot start from where the user happens to be.
        editor.moveCursor(QTextCursor::End);
        SubstituiPalavra(editor, QString::fromUtf8(c.palavra), QString::fromUtf8(c.texto));
        EXPECT_EQ(editor.toPlainText().toStdString(), std::string(c.esperado));
    }
}

// A value with line breaks becomes paragraphs; the replacement takes the placeholder's format.
TEST(funcoes, SubstituiPalavraKeepsTheFormatAndBreaksParagraphs) {
    QTextEdit editor;
    QTextCursor c(editor.document());
    c.insertText(QStringLiteral("Banco: "));
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("<SALDOS_ZADIVA>"), negrito);
    // The empty format ends the bold, so only the placeholder carries it and the check below
    // cannot pass because of its surroundings.
    c.insertText(QStringLiteral(" fim"), QTextCharFormat());
    SubstituiPalavra(editor, QStringLiteral("<SALDOS_ZADIVA>"), QStringLiteral("1º) um;\n\n2º) dois;\r\r"));
    // The value holds four breaks, two line feeds and two carriage returns, and each one starts a
    // new paragraph, empty ones included: one paragraph becomes five.
    EXPECT_EQ(editor.document()->blockCount(), 5);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Banco: 1º) um;\n\n2º) dois;\n\n fim"));
    QTextCursor dentro(editor.document()->firstBlock());
    // "Banco: " takes the first seven places, and charFormat() describes the character before the
    // cursor, so position 9 reads the second character of the inserted value.
    dentro.setPosition(9); // inside "1º) um"
    EXPECT_EQ(dentro.charFormat().fontWeight(), QFont::Bold);
}
