// The value forms and identifier families of the record file.
#include "record_files/file/FormasRegistro.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace registros;
using vesko::Currency;

namespace {

// Holds the text forms of amounts, dates, integers and identifiers to literal results, then checks
// that the functions adding a form to a line give the same text as those returning it. A wrong
// form therefore shows in the tests with literals, while the test of the added forms finds only a
// difference between the two ways. The helper here reads amounts written with a decimal point and
// needs a text that parses, as it takes the value straight out of the result.
Currency c(const char *texto) {
    return *Currency::parse(QString::fromLatin1(texto));
}

// Valor fills up to two decimals and keeps further ones, so 5.5 gives 5,50 and 0.125 stays 0,125.
// ValorComoTexto adds none, so 5 stays 5. Neither groups the thousands.
TEST(FormasRegistro, AmountsKeepTheirExactDecimalsWithAtLeastTwo) {
    struct Caso {
        const char *valor, *valor2, *comoTexto;
    } casos[] = {
        {"0", "0,00", "0"},        {"5", "5,00", "5"},          {"5.5", "5,50", "5,5"},
        {"0.125", "0,125", "0,125"}, {"-3", "-3,00", "-3"},     {"12.5", "12,50", "12,5"},
        {"100", "100,00", "100"},  {"1234567.89", "1234567,89", "1234567,89"}, {"-0.0001", "-0,0001", "-0,0001"},
    };
    for (const Caso &k : casos) {
        EXPECT_EQ(Valor(c(k.valor)), QString::fromUtf8(k.valor2)) << k.valor;
        EXPECT_EQ(ValorComoTexto(c(k.valor)), QString::fromUtf8(k.comoTexto)) << k.valor;
    }
    // The largest values the suite's amounts can hold, and decimals with zeros inside them.
    struct Bruto {
        // Counts ten-thousandths: -5000 is -0,50 and 12300 is 1,23, its closing zeros dropped,
        // while 10203 keeps the zero inside 1,0203. The smallest value has no positive counterpart
        // in 64 bits, so a form that first turned the sign round would overflow on it.
        std::int64_t unidades;
        const char *valor2, *comoTexto;
    } brutos[] = {
        {std::numeric_limits<std::int64_t>::max(), "922337203685477,5807", "922337203685477,5807"},
        {std::numeric_limits<std::int64_t>::min(), "-922337203685477,5808", "-922337203685477,5808"},
        {-5000, "-0,50", "-0,5"},
        {10203, "1,0203", "1,0203"},
        {12300, "1,23", "1,23"},
        {1000000000, "100000,00", "100000"},
    };
    for (const Bruto &k : brutos) {
        EXPECT_EQ(Valor(Currency::fromRaw(k.unidades)), QString::fromUtf8(k.valor2)) << k.unidades;
        EXPECT_EQ(ValorComoTexto(Currency::fromRaw(k.unidades)), QString::fromUtf8(k.comoTexto)) << k.unidades;
    }
}

TEST(FormasRegistro, TextAndDateForms) {
    // The same input goes through both functions to show the difference: SemQuebra drops each
    // break with nothing in its place, while Historico makes one space of the pair \r\n and leaves
    // a lone \n or \r standing.
    EXPECT_EQ(SemQuebra(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("abcd"));
    EXPECT_EQ(Historico(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a b\nc\rd"));
    EXPECT_EQ(Aparado(QStringLiteral("  x y  ")), QStringLiteral("x y"));
    EXPECT_EQ(Digitos(QStringLiteral("111.444.777-35")), QStringLiteral("11144477735"));
    // The width is a minimum here: 42 is filled to five places, but a longer text stays whole,
    // unlike the numbers inside the identifiers, which are cut.
    EXPECT_EQ(Zeros(QStringLiteral("42"), 5), QStringLiteral("00042"));
    EXPECT_EQ(Zeros(QStringLiteral("1234567"), 5), QStringLiteral("1234567"));
    EXPECT_EQ(Inteiro(-17), QStringLiteral("-17"));
    EXPECT_EQ(Inteiro(0), QStringLiteral("0"));
    // The time is left out at midnight exactly. One second later, as in the case of 1 January
    // below, the whole time is written.
    EXPECT_EQ(Data(QDateTime(QDate(2019, 3, 5), QTime(0, 0), Qt::UTC)), QStringLiteral("05/03/2019"));
    EXPECT_EQ(Data(QDateTime(QDate(2019, 3, 5), QTime(14, 30, 0), Qt::UTC)),
              QStringLiteral("05/03/2019 14:30:00"));
    EXPECT_EQ(Data(QDateTime(QDate(2019, 10, 25), QTime(23, 59, 59), Qt::UTC)),
              QStringLiteral("25/10/2019 23:59:59"));
    EXPECT_EQ(Data(QDateTime(QDate(2019, 1, 1), QTime(0, 0, 1), Qt::UTC)), QStringLiteral("01/01/2019 00:00:01"));
    EXPECT_EQ(Data(QDate(2020, 12, 31)), QStringLiteral("31/12/2020"));
    EXPECT_EQ(Data(QDate(1000, 1, 9)), QStringLiteral("09/01/1000"));
    EXPECT_EQ(Data(QDate(9999, 12, 31)), QStringLiteral("31/12/9999"));
    // The year takes four places, so 999 becomes 0999; a null date gives an empty text.
    EXPECT_EQ(Data(QDate(999, 2, 3)), QStringLiteral("03/02/0999"));
    EXPECT_EQ(Data(QDate()), QString());
}

TEST(FormasRegistro, FormsAddedToALineAreTheFormsThemselves) {
    // A line that already has text shows that the functions add at its end and leave what stands
    // there alone.
    const QString inicio = QStringLiteral("12|NE1900000042|");
    const std::int64_t brutos[] = {0, 50000, -5000, 10203, 12300, 1250,
                                   std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()};
    for (std::int64_t b : brutos) {
        QString linha = inicio;
        AcrescentaValor(linha, Currency::fromRaw(b));
        EXPECT_EQ(linha, inicio + Valor(Currency::fromRaw(b))) << b;
    }
    // Years beyond four digits, a negative year and a null moment have no literal here: the added
    // form must only agree with Data, whatever that gives.
    const QDateTime momentos[] = {
        QDateTime(QDate(2019, 3, 5), QTime(0, 0), Qt::UTC),      QDateTime(QDate(2019, 3, 5), QTime(14, 30, 0), Qt::UTC),
        QDateTime(QDate(2019, 1, 1), QTime(0, 0, 1), Qt::UTC),   QDateTime(QDate(999, 2, 3), QTime(8, 0), Qt::UTC),
        QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC),     QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC),
        QDateTime(QDate(-5, 6, 7), QTime(0, 0), Qt::UTC),        QDateTime(),
    };
    for (const QDateTime &m : momentos) {
        QString linha = inicio;
        AcrescentaData(linha, m);
        EXPECT_EQ(linha, inicio + Data(m)) << m.toString().toStdString();
        QString dia = inicio;
        AcrescentaData(dia, m.date());
        EXPECT_EQ(dia, inicio + Data(m.date())) << m.toString().toStdString();
    }
    const qint64 inteiros[] = {0, 7, -17, 1234567890123, std::numeric_limits<qint64>::max(),
                               std::numeric_limits<qint64>::min()};
    for (qint64 i : inteiros) {
        QString linha = inicio;
        AcrescentaInteiro(linha, i);
        EXPECT_EQ(linha, inicio + Inteiro(i)) << i;
    }
}

// An identifier is a prefix, the last two digits of the year and numbers of fixed width. In
// LQ1900034002 the number 34 takes five places and the 2 takes three; in EMPINC170000000731 the 7
// takes eight places and the 31 follows without padding.
TEST(FormasRegistro, IdentifierFamiliesPadAndKeepTheLastDigits) {
    const QDate d(2019, 4, 10);
    EXPECT_EQ(IdEmpenho(d, 42), QStringLiteral("NE1900000042"));
    EXPECT_EQ(IdEmpenho(d, 123456789), QStringLiteral("NE1923456789")); // nine digits: last eight
    EXPECT_EQ(IdEmpenhoIncorporado(QDate(2017, 5, 1), 7, 31), QStringLiteral("EMPINC170000000731"));
    EXPECT_EQ(IdLiquidacao(d, 34, 2), QStringLiteral("LQ1900034002"));
    EXPECT_EQ(IdPagamento(d, 9), QStringLiteral("PAG1900000009"));
    EXPECT_EQ(IdPagamentoExtra(d, 15, 3), QStringLiteral("PAGEXT19000015000003"));
    EXPECT_EQ(IdConsignacao(d, 88), QStringLiteral("CONS1900000088"));
    EXPECT_EQ(IdArrecadacao(d, 456), QStringLiteral("ARREC1900000456"));
    EXPECT_EQ(IdTransferencia(d, 2, 5), QStringLiteral("TRANSF1920000005"));
    // Numbers the suite never stores keep the plain text form: a negative number padded after its
    // sign's place, a kind of more than one digit whole, a long sheet whole.
    EXPECT_EQ(Numero(-5, 3), QStringLiteral("0-5"));
    // The cut counts characters from the right, so the sign goes with the leading digits: -123456
    // in three places leaves 456.
    EXPECT_EQ(Numero(-123456, 3), QStringLiteral("456"));
    EXPECT_EQ(Numero(7, 0), QString());
    // A width of zero leaves nothing, while a negative one leaves the number whole.
    EXPECT_EQ(Numero(5, -1), QStringLiteral("5"));
    EXPECT_EQ(Numero(123, 25), QString(22, u'0') + QStringLiteral("123"));
    EXPECT_EQ(IdEmpenho(d, -42), QStringLiteral("NE1900000-42"));
    EXPECT_EQ(IdTransferencia(d, -12, 5), QStringLiteral("TRANSF19-120000005"));
    EXPECT_EQ(IdEmpenhoIncorporado(QDate(2017, 5, 1), 7, -9223372036854775807 - 1),
              QStringLiteral("EMPINC1700000007-9223372036854775808"));
    // Without a date the year's two places are filled with 00, so the identifier keeps its length.
    EXPECT_EQ(IdPagamento(QDate(), 9), QStringLiteral("PAG0000000009"));
    // The older liquidation id of option 1: 13 characters, the number in four digits.
    EXPECT_EQ(LiquidacaoAntiga(QStringLiteral("LQ1900034002")), QStringLiteral("LQ19000340002"));
    // One character more than the twelve of the input: the closing 002 becomes 0002.
    EXPECT_EQ(LiquidacaoAntiga(QStringLiteral("LQ1900034002")).size(), 13);
}

} // namespace
