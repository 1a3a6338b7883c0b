#include "ListasFalsas.h"
#include "MotoresFragmentos.h"

#include "pcasp/fragments/ComplementosFonte.h"

#include <gtest/gtest.h>

using pcasp::RegrasComplementosFonte;
using pcasp::RegrasComplementosFonteGeral;
using namespace pcasp::teste;

namespace {

QString codigos(const pcasp::Complementos &c) {
    return c.codigos.join(u' ');
}

QString porTipo(int ano, const char *fonte, const char *tipo, const char *funcao = "",
                const char *natureza = "", int entidade = 1, const char *uf = "MA") {
    const auto c = RegrasComplementosFonte(QLatin1String(uf), ano, QLatin1String(fonte), QLatin1String(tipo),
                                           QLatin1String(funcao), QLatin1String(natureza), entidade);
    EXPECT_EQ(c.codigos.size(), c.legendas.size());
    return codigos(c) + (c.resultado ? QString() : QStringLiteral(" [false]"));
}

} // namespace

TEST(ComplementosFonte, RulesByKindSourceAndYear) {
    const struct {
        int ano;
        const char *fonte, *tipo, *funcao, *natureza;
        int entidade;
        const char *uf, *esperado;
    } casos[] = {
        // Group 722 of an expense: nothing before 2025, the Propag codes from 2025, no "0" either way.
        {2024, "1.722", "D", "", "", 1, "MA", " [false]"},
        {2025, "1.722", "D", "", "", 1, "MA", "2301 2302 2303 2304 2305 2306 2307 2308 2309"},
        // Another kind from 2022 gets nothing; before 2022 the kind is not looked at.
        {2022, "1.500", "X", "", "", 1, "MA", " [false]"},
        {2021, "1.500", "X", "", "", 1, "MA", "0 3110 3120"},
        {2021, "1.410", "", "", "", 1, "MA", "1111 1121 1123 0"},
        {2021, "1.550", "D", "", "", 1, "MA", "3110"},
        {2021, "1.970", "D", "", "", 1, "MA", " [false]"},
        {2021, "1.2xx", "D", "", "", 1, "RS", "0 3110 3120"},
        {2024, "1.500", "D", "12", "", 8, "MA", "0 1001 1010 1111 1121 2111 2121"},
        {2024, "1.711", "R", "", "1711000", 1, "MA", "0 3101 3110 3111 3120 3121 1001 1002"},
        {2024, "1711", "R", "", "1.7.1.1.0.0.0", 1, "MA", "0 3101 3110 3111 3120 3121 1001 1002"},
        // A revenue of group 500 from tax collection: education and health.
        {2023, "1.500", "R", "", "1.1.1.2.50", 1, "MA", "0 1001 1002"},
        // The amendments of 2025 add the committee and rapporteur codes.
        {2025, "1.660", "D", "", "", 1, "MA", "0 3101 3110 3111 3120 3121 3130 3140 3210 3211 3220 3221"},
        {2022, "1.545", "D", "", "", 1, "MA", "0 [false]"},
        {2022, "1.540", "D", "", "", 1, "MA", "0 1070"},
        // Only dots are dropped: a blank moves the group (its digits still read 500).
        {2024, " 1.500", "D", "12", "", 1, "MA", "0 1010 3110 3111 3120 3121 3210 3211 3220 3221"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(porTipo(c.ano, c.fonte, c.tipo, c.funcao, c.natureza, c.entidade, c.uf),
                  QLatin1String(c.esperado))
            << c.ano << " " << c.fonte << " " << c.tipo;
}

TEST(ComplementosFonte, GeneralRules) {
    EXPECT_EQ(codigos(RegrasComplementosFonteGeral(2021, QStringLiteral("1.545"), 1)), QString());
    EXPECT_FALSE(RegrasComplementosFonteGeral(2021, QStringLiteral("1.545"), 1).resultado);
    // 545 gets the amendment codes here, which the list by kind does not give it.
    EXPECT_EQ(codigos(RegrasComplementosFonteGeral(2022, QStringLiteral("1.545"), 1)),
              QStringLiteral("0 3110 3111 3120 3121"));
    EXPECT_EQ(codigos(RegrasComplementosFonteGeral(2023, QStringLiteral("1.545"), 1)),
              QStringLiteral("0 3110 3111 3120 3121 3210 3211 3220 3221"));
    EXPECT_EQ(codigos(RegrasComplementosFonteGeral(2024, QStringLiteral("1.540"), 1)),
              QStringLiteral("0 1070"));
    EXPECT_EQ(codigos(RegrasComplementosFonteGeral(2025, QStringLiteral("1.722"), 1)), QStringLiteral("0"));
    EXPECT_EQ(codigos(RegrasComplementosFonteGeral(2026, QStringLiteral("1.722"), 1)),
              QStringLiteral("0 2301 2302 2303 2304 2305 2306 2307 2308 2309"));
    EXPECT_EQ(codigos(RegrasComplementosFonteGeral(2024, QStringLiteral("1.800"), 1)),
              QStringLiteral("0 1111 1121 1122 1123 1124 1125 1131 1132 1141 1151"));
}

TEST(ComplementosFonte, CaptionsByYearAndKind) {
    const auto antes =
        RegrasComplementosFonte(QStringLiteral("MA"), 2021, QStringLiteral("1.410"), {}, {}, {}, 1);
    EXPECT_EQ(antes.legendas.value(0), QStringLiteral("1111-Plano Previdênciario - Poder Executivo"));
    EXPECT_EQ(antes.legendas.value(3), QStringLiteral("0000-Não se Aplica"));
    const auto desde = RegrasComplementosFonteGeral(2024, QStringLiteral("1.800"), 1);
    EXPECT_TRUE(desde.legendas.value(1).startsWith(u"1111-Benefícios previdenciários - Poder Executivo"));
    // 3211's caption by kind: a blank around the dash for revenue only.
    const auto r = RegrasComplementosFonte(QStringLiteral("MA"), 2023, QStringLiteral("1.660"),
                                           QStringLiteral("R"), {}, QStringLiteral("1721000"), 1);
    const auto d = RegrasComplementosFonte(QStringLiteral("MA"), 2023, QStringLiteral("1.660"),
                                           QStringLiteral("D"), {}, {}, 1);
    EXPECT_TRUE(
        r.legendas.contains(u"3211-Transf.Estados Emenda Parlam. individual - Calamidade Pública"_qs));
    EXPECT_TRUE(d.legendas.contains(u"3211-Transf.Estados Emenda Parlam. individual-Calamidade Pública"_qs));
}

// The operations over the controls: what each kind receives, and what is left alone.
TEST(ComplementosFonte, ControlsReceiveTheLists) {
    MotoresFragmentos motores;
    const auto m = motores.motor(QStringLiteral("MA"), QStringLiteral("2024"));
    ListaValoresFalsa valores;
    EXPECT_TRUE(m->ComplementosFonte(&valores, QStringLiteral("1.500"), QStringLiteral("D"),
                                     QStringLiteral("12"), {}, 8));
    EXPECT_EQ(valores.valores.join(u' '), QStringLiteral("0 1001 1010 1111 1121 2111 2121"));
    EXPECT_EQ(valores.itens.value(0), QStringLiteral("0000-Não se Aplica"));
    // An empty or dots-only source touches nothing.
    ListaValoresFalsa intacta;
    EXPECT_FALSE(m->ComplementosFonte(&intacta, QStringLiteral(" . "), QStringLiteral("D"), {}, {}, 1));
    EXPECT_FALSE(m->ComplementosFonteGeral(&intacta, QString(), 1));
    EXPECT_EQ(intacta.itens, QStringList{QStringLiteral("antes")});
    // A plain combo only for the general list; a code list only for the list by kind.
    ComboFalso combo;
    m->ComplementosFonte(&combo, QStringLiteral("1.540"), QStringLiteral("D"), {}, {}, 1);
    EXPECT_EQ(combo.itens, QStringList{QStringLiteral("antes")});
    EXPECT_TRUE(m->ComplementosFonteGeral(&combo, QStringLiteral("1.540"), 1));
    EXPECT_EQ(combo.itens.size(), 2);
    PCASPListaTextos textos;
    m->ComplementosFonte(&textos, QStringLiteral("1.540"), QStringLiteral("D"), {}, {}, 1);
    EXPECT_EQ(textos.textos.join(u' '), QStringLiteral("0 1070"));
    PCASPListaTextos textosGeral;
    m->ComplementosFonteGeral(&textosGeral, QStringLiteral("1.540"), 1);
    EXPECT_TRUE(textosGeral.textos.isEmpty());
    // A grid: the first column of the field; without one nothing changes and the flag still comes.
    GradeFalsa grade(
        {QStringLiteral("FICHA"), QStringLiteral("desc_compfr_stn"), QStringLiteral("COMPFR_STN")});
    EXPECT_TRUE(m->ComplementosFonte(&grade, QStringLiteral("1.540"), QStringLiteral("D"), {}, {}, 1));
    EXPECT_EQ(grade.pickLists[1].size(), 2);
    EXPECT_TRUE(grade.pickLists[2].isEmpty());
    GradeFalsa gradeGeral({QStringLiteral("DESC_COMPFR_STN"), QStringLiteral("compfr_stn")});
    m->ComplementosFonteGeral(&gradeGeral, QStringLiteral("1.540"), 1);
    EXPECT_TRUE(gradeGeral.pickLists[0].isEmpty());
    EXPECT_EQ(gradeGeral.pickLists[1].size(), 2);
    GradeFalsa semColuna({QStringLiteral("FICHA")});
    EXPECT_TRUE(m->ComplementosFonte(&semColuna, QStringLiteral("1.540"), QStringLiteral("D"), {}, {}, 1));
    EXPECT_TRUE(semColuna.pickLists[0].isEmpty());
    // A year that is no number: false, nothing loaded.
    ListaValoresFalsa ruim;
    EXPECT_FALSE(motores.motor(QStringLiteral("MA"), QStringLiteral("ano"))
                     ->ComplementosFonte(&ruim, QStringLiteral("1.500"), QStringLiteral("D"), {}, {}, 1));
    EXPECT_EQ(ruim.itens, QStringList{QStringLiteral("antes")});
}
