// The SINC-Contrata files under the relation runner (support/relacoes/Relacoes.h): for each generator
// (the seven files of 2022, the seventeen of 2024 on, run for 2025), fixture (the demonstration's
// database of the year, and the same with the shapes of FormasContrata), period (the year, its
// first quarter, the rest of it) and whom the run covers (group 1, one entity), a test of its own,
// so that CTest runs them side by side. Each runs a sample of the relations its run reads (drawn by
// VESKO_RELACOES_SEMENTE); VESKO_RELACOES=todas runs every relation, VESKO_RELACAO=<name> one alone,
// VESKO_RELACOES_CATALOGO=<file> adds a line per relation run to the file.
#include "sinc_contrata/relacoes/FamiliaContrata.h"
#include "sinc_contrata/relacoes/FormasContrata.h"

#include "platform/sys/Errors.h"
#include "support/TestDatabase.h"

#include <fcntl.h>
#include <unistd.h>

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

void anota(const QString &linha) {
    const QByteArray arquivo = qgetenv("VESKO_RELACOES_CATALOGO");
    if (arquivo.isEmpty())
        return;
    const int fd = ::open(arquivo.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    const QByteArray b = linha.toUtf8() + '\n';
    // One write per line: lines of tests running side by side never mix.
    [[maybe_unused]] const ssize_t n = ::write(fd, b.constData(), size_t(b.size()));
    ::close(fd);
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
    const std::vector<const Relacao *> escolhidas = escolhe(corredor.relacoes(), kAmostra, rotulo + u' ' + modo.nome());
    int silenciosas = 0;
    for (const Relacao *r : escolhidas) {
        Corredor::Julgamento j;
        try {
            j = corredor.julga(*r);
        } catch (const vesko::Error &e) {
            ADD_FAILURE() << r->nome.toStdString() << ": a relação não se aplicou: " << e.message().toStdString();
            continue;
        }
        anota(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7")
                  .arg(ano)
                  .arg(rotulo, modo.nome(), r->nome)
                  .arg(j.partes.isEmpty() ? QStringLiteral("-") : j.mudou ? QStringLiteral("mudou") : QStringLiteral("igual"))
                  .arg(j.silencio ? QStringLiteral("SILENCIO") : QStringLiteral("ok"))
                  .arg(j.falhas.empty() ? QString() : j.falhas.front().texto()));
        if (j.falhas.empty())
            continue;
        ++silenciosas;
        QStringList linhas;
        for (const Falha &f : j.falhas)
            linhas << f.texto();
        ADD_FAILURE() << linhas.join(QStringLiteral("\n")).toStdString();
    }
    RecordProperty("relacoes", int(escolhidas.size()));
    RecordProperty("silenciosas", silenciosas);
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
