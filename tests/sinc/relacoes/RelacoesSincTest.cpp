// The SINC files of 2021 to 2025 under the relation runner (support/relacoes/Relacoes.h): for each
// year, fixture (the demonstration's database of the year, a hostile seed), bimester (1 and 6) and
// whom the run covers (group 1, one entity, every entity), a test of its own, so that CTest runs them
// side by side. Without VESKO_RELACOES the suite runs the relations of kVistas (faults mended, kept
// mended); VESKO_RELACOES=amostra a sample of the relations its run reads besides (drawn by
// VESKO_RELACOES_SEMENTE); VESKO_RELACOES=todas runs every relation, VESKO_RELACAO=<name> one alone ("nulo:DESPES.FICHA"),
// VESKO_RELACOES_HOSTIL=<seed> another hostile seed (default 1). VESKO_RELACOES_CATALOGO=<file> adds a
// line per relation run to the file: year, fixture, mode, relation, whether a file changed, whether
// in silence.
#include "sinc/relacoes/FamiliaSinc.h"
#include "support/TestDatabase.h"
#include "support/hostil/BancoHostil.h"

#include <QFile>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include <gtest/gtest.h>

using namespace vesko::test::relacoes;

namespace {

// Relations a test of the sample runs.
constexpr int kAmostra = 8;

// Relations that once changed a file in silence, one or two of each kind of fault mended: the suite
// runs them always (first bimester, group 1 of their year and fixture).
struct Vista {
    int ano;
    bool hostil;
    const char *relacao;
};
const Vista kVistas[] = {
    // A code joined from parts of which one is blank: a shorter code, or one with blanks inside.
    {2025, false, "brancos:DESORC.MODALIDADE"},
    {2025, false, "vazio:DESDIS.CATEGORIA"},
    {2025, false, "brancos:DESPES.FRI"},
    // A number or code padded with zeros from nothing.
    {2025, false, "nulo:EXTRA.FONTE_STN"},
    {2025, false, "vazio:TABUNIDADE.LIQUIDANTE_CPF"},
    {2025, false, "nulo:DESDIS.RPROC"},
    // A liquidator or authoriser period without end date: open from its start.
    {2022, false, "aberto:TABUNIDADE_LIQUIDANTE"},
    {2022, true, "aberto:VESKO_ORDENADOR"},
    {2023, false, "aberto:TABUNIDADE_LIQUIDANTE"},
    {2024, false, "aberto:TABUNIDADE_LIQUIDANTE"},
    {2025, false, "aberto:TABUNIDADE_LIQUIDANTE"},
    // A movement whose register row is missing (its code blank or of no row): named, never left out.
    {2021, false, "brancos:PPA_ACOES.PROJATIV"},
    {2021, false, "brancos:TABUNIDADE.UNIDADE"},
    {2022, false, "nulo:RECDIS.FICHA_EXTRA"},
    // A code padded with blanks, and a creditor's document whose width its missing type decides.
    {2021, false, "preenchido:DESDIS.FONRO"},
    {2021, false, "nulo:DESFOR.CODTIP"},
    // A register row stored twice: read once.
    {2023, false, "duplica:TABCATEC"},
    {2024, false, "duplica:TABCATEC"},
    {2025, false, "duplica:TABCATEC"},
    {2023, false, "duplica:DESCON"},
    {2024, false, "duplica:DESCON_DETALHE"},
    {2023, false, "duplica:CADCONV"},
    // A liquidation paid in two instalments: each payment its own record (a payment joined to its
    // sub-commitment by the commitment alone would double).
    {2023, false, "divide:VIEWLIQ"},
    {2024, false, "divide:VIEWLIQ"},
    {2025, false, "divide:VIEWLIQ"},
    // A movement whose register row is missing (its code NULL or blank): named and its file
    // refused, never left out of the file.
    {2024, false, "nulo:DESPES.CATEC"},
    {2023, false, "nulo:RATEIO_PAGAMENTO.CONTA"},
    {2025, false, "nulo:DESSUB.FK_VIEWLIQ"},
    {2024, false, "nulo:RECTAB.VALIDO"},
    {2025, false, "nulo:RECTAB.VALIDO"},
    // An extra-budget payment whose retention row does not answer its split, whose retention lacks
    // its receipt, or whose extra-budget account lacks its ledger account: named, never written
    // with the whole payment as its amount, a number of zeros or another type.
    {2024, false, "nulo:DESSUB_RETENCAO.CODRETPAGO"},
    {2025, false, "nulo:RATEIO_PAGAMENTO.CODRETPAGO"},
    {2023, false, "nulo:DESSUB_RETENCAO.RECEIT"},
    {2023, false, "vazio:EXTRA.BALCO"},
    // An extra-budget receipt whose creditor or extra-budget account is missing, or whose
    // allocation has no ledger account: named, never left out.
    {2024, false, "nulo:RECEIT.CODIF"},
    {2025, false, "nulo:RECEIT.FK_DESFOR"},
    {2024, false, "nulo1:EXTRA.EMPRESA"},
    {2025, false, "nulo:RECDIS.BALCO"},
    // A liquidation or payment whose link to its commitment is empty reaches no file: named.
    {2025, false, "nulo:VIEWLIQ.FK_DESPES"},
    {2025, false, "nulo1:RATEIO_PAGAMENTO.FK_DESPES"},
    // A ficha whose kind is blank: named by every file that splits its movements by the kind.
    {2024, false, "brancos:DESDIS.EXTRA"},
    {2025, false, "nulo:DESDIS.EXTRA"},
    {2023, false, "vazio:RECDIS.EXTRA"},
    // A receipt no revenue file reaches (ficha link, ficha's entity, date, code, deduction): named.
    {2025, false, "nulo:RECEIT.FK_FICHA"},
    {2024, false, "nulo:RECDIS.EMPRESA"},
    {2023, false, "nulo1:RECEIT.FICHA"},
    {2025, false, "nulo:RECEIT.FICHADEDUZ"},
    {2024, false, "nulo1:RECDIS.CODRE"},
    // An appropriation without amount: named, never sent as 0.00.
    {2025, false, "nulo:DESORC.DOTAC"},
    {2023, false, "nulo1:DESORC.DOTAC"},
    // A payment whose liquidation's fiscal document lacks its kind or date: named, never sent as "no
    // document" or with the liquidation's day.
    {2025, false, "nulo:VIEWLIQ.DOC"},
    {2025, false, "nulo:VIEWLIQ_DOCFISCAL.DATADOC"},
    // An extra-budget ficha whose link to its extra-budget account is empty: named, never left out.
    {2025, false, "nulo:RECDIS.FK_EXTRA"},
    {2025, false, "nulo1:DESDIS.FK_EXTRA"},
    // A value the Part completes from another register or leaves out when none (allowed-empty table).
    {2025, false, "nulo:EXTRA.FK_DESFOR"},
    {2024, false, "nulo:DESDIS.COMPFR_STN"},
    // The appropriation, the budget law's amount and the revenue estimate of an entity outside the
    // run never enter it; an estimate whose code's kind or entity is missing is named.
    {2024, false, "fora:1"},
    {2025, false, "dentro:1"},
    {2023, false, "nulo:RECTAB.TIPO"},
    {2025, false, "nulo1:RECORC.EMPRESA"},
    {2024, false, "preenchido:RECORC.FONTE_STN"},
    // An action's indicator of blanks is "NAO INFORMADO" as a missing one; its kind "0" when none.
    {2024, false, "brancos:TABPROJATIV.INDICADOR"},
    {2024, false, "nulo:TABPROJATIV.TIPO"},
    // A remainder's cancellation without type is named, not left out.
    {2022, false, "brancos:DESPES.TPEM"},
    {2023, false, "nulo:DESPES.TPEM"},
    {2024, false, "brancos:DESPES.TPEM"},
    {2025, false, "vazio:DESPES.TPEM"},
    // A text stored with blanks after it reaches the court as typed.
    {2023, false, "preenchido:DESPES.BALCO_CREDITO"},
    {2023, false, "preenchido:DESCON.BANCO"},
    {2024, false, "preenchido:NOTA.NOTA"},
    {2024, false, "preenchido:RECDIS.FONTE_STN"},
    {2025, false, "preenchido:DESPES.FOLHA_ID_UNIDADE"},
    {2025, false, "preenchido:CADDECRETO.DECRETONUM"},
    // A remainder's ficha without its kind: the inscription is numbered by its amount.
    {2023, false, "vazio:DESDIS.RPROC"},
    {2024, false, "nulo:DESDIS.RPROC"},
    {2024, false, "brancos:DESDIS.RPROC"},
    // An entity whose kind is not stored: its records neither go under the installation's CNPJ nor
    // its transfers as another kind; named, their files refused.
    {2021, false, "nulo:TABEMPRESA.TIPO"},
    {2022, false, "nulo1:TABEMPRESA.TIPO"},
    {2023, false, "nulo:TABEMPRESA.TIPO"},
    {2024, false, "nulo1:TABEMPRESA.TIPO"},
    {2025, false, "nulo:TABEMPRESA.TIPO"},
    // An appropriation without its entity may be one of the run's: its unit and authoriser named.
    {2022, false, "nulo:DESORC.EMPRESA"},
    // A plan action whose activity, programme or entity link is lost: named, never left out.
    {2022, false, "nulo:PPA_ACOES.PROJATIV"},
    {2022, false, "nulo:TABPROGRAMA.PROGRAMA"},
    {2022, true, "nulo1:PPA_ACOES.EMPRESA"},
    // A transfer's origin unit without the power its year finds it by: its officer named, not the
    // entity's authority sent.
    {2023, false, "nulo:TABUNIDADE.PODER"},
    // A remainder or an extra-budget payment whose code to its unit is lost: the officer named, not
    // the entity's authority sent.
    {2022, false, "nulo:DESPES.CODLO_ANT"},
    {2022, false, "vazio:EXTRA.CODLO_EX"},
    // (A payment split without cheque number is a payment, not a discount row: the reconciliation's
    // hostile seeds hold such a cheque, and emptying the mark of a discount row is left out of the
    // relations, since by that rule it makes the row a payment.)
};

using Param = std::tuple<int, bool, int, Alcance>; // year, hostile, bimester, whom

class RelacoesSinc : public ::testing::TestWithParam<Param> {};

TEST_P(RelacoesSinc, NoRelationChangesAFileInSilence) {
    const auto [ano, hostil, bimestre, alcance] = GetParam();
    const bool sobDemanda = (qEnvironmentVariableIsSet("VESKO_RELACOES") && qgetenv("VESKO_RELACOES") != "amostra") ||
                            qEnvironmentVariableIsSet("VESKO_RELACAO");
    // Without VESKO_RELACOES the suite guards the mended faults: only the shards that hold a
    // relation of kVistas run, and only those relations.
    const bool guarda = !qEnvironmentVariableIsSet("VESKO_RELACOES") && !qEnvironmentVariableIsSet("VESKO_RELACAO");
    if (guarda && (bimestre != 1 || alcance != Alcance::Grupo ||
                   std::none_of(std::begin(kVistas), std::end(kVistas),
                                [&](const Vista &v) { return v.ano == ano && v.hostil == hostil; })))
        GTEST_SKIP() << "a amostra sorteada roda com VESKO_RELACOES=amostra";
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
    std::vector<const Relacao *> escolhidas;
    if (!guarda)
        escolhidas = escolhe(corredor.relacoes(), kAmostra, rotulo + u' ' + modo.nome());
    if (!sobDemanda && bimestre == 1 && alcance == Alcance::Grupo)
        for (const Vista &v : kVistas) {
            if (v.ano != ano || v.hostil != hostil)
                continue;
            const QString nome = QString::fromUtf8(v.relacao);
            const auto r = std::find_if(corredor.relacoes().cbegin(), corredor.relacoes().cend(),
                                        [&](const Relacao &x) { return x.nome == nome; });
            if (r == corredor.relacoes().cend()) {
                ADD_FAILURE() << v.relacao << ": a execução não lê mais essa coluna; tire-a da lista ou troque-a";
                continue;
            }
            if (std::find(escolhidas.cbegin(), escolhidas.cend(), &*r) == escolhidas.cend())
                escolhidas.push_back(&*r);
        }
    relata(julgaAmostra(corredor, escolhidas, rotulo, modo));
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
