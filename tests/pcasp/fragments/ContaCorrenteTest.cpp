/*
 * Checks how an engine's ContaCorrente reaches an answer: RegistraFragmentosPCASP fills the slots
 * of FragmentosPCASP, and the engine answers through them with the builder of its state's chart or
 * with a fixed text when there is none. The tests first prove that route, then compare each
 * state's engine with its builder called directly, and then pin the tables of São Paulo, Acre,
 * Paraná and Paraíba. A recurring subject is when the year is converted to a number, because a bad
 * year must fail only the requests that depend on it. The slots are shared by the whole program,
 * so the fixture fills them again before each test.
 */
#include "MotoresFragmentos.h"

#include "pcasp/TPCASPFragmentos.h"
#include "pcasp/fragments/ContaCorrente.h"
#include "pcasp/fragments/RegistraFragmentosPCASP.h"
#include "platform/sys/Errors.h"

#include <gtest/gtest.h>

using pcasp::teste::comoTexto;
using pcasp::teste::MotoresFragmentos;

namespace {

// The text expected for an answer that holds no value. It differs from an empty answer: for kind
// S, Acre gives an empty text for type 0 and this one for type -1.
const char *kUntouched = "<untouched>";

// One request and its answer as comoTexto writes it.
struct Caso {
    // The year is text, as the engine takes it, which is why tests can also ask for years that are
    // no number.
    const char *uf, *ano;
    // Values outside a table, such as -1 or 57, are valid requests; what they get depends on the
    // state.
    int tipo;
    // For field lists the expected text joins the fields with bars, so UG and BALCO read
    // "UG|BALCO".
    const char *classe, *resposta;
};

// The engines are made once for the suite and shared by its tests, while the slots are registered
// again for each test.
class ContaCorrente : public ::testing::Test {
protected:
    // The suite owns this object through a plain pointer; TearDownTestSuite deletes it after the
    // last test and resets the pointer.
    static void SetUpTestSuite() { motores = new MotoresFragmentos(); }
    static void TearDownTestSuite() {
        delete motores;
        motores = nullptr;
    }
    // Another test in this program empties the slots, so registering before each test keeps the
    // results independent of the order in which tests run.
    void SetUp() override { RegistraFragmentosPCASP(); }

    // Returns the raw value so that tests can look at its validity and type, which the text form
    // hides. An error thrown by the engine passes through to the caller.
    static QVariant pede(const char *uf, const char *ano, int tipo, const char *classe) {
        return motores->motor(QLatin1String(uf), QLatin1String(ano))
            ->ContaCorrente(tipo, QString::fromLatin1(classe));
    }
    static QString texto(const char *uf, const char *ano, int tipo, const char *classe) {
        return comoTexto(pede(uf, ano, tipo, classe));
    }
    // A mismatch does not stop the loop, so one run reports every wrong row, each with its state,
    // year, type and kind.
    static void confere(const std::vector<Caso> &casos) {
        for (const Caso &c : casos)
            EXPECT_EQ(texto(c.uf, c.ano, c.tipo, c.classe), QString::fromUtf8(c.resposta))
                << c.uf << " " << c.ano << " type " << c.tipo << " kind '" << c.classe << "'";
    }

    static MotoresFragmentos *motores;
};

// Null until SetUpTestSuite runs, so the helpers can be used only from inside a test of this
// suite.
MotoresFragmentos *ContaCorrente::motores = nullptr;

// The fixed select for states without a builder, with an alias on its third column and a closing
// blank that is part of the answer.
const char *kPadraoS =
    "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) "
    "AS ISF ";
// The same three expressions joined by SQL's || into one value, without the alias or the closing
// blank.
const char *kPadraoG =
    "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

} // namespace

// The function start-up calls fills the slots; nothing else is needed for an engine built as the
// main data module builds it to answer.
TEST(RegistraFragmentosPCASP, FillsTheSlotsTheEngineAnswersThrough) {
    // This test does not use the fixture, so nothing has been registered on its behalf and it
    // needs engines of its own.
    MotoresFragmentos motores;
    // Empties the slots so that a registration left by an earlier test cannot make this one pass.
    FragmentosPCASP() = {};
    RegistraFragmentosPCASP();
    const auto motor = motores.motor(QStringLiteral("MA"), QStringLiteral("2025"));
    EXPECT_EQ(motor->ContaCorrente(0, QStringLiteral("G")).toString(), QString::fromUtf8(kPadraoG));
    // One request for each of the other two operations shows that their slots were filled as well,
    // not just the one behind ContaCorrente.
    EXPECT_EQ(motor->CamposMSC(1, QStringLiteral("L")).toString(),
              QStringLiteral(" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "));
    EXPECT_TRUE(motor->CamposMSCFonro(0, QStringLiteral("S")).isValid());
}

// The type plays no part in these answers: 0, 57 and -1 must give the same three texts.
TEST_F(ContaCorrente, StatesWithoutABuilderGetTheFixedAnswerForEveryType) {
    for (const char *uf : {"MA", "DF", "AL"})
        for (int tipo : {0, 57, -1}) {
            const QVariant a = pede(uf, "2025", tipo, "A");
            // toStringList() also converts other kinds of value, so the stored type is checked
            // apart from the contents.
            EXPECT_EQ(a.typeId(), QMetaType::QStringList) << uf;
            EXPECT_EQ(a.toStringList(), (QStringList{"UG", "BALCO", "ISF"})) << uf << tipo;
            EXPECT_EQ(texto(uf, "2025", tipo, "S"), QString::fromUtf8(kPadraoS)) << uf << tipo;
            EXPECT_EQ(texto(uf, "2025", tipo, "G"), QString::fromUtf8(kPadraoG)) << uf << tipo;
            // The kind must match exactly: lower case, empty and doubled letters get no value.
            for (const char *classe : {"a", "", "AA"})
                EXPECT_FALSE(pede(uf, "2025", tipo, classe).isValid()) << uf << tipo << classe;
        }
    // Rio de Janeiro's own chart from 2025 has no builder; up to 2024 it is the standard one.
    EXPECT_EQ(texto("RJ", "2025", 57, "S"), QString::fromUtf8(kPadraoS));
    // Type 13 tells the two charts apart: the standard one answers with UG and BALCO only, while
    // the fixed answer also carries ISF.
    EXPECT_EQ(texto("RJ", "2024", 13, "S"), QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO "));
    // Maranhão before its chart of 2020 is on the standard one.
    EXPECT_EQ(texto("MA", "2019", 13, "S"), QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO "));
}

// Each chart state reaches its own builder: a request only that builder answers so tells them apart.
TEST_F(ContaCorrente, EachChartStateReachesItsBuilder) {
    // Pairs a state with the function its engine should end up in. GO and SC share SP's builder,
    // so the 17 states use 15 functions.
    struct Rota {
        const char *uf;
        QVariant (*construtor)(TPCASP &, int, const QString &);
    } rotas[] = {
        {"AC", pcasp::ContaCorrenteAC}, {"AM", pcasp::ContaCorrenteAM}, {"BA", pcasp::ContaCorrenteBA},
        {"MT", pcasp::ContaCorrenteMT}, {"MG", pcasp::ContaCorrenteMG}, {"MS", pcasp::ContaCorrenteMS},
        {"PA", pcasp::ContaCorrentePA}, {"PB", pcasp::ContaCorrentePB}, {"PR", pcasp::ContaCorrentePR},
        {"PE", pcasp::ContaCorrentePE}, {"PI", pcasp::ContaCorrentePI}, {"RO", pcasp::ContaCorrenteRO},
        {"RR", pcasp::ContaCorrenteRR}, {"SE", pcasp::ContaCorrenteSE}, {"SP", pcasp::ContaCorrenteSP},
        {"GO", pcasp::ContaCorrenteSP}, {"SC", pcasp::ContaCorrenteSP},
    };
    for (const Rota &r : rotas) {
        const auto motor = motores->motor(QLatin1String(r.uf), QStringLiteral("2024"));
        // Counts the requests that got a value, not the ones that matched. Without it, a route and
        // a builder that both answered nothing for all 123 requests would pass.
        int iguais = 0;
        for (int tipo = 0; tipo <= 40; ++tipo)
            for (const char *classe : {"A", "S", "G"}) {
                const QVariant pelaOperacao = motor->ContaCorrente(tipo, QLatin1String(classe));
                // The builder gets the same engine as the operation, so state and year are equal
                // and only the route differs.
                const QVariant peloConstrutor = r.construtor(*motor, tipo, QLatin1String(classe));
                EXPECT_EQ(comoTexto(pelaOperacao), comoTexto(peloConstrutor))
                    << r.uf << " " << tipo << classe;
                iguais += pelaOperacao.isValid();
            }
        EXPECT_GT(iguais, 0) << r.uf;
        // Another state's builder answers differently somewhere.
        const auto padrao = motores->motor(QStringLiteral("MA"), QStringLiteral("2024"));
        // Maranhão has no builder and gives one fixed select for every type. A single type with
        // another select is enough to show that this state did not fall back to it, so the loop
        // stops at the first.
        bool difere = false;
        for (int tipo = 0; tipo <= 40 && !difere; ++tipo)
            difere = comoTexto(motor->ContaCorrente(tipo, QStringLiteral("S"))) !=
                     comoTexto(padrao->ContaCorrente(tipo, QStringLiteral("S")));
        EXPECT_TRUE(difere) << r.uf;
    }
}

TEST_F(ContaCorrente, SaoPauloAndGoiasAnswerAlike) {
    // The years stand on both sides of each change in São Paulo's table, at 2014, 2018, 2020 and
    // 2021, and the types run past both ends of it.
    for (const char *ano : {"2013", "2014", "2017", "2018", "2019", "2020", "2021", "2025"})
        for (int tipo = -1; tipo <= 40; ++tipo)
            for (const char *classe : {"A", "S", "G", "X"})
                EXPECT_EQ(texto("SP", ano, tipo, classe), texto("GO", ano, tipo, classe))
                    << ano << " " << tipo << classe;
}

// Compares whole texts, so field order, double blanks and closing blanks all count. In type 2, for
// example, the 2018 list is the 2017 list with four source fields added at its end.
TEST_F(ContaCorrente, SaoPauloTable) {
    confere({
        {"SP", "2025", 13, "A", "UG|BALCO"},
        {"SP", "2025", 13, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO "},
        {"SP", "2025", 0, "G", kUntouched},
        {"SP", "2025", 13, "G", kUntouched},
        {"SP", "2025", 39, "A", kUntouched},
        {"SP", "2025", -1, "S", kUntouched},
        {"SP", "2025", 4, "S", "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE"},
        {"SP", "2017", 2, "A", "UG|BALCO|BANCO|AGENCIA|DVAGENCIA|CONTA_XML|DVCONTA_XML"},
        {"SP", "2018", 2, "A",
         "UG|BALCO|BANCO|AGENCIA|DVAGENCIA|CONTA_XML|DVCONTA_XML|FONGRUPO|VINGRUPO|VINCODIGO|"
         "CA_COMPLETO"},
        {"SP", "2013", 8, "A",
         "UG|BALCO|CDCATEC|CODLO|UO|UE|CDFUNCAO|CDSUBFUNCAO|CDPROGRAMA|CDPROJATIV|FONGRUPO|"
         "VINGRUPO|VINCODIGO|DATA_XML"},
        {"SP", "2019", 30, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ORGAORECEBEDOR "},
        {"SP", "2020", 22, "A", "UG|BALCO|ANO_CONV|NUMCONV|DATA_XML|FORN_TIPO|FORN_IDENT"},
        {"SP", "2021", 24, "A",
         "UG|BALCO|ANO_CONV|NUMCONV|FONGRUPO|VINGRUPO|VINCODIGO|CA_COMPLETO|DATA_XML|FORN_TIPO|"
         "FORN_IDENT"},
        {"SP", "2025", 28, "S",
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,  CONDIA_TCE.CODLO, CONDIA_TCE.UO,CONDIA_TCE.UE,"
         "CONDIA_TCE.NDOC,CONDIA_TCE.ANO_DOC "},
    });
    // Each year boundary changes the answer; the years on one side answer alike.
    const struct {
        // The last year of the older answer and the first year of the newer one.
        int tipo, antes, depois;
    } limites[] = {{2, 2017, 2018},  {8, 2013, 2014},  {9, 2019, 2020},  {27, 2019, 2020},
                   {30, 2019, 2020}, {22, 2020, 2021}, {23, 2020, 2021}, {24, 2020, 2021}};
    for (const auto &l : limites)
        for (const char *classe : {"A", "S"}) {
            // These stay in named variables because texto takes plain character pointers, which
            // must remain valid during the call.
            const QByteArray a = QByteArray::number(l.antes), d = QByteArray::number(l.depois);
            // Steps away from the boundary on both sides. For type 2 these are 2014 and 2022,
            // which must answer like 2017 and 2018, so the only change in that span lies between
            // the two middle years.
            const QByteArray a1 = QByteArray::number(l.antes - 3), d1 = QByteArray::number(l.depois + 4);
            EXPECT_NE(texto("SP", a, l.tipo, classe), texto("SP", d, l.tipo, classe)) << l.tipo << classe;
            EXPECT_EQ(texto("SP", a, l.tipo, classe), texto("SP", a1, l.tipo, classe)) << l.tipo << classe;
            EXPECT_EQ(texto("SP", d, l.tipo, classe), texto("SP", d1, l.tipo, classe)) << l.tipo << classe;
        }
}

// The year is converted for the types whose rows depend on it, whatever the kind, and never for
// the others: a bad year fails type 2 (even for "G", which it never answers) while type 3 answers.
TEST_F(ContaCorrente, SaoPauloConvertsTheYearOnlyForItsYearDependentTypes) {
    // The second character is a letter, not a zero. The engine is built outside the expected
    // throws, so only the request itself can satisfy them.
    const auto motor = motores->motor(QStringLiteral("SP"), QStringLiteral("2O20"));
    EXPECT_EQ(comoTexto(motor->ContaCorrente(3, QStringLiteral("A"))),
              QStringLiteral("UG|BALCO|FORN_TIPO|FORN_IDENT"));
    // The same eight types as in the list of year boundaries. Giving another type a year-dependent
    // row means adding it to both.
    for (const char *classe : {"A", "S", "G", "X"})
        for (int tipo : {2, 8, 9, 22, 23, 24, 27, 30})
            EXPECT_THROW(motor->ContaCorrente(tipo, QLatin1String(classe)), vesko::ConversionError)
                << tipo << classe;
    // Type 39 has no row, and without a row the bad year is not read.
    EXPECT_FALSE(motor->ContaCorrente(39, QStringLiteral("A")).isValid());
}

// Some rows keep near-identical outcomes apart: Acre's type 0 has an empty select while type 10
// has none at all. Paraíba's type 3 groups on '00' up to 2021 when VINCODIGO_TCE is null, and on
// FONCODIGO from 2022.
TEST_F(ContaCorrente, AcrePernambucoAndParanaTables) {
    confere({
        {"AC", "2025", 0, "A", "UG|BALCO"},
        {"AC", "2025", 0, "S", ""},
        {"AC", "2025", 0, "G", ""},
        {"AC", "2025", 10, "A", kUntouched},
        {"AC", "2025", -1, "S", kUntouched},
        {"AC", "2025", 10, "G", kUntouched},
        {"AC", "2025", 2, "G", "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE"},
        {"AC", "2025", 1, "s", kUntouched},
        {"PR", "2025", 1, "A", kUntouched},
        {"PR", "2025", 1, "S", kUntouched},
        {"PR", "2025", 1, "G", kUntouched},
        {"PR", "2025", 0, "A", "UG|BALCO|ISF"},
        {"PR", "2025", 2, "G", kUntouched},
        {"PR", "2025", 9, "G", kUntouched},
        {"PR", "2025", 14, "G", kUntouched},
        {"PR", "2025", 15, "G", kUntouched},
        {"PR", "2025", 16, "A", kUntouched},
        {"PB", "2025", 0, "G", "'Sem conta corrente'"},
        {"PB", "2025", 2, "A", "UG|BALCO|CODLO|NDOC|ANO_DOC"},
        {"PB", "2016", 4, "G", "REPLACE(CONDIA_TCE.CODRE,'.','') "},
        {"PB", "2021", 3, "G", "COALESCE(VINCODIGO.VINCODIGO_TCE, '00')"},
        {"PB", "2022", 3, "G", "CONDIA_TCE.FONCODIGO"},
        {"PB", "2021", 4, "A", "UG|BALCO|CODRE|VINCODIGO_TCE"},
        {"PB", "2022", 4, "A", "UG|BALCO|CODRE|FONCODIGO"},
        {"PB", "2022", 4, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE, CONDIA_TCE.FONCODIGO"},
        {"PB", "2025", 11, "A", kUntouched},
    });
    // Acre: 4 and 7 alike, 8 and 9 alike, and every group is the select.
    for (const char *classe : {"A", "S", "G"}) {
        // Changing one type of a pair without the other fails here, even if the new text is right
        // for that type.
        EXPECT_EQ(texto("AC", "2025", 4, classe), texto("AC", "2025", 7, classe));
        EXPECT_EQ(texto("AC", "2025", 8, classe), texto("AC", "2025", 9, classe));
    }
    for (int tipo = 0; tipo <= 9; ++tipo)
        EXPECT_EQ(texto("AC", "2025", tipo, "G"), texto("AC", "2025", tipo, "S")) << tipo;
    // Paraíba's year boundaries: 2016/2017 for the groups of 4 to 6, 2021/2022 for type 3's group and
    // type 4's fields and select.
    for (int tipo : {4, 5, 6})
        EXPECT_NE(texto("PB", "2016", tipo, "G"), texto("PB", "2017", tipo, "G")) << tipo;
    // Only the grouping of type 3 changes in 2022; its select, checked next, must stay the same.
    EXPECT_NE(texto("PB", "2021", 3, "G"), texto("PB", "2022", 3, "G"));
    EXPECT_EQ(texto("PB", "2021", 3, "S"), texto("PB", "2022", 3, "S"));
    EXPECT_NE(texto("PB", "2021", 4, "S"), texto("PB", "2022", 4, "S"));
    // Type 4's grouping changes in 2017 and not in 2022, although its select changes in 2022. Each
    // cell has its own boundary, so one year test for the whole type would be wrong.
    EXPECT_EQ(texto("PB", "2017", 4, "G"), texto("PB", "2022", 4, "G"));
    // The doubled column at the end of type 4's group from 2017, and its runs of blanks.
    EXPECT_TRUE(
        texto("PB", "2017", 4, "G").endsWith(u"|| VINCODIGO.VINCODIGO_TCE || VINCODIGO.VINCODIGO_TCE"));
    EXPECT_TRUE(texto("PB", "2017", 4, "G")
                    .startsWith(u"case  when CONDIA_TCE.CODRE like '95%' then (select first 1 "
                                "                                       left("));
}

// Paraíba reads the year only for a cell that differs between the years: a bad year answers type 3's
// fields and select but fails its group, and never fails the types that do not depend on the year.
TEST_F(ContaCorrente, ParaibaConvertsTheYearOnlyForYearDependentCells) {
    // The engine can be built with such a year; the error comes only when a cell needs the number.
    const auto motor = motores->motor(QStringLiteral("PB"), QStringLiteral("ano"));
    // An engine of a year that is no number takes the state's own chart (the text compares after "2014").
    ASSERT_EQ(motor->UFPlano(), QStringLiteral("PB"));
    EXPECT_EQ(comoTexto(motor->ContaCorrente(3, QStringLiteral("A"))),
              QStringLiteral("UG|BALCO|VINGRUPO|VINCODIGO"));
    EXPECT_TRUE(motor->ContaCorrente(3, QStringLiteral("S")).isValid());
    EXPECT_THROW(motor->ContaCorrente(3, QStringLiteral("G")), vesko::ConversionError);
    EXPECT_THROW(motor->ContaCorrente(4, QStringLiteral("A")), vesko::ConversionError);
    // Type 5 shows the rule within one type: its grouping fails on this year, while its select
    // still answers.
    EXPECT_THROW(motor->ContaCorrente(5, QStringLiteral("G")), vesko::ConversionError);
    EXPECT_TRUE(motor->ContaCorrente(5, QStringLiteral("S")).isValid());
    // An unknown kind selects no cell, so the year is not read even for a type whose grouping
    // needs it.
    EXPECT_FALSE(motor->ContaCorrente(5, QStringLiteral("X")).isValid());
    EXPECT_EQ(comoTexto(motor->ContaCorrente(0, QStringLiteral("G"))),
              QStringLiteral("'Sem conta corrente'"));
    // Acre and Paraná never read it.
    for (const char *uf : {"AC", "PR"}) {
        // The types run from below both tables to beyond them, as Acre has no field list at 10 and
        // Paraná none at 16. Only the absence of an error is checked here, not the answers.
        const auto m = motores->motor(QLatin1String(uf), QStringLiteral("ano"));
        for (int tipo = -1; tipo <= 16; ++tipo)
            for (const char *classe : {"A", "S", "G"})
                EXPECT_NO_THROW(m->ContaCorrente(tipo, QLatin1String(classe))) << uf << tipo << classe;
    }
}
