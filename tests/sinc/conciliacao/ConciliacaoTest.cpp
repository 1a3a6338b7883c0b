// Every SINC file with amounts ties out with the ledger, on hostile databases: for each year, seeds
// 1 to N (50, or VESKO_SEMENTES_CONCILIACAO; in two halves; VESKO_SEMENTE_CONCILIACAO=S runs seed S
// alone), each seed's database generated for one of the first
// and the last bimester, for group 1 or consolidated (the seeds take the four in turn), and
// reconciled family by family with the control queries of Conciliacao.cpp. A failure names the seed, the run, the file, the id or day, and the
// file's figure against the ledger's; rebuild that database with BancoHostil(year, seed).
#include "sinc/SincTestSupport.h"
#include "sinc/conciliacao/Conciliacao.h"
#include "sinc/writer/SincLayouts.h"
#include "support/SincHeadlessRun.h"
#include "support/hostil/BancoHostil.h"

#include "platform/data/TFDConnection.h"

#include <QDir>
#include <QTemporaryDir>

#include <optional>
#include <tuple>

#include <gtest/gtest.h>

namespace {

int sementes() {
    const int n = qEnvironmentVariableIntValue("VESKO_SEMENTES_CONCILIACAO");
    return n > 0 ? n : 50;
}

// The seeds of a year run in two halves, each a test of its own, so that CTest runs the halves side
// by side: each half takes the four pairings of bimester and group in turn.
constexpr int kMetades = 2;

class Conciliacao : public sinctest::Installation, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        sinctest::Installation::SetUp();
        // Two hundred runs write their files to memory when the machine offers it.
        if (QDir(QStringLiteral("/dev/shm")).exists()) {
            saida.emplace(QStringLiteral("/dev/shm/vesko-conciliacao-XXXXXX"));
            if (saida->isValid())
                outDir = saida->path();
        }
    }
    std::optional<QTemporaryDir> saida;
};

TEST_P(Conciliacao, EveryFileWithAmountsTiesOutWithTheLedger) {
    const int ano = std::get<0>(GetParam());
    const int metade = std::get<1>(GetParam());
    // One seed alone, to reproduce what a long run found: the first half runs it.
    const int so = qEnvironmentVariableIntValue("VESKO_SEMENTE_CONCILIACAO");
    const int deSemente = so > 0 ? (metade == 0 ? so : 1) : 1 + sementes() * metade / kMetades;
    const int ateSemente = so > 0 ? (metade == 0 ? so : 0) : sementes() * (metade + 1) / kMetades;
    RegistraLayoutsSinc();
    std::vector<const conciliacao::Familia *> doAno;
    for (const conciliacao::Familia &f : conciliacao::familias())
        if (ano >= f.anoDe && ano <= f.anoAte)
            doAno.push_back(&f);
    ASSERT_FALSE(doAno.empty());
    int falhas = 0;
    for (int semente = deSemente; semente <= ateSemente && falhas < 5; ++semente) {
        vesko::test::hostil::BancoHostil banco(ano, std::uint64_t(semente));
        vesko::data::TFDConnection conexao(QStringLiteral("Conexao"));
        conexao.Params() = banco.db().settings();
        // One run per seed, the seeds taking in turn the first and the last bimester, group 1 and
        // consolidated: every pairing over a quarter of the seeds.
        {
            const int bimestre = semente % 2 == 1 ? 1 : 6;
            {
                const bool consolidado = (semente / 2) % 2 == 1;
                QDir(outDir).removeRecursively();
                QDir().mkpath(outDir);
                vesko::test::SincRunRequest pedido;
                pedido.ano = ano;
                pedido.bimestre = bimestre;
                // Consolidated: every entity, whatever the group typed (the window asks for one).
                pedido.grupo = QStringLiteral("1");
                pedido.consolidado = consolidado;
                pedido.layouts = conciliacao::writersDoAno(ano);
                pedido.pasta = outDir;
                pedido.dados = ano == 2021;
                pedido.hoje = QDate(ano, 12, 31);
                const vesko::test::SincRunResult r = vesko::test::executaSinc(pedido, conexao);
                const QStringList achados =
                    conciliacao::concilia(banco.db(), {ano, bimestre, consolidado ? QString() : QStringLiteral("1")},
                                          outDir, r, doAno);
                banco.db().detach();
                if (!achados.isEmpty()) {
                    ++falhas;
                    QStringList erros;
                    for (const SincErrorRow &er : r.erros)
                        erros << QStringLiteral("%1 %2 | %3 | %4").arg(er.SEQ).arg(er.TIPO, er.ID, er.ERRO);
                    ADD_FAILURE() << "ano " << ano << ", semente " << semente << ", bimestre " << bimestre
                                  << (consolidado ? ", consolidado" : ", grupo 1") << ":\n  "
                                  << achados.join(QStringLiteral("\n  ")).toStdString() << "\nformas: "
                                  << banco.formasAplicadas().join(QStringLiteral(", ")).toStdString()
                                  << "\nerros da geração:\n  " << erros.join(QStringLiteral("\n  ")).toStdString();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Anos, Conciliacao,
                         ::testing::Combine(::testing::Values(2021, 2022, 2023, 2024, 2025),
                                            ::testing::Range(0, kMetades)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>> &i) {
                             return "Ano" + std::to_string(std::get<0>(i.param)) + "_" +
                                    std::to_string(std::get<1>(i.param) + 1);
                         });

} // namespace
