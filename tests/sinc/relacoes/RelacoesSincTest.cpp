// The SINC files of 2021 to 2025 under the relation runner (support/relacoes/Relacoes.h): for each
// year, fixture (the demonstration's database of the year, a hostile seed), bimester (1 and 6) and
// whom the run covers (group 1, one entity, every entity), a test of its own, so that CTest runs them
// side by side. Each runs a sample of the relations its run reads (drawn by VESKO_RELACOES_SEMENTE);
// VESKO_RELACOES=todas runs every relation, VESKO_RELACAO=<name> one alone ("nulo:DESPES.FICHA"),
// VESKO_RELACOES_HOSTIL=<seed> another hostile seed (default 1). VESKO_RELACOES_CATALOGO=<file> adds a
// line per relation run to the file: year, fixture, mode, relation, whether a file changed, whether
// in silence.
#include "sinc/relacoes/FamiliaSinc.h"
#include "support/TestDatabase.h"
#include "support/hostil/BancoHostil.h"

#include <QFile>

#include <map>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

using namespace vesko::test::relacoes;

namespace {

// Relations a test of the sample runs.
constexpr int kAmostra = 8;

using Param = std::tuple<int, bool, int, Alcance>; // year, hostile, bimester, whom

class RelacoesSinc : public ::testing::TestWithParam<Param> {};

TEST_P(RelacoesSinc, NoRelationChangesAFileInSilence) {
    const auto [ano, hostil, bimestre, alcance] = GetParam();
    const bool sobDemanda = qEnvironmentVariableIsSet("VESKO_RELACOES") || qEnvironmentVariableIsSet("VESKO_RELACAO");
    if (!sobDemanda)
        GTEST_SKIP() << "a amostra roda quando VESKO_RELACOES está definida";
    std::unique_ptr<vesko::test::TestDatabase> demo;
    std::unique_ptr<vesko::test::hostil::BancoHostil> banco;
    QString fixture, rotulo;
    if (hostil) {
        banco = std::make_unique<vesko::test::hostil::BancoHostil>(ano, std::uint64_t(sementeHostil()));
        banco->db().detach();
        fixture = banco->db().path();
        rotulo = QStringLiteral("hostil %1").arg(sementeHostil());
    } else {
        demo = vesko::test::demoDatabase(ano);
        fixture = demo->path();
        rotulo = QStringLiteral("demo");
    }
    relacoessinc::FamiliaSinc familia;
    const Modo modo{ano, bimestre, alcance};
    Corredor corredor(familia, fixture, rotulo + u' ' + modo.nome(), modo);
    for (const QString &i : corredor.inconsistencias())
        ADD_FAILURE() << i.toStdString();
    const Amostra amostra = julgaAmostra(corredor, kAmostra, rotulo, modo);
    for (const QString &f : amostra.falhas)
        ADD_FAILURE() << f.toStdString();
    RecordProperty("relacoes", amostra.relacoes);
    RecordProperty("silenciosas", amostra.silenciosas);
}

std::vector<Param> parametros() {
    std::vector<Param> out;
    for (int ano = 2021; ano <= 2025; ++ano)
        for (bool hostil : {false, true})
            for (int bimestre : {1, 6})
                for (Alcance a : {Alcance::Grupo, Alcance::Entidade, Alcance::Consolidado})
                    out.emplace_back(ano, hostil, bimestre, a);
    return out;
}

std::string nomeDoParametro(const ::testing::TestParamInfo<Param> &i) {
    const auto [ano, hostil, bimestre, alcance] = i.param;
    const char *alcances[] = {"Grupo", "Entidade", "Consolidado"};
    return "Ano" + std::to_string(ano) + (hostil ? "_Hostil" : "_Demo") + "_B" + std::to_string(bimestre) + "_" +
           alcances[int(alcance)];
}

INSTANTIATE_TEST_SUITE_P(Execucoes, RelacoesSinc, ::testing::ValuesIn(parametros()), nomeDoParametro);

} // namespace
