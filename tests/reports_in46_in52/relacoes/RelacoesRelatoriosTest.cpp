// The printed totals of the IN 09 and IN 46 reports under the relation runner
// (support/relacoes/Relacoes.h): for each fixture (the demonstration's database of 2025, a hostile
// seed) and scope, a sample of the relations (drawn by VESKO_RELACOES_SEMENTE) run whole by the first
// share; VESKO_RELACOES=todas spreads every relation over the shares, VESKO_RELACOES=<pattern> those it
// finds, VESKO_RELACAO=<name> one alone, VESKO_RELACOES_HOSTIL=<seed> another hostile seed (default
// 1), VESKO_RELACOES_CATALOGO=<file> adds a line per relation run to the file. The monthly annexes
// print March, the demonstration's month of movements. Two scopes: no entity chosen, where a report
// reads every entity of the database (consolidated: no entity is outside the run), and one entity.
#include "reports_in46_in52/relacoes/FamiliaRelatorios.h"

#include "support/Caminhos.h"
#include "support/TestDatabase.h"
#include "support/hostil/BancoHostil.h"

#include <memory>
#include <tuple>

#include <gtest/gtest.h>

using namespace vesko::test::relacoes;

namespace {

// Relations a test of the sample runs.
constexpr int kAmostra = 8;
// Tests of one fixture side by side, each a share of its relations: every relation takes a few
// seconds, the reports all together.
constexpr int kFatias = 6;

using Param = std::tuple<bool, Alcance, int>; // hostile, scope, share

class RelacoesRelatorios : public ::testing::TestWithParam<Param> {};

TEST_P(RelacoesRelatorios, NoRelationChangesATotalInSilence) {
    const auto [hostil, alcance, fatia] = GetParam();
    const QString pedido = qEnvironmentVariable("VESKO_RELACOES");
    // The sample costs a few relations over the first run of every report: one share takes it whole.
    const bool amostra = !qEnvironmentVariableIsSet("VESKO_RELACAO") && (pedido.isEmpty() || pedido == u"amostra");
    if (amostra && fatia != 0)
        GTEST_SKIP() << "a amostra roda inteira na primeira fatia";
    std::unique_ptr<vesko::test::TestDatabase> demo;
    std::unique_ptr<vesko::test::hostil::BancoHostil> banco;
    QString arquivo, rotulo;
    int ano = 2025;
    if (hostil) {
        ano = 2026;
        banco = std::make_unique<vesko::test::hostil::BancoHostil>(ano, std::uint64_t(sementeHostil()));
        banco->db().detach();
        arquivo = banco->db().path();
        rotulo = QStringLiteral("hostil %1").arg(sementeHostil());
    } else {
        vesko::test::TestDatabase::Options o;
        o.seedSql = vesko::test::demoScripts(QStringLiteral("accounting")) + QStringLiteral("UPDATE CADCLI SET MEXER = '2025';");
        demo = std::make_unique<vesko::test::TestDatabase>(o);
        demo->detach();
        arquivo = demo->path();
        rotulo = QStringLiteral("demo");
    }
    relacoesin52::FamiliaRelatorios familia(ano);
    const Modo modo{ano, 3, alcance};
    Corredor corredor(familia, arquivo, rotulo + u' ' + modo.nome(), modo);
    for (const QString &i : corredor.inconsistencias())
        ADD_FAILURE() << i.toStdString();
    // This test's share of the relations chosen: every kFatias-th from its place (the sample whole).
    std::vector<const Relacao *> escolhidas;
    const std::vector<const Relacao *> todas = escolhe(corredor.relacoes(), kAmostra, rotulo + u' ' + modo.nome());
    const size_t passo = amostra ? 1 : size_t(kFatias);
    for (size_t i = size_t(fatia); i < todas.size(); i += passo)
        escolhidas.push_back(todas[i]);
    relata(julgaAmostra(corredor, escolhidas, rotulo, modo));
}

// Always, on the demonstration's database of every entity: each register (suppliers, allocations,
// bank accounts, banks, the charts, the classifications) stored a second time under the same codes
// leaves every printed total as it was, each code read in its first registered row.
TEST(RelacoesRelatoriosCadastros, ARegisterStoredTwicePrintsEveryTotalOnce) {
    vesko::test::TestDatabase::Options o;
    o.seedSql = vesko::test::demoScripts(QStringLiteral("accounting")) + QStringLiteral("UPDATE CADCLI SET MEXER = '2025';");
    vesko::test::TestDatabase demo(o);
    demo.detach();
    relacoesin52::FamiliaRelatorios familia(2025);
    const Modo modo{2025, 3, Alcance::Consolidado};
    Corredor corredor(familia, demo.path(), QStringLiteral("demo ") + modo.nome(), modo);
    std::vector<const Relacao *> duplicados;
    for (const Relacao &r : corredor.relacoes())
        if (r.tipo == u"duplica")
            duplicados.push_back(&r);
    ASSERT_FALSE(duplicados.empty());
    relata(julgaAmostra(corredor, duplicados, QStringLiteral("demo"), modo));
}

INSTANTIATE_TEST_SUITE_P(Execucoes, RelacoesRelatorios,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(Alcance::Consolidado, Alcance::Entidade),
                                            ::testing::Range(0, kFatias)),
                         [](const ::testing::TestParamInfo<Param> &i) {
                             return std::string(std::get<0>(i.param) ? "Hostil" : "Demo") +
                                    (std::get<1>(i.param) == Alcance::Entidade ? "_Entidade_" : "_Todas_") +
                                    std::to_string(std::get<2>(i.param));
                         });

} // namespace
