/*
 * Checks first the code helpers that need no database (state ordinals, expense and revenue code
 * forms) and then the TPCASP engine over two seeded databases. The Motor fixture recreates the
 * accounting database on each call of abre and keeps one reference database for the whole test;
 * motor then builds an engine over both connections for a state, a year and, if given, an entity
 * number. Expected values come from the seed strings, so changing a seeded row or flag can move
 * the results of several tests. The Minas Gerais entity and the fragment table outlive an engine,
 * so they are put back after use.
 */
#include "pcasp/TPCASP.h"
#include "pcasp/TCatec.h"
#include "pcasp/TCodre.h"
#include "core/modules/TPCASPDataQUVA.h"
#include "pcasp/TPCASPFragmentos.h"
#include "platform/data/TClientDataSet.h"
#include "platform/data/TFDConnection.h"
#include "platform/sys/Errors.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using vesko::data::TFDConnection;
using vesko::test::TestDatabase;

// --- codes without a database -------------------------------------------------------------------

TEST(IndiceUF, OrdinalsInAlphabeticalOrderAndMinusOneForAnythingElse) {
    EXPECT_EQ(IndiceUF(QStringLiteral("AC")), UfAC);
    EXPECT_EQ(IndiceUF(QStringLiteral("MA")), UfMA);
    EXPECT_EQ(IndiceUF(QStringLiteral("TO")), UfTO);
    // The literal pins the number itself: 27 codes counted from 0 end at 26, so a code inserted or
    // dropped anywhere before TO would show here.
    EXPECT_EQ(IndiceUF(QStringLiteral("TO")), 26);
    // The look-up is case sensitive, and an empty text also gives -1. A caller that indexes a
    // table with the result has to test for -1 first.
    EXPECT_EQ(IndiceUF(QStringLiteral("ma")), -1);
    EXPECT_EQ(IndiceUF(QStringLiteral("XX")), -1);
    EXPECT_EQ(IndiceUF(QString()), -1);
    EXPECT_EQ(SiglaUF(UfRS), QStringLiteral("RS"));
}

// Parts are assigned by position and missing ones stay empty, so in 3..90 the empty second part
// keeps its place and 90 is still the Modalidade. Whatever follows the fifth part is joined
// without dots: 02 and 03 become the Subdesdobro 0203. A quoted 3.3 stays one part, which moves 90
// up to Grupo.
TEST(TCatec, SplitsLikeADelimitedStringList) {
    struct Case {
        const char *text;
        QStringList parts; // Categoria .. Subdesdobro
    } cases[] = {
        {"3.3.90.30.01", {"3", "3", "90", "30", "01", ""}},
        {"3.3.90.30", {"3", "3", "90", "30", "", ""}},
        {"3.3.90.30.01.02.03", {"3", "3", "90", "30", "01", "0203"}},
        {"3..90", {"3", "", "90", "", "", ""}},
        {"3.3.", {"3", "3", "", "", "", ""}},
        // Blanks separate as the delimiter does when the list is not strict.
        {"3.3 90.30", {"3", "3", "90", "30", "", ""}},
        {"\"3.3\".90", {"3.3", "90", "", "", "", ""}},
        {"", {"", "", "", "", "", ""}},
    };
    // The six fields are compared as one list, so a part with the right text in the wrong field
    // fails too.
    for (const Case &c : cases) {
        const TCatec t(QString::fromUtf8(c.text));
        EXPECT_EQ((QStringList{t.Categoria, t.Grupo, t.Modalidade, t.Elemento, t.Desdobro, t.Subdesdobro}),
                  c.parts)
            << c.text;
    }
}

// Without a state, ToString joins the parts with dots and leaves out the empty ones at the end.
// With a state it drops the dots and fills a missing Subdesdobro with zeros to that state's
// length.
TEST(TCatec, PlainAndStateForms) {
    EXPECT_EQ(TCatec(QStringLiteral("3.3.90.30")).ToString(), QStringLiteral("3.3.90.30"));
    EXPECT_EQ(TCatec(QStringLiteral("3.3.90.30.01")).ToString(), QStringLiteral("3.3.90.30.01"));
    EXPECT_EQ(TCatec(QStringLiteral("3.3.90.30.01.02")).ToString(), QStringLiteral("3.3.90.30.01.02"));

    // There is no Desdobro here, so the six digits 339030 are followed directly by the six zeros
    // of RS, twelve digits in all.
    EXPECT_EQ(TCatec(QStringLiteral("3.3.90.30")).ToString(UfRS, QStringLiteral("2025")),
              QStringLiteral("339030000000"));
    // 33903001 has eight digits; MA adds two zeros and gives ten, PA below adds four and gives
    // twelve, AL adds eight and gives sixteen.
    EXPECT_EQ(TCatec(QStringLiteral("3.3.90.30.01")).ToString(UfMA, QStringLiteral("2025")),
              QStringLiteral("3390300100"));
    // A year of x passes here, as an empty one does below, so this form does not convert the year
    // to a number. TCodre differs: it throws on a bad year.
    EXPECT_EQ(TCatec(QStringLiteral("3.3.90.30.01")).ToString(UfAL, QStringLiteral("x")),
              QStringLiteral("3390300100000000"));
    EXPECT_EQ(TCatec(QStringLiteral("3.3.90.30.01")).ToString(UfPA, QString()),
              QStringLiteral("339030010000"));
    // A Subdesdobro that is present is kept as written. AL would fill a missing one with eight
    // zeros, yet 07 stays two digits and the result has ten.
    EXPECT_EQ(TCatec(QStringLiteral("3.3.90.30.01.07")).ToString(UfAL, QString()),
              QStringLiteral("3390300107"));
}

// A revenue code loses its dots and is cut from the right to a length chosen by state and year.
// For MA the code gives 11125001 in 2020 and 1112500100 in 2021. The pairs of neighbouring years
// in the table mark where a state's length changes.
TEST(TCodre, DigitsByStateAndYear) {
    const QString code = QStringLiteral("1.1.1.2.50.0.1.00.00.00.00.00");
    struct Case {
        TPCASPUF uf;
        const char *ano;
        int digits;
    } cases[] = {
        {UfMA, "2020", 8},  {UfMA, "2021", 10}, {UfMA, "2017", 8},  {UfAL, "2017", 16}, {UfAL, "2018", 14},
        {UfBA, "2018", 12}, {UfMS, "2021", 12}, {UfMT, "2017", 10}, {UfPR, "2017", 12}, {UfRJ, "2018", 8},
        {UfRJ, "2019", 10}, {UfSP, "2020", 10}, {UfRO, "2025", 14}, {UfTO, "2025", 16}, {UfGO, "2025", 8},
        {UfCE, "2017", 8},  {UfCE, "2018", 10},
    };
    // The full code has 18 digits, more than the longest expected length of 16, so every case
    // really cuts something.
    const QString digits = QString(code).remove(u'.');
    for (const Case &c : cases)
        EXPECT_EQ(TCodre(code).ToString(c.uf, QString::fromLatin1(c.ano)), digits.left(c.digits))
            << SiglaUF(c.uf).toStdString() << " " << c.ano;
    // A code shorter than the state's length is returned as it is, not filled with zeros.
    EXPECT_EQ(TCodre(QStringLiteral("1.1")).ToString(UfMA, QStringLiteral("2025")), QStringLiteral("11"));
    // The length depends on the year as a number, so a year that does not convert raises an error
    // instead of taking a default length.
    EXPECT_THROW(TCodre(code).ToString(UfMA, QStringLiteral("20x5")), vesko::ConversionError);
}

// --- the engine on a reference database ---------------------------------------------------------

namespace {

// Every state with the standard chart unless listed; DF has no row at all.
QString estadosPcasp() {
    const QStringList ufs = {"AC", "AL", "AM", "AP", "BA", "CE", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                             "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    // Three flags per state, where 'S' means the standard chart. GO mixes them: its middle flag is
    // 'N', and ChartSelectionByStateAndYear expects its own chart for expense but SP for revenue
    // and plan. The flags do not decide alone, since the year can override them, as for MA in
    // 2019.
    const QHash<QString, QString> proprios = {
        {"MA", "'N','N','N'"}, {"AL", "'N','N','N'"}, {"MT", "'N','N','N'"}, {"PA", "'N','N','N'"},
        {"PR", "'N','N','N'"}, {"RO", "'N','N','N'"}, {"RS", "'N','N','N'"}, {"TO", "'N','N','N'"},
        {"PE", "'N','N','N'"}, {"RR", "'N','N','N'"}, {"GO", "'S','N','S'"},
    };
    QString sql;
    // The second value is the state's first year, 2016 for PA and 2015 for the others, and
    // UsesThePcaspFromTheStatesFirstYear relies on that difference. A state missing from the table
    // above gets three 'S' flags.
    for (const QString &uf : ufs)
        sql += QStringLiteral("INSERT INTO ESTADOS_PCASP VALUES ('%1', '%2', %3);\n")
                   .arg(uf, uf == u"PA" ? QStringLiteral("2016") : QStringLiteral("2015"),
                        proprios.value(uf, QStringLiteral("'S','S','S'")));
    return sql;
}

// The rows are chosen as near misses of one another. MA has the same CATEC in 2025 and 2024, so a
// query that ignores the year is noticed. The two ZZ rows of 2025 form the national nature list,
// one of type A and one of type S. In GRUPO, row 6 differs by event and rows 7 and 8 by state,
// which bounds the list that ContrapartidaEvento walks.
const char *kReferencia = R"(
INSERT INTO VERSAO (NROVERSAO, NROVERSAOEVENTO) VALUES (1850, 1842);
INSERT INTO TABCATEC (UF, ANO, CATEC, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN)
VALUES ('MA', '2025', '3390300100', '/*CONTA*/ LIKE ''3%''', '/*CONTA*/ = ''1'' OR /*CONTA*/ = ''2''',
        '331110100', '213110100');
INSERT INTO TABCATEC (UF, ANO, CATEC, EMPENHO_DEBITO, CONTA_VARIACAO) VALUES ('MA', '2024', '3390300100', 'X', 'ANO2024');
INSERT INTO TABCATEC (UF, ANO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DESCRICAO, TIPO)
VALUES ('ZZ', '2025', '33903001', '3', '3', '90', '30', '01', 'COMBUSTÍVEIS', 'A');
INSERT INTO TABCATEC (UF, ANO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DESCRICAO, TIPO)
VALUES ('ZZ', '2025', '33903900', '3', '3', '90', '39', '00', 'SERVIÇOS', 'S');
INSERT INTO TABRECEITA (UF, ANO, CODRE, FILTRO_VARIACAO, FILTRO_COMPETEN, CONTA_VARIACAO, CONTA_COMPETEN)
VALUES ('MA', '2025', '1112500100', '/*CONTA*/ LIKE ''4%''', '/*CONTA*/ = ''1''', '411250100', '112110100');
INSERT INTO GRUPO (GRUPO, UF, ANO, EVENTO, CONTA, D_C) VALUES (1, 'MA', '2024', '8.13-22', '211110100', 'D');
INSERT INTO GRUPO (GRUPO, UF, ANO, EVENTO, CONTA, D_C) VALUES (2, 'MA', '2024', '8.13-22', '212110100', 'C');
INSERT INTO GRUPO (GRUPO, UF, ANO, EVENTO, CONTA, D_C) VALUES (3, 'MA', '2024', '8.13-22', '111110100', 'C');
INSERT INTO GRUPO (GRUPO, UF, ANO, EVENTO, CONTA, D_C) VALUES (4, 'MA', '2024', '8.13-22', '213110100', 'C');
INSERT INTO GRUPO (GRUPO, UF, ANO, EVENTO, CONTA, D_C) VALUES (5, 'MA', '2024', '8.13-22', '218810100', 'D');
INSERT INTO GRUPO (GRUPO, UF, ANO, EVENTO, CONTA, D_C) VALUES (6, 'MA', '2024', '8.13-11', '219910100', 'C');
INSERT INTO GRUPO (GRUPO, UF, ANO, EVENTO, CONTA, D_C) VALUES (7, 'SP', '2024', '8.13-22', '211110100', 'D');
INSERT INTO GRUPO (GRUPO, UF, ANO, EVENTO, CONTA, D_C) VALUES (8, 'SP', '2024', '8.13-22', '299999999', 'C');
INSERT INTO ARQ_AUX (CODIGO, NOMEARQ, DADOS) VALUES (1, 'LAYOUT_2025.TXT', x'414243');
)";

// A single CADCLI row lets engines be built without an entity number, and its PCASP flag of 'S'
// makes PCASPAtivo true. The two TABCATEC_SUB rows differ in VALIDO, so the text INVALIDO would
// turn up in an answer if the flag were ignored.
const char *kInstalacao = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, EST, MEXER, CGC, PCASP) VALUES (1, 1, 'PREFEITURA', 'MA', '2025',
                    '06.346.178/0001-75', 'S');
INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, EMPENHO_DEBITO, EMPENHO_CREDITO, CONTA_VARIACAO, CONTA_COMPETEN)
VALUES ('3.3.90.30.99', 'S', 'N', '/*CONTA*/ LIKE ''33%''', '/*CONTA*/ LIKE ''21%''', '331119900', '213119900');
INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, EMPENHO_DEBITO) VALUES ('3.3.90.30.98', 'N', 'N', 'INVALIDO');
)";

// An accounting database and a reference database, and engines built on them.
class Motor : public ::testing::Test {
protected:
    void SetUp() override { abre(QString::fromUtf8(kInstalacao)); }
    // The entity is a static setting of the class, so a value left behind would change FiltroFonte
    // in later tests of the same process.
    void TearDown() override { TPCASP::setEntidadeFonteGrupoMG(QString()); }

    // Replaces the accounting database by a new one seeded with the given SQL and points its
    // connection at it. Nothing of the previous seed survives, so a test that still needs the
    // kInstalacao rows must pass them again, as MovementOfAMonth does. The reference database is
    // left alone once it exists.
    void abre(const QString &instalacao, const QString &referenciaExtra = {}) {
        // The connection is closed before the database under it is destroyed; its parameters are
        // replaced further down, when the new database is ready.
        conexaoBanco.Close();
        banco.reset();
        TestDatabase::Options b;
        b.seedSql = instalacao;
        banco = std::make_unique<TestDatabase>(b);
        // Created on the first call, which SetUp makes, and then kept, so later calls of abre pay
        // for one database and the reference rows stay the same during a test.
        if (!referencia) {
            TestDatabase::Options p;
            p.schema = TestDatabase::Pcasp;
            p.seedSql = estadosPcasp() + QString::fromUtf8(kReferencia) + referenciaExtra;
            referencia = std::make_unique<TestDatabase>(p);
            conexaoPCASP.Params() = referencia->settings();
        }
        conexaoBanco.Params() = banco->settings();
    }

    // Builds a new engine with its own data access on every call. The data access receives
    // pointers to the fixture's two connections, so an engine must not be used after the fixture
    // is gone. The default db of -1 means that no entity number is given.
    std::shared_ptr<TPCASP> motor(const QString &uf, const QString &ano, int db = -1) {
        return std::make_shared<TPCASP>(uf, ano,
                                        std::make_shared<TPCASPDataQUVA>(&conexaoBanco, &conexaoPCASP), db);
    }

    // Declared ahead of the connections on purpose of order: members are destroyed in reverse, so
    // both connections go before the databases their parameters point to.
    std::unique_ptr<TestDatabase> banco, referencia;
    TFDConnection conexaoBanco{QStringLiteral("Conexao")};
    TFDConnection conexaoPCASP{QStringLiteral("ConexaoPCASP")};
};

} // namespace

// Revenue, expense and plan charts are chosen separately, and SP is the code of the standard one.
// UtilizaPlanoPadrao follows the plan alone: PE in 2013 reads its own revenue and expense charts
// and still answers true, because its plan is SP. Neighbouring years mark the switch to a state's
// own chart, 2020 for MA, 2025 for RJ and 2014 for RR.
TEST_F(Motor, ChartSelectionByStateAndYear) {
    struct Case {
        const char *uf, *ano, *receita, *despesa, *plano;
        bool padrao;
    } cases[] = {
        {"MA", "2025", "MA", "MA", "MA", false}, {"MA", "2020", "MA", "MA", "MA", false},
        {"MA", "2019", "SP", "SP", "SP", true},  {"RJ", "2024", "SP", "SP", "SP", true},
        {"RJ", "2025", "RJ", "RJ", "RJ", false}, {"RR", "2013", "SP", "SP", "SP", true},
        {"RR", "2014", "RR", "RR", "RR", false}, {"PB", "2013", "SP", "SP", "SP", true},
        {"PE", "2013", "PE", "PE", "SP", true},  {"PE", "2014", "PE", "PE", "PE", false},
        {"GO", "2025", "SP", "GO", "SP", true},  {"SP", "2025", "SP", "SP", "SP", true},
        {"AL", "2025", "AL", "AL", "AL", false}, {"DF", "2025", "DF", "DF", "DF", false},
    };
    for (const Case &c : cases) {
        const auto m = motor(QString::fromLatin1(c.uf), QString::fromLatin1(c.ano));
        const std::string what = std::string(c.uf) + " " + c.ano;
        EXPECT_EQ(m->UFReceita(), QLatin1String(c.receita)) << what;
        EXPECT_EQ(m->UFDespesa(), QLatin1String(c.despesa)) << what;
        EXPECT_EQ(m->UFPlano(), QLatin1String(c.plano)) << what;
        EXPECT_EQ(m->UtilizaPlanoPadrao(), c.padrao) << what;
        // This flag comes from the installation's CADCLI row and not from the state, so it is true
        // in every case here.
        EXPECT_TRUE(m->PCASPAtivo()) << what;
    }
}

// The level count and the mask must agree: the four digits of the first group are one level each
// and every further group is one more. So novo9 has 4 + 5 levels and velho7 has 4 + 3. PCASP2018
// picks between the two families, which differ in the third and fourth groups, one digit wide in
// the new masks and two in the old.
TEST_F(Motor, AccountLevelsMasksAndRevenueMask) {
    const QString novo11 = QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_");
    const QString novo10 = QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
    const QString novo9 = QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00;1;_");
    const QString novo8 = QStringLiteral("0000\\.00\\.0\\.0\\.00;1;_");
    const QString velho11 = QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    const QString velho10 = QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    const QString velho9 = QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00;1;_");
    const QString velho8 = QStringLiteral("0000\\.00\\.00\\.00\\.00;1;_");
    const QString velho7 = QStringLiteral("0000\\.00\\.00\\.00;1;_");
    struct Case {
        const char *uf, *ano;
        bool pcasp2018;
        int niveis;
        QString mascara;
    } cases[] = {
        {"RS", "2018", true, 11, novo11},   {"TO", "2018", false, 11, velho11},
        {"TO", "2019", true, 11, novo11},   {"BA", "2018", true, 10, novo10},
        {"MS", "2020", true, 9, novo9},     {"MS", "2021", true, 10, novo10},
        {"AC", "2018", true, 9, novo9},     {"MA", "2018", true, 8, novo8},
        {"MA", "2019", true, 9, novo9},     {"GO", "2025", true, 9, novo9},
        {"DF", "2025", true, 8, novo8},     {"AL", "2017", false, 11, velho11},
        {"RO", "2017", false, 10, velho10}, {"PR", "2017", false, 9, velho9},
        {"MT", "2017", false, 8, velho8},   {"GO", "2017", false, 7, velho7},
    };
    // TO is the case to watch: it keeps the old mask in 2018, when the other states listed for
    // that year already have the new one, and changes in 2019 with the same eleven levels.
    for (const Case &c : cases) {
        const auto m = motor(QString::fromLatin1(c.uf), QString::fromLatin1(c.ano));
        const std::string what = std::string(c.uf) + " " + c.ano;
        EXPECT_EQ(m->PCASP2018(), c.pcasp2018) << what;
        EXPECT_EQ(m->NiveisConta(), c.niveis) << what;
        EXPECT_EQ(m->MascaraConta(), c.mascara) << what;
    }
    // The longer revenue mask holds from 2019 to 2021 for MA; 2018 and 2022 pin both ends of the
    // range.
    for (const auto &[ano, mascara] :
         std::vector<std::pair<const char *, const char *>>{{"2018", "9.999;1;"},
                                                            {"2019", "9.999.9999;1;"},
                                                            {"2020", "9.999.9999;1;"},
                                                            {"2021", "9.999.9999;1;"},
                                                            {"2022", "9.999;1;"}})
        EXPECT_EQ(motor(QStringLiteral("MA"), QLatin1String(ano))->MascaraReceita(), QLatin1String(mascara))
            << ano;
    // The year read as a number fails as the platform's conversion fails.
    EXPECT_THROW(motor(QStringLiteral("MA"), QStringLiteral("20x5"))->NiveisConta(), vesko::ConversionError);
}

TEST_F(Motor, ConstructionRefusesSeveralInstallationsWithoutAnEntityNumber) {
    // Both rows carry a CGC, so the count is two and the engine cannot tell which installation it
    // serves. The differing PCASP flags show later which row was read.
    abre(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, CGC, PCASP) VALUES (1, 1, '1', 'N');\n"
                        "INSERT INTO CADCLI (PK_CADCLI, DB, CGC, PCASP) VALUES (2, 2, '2', 'S');\n"));
    // Caught by hand because the message is compared as well as the type. FAIL returns from the
    // test, so an engine that was built by mistake does not reach the checks below.
    try {
        motor(QStringLiteral("MA"), QStringLiteral("2025"));
        FAIL() << "constructed";
    } catch (const vesko::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Necessário informar o DB no construtor da classe “TPCASP” do Projeto!"));
    }
    // With the entity's number the engine reads that installation's flag.
    EXPECT_TRUE(motor(QStringLiteral("MA"), QStringLiteral("2025"), 2)->PCASPAtivo());
    // Installation 1 has the flag 'N': the entity number selects the row, not its position or the
    // last one inserted.
    EXPECT_FALSE(motor(QStringLiteral("MA"), QStringLiteral("2025"), 1)->PCASPAtivo());

    // count(CGC) leaves out a row without CNPJ.
    abre(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, CGC, PCASP) VALUES (1, 1, '1', 'S');\n"
                        "INSERT INTO CADCLI (PK_CADCLI, DB, CGC, PCASP) VALUES (2, 2, NULL, 'N');\n"));
    // Two rows but a single counted CGC, so no entity number is asked for.
    EXPECT_NO_THROW(motor(QStringLiteral("MA"), QStringLiteral("2025")));
}

// Three SQL expressions are possible for MG. The grouped one needs both the configured entity and
// a year up to 2017; otherwise the year decides, with the change at 2023.
TEST_F(Motor, MinasGeraisSourceExpressionByEntityAndYear) {
    // The same CNPJ as in the CADCLI row of kInstalacao, so the installation counts as the
    // configured entity until it is replaced near the end of the test.
    TPCASP::setEntidadeFonteGrupoMG(QStringLiteral("06.346.178/0001-75"));
    const QString grupo = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
    // Takes the second digit of the padded code and the last two of the padded group: foncodigo
    // '1' becomes '01' and gives '1', vingrupo '18' becomes '018' and gives '18', together '118'.
    // An empty column turns into null, and the whole concatenation with it.
    const QString ate2022 =
        QStringLiteral("SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
                       "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)");
    const QString desde2023 =
        QStringLiteral(" CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ");
    EXPECT_EQ(motor(QStringLiteral("MG"), QStringLiteral("2017"))->FiltroFonte(), grupo);
    EXPECT_EQ(motor(QStringLiteral("MG"), QStringLiteral("2018"))->FiltroFonte(), ate2022);
    EXPECT_EQ(motor(QStringLiteral("MG"), QStringLiteral("2022"))->FiltroFonte(), ate2022);
    EXPECT_EQ(motor(QStringLiteral("MG"), QStringLiteral("2023"))->FiltroFonte(), desde2023);
    // States other than MG get an empty expression, even with the entity configured.
    EXPECT_EQ(motor(QStringLiteral("MA"), QStringLiteral("2017"))->FiltroFonte(), QString());
    TPCASP::setEntidadeFonteGrupoMG(QStringLiteral("11.825.436/0001-36"));
    // The year is still 2017, but the installation's CNPJ no longer matches, so the general
    // expression applies.
    EXPECT_EQ(motor(QStringLiteral("MG"), QStringLiteral("2017"))->FiltroFonte(), ate2022);
}

TEST_F(Motor, EventVersion) {
    const auto m = motor(QStringLiteral("MA"), QStringLiteral("2025"));
    // The number read is NROVERSAOEVENTO, 1842 in the seed, not NROVERSAO, which is 1850. The
    // minimum is inclusive: 1842 satisfies itself and 1843 does not.
    EXPECT_EQ(m->VersaoEventos(), 1842);
    EXPECT_TRUE(m->VersaoEventosMinima(1842));
    EXPECT_FALSE(m->VersaoEventosMinima(1843));
}

TEST_F(Motor, ExpenseEventAccounts) {
    auto r =
        motor(QStringLiteral("MA"), QStringLiteral("2025"))->ZadivaDespesa(QStringLiteral("3.3.90.30.01"));
    EXPECT_EQ(r->GetFiltroDebito(), QStringLiteral("BALCO LIKE '3%'"));
    EXPECT_EQ(r->GetFiltroCredito(), QStringLiteral("BALCO = '1' OR BALCO = '2'"));
    EXPECT_EQ(r->GetContaDebito(), QStringLiteral("331110100"));
    EXPECT_EQ(r->GetContaCredito(), QStringLiteral("213110100"));
    // The year of the engine picks the row.
    EXPECT_EQ(motor(QStringLiteral("MA"), QStringLiteral("2024"))
                  ->ZadivaDespesa(QStringLiteral("3.3.90.30.01"))
                  ->GetContaDebito(),
              QStringLiteral("ANO2024"));
    // No row: every part empty.
    r = motor(QStringLiteral("MA"), QStringLiteral("2025"))->ZadivaDespesa(QStringLiteral("3.3.90.39.01"));
    // The four texts are joined so that one comparison proves them all empty; a missing row is an
    // ordinary answer and raises no error.
    EXPECT_EQ(r->GetFiltroDebito() + r->GetFiltroCredito() + r->GetContaDebito() + r->GetContaCredito(),
              QString());

    // Rio Grande do Sul falls back on the installation's own valid, not yet imported sub-elements.
    r = motor(QStringLiteral("RS"), QStringLiteral("2025"))->ZadivaDespesa(QStringLiteral("3.3.90.30.99"));
    // TABCATEC has no row for RS, so this text can come only from TABCATEC_SUB, where the nature
    // is stored with its dots.
    EXPECT_EQ(r->GetFiltroDebito(), QStringLiteral("BALCO LIKE '33%'"));
    EXPECT_EQ(r->GetContaCredito(), QStringLiteral("213119900"));
    r = motor(QStringLiteral("RS"), QStringLiteral("2025"))->ZadivaDespesa(QStringLiteral("3.3.90.30.98"));
    // The row for 98 exists but has VALIDO 'N', so it is passed over and the result is the same as
    // for a missing row.
    EXPECT_EQ(r->GetFiltroDebito(), QString());
    // Other states never look there.
    r = motor(QStringLiteral("MA"), QStringLiteral("2025"))->ZadivaDespesa(QStringLiteral("3.3.90.30.99"));
    EXPECT_EQ(r->GetFiltroDebito(), QString());
    // A quote in the nature is a value like any other.
    EXPECT_EQ(motor(QStringLiteral("RS"), QStringLiteral("2025"))
                  ->ZadivaDespesa(QStringLiteral("3.3' OR '1'='1"))
                  ->GetContaDebito(),
              QString());
}

TEST_F(Motor, RevenueEventAccountsCutToTheStatesDigits) {
    // Without dots the code is 111250010000, twelve digits; cut to the ten that MA uses in 2025 it
    // is 1112500100, the seeded CODRE.
    const QString codigo = QStringLiteral("1.1.1.2.50.0.1.00.00");
    const auto r = motor(QStringLiteral("MA"), QStringLiteral("2025"))->ZadivaReceita(codigo);
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_V(), QStringLiteral("BALCO LIKE '4%'"));
    EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_C(), QStringLiteral("BALCO = '1'"));
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_V(), QStringLiteral("411250100"));
    EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_C(), QStringLiteral("112110100"));
    // This code has only eight digits, 11125001, and is not filled up to ten, so it matches no row
    // and the accounts are empty.
    EXPECT_EQ(motor(QStringLiteral("MA"), QStringLiteral("2025"))
                  ->ZadivaReceita(QStringLiteral("1.1.1.2.50.0.1"))
                  ->GetCONTA_BALCO_PATRIM_V(),
              QString());
}

TEST_F(Motor, UsesThePcaspFromTheStatesFirstYear) {
    EXPECT_FALSE(motor(QStringLiteral("MA"), QStringLiteral("2014"))->UtilizaPCASP());
    EXPECT_TRUE(motor(QStringLiteral("MA"), QStringLiteral("2015"))->UtilizaPCASP());
    EXPECT_TRUE(motor(QStringLiteral("DF"), QStringLiteral("2010"))->UtilizaPCASP()); // no row
    // Pará's entities that switched it on used it in 2014, before the state's first year.
    EXPECT_TRUE(motor(QStringLiteral("PA"), QStringLiteral("2014"))->UtilizaPCASP());
    // PA's first year in the seed is 2016, and the exception covers 2014 only, so 2015 falls
    // between the two and answers false.
    EXPECT_FALSE(motor(QStringLiteral("PA"), QStringLiteral("2015"))->UtilizaPCASP());
    EXPECT_TRUE(motor(QStringLiteral("PA"), QStringLiteral("2014"))->UtilizaPCASPEstado());
    EXPECT_FALSE(motor(QStringLiteral("MA"), QStringLiteral("2015"))->UtilizaPCASPEstado());
    // With the installation's flag at 'N' the exception for PA in 2014 no longer applies, which
    // shows that it depends on the CADCLI row as well as on state and year.
    abre(QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, CGC, PCASP) VALUES (1, 1, '1', 'N');"));
    EXPECT_FALSE(motor(QStringLiteral("PA"), QStringLiteral("2014"))->UtilizaPCASP());
}

// The length belongs to the state passed in, not to the engine's own: an engine for MA answers 8
// for AL. An unknown state gets 2, the same as MA.
TEST_F(Motor, DefaultSubElementLength) {
    const auto m = motor(QStringLiteral("MA"), QStringLiteral("2025"));
    EXPECT_EQ(m->TamanhoSubdesdobro(QStringLiteral("AL")), 8);
    EXPECT_EQ(m->TamanhoSubdesdobro(QStringLiteral("RS")), 6);
    EXPECT_EQ(m->TamanhoSubdesdobro(QStringLiteral("PA")), 4);
    EXPECT_EQ(m->TamanhoSubdesdobro(QStringLiteral("MA")), 2);
    EXPECT_EQ(m->TamanhoSubdesdobro(QStringLiteral("XX")), 2);
}

TEST_F(Motor, CounterpartOfAnEventAccountIsTheNextRowOfTheChartsList) {
    // The engine is of 2025 while the GRUPO rows are of 2024, so the list is not matched by the
    // engine's own year.
    const auto m = motor(QStringLiteral("MA"), QStringLiteral("2025"));
    // Row 1 is a debit and the row after it in MA's list for event 8.13-22 is 212110100. An
    // account that is not a debit, has no following row or is not in the list gives an empty text.
    EXPECT_EQ(m->ContrapartidaEvento(QStringLiteral("211110100")), QStringLiteral("212110100"));
    EXPECT_EQ(m->ContrapartidaEvento(QStringLiteral("212110100")), QString()); // a credit
    // Row 5 is a debit too, but the row stored after it belongs to event 8.13-11 and so does not
    // count as the next one.
    EXPECT_EQ(m->ContrapartidaEvento(QStringLiteral("218810100")), QString()); // the last row
    EXPECT_EQ(m->ContrapartidaEvento(QStringLiteral("219910100")), QString()); // another event
    EXPECT_EQ(m->ContrapartidaEvento(QStringLiteral("999")), QString());
    // The standard chart's list for a state on it.
    EXPECT_EQ(
        motor(QStringLiteral("SP"), QStringLiteral("2025"))->ContrapartidaEvento(QStringLiteral("211110100")),
        QStringLiteral("299999999"));
}

TEST_F(Motor, AuxiliaryFileByUpperCasedName) {
    const auto m = motor(QStringLiteral("MA"), QStringLiteral("2025"));
    const QVariant dados = m->ArquivoAuxiliar(QStringLiteral("layout_2025.txt"));
    EXPECT_EQ(dados.toByteArray(), QByteArray("ABC"));
    // A missing file gives an invalid QVariant rather than empty bytes, so callers can test with
    // isValid.
    EXPECT_FALSE(m->ArquivoAuxiliar(QStringLiteral("nada.txt")).isValid());
}

TEST_F(Motor, NationalNatureListAndLookUp) {
    const auto m = motor(QStringLiteral("MA"), QStringLiteral("2025"));
    // The list is not loaded with the engine; the first look-up opens it and later ones reuse it.
    EXPECT_FALSE(m->CdsNMSC().Active());
    // Dots are ignored in the search, so 3.3.90.30.01 and 33903001 find the same row. The second
    // argument set to true accepts analytic rows alone, those with TIPO 'A'; false accepts
    // synthetic ones as well.
    EXPECT_TRUE(m->ExisteNaturezaMSC(QStringLiteral("3.3.90.30.01"), true));
    EXPECT_TRUE(m->ExisteNaturezaMSC(QStringLiteral("33903001"), false));
    EXPECT_FALSE(m->ExisteNaturezaMSC(QStringLiteral("3.3.90.39.00"), true)); // a synthetic one
    EXPECT_TRUE(m->ExisteNaturezaMSC(QStringLiteral("3.3.90.39.00"), false));
    EXPECT_FALSE(m->ExisteNaturezaMSC(QStringLiteral("3.3.90.99.00"), false));
    EXPECT_TRUE(m->CdsNMSC().Active()); // kept for the engine's life
    EXPECT_EQ(m->CdsNMSC().RecordCount(), 2);
    // The ZZ rows exist for 2025 only, so an engine of 2024 has an empty list and finds nothing.
    EXPECT_FALSE(motor(QStringLiteral("MA"), QStringLiteral("2024"))
                     ->ExisteNaturezaMSC(QStringLiteral("33903001"), false));

    vesko::data::TClientDataSet lista;
    lista.setData(m->NaturezasMSC());
    // The MA rows of TABCATEC are left out, which is why the count is two although the table holds
    // four rows.
    EXPECT_EQ(lista.RecordCount(), 2);
    EXPECT_EQ(lista.fieldNames(), (QStringList{"CATEC", "DESCRICAO", "TIPO"}));
}

// Element 30 counts as material under modality 90, whether the nature starts with 3.3 or 4.4, but
// not under 71 or 50. Element 32 counts for MT from 2020, again under 90 and not under 71, while
// MA does not count it even in 2025.
TEST_F(Motor, MaterialElements) {
    struct Case {
        const char *uf, *ano, *natureza;
        bool material;
    } cases[] = {
        {"MT", "2020", "3.3.90.32.01", true},  {"MT", "2019", "3.3.90.32.01", false},
        {"MA", "2025", "3.3.90.32.01", false}, {"MT", "2020", "3.3.71.32", false},
        {"MA", "2025", "3.3.90.30.01", true},  {"MA", "2025", "4.4.90.30", true},
        {"MA", "2025", "3.3.71.30", false},    {"MA", "2025", "3.3.50.30", false},
        {"MA", "2025", "3.3.90.39", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            motor(QLatin1String(c.uf), QLatin1String(c.ano))->ElementoMaterial(QLatin1String(c.natureza)),
            c.material)
            << c.uf << " " << c.ano << " " << c.natureza;
}

TEST_F(Motor, StatePlanFrom2022) {
    EXPECT_TRUE(motor(QStringLiteral("MA"), QStringLiteral("2022"))->UtilizaPlanoUF2022());
    EXPECT_FALSE(motor(QStringLiteral("MA"), QStringLiteral("2021"))->UtilizaPlanoUF2022());
    // AC reads the standard plan and still answers true, so this is not the opposite of
    // UtilizaPlanoPadrao.
    EXPECT_TRUE(motor(QStringLiteral("AC"), QStringLiteral("2025"))->UtilizaPlanoUF2022()); // plan SP
    EXPECT_FALSE(motor(QStringLiteral("DF"), QStringLiteral("2025"))->UtilizaPlanoUF2022());
}

TEST_F(Motor, AssignCopiesEverythingButTheNatureCache) {
    const auto original = motor(QStringLiteral("MA"), QStringLiteral("2025"));
    // Fills the original's cache first; otherwise the copy's closed list further down would prove
    // nothing.
    ASSERT_TRUE(original->ExisteNaturezaMSC(QStringLiteral("33903001"), true));
    std::shared_ptr<IPCASP> copia;
    // The target is a null pointer here, and Assign creates the engine it will hold.
    original->Assign(copia);
    auto *c = dynamic_cast<TPCASP *>(copia.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Estado(), QStringLiteral("MA"));
    EXPECT_EQ(c->Exercicio(), QStringLiteral("2025"));
    EXPECT_EQ(c->UFPlano(), QStringLiteral("MA"));
    EXPECT_FALSE(c->UtilizaPlanoPadrao());
    EXPECT_TRUE(c->PCASPAtivo());
    // The data access is shared between the two engines, not duplicated, so both work over the
    // same connections.
    EXPECT_EQ(c->DataAccess(), original->DataAccess());
    EXPECT_FALSE(c->CdsNMSC().Active());
    EXPECT_TRUE(c->ExisteNaturezaMSC(QStringLiteral("33903001"), true)); // fills its own

    std::shared_ptr<IPCASP> outro = motor(QStringLiteral("SP"), QStringLiteral("2019"));
    // A pointer that already holds an engine is accepted too: what was built for SP and 2019
    // answers afterwards with MA's plan.
    original->Assign(outro);
    EXPECT_EQ(outro->UFPlano(), QStringLiteral("MA"));
    EXPECT_EQ(outro->MascaraReceita(), QStringLiteral("9.999;1;"));
}

TEST_F(Motor, FragmentOperationsComeFromTheirSubsystem) {
    const auto m = motor(QStringLiteral("MA"), QStringLiteral("2025"));
    // These operations are not built into the engine. Until a function is registered for them,
    // calling one raises an error instead of returning an empty answer.
    EXPECT_THROW(m->ContaCorrente(1, QStringLiteral("S")), vesko::Error);
    EXPECT_THROW(m->FiltroFonteAplicacao(QStringLiteral("A"), oaPreencher, nullptr), vesko::Error);

    // The table is shared, so an engine built before the registration sees the new function. The
    // function receives the engine itself: plan MA, type 7 and return kind G give MA7G.
    FragmentosPCASP().ContaCorrente = [](TPCASP &motor, int tipo, const QString &retorno) {
        return QVariant(motor.UFPlano() + QString::number(tipo) + retorno);
    };
    EXPECT_EQ(m->ContaCorrente(7, QStringLiteral("G")).toString(), QStringLiteral("MA7G"));
    // Clears the whole table, because a function left registered would make the two throws above
    // fail in a repeated run.
    FragmentosPCASP() = {};
}

namespace {

// Each month holds one situation. March, May and June have movement of company 1, July and August
// of company 2. April's row hangs on a DESDIS entry with EXTRA 'S', September's has a value of
// zero and January's ORDCAI row is a credit without debit; none of these three counts.
const char *kMovimento = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, ABERTURA_DIARIO, DATA_INICIO) VALUES (1, 'PREFEITURA', 'S', '2001-01-01');
INSERT INTO TABEMPRESA (EMPRESA, NOME, ABERTURA_DIARIO) VALUES (2, 'CAMARA', 'N');
INSERT INTO TABEMPRESA (EMPRESA, NOME, DATA_EXT) VALUES (3, 'EXTINTA', '2024-12-31');
INSERT INTO TABEMPRESA (EMPRESA, NOME, DATA_INICIO) VALUES (4, 'NOVA', '2025-03-01');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (10, 1, 'N');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (20, 2, 'S');
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 10, '2025-03-05', 100);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (2, 20, '2025-04-01', 100);
INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (3, 10, '2025-09-01', 0);
INSERT INTO VIEWLIQ (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 10, '2025-05-10', 50);
INSERT INTO DESALD (FICHA, DTLAN, VALOR) VALUES (10, '2025-06-01', 10);
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (30, 2, 'N');
INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (30, '2025-07-15', 5);
INSERT INTO DESCON (CONTA, EMPRESA) VALUES (100, 2);
INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES (100, 1);
INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (100, 1, '2025-08-20', 10, 0);
INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES (100, 1, '2025-01-01', 0, 5);
)";

} // namespace

TEST_F(Motor, MovementOfAMonth) {
    // kInstalacao is repeated because abre starts from an empty database.
    abre(QString::fromUtf8(kInstalacao) + QString::fromUtf8(kMovimento));
    const auto m = motor(QStringLiteral("MA"), QStringLiteral("2025"));
    // Month 0 asks about the opening: company 1 has ABERTURA_DIARIO 'S' and answers true, company
    // 2 has 'N' and answers false. An empty company means all of them, so month 0 is true through
    // company 1. Months 13 and 14 answer false without an error.
    struct Case {
        quint8 mes;
        const char *empresa;
        bool movimento;
    } cases[] = {
        {0, "", true},   {0, "1", true}, {0, "2", false}, {0, "3", false},  {0, "4", false},
        {3, "", true},   {3, "1", true}, {3, "2", false}, {4, "", false},   {9, "", false},
        {5, "1", true},  {6, "1", true}, {7, "2", true},  {7, "1", false},  {8, "2", true},
        {8, "1", false}, {1, "", false}, {13, "", false}, {14, "1", false},
    };
    // The month is cast to int for the message because a quint8 would be printed as a character.
    for (const Case &c : cases)
        EXPECT_EQ(m->PossuiMovimento(c.mes, QLatin1String(c.empresa)), c.movimento)
            << int(c.mes) << " '" << c.empresa << "'";
}
