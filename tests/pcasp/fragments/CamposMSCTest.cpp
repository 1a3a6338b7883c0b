/*
 * Checks the SQL pieces that CamposMSC and CamposMSCFonro return for a type and a kind letter,
 * given the engine's state and year. The helpers msc and fon take an engine from one
 * MotoresFragmentos shared by the whole suite and turn its answer into text, which the tests
 * compare whole or search for telling fragments. An untouched answer means that the combination is
 * outside the tables and differs from an empty one, which is a valid result. The pieces are
 * spliced into a larger statement, so their leading and trailing commas and blanks are part of
 * what is checked.
 */
#include "MotoresFragmentos.h"

#include "platform/sys/Errors.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using pcasp::teste::comoTexto;
using pcasp::teste::MotoresFragmentos;

namespace {

// Compared as a whole, including the blanks at both ends that keep the join apart from the text
// around it.
const QString kEntidade = QStringLiteral(" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ");
const QString kFecho = QStringLiteral(" LEFT JOIN RECTAB RE ON RE.CODRE = D.CODRE_ORIGEM ");

class CamposMSC : public ::testing::Test {
protected:
    // One object serves all tests of the class, so it is built once here and released in
    // TearDownTestSuite, which also clears the pointer for a repeated run.
    static void SetUpTestSuite() { motores = new MotoresFragmentos(); }
    static void TearDownTestSuite() {
        delete motores;
        motores = nullptr;
    }

    static QString msc(const char *uf, const char *ano, int tipo, const char *classe) {
        return comoTexto(
            motores->motor(QLatin1String(uf), QLatin1String(ano))->CamposMSC(tipo, QLatin1String(classe)));
    }
    // The state is fixed to MA, so tests that use this helper vary only the year, the type and the
    // kind.
    static QString fon(const char *ano, int tipo, const char *classe) {
        return comoTexto(motores->motor(QStringLiteral("MA"), QLatin1String(ano))
                             ->CamposMSCFonro(tipo, QLatin1String(classe)));
    }
    // The complement aliases of a select piece, in order.
    static QStringList aliases(const QString &select) {
        QStringList nomes;
        // An alias counts only as a whole word directly followed by a comma: '0' DC, yields DC,
        // while a longer name ending in the same letters is ignored. New aliases must be added to
        // this list or they go unnoticed.
        QRegularExpression re(QStringLiteral("\\b(PO|FP|DC|FR|CF|NR|ND|FS|ES|AI|CO),"));
        for (auto it = re.globalMatch(select); it.hasNext();)
            nomes << it.next().captured(1);
        return nomes;
    }

    static MotoresFragmentos *motores;
};

MotoresFragmentos *CamposMSC::motores = nullptr;

} // namespace

// The complements each type carries per year group; every select item is followed by a comma.
TEST_F(CamposMSC, ComplementsCarriedByTypeAndYearGroup) {
    // The columns are year groups, not single years: y2020 also serves 2021, and outro serves
    // every year outside 2018 to 2021, earlier ones included.
    const struct {
        int tipo;
        const char *y2018, *y2019, *y2020, *outro;
    } linhas[] = {
        {1, "PO", "PO", "PO", "PO"},
        {2, "PO FP", "PO FP", "PO FP", "PO FP"},
        {3, "PO FP DC", "PO FP DC", "PO FP DC", "PO FP DC"},
        {4, "PO FP FR", "PO FP FR", "PO FP FR", "PO FP FR CF"},
        {5, "PO FR", "PO FR", "PO FR", "PO FR CF"},
        {6, "PO FR NR", "PO FR NR", "PO FR CF NR", "PO FR CF NR"},
        {7, "PO FS FR ND", "PO FS FR ND ES", "PO FS FR CF ND ES", "PO FS FR CF ND"},
        {8, "PO FP DC FR", "PO FP FR DC", "PO FP FR DC", "PO FP FR DC"},
        {9, "<untouched>", "PO FS FR ND ES AI", "PO FS FR CF ND ES AI", "PO FS FR CF ND AI"},
    };
    for (const auto &l : linhas) {
        // The group is chosen by the exact text of the year. A blank before or after 2018 sends it
        // to the general group, and so does ano, without a conversion error.
        const std::pair<const char *, const char *> grupos[] = {
            {"2018", l.y2018}, {"2019", l.y2019},  {"2020", l.y2020},  {"2021", l.y2020}, {"2025", l.outro},
            {"2017", l.outro}, {" 2018", l.outro}, {"2018 ", l.outro}, {"ano", l.outro}};
        for (const auto &[ano, esperado] : grupos) {
            const QString s = msc("MA", ano, l.tipo, "S");
            const QString nomes = s == u"<untouched>" ? s : aliases(s).join(u' ');
            EXPECT_EQ(nomes, QLatin1String(esperado)) << l.tipo << " '" << ano << "'";
            if (s != u"<untouched>") {
                EXPECT_TRUE(s.trimmed().endsWith(u',')) << l.tipo << " " << ano;
                // The grouping piece is the reverse of the select: it opens with a comma, so it
                // can only follow an item that the caller has already written.
                EXPECT_TRUE(msc("MA", ano, l.tipo, "G").startsWith(u" ,")) << l.tipo << " " << ano;
            }
        }
    }
}

TEST_F(CamposMSC, TypesKindsAndYearsOutsideTheTables) {
    for (const char *ano : {"2018", "2019", "2020", "2025"}) {
        for (const char *classe : {"S", "L", "G"}) {
            // Type 0 is known and adds nothing, hence an empty text; 10 and -1 lie outside the
            // tables and leave the answer untouched.
            EXPECT_EQ(msc("MA", ano, 0, classe), QString()) << ano << classe;
            EXPECT_EQ(msc("MA", ano, 10, classe), QStringLiteral("<untouched>")) << ano << classe;
            EXPECT_EQ(msc("MA", ano, -1, classe), QStringLiteral("<untouched>")) << ano << classe;
        }
        // Kinds are matched exactly: a lower-case s, a doubled LL and the letter A are refused
        // even for valid types.
        for (int tipo = 0; tipo <= 9; ++tipo)
            for (const char *classe : {"A", "s", "LL"})
                EXPECT_EQ(msc("MA", ano, tipo, classe), QStringLiteral("<untouched>"))
                    << ano << tipo << classe;
    }
    EXPECT_EQ(msc("MA", "2018", 9, "S"), QStringLiteral("<untouched>"));
    EXPECT_EQ(msc("MA", "2018", 1, "L"), kEntidade);
    // Types 3 and 8 of the later years group no DC item although they select one.
    EXPECT_FALSE(msc("MA", "2025", 3, "G").contains(u"stn_sql"));
    EXPECT_TRUE(msc("MA", "2025", 3, "S").contains(u"stn_sql"));
    EXPECT_FALSE(msc("MA", "2025", 8, "G").contains(u"stn_sql"));
}

// 2018's select of type 3 is 2019's: the same complements, closed by a comma for the caller's items.
TEST_F(CamposMSC, TypeThreeOf2018ClosesWithAComma) {
    EXPECT_EQ(msc("MA", "2018", 3, "S"), msc("MA", "2019", 3, "S"));
    EXPECT_TRUE(msc("MA", "2018", 3, "S").endsWith(u"'0' DC, "));
}

TEST_F(CamposMSC, RevenueJoinsOfTypeSixByLevelCount) {
    const auto juncao = [](const char *uf, const char *ano) { return msc(uf, ano, 6, "L"); };
    // 2018: one join per level count.
    EXPECT_TRUE(juncao("MA", "2018").contains(u"substring(A.CODRE FROM 1 FOR 8)||'00'")); // 8 levels
    // In 2018 the digits kept grow by two per level, 8 for eight levels, 10 for nine, 12 for ten
    // and 14 for eleven, each followed by '00'.
    EXPECT_TRUE(juncao("AC", "2018").contains(u"FROM 1 FOR 10)||'00'"));                  // 9
    EXPECT_TRUE(juncao("BA", "2018").contains(u"FROM 1 FOR 12)||'00'"));                  // 10
    EXPECT_TRUE(juncao("RS", "2018").contains(u"FROM 1 FOR 14)||'00'"));                  // 11
    // 2019, 8 levels: Paraíba's revenue chart reads the deductions table, the others strip the 9.
    EXPECT_TRUE(juncao("PB", "2019").contains(u"RECORC_DEDUCOES"));
    EXPECT_FALSE(juncao("GO", "2019").contains(u"RECORC_DEDUCOES"));
    EXPECT_TRUE(juncao("GO", "2019").contains(u"replace(A.CODRE, '9', '1') ||'00'"));
    EXPECT_FALSE(juncao("GO", "2019").contains(u"CONTA_MATRIZ IS NOT NULL"));
    // 2020: Pará's nine levels, and Mato Grosso do Sul's ten from 2021.
    EXPECT_TRUE(juncao("PA", "2020").contains(u"substring(A.CODRE from 1 for 10)||'00' END"));
    // Both forms reach twelve digits: PA keeps ten and adds two zeros, AC keeps eight and adds
    // four.
    EXPECT_TRUE(juncao("AC", "2020").contains(u"substring(A.CODRE from 1 for 8)||'0000' END"));
    EXPECT_TRUE(juncao("MS", "2021").contains(u"(substring(a.codre from 10 for 1) = '')"));
    EXPECT_TRUE(juncao("MS", "2021").contains(u"substring(A.CODRE from 2 for 12) ||'00'"));
    EXPECT_FALSE(juncao("BA", "2021").contains(u"substring(a.codre from 10 for 1)"));
    // The years after 2021 end every answer with the origin row's join.
    for (const char *uf : {"MA", "PB", "PA", "MS", "BA", "RS", "AC"})
        EXPECT_TRUE(juncao(uf, "2025").endsWith(kFecho)) << uf;
    EXPECT_TRUE(juncao("GO", "2025").contains(u"PEGA_NUMERO(Y.CODRE_ORIGEM)"));
    EXPECT_FALSE(juncao("MA", "2025").contains(u"PEGA_NUMERO"));
    // The piece starts at the second digit and has fourteen digits, as in 2021, but now as ten
    // kept plus four zeros instead of twelve plus two.
    EXPECT_TRUE(juncao("MS", "2025").contains(u"substring(A.CODRE from 2 for 10) ||'0000'"));
    EXPECT_FALSE(juncao("MS", "2021").endsWith(kFecho));
    // Seven levels (before 2018): the closing join alone in the later group, untouched in 2018's.
    EXPECT_EQ(juncao("GO", "2017"), kFecho);
    // Type 6 joins need the level count and so a numeric year, unlike the choice of the year
    // group, which works on the text.
    EXPECT_THROW(
        motores->motor(QStringLiteral("MA"), QStringLiteral("20x5"))->CamposMSC(6, QStringLiteral("L")),
        vesko::ConversionError);
    // The other kinds of type 6 do not read the level count.
    EXPECT_NO_THROW(
        motores->motor(QStringLiteral("MA"), QStringLiteral("20x5"))->CamposMSC(6, QStringLiteral("S")));
}

TEST_F(CamposMSC, CombinedSourceCodeFrom2022) {
    // Before 2022 every combination is untouched, even type 0, so a caller must handle that answer
    // for all types.
    for (int tipo = -1; tipo <= 10; ++tipo)
        for (const char *classe : {"A", "S", "L", "G"})
            EXPECT_EQ(fon("2021", tipo, classe), QStringLiteral("<untouched>")) << tipo << classe;
    // Kind A exists here but not in CamposMSC. It returns field names separated by bars, and types
    // 2 and 3 add ISF to them.
    EXPECT_EQ(fon("2022", 0, "A"), QStringLiteral("UG|BALCO"));
    for (const char *classe : {"S", "L", "G"})
        EXPECT_EQ(fon("2022", 0, classe), QString());
    for (int tipo = 1; tipo <= 9; ++tipo)
        EXPECT_EQ(fon("2023", tipo, "L"), kEntidade) << tipo;
    EXPECT_EQ(fon("2023", 10, "S"), QStringLiteral("<untouched>"));
    EXPECT_EQ(fon("2023", 1, "X"), QStringLiteral("<untouched>"));
    for (int tipo : {2, 3}) {
        EXPECT_EQ(fon("2024", tipo, "A"), QStringLiteral("UG|BALCO|ISF"));
        EXPECT_EQ(fon("2025", tipo, "A"), QStringLiteral("UG|BALCO|ISF"));
        // 2022 and 2024 share one select, and 2025 brings another that adds the CO complement.
        EXPECT_EQ(fon("2022", tipo, "S"), fon("2024", tipo, "S"));
        EXPECT_NE(fon("2024", tipo, "S"), fon("2025", tipo, "S"));
        EXPECT_NE(fon("2024", tipo, "G"), fon("2025", tipo, "G"));
        EXPECT_FALSE(fon("2024", tipo, "S").contains(u" CO, "));
        EXPECT_TRUE(fon("2025", tipo, "S").contains(u" CO, "));
    }
    EXPECT_TRUE(fon("2025", 5, "S").startsWith(u"  CASE"));
    EXPECT_TRUE(fon("2025", 6, "S").contains(u"END PO,"));
    // Every year converts: a bad one fails whatever is asked.
    EXPECT_THROW(
        motores->motor(QStringLiteral("MA"), QStringLiteral("x"))->CamposMSCFonro(99, QStringLiteral("X")),
        vesko::ConversionError);
}
