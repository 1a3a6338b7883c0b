/*
 * Compares the filter conditions built by the engines, as text, with the exact SQL expected for a
 * state, year, option and table alias. The suite creates its engines once from a small expense
 * catalogue, and the fixture's helpers pass plain numbers on as options, so values outside the
 * enumerations can be tried too. Fake lists stand in for the screen controls that the filters fill
 * with captions or read marks from. One test wraps the data access to count queries and make them
 * fail, which shows when the catalogue is loaded.
 */
#include "ListasFalsas.h"
#include "MotoresFragmentos.h"

#include "pcasp/fragments/tables/Tabelas.h"
#include "platform/data/TClientDataSet.h"
#include "platform/sys/Errors.h"

#include <gtest/gtest.h>

using pcasp::teste::CheckListFalsa;
using pcasp::teste::MotoresFragmentos;

namespace {

// The national catalogue of 2021 and 2025: element 3.3.90.30 known, 3.1.90.94 known under group 1,
// and the closing row 9.9.99.99.99 only in 2025.
const char *kCatalogo = R"(
INSERT INTO TABCATEC (UF, ANO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('ZZ', '2025', '33903001', '3', '3', '90', '30', '01', 'A');
INSERT INTO TABCATEC (UF, ANO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('ZZ', '2025', '31909401', '3', '1', '90', '94', '01', 'A');
INSERT INTO TABCATEC (UF, ANO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('ZZ', '2025', '99999999', '9', '9', '99', '99', '99', 'A');
INSERT INTO TABCATEC (UF, ANO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('ZZ', '2021', '33903001', '3', '3', '90', '30', '01', 'A');
INSERT INTO TABCATEC (UF, ANO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO) VALUES ('ZZ', '2020', '33903001', '3', '3', '90', '30', '01', 'A');
)";

// The engines are made once for the whole suite, so a test should not leave changes in them. The
// helpers take the option as an int and cast it, which lets a test pass 200. With the default
// aliases X and Y, categoria asks for both parts of a category; an empty alias drops its part.
class Filtros : public pcasp::teste::TesteComMotores {
protected:
    static void SetUpTestSuite() { cria(QString::fromUtf8(kCatalogo)); }
    static QString natureza(const char *uf, const char *ano, const char *n, const char *d = "") {
        return motor(uf, ano)->FiltroNaturezaDespesa(QLatin1String(n), QLatin1String(d));
    }
    static QString aplicacao(const char *uf, const char *ano, int opcao,
                             const QString &alias = QStringLiteral("X"), PCASPLista *lista = nullptr) {
        return motor(uf, ano)->FiltroFonteAplicacao(alias, TOpcaoAplicacao(opcao), lista);
    }
    static QString categoria(const char *uf, const char *ano, int opcao,
                             const QString &a = QStringLiteral("X"), const QString &b = QStringLiteral("Y"),
                             PCASPLista *lista = nullptr) {
        return motor(uf, ano)->FiltroFonteCategoria(a, b, TCategoriaFonte(opcao), lista);
    }
};

// The standard COVID-19 condition for alias X. Its filtropadrao has no z. prefix, unlike the one
// in the Rio Grande do Sul form, so the count made for that state does not match this text.
const QString kCovidVinculo = QStringLiteral("exists (select z.vingrupo from vincodigo z where z.vingrupo = "
                                             "X.vingrupo and z.vincodigo = X.vincodigo and "
                                             "upper(filtropadrao) = 'COVID19')");

} // namespace

TEST_F(Filtros, FreeResourcesByState) {
    // An empty text means that the state adds no condition.
    EXPECT_EQ(motor("PE", "2025")->FiltroRecursosLivres(QStringLiteral("X")), QString());
    EXPECT_EQ(motor("GO", "2025")->FiltroRecursosLivres(QStringLiteral("X")),
              QStringLiteral(
                  " ((CAST(X.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(X.FONCODIGO AS INTEGER) IN "
                  "(90,91,92,93) AND X.VINGRUPO IN ('024','028','032'))) "));
    // States that share one row, and the alias inserted as given.
    EXPECT_EQ(motor("MS", "2025")->FiltroRecursosLivres(QStringLiteral("A")),
              motor("MT", "2025")->FiltroRecursosLivres(QStringLiteral("A")));
    // The alias is joined to the dot without a check, so an empty one leaves .FONCODIGO.
    EXPECT_EQ(motor("MA", "2025")->FiltroRecursosLivres(QString()),
              QStringLiteral(" ( CAST(.FONCODIGO AS INTEGER) IN (00,01) ) "));
}

TEST_F(Filtros, ExpenseNatureAtTheDeepestLevelTheCatalogueKnows) {
    EXPECT_EQ(natureza("MA", "2025", "3.3.90.30"), QStringLiteral(" TABCATEC.CATEC LIKE '339030%' "));
    EXPECT_EQ(natureza("MA", "2025", "33903001"), QStringLiteral(" TABCATEC.CATEC LIKE '339030%' "));
    // Each of these codes fails one level higher than the last. Element 39 is unknown under 3390,
    // modality 71 under 33, and group 2 under category 3, so the prefix shrinks to 3390, 33 and 3.
    EXPECT_EQ(natureza("MA", "2025", "3.3.90.39"), QStringLiteral(" TABCATEC.CATEC LIKE '3390%' "));
    EXPECT_EQ(natureza("MA", "2025", "3.3.71.39"), QStringLiteral(" TABCATEC.CATEC LIKE '33%' "));
    EXPECT_EQ(natureza("MA", "2025", "3.2.71.39"), QStringLiteral(" TABCATEC.CATEC LIKE '3%' "));
    // Not even category 4 is in the catalogue. The answer is then the prefix -1, which no numeric
    // code starts with, so the condition selects nothing; an empty text would have selected
    // everything.
    EXPECT_EQ(natureza("MA", "2025", "4.4.90.51"), QStringLiteral(" TABCATEC.CATEC LIKE '-1%' "));
    // Category 7, by whether the catalogue holds the closing row.
    EXPECT_EQ(natureza("MA", "2025", "7.1.90.01"), QStringLiteral(" TABCATEC.CATEC LIKE '99999999%' "));
    // The 2021 catalogue exists but lacks 99999999, so category 7 falls to the prefix that matches
    // nothing.
    EXPECT_EQ(natureza("MA", "2021", "7.1.90.01"), QStringLiteral(" TABCATEC.CATEC LIKE '-1%' "));
    // Goiás looks 3.3.90.94 up under group 1.
    EXPECT_EQ(natureza("GO", "2025", "3.3.90.94"), QStringLiteral(" TABCATEC.CATEC LIKE '319094%' "));
    // Elsewhere the code is sought under its own group 3, where element 94 is unknown, and the
    // answer stops at 3390.
    EXPECT_EQ(natureza("MA", "2025", "3.3.90.94"), QStringLiteral(" TABCATEC.CATEC LIKE '3390%' "));
    // No catalogue for the year: no condition.
    EXPECT_EQ(natureza("MA", "2019", "3.3.90.30"), QString());
    // A quote of the caller's text stays inside the literal.
    EXPECT_EQ(natureza("MA", "2025", "'"), QStringLiteral(" TABCATEC.CATEC LIKE '-1%' "));
    // Merely dropping the quote would leave 33, which the catalogue knows, and give '33%'. The
    // answer '3%' shows that the search stops at the category.
    EXPECT_EQ(natureza("MA", "2025", "3'3"), QStringLiteral(" TABCATEC.CATEC LIKE '3%' "));
}

TEST_F(Filtros, TransfersToConsortiaWidenFrom2021) {
    // The first branch is the ordinary answer: modality 20 is unknown, so the prefix is 33. The
    // other two add elements 98 of modalities 90 and 91.
    const QString largo =
        QStringLiteral(" (( TABCATEC.CATEC LIKE '33%' ) OR (TABCATEC.CATEC LIKE '339098%') OR "
                       "(TABCATEC.CATEC LIKE '339198%')) ");
    EXPECT_EQ(natureza("RS", "2021", "3.3.20.01", "01"), largo);
    // The catalogue has a 2020 row for this check. Without it the answer would be empty, and the
    // test would not show that the year alone turns the widening off.
    EXPECT_EQ(natureza("RS", "2020", "3.3.20.01", "01"), QStringLiteral(" TABCATEC.CATEC LIKE '33%' "));
    EXPECT_EQ(natureza("MA", "2021", "3.3.20.01", "01"), QStringLiteral(" TABCATEC.CATEC LIKE '33%' "));
    EXPECT_EQ(natureza("RR", "2025", "3.3.20.03", "01"), QStringLiteral(" TABCATEC.CATEC LIKE '33%' "));
    EXPECT_EQ(natureza("AL", "2025", "3.3.20.03"), largo);
    // São Paulo's chart (the standard one) widens its own reversal code.
    EXPECT_EQ(natureza("SP", "2025", "3.3.90.93", "98"),
              QStringLiteral(" (( TABCATEC.CATEC LIKE '3390%' ) OR (TABCATEC.CATEC LIKE '339098%')) "));
}

namespace {

// The reference database's access, failing while told to, as an unreachable server would.
class AcessoFalho : public IPCASPDataAccess {
public:
    // Keeps only a reference, so the wrapped access must outlive this object.
    explicit AcessoFalho(IPCASPDataAccess &real) : m_real(real) {}
    bool falha = false;
    int consultas = 0;
    vesko::data::DataPacket ConsultaPCASP(const QString &SQL, const vesko::data::TParams &Params) override {
        // Counted before the failure is raised, so that a failed attempt shows in the total as
        // well. ConsultaBanco is passed on uncounted.
        ++consultas;
        if (falha)
            throw vesko::Error(QStringLiteral("sem conexão"));
        return m_real.ConsultaPCASP(SQL, Params);
    }
    vesko::data::DataPacket ConsultaBanco(const QString &SQL, const vesko::data::TParams &Params) override {
        return m_real.ConsultaBanco(SQL, Params);
    }

private:
    IPCASPDataAccess &m_real;
};

} // namespace

TEST_F(Filtros, NatureCacheLoadsOnceAndAgainAfterAFailure) {
    const auto base = motor("MA", "2025");
    auto acesso = std::make_shared<AcessoFalho>(*base->DataAccess());
    TPCASP m(QStringLiteral("MA"), QStringLiteral("2025"), acesso, -1);
    // Building the engine may query the reference database too, so the count is taken afterwards
    // and only the catalogue loads are measured.
    const int depoisDaConstrucao = acesso->consultas;
    acesso->falha = true;
    // After a failed load the dataset must stay closed. If it were left open and empty, later
    // calls would take that for a year without a catalogue and return no condition.
    EXPECT_THROW(m.FiltroNaturezaDespesa(QStringLiteral("3.3"), {}), vesko::Error);
    EXPECT_FALSE(m.CdsNMSC().Active());
    acesso->falha = false;
    EXPECT_EQ(m.FiltroNaturezaDespesa(QStringLiteral("3.3"), {}),
              QStringLiteral(" TABCATEC.CATEC LIKE '33%' "));
    EXPECT_EQ(m.FiltroNaturezaDespesa(QStringLiteral("3.3.90.30"), {}),
              QStringLiteral(" TABCATEC.CATEC LIKE '339030%' "));
    // The second successful call adds no query, since it reads the dataset already loaded.
    EXPECT_EQ(acesso->consultas, depoisDaConstrucao + 2); // the failed load and the one that stays
    // Only the three rows of 2025 are held, not all five of the script.
    EXPECT_EQ(m.CdsNMSC().RecordCount(), 3);
    // A year that is no number finds no catalogue (it is a bound text) and gives no condition.
    EXPECT_EQ(natureza("MA", "20x5", "3.3"), QString());
}

TEST_F(Filtros, CheckListMechanism) {
    CheckListFalsa lista;
    // Filling adds the captions to the list and returns no condition. Asking for the marked ones
    // while none is marked also gives an empty text.
    EXPECT_EQ(aplicacao("MA", "2023", oaPreencher, QStringLiteral("X"), &lista), QString());
    EXPECT_EQ(lista.itens.size(), 8);
    EXPECT_EQ(lista.itens.value(6), QStringLiteral("Saúde Vínculado (100%)"));
    EXPECT_EQ(aplicacao("MA", "2023", oaMarcados, QStringLiteral("X"), &lista), QString());
    // A position in the list is the number of the option, so marks 2 and 5 must give options 2 and
    // 5 joined by OR. Each single answer has its own outer parentheses; mid(1).chopped(1) removes
    // them before one new pair encloses the whole.
    lista.marcados[2] = lista.marcados[5] = true;
    EXPECT_EQ(aplicacao("MA", "2023", oaMarcados, QStringLiteral("X"), &lista),
              u'(' + aplicacao("MA", "2023", 2).mid(1).chopped(1) + QStringLiteral(" OR ") +
                  aplicacao("MA", "2023", 5).mid(1).chopped(1) + u')');
    // Another kind of list gathers nothing; a number past the actions names no category.
    pcasp::teste::ComboFalso combo;
    EXPECT_EQ(aplicacao("MA", "2023", oaMarcados, QStringLiteral("X"), &combo), QString());
    EXPECT_EQ(aplicacao("MA", "2023", 200), QString());

    CheckListFalsa emendas;
    motor("MA", "2023")->FiltroFonteEmendas(QStringLiteral("X"), oePreencher, &emendas);
    EXPECT_EQ(emendas.itens, (QStringList{"COVID-19", "Transf.União Emenda Parlam. individual",
                                          "Transf.União Emenda Parlam. bancada"}));
    CheckListFalsa categorias;
    EXPECT_EQ(categoria("MA", "2023", cfPreencher, {}, {}, &categorias), QString());
    EXPECT_EQ(categorias.itens.size(), 16);
    EXPECT_EQ(categorias.itens.value(6), QStringLiteral("Fundeb Prof .Educação Básica - Fundamental"));
    // The captions of the two lists are separate texts: this one has no space before the
    // parenthesis, the one of the application list does.
    EXPECT_EQ(DescricaoCategoria(cfSaudeVinculado), QStringLiteral("Saúde Vínculado(100%)"));
    EXPECT_EQ(DescricaoCategoria(cfMarcados), QString());
    EXPECT_EQ(DescricaoCategoria(TCategoriaFonte(200)), QString());
}

TEST_F(Filtros, CovidBySateAliasAndYear) {
    EXPECT_EQ(
        aplicacao("MT", "2022", oaCovid19),
        QStringLiteral("((((X.FONRO in (72000,73000,74000,75000,76000,77000,80000))) OR X.FONTE_STN LIKE "
                       "'_.602%' OR X.FONTE_STN LIKE '_.603%' ))"));
    // Mato Grosso with a blank alias takes the sub-select form.
    const QString blank = motor("MT", "2021")->FiltroFonteEmendas(QStringLiteral("  "), oeCovid19, nullptr);
    // Two spaces count as no alias. The FONRO form needs a column prefix, so the filter falls back
    // to the sub-select.
    EXPECT_TRUE(blank.contains(u"exists (select z.vingrupo from vincodigo z")) << blank.toStdString();
    EXPECT_FALSE(blank.contains(u"FONRO"));
    EXPECT_TRUE(motor("MT", "2021")
                    ->FiltroFonteEmendas(QStringLiteral("X"), oeCovid19, nullptr)
                    .contains(u"X.FONRO"));
    EXPECT_EQ(motor("MA", "2021")->FiltroFonteEmendas(QStringLiteral("X"), oeCovid19, nullptr),
              QStringLiteral("( (") + kCovidVinculo + QStringLiteral(") )"));
    // The amendments do not read the year.
    EXPECT_EQ(motor("MA", "ano")->FiltroFonteEmendas(QStringLiteral("X"), oeEmendaBancada, nullptr),
              QStringLiteral("( (X.compfr_stn = '3120') )"));
    // The COVID-19 option has to turn the year into a number, so the text "ano" raises a
    // conversion error here although the option above accepted it.
    EXPECT_THROW(motor("MA", "ano")->FiltroFonteEmendas(QStringLiteral("X"), oeCovid19, nullptr),
                 vesko::ConversionError);
}

TEST_F(Filtros, CategoriesByAliasesAndValueLists) {
    // Numbers 0 to 15 are the 16 categories that have captions. With a blank and an empty alias,
    // neither part can be built.
    for (int c = 0; c < 16; ++c)
        EXPECT_EQ(categoria("MA", "2023", c, QStringLiteral(" "), QString()), QString()) << c;
    // Only the second alias: the second part alone, its account test over the empty first alias.
    const QString segunda = categoria("MA", "2023", cfCrecheProprios, QString(), QStringLiteral("Y"));
    // The account test belongs to the first alias even in the second part, so with that alias
    // empty it begins with .BALCO.
    EXPECT_TRUE(segunda.startsWith(u"( ((.BALCO LIKE '3211%')")) << segunda.toStdString();
    EXPECT_FALSE(segunda.contains(u"X."));
    const QString ambas = categoria("MA", "2023", cfCrecheProprios);
    // With both aliases the answer is the X part and the Y part joined by OR. The Y part was built
    // here without a first alias, so its .BALCO must become X.BALCO before the texts can be equal.
    EXPECT_EQ(ambas,
              u'(' + categoria("MA", "2023", cfCrecheProprios, QStringLiteral("X"), {}).mid(1).chopped(1) +
                  QStringLiteral(" OR ") +
                  categoria("MA", "2023", cfCrecheProprios, QString(), QStringLiteral("Y"))
                      .mid(1)
                      .chopped(1)
                      .replace(QStringLiteral("(.BALCO"), QStringLiteral("(X.BALCO")) +
                  u')');
    // Value lists: 2 and 3 gathered, 200 skipped; 258 read as 2.
    PCASPListaInteiros valores;
    valores.valores = {2, 3, 200};
    EXPECT_EQ(categoria("MA", "2023", cfMarcados, QStringLiteral("X"), QStringLiteral("Y"), &valores),
              u'(' + categoria("MA", "2023", 2).mid(1).chopped(1) + QStringLiteral(" OR ") +
                  categoria("MA", "2023", 3).mid(1).chopped(1) + u')');
    // 258 is 256 + 2, so keeping just the low byte leaves 2. The 200 above fits in a byte and is
    // skipped because it names no category.
    valores.valores = {258};
    EXPECT_EQ(categoria("MA", "2023", cfMarcados, QStringLiteral("X"), QStringLiteral("Y"), &valores),
              categoria("MA", "2023", 2));
    // COVID-19: São Paulo with both aliases answers in the second alias's form; Rio Grande do Sul's
    // both-alias form tests the standard filter twice.
    const QString sp = categoria("SP", "2023", cfCovid19);
    EXPECT_TRUE(sp.contains(u"Y.vingrupo = '312'"));
    EXPECT_FALSE(sp.contains(u"X."));
    EXPECT_EQ(categoria("SP", "2023", cfCovid19, QStringLiteral("X"), {}),
              QStringLiteral("( ((") + kCovidVinculo + QStringLiteral(") OR (X.vingrupo = '312')) )"));
    EXPECT_EQ(categoria("RS", "2023", cfCovid19).count(u"upper(z.filtropadrao) = 'COVID19'"), 2);
    // COVID-19 with one alias does not read the year for this state, so "ano" passes; the health
    // category below does read it and raises the error.
    EXPECT_EQ(categoria("RS", "ano", cfCovid19, QStringLiteral("X"), {}),
              QStringLiteral("((X.FONRO IN (3140,3150,3160) ))"));
    EXPECT_THROW(categoria("RS", "ano", cfSaudeProprios), vesko::ConversionError);
}

// The three texts whose parentheses are mended, against the court's own text.
TEST_F(Filtros, MendedParenthesesKeepTheComplementAndAccountTestsOnEveryBranch) {
    // AND binds tighter than OR, so the parentheses around the three LIKE tests make complement
    // 1002 apply to each of them. Without them it would limit 1.503 only, and a 1.500 source with
    // complement 0 would pass.
    EXPECT_EQ(
        aplicacao("MA", "2022", oaSaudeProprios),
        QStringLiteral("((((X.FONTE_STN LIKE '1.500%') OR (X.FONTE_STN LIKE '1.502%')  OR (X.FONTE_STN LIKE "
                       "'1.503%')) AND COALESCE(X.COMPFR_STN,0) = 1002) )"));
    // Only the second alias is given, so the account test starts with .BALCO. It must stand before
    // the whole group of alternatives, and the group must close before the next AND; otherwise a
    // branch would escape one of the two conditions.
    const QString fundamental =
        categoria("MA", "2022", cfFundamentalProprios, QString(), QStringLiteral("Y"));
    EXPECT_TRUE(fundamental.startsWith(u"((((.BALCO LIKE '3211%') AND ((Y.CFPRO_ANT LIKE '12.361%'"))
        << fundamental.toStdString();
    EXPECT_TRUE(fundamental.contains(u"Y.TIPO_QUVA = 'EF')))) AND"));
    const QString vinculado = categoria("MA", "2020", cfEnsinoVinculado, QStringLiteral("X"), QString());
    // The ED test belongs to source 1.001 alone, while 1.111 passes without it. The pair around
    // both keeps the conditions before the AND in force for either source.
    EXPECT_TRUE(vinculado.contains(
        u"AND ((X.FONTE_STN LIKE '1.111%') OR (X.FONTE_STN LIKE '1.001%' AND X.TIPO_MSC = 'ED'))) ) "));
    // The other years of the same categories are as the court gives them.
    EXPECT_TRUE(categoria("MA", "2021", cfEnsinoVinculado, QStringLiteral("X"), QString())
                    .startsWith(u"( (X.FUNCAO = '12'"));
    // Category 12's second part from 2022 stays as given.
    EXPECT_TRUE(
        categoria("MA", "2022", cfSaudeVinculado, QString(), QStringLiteral("Y")).contains(u"'2.502%'") ||
        categoria("MA", "2022", cfSaudeVinculado, QString(), QStringLiteral("Y")).contains(u"'_.502%'"));
}
