#include "sinc/writer/SincConsulta.h"

#include "core/modules/funcoes.h"
#include "platform/sys/Errors.h"
#include "sinc/writer/SincFormatos.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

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

    EXPECT_EQ(q.inteiro(u"CODIGO"), 1);
    q.Abre(QStringLiteral("SELECT 9 AS NUMERO, 5 AS CODIGO FROM RDB$DATABASE"));
    EXPECT_EQ(q.inteiro(u"CODIGO"), 5);
    EXPECT_THROW(q.texto(u"NOME"), vesko::Error);
}

// Codes in digits and capitals are only padded; any other text goes through the court's formatting.
TEST(SincFormato, CodigoPadsCleanCodesAndFormatsTheRest) {
    struct Case {
        const char *in;
        int n;
        const char *out;
    } cases[] = {{"7", 5, "00007"},       {"AB12", 6, "00AB12"}, {"123456", 4, "123456"}, {"", 3, "000"},
                 {"1.2.3", 5, "00123"},   {"ab", 4, "00AB"},     {" 12", 4, "0012"},      {"3.3.90", 8, "00003390"},
                 {"Ação 1", 7, "00ACAO1"}};
    for (const auto &c : cases) {
        const QString in = QString::fromUtf8(c.in);
        EXPECT_EQ(SincFormato::codigo(in, c.n), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(SincFormato::codigo(in, c.n), FormataCodigo(in, c.n)) << c.in;
    }
}
