// The SINC-Contrata files under the relation runner (support/relacoes/Relacoes.h): for each generator
// (the seven files of 2022, the seventeen of 2024 on, run for 2025), fixture (the demonstration's
// database of the year, and the same with the shapes of FormasContrata), period (the year, its
// first quarter, the rest of it) and whom the run covers (group 1, one entity), a test of its own,
// so that CTest runs them side by side. Each runs a sample of the relations its run reads (drawn by
// VESKO_RELACOES_SEMENTE); VESKO_RELACOES=todas runs every relation, VESKO_RELACAO=<name> one alone,
// VESKO_RELACOES_CATALOGO=<file> adds a line per relation run to the file.
#include "sinc_contrata/relacoes/FamiliaContrata.h"
#include "sinc_contrata/relacoes/FormasContrata.h"

#include "support/TestDatabase.h"

#include <memory>
#include <tuple>

#include <gtest/gtest.h>

using namespace vesko::test::relacoes;

namespace {

// Relations a test of the sample runs.
constexpr int kAmostra = 6;

QString scriptDemo(int ano) {
    if (ano < 2024)
        return vesko::test::demoScriptsOfYear(ano) + QStringLiteral("UPDATE CADCLI SET MEXER = '%1';").arg(ano);
    return vesko::test::demoScripts(QStringLiteral("accounting")) + QStringLiteral("UPDATE CADCLI SET MEXER = '%1';").arg(ano);
}

using Param = std::tuple<int, bool, int, Alcance>; // year, with the shapes, period, whom

class RelacoesContrata : public ::testing::TestWithParam<Param> {};

TEST_P(RelacoesContrata, NoRelationChangesAFileInSilence) {
    const auto [ano, formas, periodo, alcance] = GetParam();
    vesko::test::TestDatabase::Options o;
    o.seedSql = scriptDemo(ano) + relacoescontrata::completaDemo(ano) +
                (formas ? relacoescontrata::formasContrata(ano) : QString());
    vesko::test::TestDatabase demo(o);
    demo.detach();
    const QString rotulo = formas ? QStringLiteral("formas") : QStringLiteral("demo");
    relacoescontrata::FamiliaContrata familia(ano);
    const Modo modo{ano, periodo, alcance};
    Corredor corredor(familia, demo.path(), rotulo + u' ' + modo.nome(), modo);
    for (const QString &i : corredor.inconsistencias())
        ADD_FAILURE() << i.toStdString();
    EXPECT_EQ(corredor.problemasDaBase(), QStringList()) << corredor.problemasDaBase().join(u'\n').toStdString();
    relata(julgaAmostra(corredor, kAmostra, rotulo, modo));
}

std::vector<Param> parametros() {
    std::vector<Param> out;
    for (int ano : {2022, 2025})
        for (bool formas : {false, true})
            for (int periodo : {relacoescontrata::Ano, relacoescontrata::PrimeiroTrimestre, relacoescontrata::RestoDoAno})
                for (Alcance a : {Alcance::Grupo, Alcance::Entidade})
                    out.emplace_back(ano, formas, periodo, a);
    return out;
}

std::string nomeDoParametro(const ::testing::TestParamInfo<Param> &i) {
    const auto [ano, formas, periodo, alcance] = i.param;
    const char *periodos[] = {"Ano", "Trimestre1", "Resto"};
    return "Ano" + std::to_string(ano) + (formas ? "_Formas" : "_Demo") + "_" + periodos[periodo] + "_" +
           (alcance == Alcance::Grupo ? "Grupo" : "Entidade");
}

INSTANTIATE_TEST_SUITE_P(Execucoes, RelacoesContrata, ::testing::ValuesIn(parametros()), nomeDoParametro);

} // namespace
