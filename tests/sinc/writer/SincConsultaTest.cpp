#include "sinc/writer/SincConsulta.h"

#include "core/modules/funcoes.h"
#include "platform/sys/Errors.h"
#include "sinc/writer/SincFormatos.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

const QString kLinha = QStringLiteral("SELECT 1 AS CODIGO, 'ABC ' AS NOME, CAST(1234.5 AS NUMERIC(15,2)) AS VALOR,"
                                      " CAST(NULL AS VARCHAR(5)) AS VAZIO, 7 AS NUMERO, 2 AS CODIGO"
                                      " FROM RDB$DATABASE");

} // namespace

// A layout reads its columns by name in any case; the first of two columns of one name answers.
TEST(SincConsulta, ReadsColumnsByNameAsTheWritersExpect) {
    vesko::test::TestDatabase db(vesko::test::TestDatabase::Empty);
    SincConsulta q(db.attachment());
    q.Abre(kLinha);
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.texto(u"NOME"), QStringLiteral("ABC "));
    EXPECT_EQ(q.texto(u"nome"), QStringLiteral("ABC "));
    EXPECT_EQ(q.texto(u"VALOR"), QStringLiteral("1234.50"));
    EXPECT_EQ(q.inteiro(u"CODIGO"), 1);
    EXPECT_TRUE(q.nulo(u"VAZIO"));
    EXPECT_EQ(q.texto(u"VAZIO"), QString());
    EXPECT_THROW(q.texto(u"AUSENTE"), vesko::Error);
}

// The reader remembers where a name was asked from; another name asked from the same place, or the
// same name after another statement, must still find its own column.
TEST(SincConsulta, ANameFromTheSamePlaceFindsItsOwnColumn) {
    vesko::test::TestDatabase db(vesko::test::TestDatabase::Empty);
    SincConsulta q(db.attachment());
    q.Abre(kLinha);

    QString nome = QStringLiteral("CODIGO");
    nome.detach();
    const QChar *lugar = nome.constData();
    EXPECT_EQ(q.inteiro(nome), 1);
    const QString outro = QStringLiteral("NUMERO");
    std::copy(outro.begin(), outro.end(), nome.data());
    ASSERT_EQ(nome.constData(), lugar);
    EXPECT_EQ(q.inteiro(nome), 7);
    // The same place asking in another case, then another name in that case.
    for (const auto &[pedido, esperado] : {std::pair{"numero", 7}, std::pair{"codigo", 1}, std::pair{"CODIGO", 1}}) {
        const QString texto = QString::fromLatin1(pedido);
        std::copy(texto.begin(), texto.end(), nome.data());
        ASSERT_EQ(nome.constData(), lugar);
        EXPECT_EQ(q.inteiro(nome), esperado) << pedido;
    }

    EXPECT_EQ(q.inteiro(u"CODIGO"), 1);
    q.Abre(QStringLiteral("SELECT 9 AS NUMERO, 5 AS CODIGO FROM RDB$DATABASE"));
    EXPECT_EQ(q.inteiro(u"CODIGO"), 5);
    EXPECT_THROW(q.texto(u"NOME"), vesko::Error);
}

// Every row of a selection answers its own values, by name, as the shell walks them; First() goes
// back to the first row and a statement opened again forgets the rows of the one before.
TEST(SincConsulta, EachRowAnswersItsOwnValues) {
    vesko::test::TestDatabase db(vesko::test::TestDatabase::Empty);
    SincConsulta q(db.attachment());
    q.Abre(QStringLiteral("SELECT * FROM (SELECT 1 AS N, CAST('UM' AS VARCHAR(5)) AS T, CAST(NULL AS INTEGER) AS Z FROM RDB$DATABASE"
                          " UNION ALL SELECT 2, 'DOIS', 20 FROM RDB$DATABASE"
                          " UNION ALL SELECT 3, 'TRES', NULL FROM RDB$DATABASE) ORDER BY 1"));
    ASSERT_EQ(q.recordCount(), 3);
    const struct {
        qint64 n;
        const char *t;
        bool nulo;
    } linhas[] = {{1, "UM", true}, {2, "DOIS", false}, {3, "TRES", true}};
    for (int volta = 0; volta < 2; ++volta) {
        for (const auto &l : linhas) {
            ASSERT_FALSE(q.atEnd());
            EXPECT_EQ(q.posicao(), int(l.n));
            EXPECT_EQ(q.inteiro(u"N"), l.n);
            EXPECT_EQ(q.texto(u"t"), QString::fromLatin1(l.t));
            EXPECT_EQ(q.nulo(u"Z"), l.nulo);
            q.next();
        }
        EXPECT_TRUE(q.atEnd());
        EXPECT_THROW(q.texto(u"N"), vesko::Error);
        q.First();
    }
    q.Abre(QStringLiteral("SELECT 8 AS N FROM RDB$DATABASE WHERE 1 = 0"));
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.atEnd());
}

// A writer asks its columns from many places: each place keeps finding its own column as the places
// it remembers grow past any first guess of their number, and after a statement opened again.
TEST(SincConsulta, ManyPlacesEachFindTheirOwnColumn) {
    vesko::test::TestDatabase db(vesko::test::TestDatabase::Empty);
    SincConsulta q(db.attachment());
    QStringList colunas;
    for (int i = 0; i < 150; ++i)
        colunas << QStringLiteral("%1 AS C%2").arg(i * 3).arg(i);
    const QString sql = QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(colunas.join(QStringLiteral(", ")));
    std::vector<QString> nomes;
    for (int i = 0; i < 150; ++i)
        nomes.push_back(QStringLiteral("C%1").arg(i));
    for (int aberta = 0; aberta < 2; ++aberta) {
        q.Abre(sql);
        for (int volta = 0; volta < 3; ++volta)
            for (int i = 0; i < 150; ++i) {
                // Backwards on the second pass, so that the places are found in another order.
                const int k = volta == 1 ? 149 - i : i;
                ASSERT_EQ(q.inteiro(nomes[size_t(k)]), 3 * k) << k;
            }
    }
}

// Rows are kept in blocks of whole rows: a selection of many blocks answers every row's own values,
// at the blocks' edges too, on the first walk and on the next, whatever columns each row is asked.
TEST(SincConsulta, ManyRowsAnswerTheirOwnValuesAcrossTheBlocksTheyAreKeptIn) {
    vesko::test::TestDatabase db(vesko::test::TestDatabase::Empty);
    SincConsulta q(db.attachment());
    const QString digitos =
        QStringLiteral("(SELECT 0 AS N FROM RDB$DATABASE UNION ALL SELECT 1 FROM RDB$DATABASE"
                       " UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE"
                       " UNION ALL SELECT 4 FROM RDB$DATABASE UNION ALL SELECT 5 FROM RDB$DATABASE"
                       " UNION ALL SELECT 6 FROM RDB$DATABASE UNION ALL SELECT 7 FROM RDB$DATABASE"
                       " UNION ALL SELECT 8 FROM RDB$DATABASE UNION ALL SELECT 9 FROM RDB$DATABASE)");
    // Three columns, 5,000 rows: several blocks, none of them ending at a round number of rows.
    q.Abre(QStringLiteral("SELECT N, 'T' || N AS T, IIF(MOD(N, 7) = 0, NULL, N * 2) AS Z FROM"
                          " (SELECT A.N * 1000 + B.N * 100 + C.N * 10 + D.N AS N FROM %1 A, %1 B, %1 C, %1 D)"
                          " WHERE N < 5000 ORDER BY N")
               .arg(digitos));
    ASSERT_EQ(q.recordCount(), 5000);
    for (int volta = 0; volta < 2; ++volta) {
        for (qint64 n = 0; n < 5000; ++n) {
            ASSERT_FALSE(q.atEnd()) << n;
            ASSERT_EQ(q.posicao(), int(n) + 1);
            ASSERT_EQ(q.inteiro(u"N"), n);
            // The first walk asks the text of every third row only, the second of every row.
            if (volta == 1 || n % 3 == 0)
                ASSERT_EQ(q.texto(u"T"), QStringLiteral("T%1").arg(n)) << n;
            ASSERT_EQ(q.nulo(u"Z"), n % 7 == 0) << n;
            if (n % 7 != 0)
                ASSERT_EQ(q.inteiro(u"Z"), 2 * n) << n;
            q.next();
        }
        EXPECT_TRUE(q.atEnd());
        EXPECT_THROW(q.texto(u"N"), vesko::Error);
        q.First();
    }
}

// Codes in digits and capitals are only padded; any other text goes through the court's formatting.
// Two decimals with a point, half away from zero, the sign kept on a negative amount and dropped when
// it rounds to zero; the absolute form drops it always.
TEST(SincFormato, ValorRoundsHalfAwayFromZeroAndKeepsTheSign) {
    using vesko::Currency;
    struct Case {
        std::int64_t raw;
        const char *valor, *absoluto;
    } cases[] = {{0, "0.00", "0.00"},
                 {5, "0.00", "0.00"},
                 {49, "0.00", "0.00"},
                 {50, "0.01", "0.01"},
                 {-49, "0.00", "0.00"},
                 {-50, "-0.01", "0.01"},
                 {12345000, "1234.50", "1234.50"},
                 {-12345050, "-1234.51", "1234.51"},
                 {26750, "2.68", "2.68"},
                 {-26749, "-2.67", "2.67"},
                 {10000, "1.00", "1.00"},
                 {999999950, "100000.00", "100000.00"},
                 {-1, "0.00", "0.00"},
                 {INT64_C(922337203685470000), "92233720368547.00", "92233720368547.00"},
                 {-INT64_C(922337203685470000), "-92233720368547.00", "92233720368547.00"}};
    for (const auto &c : cases) {
        const Currency v = Currency::fromRaw(c.raw);
        EXPECT_EQ(SincFormato::valor(v), QString::fromLatin1(c.valor)) << c.raw;
        EXPECT_EQ(SincFormato::valor(v), v.toString(2)) << c.raw;
        EXPECT_EQ(SincFormato::valorAbsoluto(v), QString::fromLatin1(c.absoluto)) << c.raw;
    }
}

TEST(SincFormato, CodigoPadsCleanCodesAndFormatsTheRest) {
    struct Case {
        const char *in;
        int n;
        const char *out;
    } cases[] = {{"7", 5, "00007"},       {"AB12", 6, "00AB12"}, {"123456", 4, "123456"}, {"1.2.3", 5, "00123"},
                 {"ab", 4, "00AB"},       {" 12", 4, "0012"},    {"3.3.90", 8, "00003390"}, {"Ação 1", 7, "00ACAO1"},
                 {" 7 ", 3, "007"}};
    for (const auto &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(SincFormato::codigo(in, c.n), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(SincFormato::codigo(in, c.n), FormataCodigo(in.trimmed(), c.n)) << c.in;
    }
    // A code the suite lacks is no code of zeros for the court: the element goes empty and is named.
    for (const char *vazio : {"", " ", "   \t"})
        EXPECT_EQ(SincFormato::codigo(QString::fromUtf8(vazio), 3), QString()) << '"' << vazio << '"';
    EXPECT_EQ(SincFormato::codigoDePartes({QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("90"),
                                           QStringLiteral("39")}),
              QStringLiteral("339039"));
    // One part missing would give the court a shorter code of another nature.
    EXPECT_EQ(SincFormato::codigoDePartes({QStringLiteral("3"), QStringLiteral(" "), QStringLiteral("90"),
                                           QStringLiteral("39")}),
              QString());
    EXPECT_EQ(SincFormato::codigoDePartes({QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("90"),
                                           QString()}),
              QString());
}

TEST(SincFormato, DatesAreTheirDigitsAndANullDateIsEmpty) {
    struct Case {
        QDate dia;
        const char *data;
        const char *compacta;
    } cases[] = {
        {QDate(2025, 11, 3), "2025-11-03", "20251103"}, {QDate(2021, 1, 31), "2021-01-31", "20210131"},
        {QDate(1999, 12, 9), "1999-12-09", "19991209"}, {QDate(1000, 1, 1), "1000-01-01", "10000101"},
        {QDate(9999, 12, 31), "9999-12-31", "99991231"},
        // A date the suite lacks: empty and named, never day zero of the date type (1899-12-30).
        {QDate(), "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SincFormato::data(c.dia), QString::fromLatin1(c.data)) << c.data;
        EXPECT_EQ(SincFormato::digitosDaData(c.dia, {}), QString::fromLatin1(c.compacta)) << c.data;
        EXPECT_EQ(SincFormato::digitosDaData(c.dia, {}), c.dia.toString(QStringLiteral("yyyyMMdd"))) << c.data;
    }
    // Years without four digits are the calendar's to write, as before.
    for (const QDate &d : {QDate(999, 5, 6), QDate(12, 1, 2), QDate(10000, 3, 4), QDate(-5, 6, 7)})
        EXPECT_EQ(SincFormato::data(d), d.toString(QStringLiteral("yyyy-MM-dd"))) << d.year();
}
