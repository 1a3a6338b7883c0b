/*
 * Checks the ContaCorrente answers of states whose tables vary by year, type and kind, asking
 * through the engine that motores hands out for a state and a year. The answers are compared as
 * text: whole strings where the exact wording matters, and equality or difference between
 * neighbouring years or types where a boundary or a shared row matters. An expected kUntouched is
 * not the same as an empty text, and Mato Grosso do Sul gives one or the other depending on the
 * year. Each state also has its own rule for when the year is converted to a number, so years that
 * are no number are part of the requests.
 */
#include "MotoresFragmentos.h"

#include "pcasp/fragments/ContaCorrente.h"
#include "pcasp/fragments/RegistraFragmentosPCASP.h"
#include "platform/sys/Errors.h"

#include <gtest/gtest.h>

// The builders of the states with tables of their own eras and kinds.

using pcasp::teste::comoTexto;
using pcasp::teste::kUntouched;
using pcasp::teste::MotoresFragmentos;

namespace {

// The engines and the helpers texto and confere come from the base class; this fixture adds only
// the check for years that must fail.
class Estados : public pcasp::teste::TesteComMotores {
protected:
    // googletest calls this once, before the first test of the suite, so what cria sets up is
    // shared by the tests and not rebuilt for each.
    static void SetUpTestSuite() { cria(); }

    // Getting the engine and asking it both sit inside the expected throw, so a ConversionError
    // from either step passes. The year is quoted in the message so that an empty one still shows.
    static void falha(const char *uf, const char *ano, int tipo, const char *classe) {
        EXPECT_THROW(
            motores->motor(QLatin1String(uf), QLatin1String(ano))->ContaCorrente(tipo, QLatin1String(classe)),
            vesko::ConversionError)
            << uf << " '" << ano << "' " << tipo << classe;
    }
};

} // namespace

// This state knows more kinds than A, S and G: AP, TCES and TCEG have cells of their own. A kind
// can be missing where its neighbours exist: type 17 answers AP in 2023 but not in 2022, and type
// 16 does not answer it even in 2023. Letter case counts, since "tces" gets nothing for type 12 of
// 2019 while "TCES" gets a select.
TEST_F(Estados, MinasGerais) {
    const QString fonte2019 = motores->motor(QStringLiteral("MG"), QStringLiteral("2019"))->FiltroFonte();
    // An empty expression would make the splice comparison below prove nothing, and contains() of
    // an empty string is true, so the test stops here instead of going on.
    ASSERT_FALSE(fonte2019.isEmpty());
    confere({
        {"MG", "2020", 5, "A", kUntouched},
        {"MG", "2020", 29, "A", kUntouched},
        {"MG", "2020", 29, "S", kUntouched},
        {"MG", "2021", 29, "A", "UG|BALCO|FONCODIGO|VINGRUPO|ISF"},
        {"MG", "2022", 0, "A", "UG|BALCO|ISF"},
        {"MG", "2022", 0, "G", kUntouched},
        {"MG", "2022", 0, "TCES", kUntouched},
        {"MG", "2022", 0, "TCEG", kUntouched},
        {"MG", "2019", 12, "tces", kUntouched},
        {"MG", "2023", 17, "AP", "UG|BALCO|ISF|CONTA"},
        {"MG", "2022", 17, "AP", kUntouched},
        {"MG", "2023", 16, "AP", kUntouched},
        {"MG", "2024", 29, "A", "UG|BALCO|DIVIDACONSOLIDADA|FONINDUSO|FONGRUPO|FONCODIGO|FONRO|VINGRUPO|ISF"},
        {"MG", "2025", 29, "A",
         "UG|BALCO|DIVIDACONSOLIDADA|PROCESSO|DTREF|NUMEROATO|ATO_DATA|FONINDUSO|FONGRUPO|"
         "FONCODIGO|FONRO|VINGRUPO|ISF"},
        {"MG", "2022", 32, "A", kUntouched},
        {"MG", "2023", 33, "S", kUntouched},
        {"MG", "2022", 24, "S", "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO "},
    });
    // The court select splices the engine's source expression; the entity's select stays as it is.
    EXPECT_EQ(texto("MG", "2019", 12, "TCES"),
              QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, ") + fonte2019 +
                  QStringLiteral(" AS FONTERECURSO "));
    EXPECT_FALSE(texto("MG", "2019", 12, "S").contains(fonte2019));
    EXPECT_TRUE(texto("MG", "2023", 11, "TCEG")
                    .endsWith(motores->motor(QStringLiteral("MG"), QStringLiteral("2023"))->FiltroFonte()) ||
                texto("MG", "2023", 11, "TCEG")
                    .contains(motores->motor(QStringLiteral("MG"), QStringLiteral("2023"))->FiltroFonte()));
    // The select of the same type and year, in the table above, does end in a blank; the grouping
    // must not.
    EXPECT_FALSE(texto("MG", "2022", 24, "G").endsWith(u' '));
    // Type 20's court select differs in 2023 and from 2024; its other kinds do not.
    EXPECT_NE(texto("MG", "2023", 20, "TCES"), texto("MG", "2024", 20, "TCES"));
    // With the difference between 2023 and 2024 above, this places the change at 2024 alone and
    // keeps 2025 on the same text.
    EXPECT_EQ(texto("MG", "2024", 20, "TCES"), texto("MG", "2025", 20, "TCES"));
    for (const char *classe : {"A", "S", "G", "TCEG"})
        EXPECT_EQ(texto("MG", "2023", 20, classe), texto("MG", "2024", 20, classe)) << classe;
    // Type 32 gives no field list in 2022 but answers all five kinds in 2023.
    for (const char *classe : {"A", "S", "G", "TCES", "TCEG"})
        EXPECT_NE(texto("MG", "2023", 32, classe), QLatin1String(kUntouched)) << classe;
    // The eras change at 2020/2021 and 2022/2023.
    EXPECT_NE(texto("MG", "2020", 16, "TCES"), texto("MG", "2021", 16, "TCES"));
    // Type 16's court select shows the first boundary and type 11's field list the second; other
    // cells may stay equal across either year.
    EXPECT_NE(texto("MG", "2022", 11, "A"), texto("MG", "2023", 11, "A"));
    // The year is converted on every call.
    falha("MG", "ano", 5, "A");
    // Even type 99 with kind X throws, so the conversion comes before the type and kind are looked
    // up. Converting only for a matching row would return no value here.
    falha("MG", "ano", 99, "X");
}

// No year fails here, because none is converted. " 2015" sorts before "2015" as text, yet it gets
// the answer of 2016, as "ano" does. An ordered comparison such as "up to 2015" would put " 2015"
// on the old side, so the expectations fit a test for equality with "2015".
TEST_F(Estados, MatoGrossoComparesTheYearAsText) {
    confere({
        {"MT", "2015", 28, "A", kUntouched},
        {"MT", "2016", 28, "A", "UG|BALCO|CODDIVIDA_FUNDADA|PROCESSO"},
        {"MT", " 2015", 28, "A", "UG|BALCO|CODDIVIDA_FUNDADA|PROCESSO"},
        {"MT", "ano", 28, "A", "UG|BALCO|CODDIVIDA_FUNDADA|PROCESSO"},
        {"MT", "2015", 3, "S", "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT"},
        {"MT", "2016", 0, "G", kUntouched},
        {"MT", "2016", 35, "A", kUntouched},
        {"MT", "2016", 67, "S", kUntouched},
        {"MT", "2016", 84, "A", kUntouched},
        {"MT", "2015", -1, "A", kUntouched},
    });
    // Type 0's select gains a blank after the first comma in 2016, while the closing blank stays
    // in both years. Blanks are part of the answer.
    EXPECT_TRUE(texto("MT", "2015", 0, "S").startsWith(u"CONDIA_TCE.UG,CONDIA_TCE.BALCO"));
    EXPECT_TRUE(texto("MT", "2016", 0, "S").startsWith(u"CONDIA_TCE.UG, CONDIA_TCE.BALCO"));
    EXPECT_TRUE(texto("MT", "2015", 0, "S").endsWith(u' '));
    EXPECT_TRUE(texto("MT", "2016", 0, "S").endsWith(u' '));
    EXPECT_EQ(texto("MT", "2015", 3, "A"), texto("MT", "2016", 3, "A"));
    EXPECT_TRUE(texto("MT", "2016", 13, "S").endsWith(u' '));
    // The select of type 43 is that of type 13 without its closing blank, so the blank is added
    // before comparing.
    EXPECT_EQ(texto("MT", "2016", 43, "S") + u' ', texto("MT", "2016", 13, "S"));
}

// For type 1, 2025 puts FONINDUSO and FONGRUPO before FONCODIGO. In that year the select has two
// blanks after the first comma and the grouping has one, so neither text can be derived from the
// other.
TEST_F(Estados, Amazonas) {
    confere({
        {"AM", "2024", 1, "S", " CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO "},
        {"AM", "2025", 1, "S",
         " CONDIA_TCE.UG,  CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO "},
        {"AM", "2025", 1, "G",
         " CONDIA_TCE.UG, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO "},
        {"AM", "2025", 0, "G", kUntouched},
        {"AM", "2025", 5, "A", "CODRE"},
        {"AM", "2025", 34, "A", kUntouched},
        {"AM", "2025", -1, "S", kUntouched},
    });
    // These types must not move with the 2025 change that type 1 shows.
    for (int tipo : {0, 3, 16, 18, 20, 33})
        for (const char *classe : {"A", "S", "G"})
            EXPECT_EQ(texto("AM", "2024", tipo, classe), texto("AM", "2025", tipo, classe)) << tipo << classe;
    for (int tipo : {21, 23, 24, 25})
        EXPECT_EQ(texto("AM", "2025", tipo, "S"), texto("AM", "2025", 20, "S")) << tipo;
    // Type 22 sits among the types that share type 20's select but has its own, so the run from 20
    // to 25 cannot be folded into one case.
    EXPECT_NE(texto("AM", "2025", 22, "S"), texto("AM", "2025", 20, "S"));
    falha("AM", "ano", 99, "X");
}

TEST_F(Estados, Rondonia) {
    confere({
        {"RO", "2024", 25, "A", kUntouched},
        {"RO", "2024", 28, "S", kUntouched},
        {"RO", "2023", 5, "G", kUntouched},
        {"RO", "2024", 0, "G", kUntouched},
        {"RO", "2020", 5, "A", kUntouched},
        {"RO", "2024", 10, "A", kUntouched},
        {"RO", "2024", 21, "A", kUntouched},
        {"RO", "2025", 44, "A", kUntouched},
    });
    EXPECT_NE(texto("RO", "2025", 25, "A"), QLatin1String(kUntouched));
    EXPECT_NE(texto("RO", "2025", 28, "S"), QLatin1String(kUntouched));
    // Type 25 has no field list in 2024 and answers in 2025; its 2025 select is the one types 24
    // and 26 have in 2024. The same number can therefore mean different rows in different years.
    EXPECT_EQ(texto("RO", "2024", 24, "S"), texto("RO", "2025", 25, "S"));
    EXPECT_EQ(texto("RO", "2024", 26, "S"), texto("RO", "2025", 25, "S"));
    // Type 0: three texts that differ in a leading blank and the blank after the first comma.
    const QString t2020 = texto("RO", "2020", 0, "S"), t2021 = texto("RO", "2021", 0, "S"),
                  t2024 = texto("RO", "2024", 0, "S");
    // A blank put before the 2020 text gives the 2021 text. Closing up "UG, CONDIA" in the 2024
    // text gives the 2021 text too, leading blank included.
    EXPECT_EQ(u' ' + t2020, t2021);
    EXPECT_EQ(QString(t2024).replace(QStringLiteral("UG, CONDIA"), QStringLiteral("UG,CONDIA")), t2021);
    EXPECT_EQ(texto("RO", "2016", 1, "A"),
              QStringLiteral("UG|BALCO|FONGRUPO|FONCODIGO|FONRO|VINGRUPO|VINCODIGO|ISF"));
    // Type 1 has a field list with source columns in 2016, but its 2017 select is simply type 0's.
    EXPECT_EQ(texto("RO", "2017", 1, "S"), texto("RO", "2017", 0, "S"));
    // Groupings are absent for all types from 0 to 43 in 2023, whereas type 4 has one in 2024.
    for (int tipo = 0; tipo <= 43; ++tipo)
        EXPECT_EQ(texto("RO", "2023", tipo, "G"), QLatin1String(kUntouched)) << tipo;
    EXPECT_TRUE(texto("RO", "2024", 4, "S").startsWith(u"  "));
    EXPECT_TRUE(texto("RO", "2024", 4, "G").startsWith(u"  "));
    EXPECT_FALSE(texto("RO", "2024", 29, "G").startsWith(u' '));
    // The second character of "2O24" is a letter, not a zero. The empty year must fail as well,
    // rather than count as an early year.
    falha("RO", "2O24", 99, "X");
    falha("RO", "", 0, "A");
}

// Type 99 is a real row here, with the same select in 2013 and 2025, so it cannot serve as an
// out-of-table number as it does for other states.
TEST_F(Estados, Bahia) {
    confere({
        {"BA", "2016", 0, "A", kUntouched},
        {"BA", "2025", 99, "A", "UG|BALCO|FICHA_DES"},
        {"BA", "2013", 99, "S", "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FICHA_DES"},
        {"BA", "2025", 99, "S", "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FICHA_DES"},
        {"BA", "2015", 9, "A", kUntouched},
        {"BA", "2016", 19, "A", kUntouched},
        {"BA", "2025", 12, "A", kUntouched},
        {"BA", "2025", 1, "G", kUntouched},
    });
    // The select of type 0 in 2015 is that of type 1 in 2016, the year in which type 0 no longer
    // has a field list.
    EXPECT_EQ(texto("BA", "2015", 0, "S"), texto("BA", "2016", 1, "S"));
    const QString a2013 = texto("BA", "2013", 8, "A"), a2014 = texto("BA", "2014", 8, "A"),
                  a2016 = texto("BA", "2016", 8, "A");
    // 2014 only appends two fields to the 2013 list, 2015 keeps that list, and 2016 changes it
    // again.
    EXPECT_EQ(a2014, a2013 + QStringLiteral("|NUMEROATO|TIPOATO"));
    EXPECT_EQ(texto("BA", "2015", 8, "A"), a2014);
    EXPECT_NE(a2016, a2014);
    falha("BA", "ano", 12, "X");
}

// Piauí converts for its year-dependent types whatever the kind; Roraima for the kinds it answers.
TEST_F(Estados, PiauiAndRoraimaReadTheYearForTheirYearDependentTypes) {
    for (int tipo : {2, 15, 16, 20})
        for (const char *classe : {"A", "S", "G", "X"})
            falha("PI", "ano", tipo, classe);
    EXPECT_EQ(texto("PI", "ano", 0, "A"), texto("PI", "2025", 0, "A"));
    // One comparison covers two rules: type 5 ignores the bad year, and its select is the same as
    // type 6's.
    EXPECT_EQ(texto("PI", "ano", 5, "S"), texto("PI", "2025", 6, "S"));
    // The 2022/2023 boundary of type 2 touches the select but not the field list.
    EXPECT_EQ(texto("PI", "2022", 2, "A"), texto("PI", "2023", 2, "A"));
    EXPECT_NE(texto("PI", "2022", 2, "S"), texto("PI", "2023", 2, "S"));
    EXPECT_NE(texto("PI", "2015", 16, "A"), texto("PI", "2016", 16, "A"));
    EXPECT_NE(texto("PI", "2021", 20, "A"), texto("PI", "2022", 20, "A"));
    EXPECT_EQ(texto("PI", "2016", 14, "S"), texto("PI", "2016", 15, "S"));
    EXPECT_EQ(texto("PI", "2025", 0, "G"), QLatin1String(kUntouched));
    EXPECT_EQ(texto("PI", "2025", 22, "A"), QLatin1String(kUntouched));
    // From 2023 type 2's grouping carries no alias, as up to 2022.
    EXPECT_FALSE(texto("PI", "2023", 2, "G").contains(u"AS CONTA_TIPO"));
    EXPECT_TRUE(texto("PI", "2023", 2, "S").contains(u"END AS CONTA_TIPO"));

    for (int tipo : {1, 4, 5, 6, 7, 8, 12}) {
        for (const char *classe : {"A", "S", "G"}) {
            falha("RR", "ano", tipo, classe);
            EXPECT_NE(texto("RR", "2018", tipo, classe), texto("RR", "2019", tipo, classe)) << tipo << classe;
        }
        // With kind X the same bad year gives no value instead of an error, so the kind has to be
        // checked before the year is converted.
        EXPECT_EQ(texto("RR", "ano", tipo, "X"), QLatin1String(kUntouched));
    }
    // Types 1 and 4 also change in 2019 but are left out of this equality between grouping and
    // select.
    for (int tipo : {5, 6, 7, 8, 12})
        EXPECT_EQ(texto("RR", "2019", tipo, "G"), texto("RR", "2019", tipo, "S")) << tipo;
    EXPECT_EQ(texto("RR", "ano", 0, "G"), QLatin1String(kUntouched));
    EXPECT_TRUE(texto("RR", "ano", 0, "S").endsWith(u' '));
    EXPECT_TRUE(texto("RR", "2025", 13, "A").endsWith(u"|CONDIA_TCE.NDOC_TIPO"));
    // ANO_DOC stands twice in the list, so repeated fields must be kept.
    EXPECT_EQ(texto("RR", "2025", 10, "A").count(u"ANO_DOC"), 2);
}

// In 2023 the type is ignored, and even -3 and 57 get UG and BALCO. In 2024 rows depend on the
// type, and a request without a row gets an empty text instead of kUntouched: kind "a" of type 5
// shows the switch.
TEST_F(Estados, MatoGrossoDoSul) {
    confere({
        {"MS", "2023", 5, "A", "UG|BALCO"},
        {"MS", "2023", 57, "A", "UG|BALCO"},
        {"MS", "2023", -3, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO"},
        {"MS", "2023", 57, "G", "CONDIA_TCE.UG,CONDIA_TCE.BALCO"},
        {"MS", "2023", 14, "A2", kUntouched},
        {"MS", "2023", 5, "a", kUntouched},
        {"MS", "2024", 57, "A", ""},
        {"MS", "2024", 5, "A2", ""},
        {"MS", "2024", 5, "a", ""},
        {"MS", "2024", 14, "A2", "UG|BALCO|ANO_CONV|NUMCONV|FORN_IDENT|FORN_TIPO|FORN_IDENT|TIPOATO"},
        {"MS", "2024", 0, "S", "CONDIA_TCE.UG,CONDIA_TCE.BALCO"},
    });
    // Nine bars separate ten fields.
    EXPECT_EQ(texto("MS", "2024", 5, "A").count(u'|'), 9);
    EXPECT_EQ(texto("MS", "2024", 14, "A").count(u"FORN_IDENT"), 2);
    // The function call belongs to the select only; the grouping of the same type must not carry
    // it.
    EXPECT_TRUE(texto("MS", "2024", 16, "S").contains(u"PEGA_NUMERO(CONDIA_TCE.FORN_IDENT)"));
    EXPECT_FALSE(texto("MS", "2024", 16, "G").contains(u"PEGA_NUMERO"));
    falha("MS", "ano", 0, "X");
}

TEST_F(Estados, SergipeParaAndPernambuco) {
    confere({
        {"SE", "ano", 0, "G", kUntouched},
        {"SE", "ano", 22, "A", kUntouched},
        {"SE", "ano", 1, "X", kUntouched},
        {"PA", "2025", 16, "A", kUntouched},
        {"PA", "2025", 1, "G", kUntouched},
        {"PA", "ano", 19, "S", kUntouched},
        {"PE", "2025", 8, "A", kUntouched},
    });
    for (const char *classe : {"A", "S", "G"})
        EXPECT_EQ(texto("SE", "2025", 5, classe), texto("SE", "2025", 6, classe)) << classe;
    for (int tipo : {15, 17, 18})
        EXPECT_EQ(texto("PA", "2025", tipo, "S"), texto("PA", "2025", 1, "S")) << tipo;
    EXPECT_EQ(texto("PA", "2025", 0, "S"), texto("PA", "2025", 12, "S"));
    EXPECT_EQ(texto("PA", "2025", 10, "S"), texto("PA", "2025", 11, "S"));
    EXPECT_TRUE(texto("PA", "2025", 7, "A").endsWith(u"||"));
    EXPECT_TRUE(texto("PE", "2025", 0, "G").endsWith(u"AS ISF") ||
                texto("PE", "2025", 0, "G").endsWith(u"AS ISF "));
    // For these types the grouping changes between 2014 and 2015 and the select between 2020 and
    // 2021. A bad year fails a kind they answer but not kind X, so the kind is checked first.
    for (int tipo : {2, 3, 4, 5, 7}) {
        EXPECT_NE(texto("PE", "2014", tipo, "G"), texto("PE", "2015", tipo, "G")) << tipo;
        EXPECT_NE(texto("PE", "2020", tipo, "S"), texto("PE", "2021", tipo, "S")) << tipo;
        falha("PE", "ano", tipo, "A");
        EXPECT_EQ(texto("PE", "ano", tipo, "X"), QLatin1String(kUntouched));
    }
    // Type 3's grouping has a further boundary at 2018 that type 2's does not share.
    EXPECT_NE(texto("PE", "2017", 3, "G"), texto("PE", "2018", 3, "G"));
    EXPECT_EQ(texto("PE", "2017", 2, "G"), texto("PE", "2018", 2, "G"));
    EXPECT_EQ(texto("PE", "2014", 7, "G"), QStringLiteral("VINCODIGO.VINCODIGO_TCE "));
    // Called for another chart, Pernambuco's builder answers nothing.
    const auto outro = motores->motor(QStringLiteral("MA"), QStringLiteral("2025"));
    // The builder is called by name because asking this engine would give the fixed answer of
    // states without a builder.
    for (int tipo = 0; tipo <= 7; ++tipo)
        EXPECT_FALSE(pcasp::ContaCorrentePE(*outro, tipo, QStringLiteral("A")).isValid()) << tipo;
}
