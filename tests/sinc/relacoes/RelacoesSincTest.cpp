// The SINC files of 2021 to 2025 under the relation runner (support/relacoes/Relacoes.h): for each
// year, fixture (the demonstration's database of the year, a hostile seed), bimester (1 and 6) and
// whom the run covers (group 1, one entity, every entity), a test of its own, so that CTest runs them
// side by side. Each runs a sample of the relations its run reads (drawn by VESKO_RELACOES_SEMENTE);
// VESKO_RELACOES=todas runs every relation, VESKO_RELACAO=<name> one alone ("nulo:DESPES.FICHA"),
// VESKO_RELACOES_HOSTIL=<seed> another hostile seed (default 1). VESKO_RELACOES_CATALOGO=<file> adds a
// line per relation run to the file: year, fixture, mode, relation, whether a file changed, whether
// in silence.
#include "sinc/relacoes/FamiliaSinc.h"
#include "platform/sys/Errors.h"
#include "support/TestDatabase.h"
#include "support/hostil/BancoHostil.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

using namespace vesko::test::relacoes;

namespace {

// Relations a test of the sample runs.
constexpr int kAmostra = 8;

int sementeHostil() {
    const int s = qEnvironmentVariableIntValue("VESKO_RELACOES_HOSTIL");
    return s > 0 ? s : 1;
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
    const std::vector<const Relacao *> escolhidas =
        escolhe(corredor.relacoes(), kAmostra, rotulo + u' ' + modo.nome());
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
