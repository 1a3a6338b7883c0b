// The IN 52/2017 statement files and the journal book under the relation runner
// (support/relacoes/Relacoes.h): for each fixture (the demonstration's database of 2025 with typed
// tables of every item, the hostile database of the IN 52 shapes, the journal book's own three
// entities) and whom the run covers (the journal's group, one entity, every entity), a test of its
// own, so that CTest runs them side by side. Each runs a sample of the relations its run reads
// (drawn by VESKO_RELACOES_SEMENTE, the same draw on every run of the suite); VESKO_RELACOES=todas
// runs every relation,
// VESKO_RELACAO=<name> one alone ("nulo:CONDIA_TCE.UE"), VESKO_RELACOES_HOSTIL=<seed> another
// hostile seed (default 1). VESKO_RELACOES_CATALOGO=<file> adds a line per relation run to the
// file: year, fixture, mode, relation, whether a file changed, whether in silence, the first failure.
#include "reports_in46_in52/relacoes/FamiliaIN52.h"

#include "support/Caminhos.h"
#include "support/TestDatabase.h"
#include "support/hostil/BancoHostil.h"

#include <memory>
#include <tuple>

#include <gtest/gtest.h>

using namespace vesko::test::relacoes;

namespace {

// Relations a test of the sample runs.
constexpr int kAmostra = 24;

enum class Fixture { Demo, Hostil, Diario };

using Param = std::tuple<Fixture, Alcance>;

class RelacoesIN52 : public ::testing::TestWithParam<Param> {};

TEST_P(RelacoesIN52, NoRelationChangesAFileInSilence) {
    const auto [fixture, alcance] = GetParam();
    std::unique_ptr<vesko::test::TestDatabase> base;
    std::unique_ptr<vesko::test::hostil::BancoHostil> hostil;
    QString arquivo, rotulo;
    int ano = 2025;
    if (fixture == Fixture::Hostil) {
        ano = 2026;
        hostil = std::make_unique<vesko::test::hostil::BancoHostil>(ano, std::uint64_t(sementeHostil()));
        hostil->db().detach();
        arquivo = hostil->db().path();
        rotulo = QStringLiteral("hostil %1").arg(sementeHostil());
    } else {
        vesko::test::TestDatabase::Options o;
        if (fixture == Fixture::Demo) {
            o.seedSql = vesko::test::demoScripts(QStringLiteral("accounting")) + QStringLiteral("UPDATE CADCLI SET MEXER = '2025';");
            rotulo = QStringLiteral("demo");
        } else {
            // The installation record of the town hall, as start-up needs it.
            o.seedSql = QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, ENDERE, CID, EST, MEXER, CGC, PCASP, EMPRESA)"
                                       " VALUES (1, 1, 'PREFEITURA', 'PRAÇA', 'VILA NOVA', 'MA', '2025', '06.346.178/0001-75',"
                                       " 'S', 1);\nINSERT INTO VERSAO (NROSCRIPT) VALUES (15400);\n");
            o.seedFile = vesko::test::testsDir("/reports_in46_in52/golden/livro_diario/diario.sql");
            rotulo = QStringLiteral("diario");
        }
        base = std::make_unique<vesko::test::TestDatabase>(o);
        arquivo = base->path();
    }
    relacoesin52::FamiliaIN52 familia(ano);
    if (alcance != Alcance::Grupo) {
        vesko::test::TestDatabase &db = base ? *base : hostil->db();
        familia.criaDigitadas(db.rows(QStringLiteral("SELECT DISTINCT TRIM(CODLO) FROM TABUNIDADE WHERE CODLO IS NOT NULL")),
                              db.rows(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA")));
        db.detach();
    } else if (base) {
        base->detach();
    }
    const Modo modo{ano, 1, alcance};
    Corredor corredor(familia, arquivo, rotulo + u' ' + modo.nome(), modo);
    for (const QString &i : corredor.inconsistencias())
        ADD_FAILURE() << i.toStdString();
    relata(julgaAmostra(corredor, kAmostra, rotulo, modo));
}

std::vector<Param> parametros() {
    std::vector<Param> out;
    for (Fixture f : {Fixture::Demo, Fixture::Hostil})
        for (Alcance a : {Alcance::Grupo, Alcance::Entidade, Alcance::Consolidado})
            out.emplace_back(f, a);
    out.emplace_back(Fixture::Diario, Alcance::Grupo);
    return out;
}

std::string nomeDoParametro(const ::testing::TestParamInfo<Param> &i) {
    const auto [fixture, alcance] = i.param;
    const char *fixtures[] = {"Demo", "Hostil", "Diario"};
    const char *alcances[] = {"Grupo", "Entidade", "Consolidado"};
    return std::string(fixtures[int(fixture)]) + "_" + alcances[int(alcance)];
}

INSTANTIATE_TEST_SUITE_P(Execucoes, RelacoesIN52, ::testing::ValuesIn(parametros()), nomeDoParametro);

} // namespace
