// The record files of 2018 to 2020 under the relation runner (support/relacoes/Relacoes.h): for each
// year, fixture (the demonstration's movements, a hostile seed), variant (the year, a range of
// months, each option of "Parâmetros" on alone, every option on) and whom the run covers (group 1,
// one entity, every entity), a test of its own, so that CTest runs them side by side. Each runs a
// sample of the relations its run reads (drawn by VESKO_RELACOES_SEMENTE); VESKO_RELACOES=todas runs
// every relation, VESKO_RELACAO=<name> one alone, VESKO_RELACOES_HOSTIL=<seed> another hostile seed
// (default 1), VESKO_RELACOES_CATALOGO=<file> adds a line per relation run to the file.
#include "record_files/RecordFilesTestSupport.h"
#include "record_files/relacoes/FamiliaRegistros.h"

#include "support/TestDatabase.h"
#include "support/hostil/BancoHostil.h"

#include <memory>
#include <tuple>

#include <gtest/gtest.h>

using namespace vesko::test::relacoes;

namespace {

// Relations a test of the sample runs.
constexpr int kAmostra = 4;

using Param = std::tuple<int, bool, int, Alcance>; // year, hostile, variant, whom

class RelacoesRegistros : public ::testing::TestWithParam<Param> {};

TEST_P(RelacoesRegistros, NoRelationChangesAFileInSilence) {
    if (!qEnvironmentVariableIsSet("VESKO_RELACOES") && !qEnvironmentVariableIsSet("VESKO_RELACAO"))
        GTEST_SKIP() << "a amostra roda quando VESKO_RELACOES está definida";
    const auto [ano, hostil, variante, alcance] = GetParam();
    std::unique_ptr<vesko::test::TestDatabase> demo;
    std::unique_ptr<vesko::test::hostil::BancoHostil> banco;
    QString fixture, rotulo;
    if (hostil) {
        banco = std::make_unique<vesko::test::hostil::BancoHostil>(ano, std::uint64_t(sementeHostil()));
        banco->db().detach();
        fixture = banco->db().path();
        rotulo = QStringLiteral("hostil %1").arg(sementeHostil());
    } else {
        demo = std::make_unique<vesko::test::TestDatabase>(vesko::test::TestDatabase::Accounting,
                                                           recordtest::movimentos(ano));
        demo->detach();
        fixture = demo->path();
        rotulo = QStringLiteral("demo");
    }
    rotulo += u' ' + QLatin1String(relacoesregistros::variantes().at(size_t(variante)).nome);
    relacoesregistros::FamiliaRegistros familia;
    const Modo modo{ano, variante, alcance};
    Corredor corredor(familia, fixture, rotulo + u' ' + modo.nome(), modo);
    for (const QString &i : corredor.inconsistencias())
        ADD_FAILURE() << i.toStdString();
    relata(julgaAmostra(corredor, kAmostra, rotulo, modo));
}

std::vector<Param> parametros() {
    std::vector<Param> out;
    for (int ano : {2018, 2019, 2020})
        for (bool hostil : {false, true})
            for (int v = 0; v < int(relacoesregistros::variantes().size()); ++v) {
                // 2018 acts on options 1 and 2 alone: the others' variants are the year's own run.
                const auto &opcoes = relacoesregistros::variantes().at(size_t(v)).opcoes;
                if (ano == 2018 && opcoes.size() == 1 && opcoes.firstKey() > 2)
                    continue;
                for (Alcance a : {Alcance::Grupo, Alcance::Entidade, Alcance::Consolidado})
                    out.emplace_back(ano, hostil, v, a);
            }
    return out;
}

std::string nomeDoParametro(const ::testing::TestParamInfo<Param> &i) {
    const auto [ano, hostil, variante, alcance] = i.param;
    const char *alcances[] = {"Grupo", "Entidade", "Consolidado"};
    return "Ano" + std::to_string(ano) + (hostil ? "_Hostil" : "_Demo") + "_" +
           relacoesregistros::variantes().at(size_t(variante)).nome + "_" + alcances[int(alcance)];
}

INSTANTIATE_TEST_SUITE_P(Execucoes, RelacoesRegistros, ::testing::ValuesIn(parametros()), nomeDoParametro);

} // namespace
