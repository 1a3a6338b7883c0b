#include "sinc/layouts/DespesaTestSupport.h"
#include "sinc/layouts/expense/GeraEmpenho.h"
#include "sinc/layouts/expense/GeraLiquidacao.h"
#include "sinc/layouts/expense/GeraPagamento.h"
#include "sinc/layouts/expense/GeraRestosPagar.h"
#include "sinc/layouts/expense/SincNumeracao.h"
#include "sinc/writer/SincFormatos.h"

#include <QDir>

#include <map>
#include <vector>

#include <gtest/gtest.h>

using despesatest::Despesa;
using despesatest::values;

namespace {

std::unique_ptr<SincLayout> layoutNamed(const QString &nome, Despesa &d) {
    if (nome == u"empenho")
        return std::make_unique<GeraEmpenho>(d.conexao);
    if (nome == u"liquidacao")
        return std::make_unique<GeraLiquidacao>(d.conexao, &d.FDCnx);
    if (nome == u"pagamento")
        return std::make_unique<GeraPagamento>(d.conexao, &d.FDCnx);
    return std::make_unique<GeraRestosPagar>(d.conexao);
}

// --- Golden files: every layout of every year over the same movements --------------------------

struct GoldenCase {
    int ano;
    const char *layout;
    // The one error row a refused file carries (the golden holds the records it was refused with).
    const char *recusa = nullptr;
};

void PrintTo(const GoldenCase &c, std::ostream *os) { *os << c.ano << " " << c.layout; }

class DespesaGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(DespesaGolden, WritesTheExpectedFile) {
    const GoldenCase c = GetParam();
    Despesa d(c.ano);
    auto layout = layoutNamed(QString::fromLatin1(c.layout), d);
    const QByteArray actual = d.gera(*layout);
    const QString name = QStringLiteral("despesa/%1/%2").arg(c.ano).arg(layout->NomeArquivo());
    if (const QByteArray out = qgetenv("VESKO_GOLDEN_OUT"); !out.isEmpty()) {
        // Lets a developer look at what the writer produced; the expected file is never written.
        QDir().mkpath(QString::fromLocal8Bit(out) + QStringLiteral("/despesa/%1").arg(c.ano));
        sinctest::writeAll(QString::fromLocal8Bit(out) + u'/' + name, actual);
    }
    EXPECT_EQ(actual, sinctest::golden(name.toLatin1().constData())) << name.toStdString();
    EXPECT_EQ(d.existe(*layout), c.recusa == nullptr) << name.toStdString();
    for (const SincErrorRow &r : d.erros.rows)
        if (!c.recusa || r.ERRO != QString::fromUtf8(c.recusa))
            ADD_FAILURE() << "unexpected error row " << r.TIPO.toStdString() << " " << r.ERRO.toStdString();
    if (c.recusa)
        EXPECT_EQ(d.erros.containing(QString::fromUtf8(c.recusa)).size(), 1) << name.toStdString();
}

// The reinforcement liquidated on 14 February has no full nature code: from 2024 the element that
// carries it would reach the court empty, so the file is refused with a row naming it.
constexpr const char *semNaturezaCompleta =
    "Natureza da despesa não informada: <cod_natureza_despesa_completo> vazio no registro 5 de "
    "liquidacao.xml";

INSTANTIATE_TEST_SUITE_P(
    Years, DespesaGolden,
    ::testing::Values(GoldenCase{2023, "empenho"}, GoldenCase{2023, "liquidacao"},
                      GoldenCase{2023, "pagamento"}, GoldenCase{2023, "restos_pagar"},
                      GoldenCase{2024, "empenho"}, GoldenCase{2024, "liquidacao", semNaturezaCompleta},
                      GoldenCase{2024, "pagamento"}, GoldenCase{2024, "restos_pagar"},
                      GoldenCase{2025, "empenho"}, GoldenCase{2025, "liquidacao", semNaturezaCompleta},
                      GoldenCase{2025, "pagamento"}, GoldenCase{2025, "restos_pagar"}),
    [](const auto &info) {
        return QStringLiteral("%1_%2").arg(info.param.ano).arg(info.param.layout).toStdString();
    });

// --- Registers stored twice -----------------------------------------------------------------------

// A ficha, a creditor, an organ or a nature stored twice is read once: no record is repeated, no
// amount doubled and no number of the day moved, so every file is the one of the registers stored
// once. 2025 reads the ficha, the creditor and the organ by their keys, the nature by its code.
TEST(DespesaCadastros, ARegisterRowStoredTwiceChangesNoFile) {
    for (int ano : {2023, 2024, 2025})
        for (const char *nome : {"empenho", "liquidacao", "pagamento", "restos_pagar"}) {
            Despesa d(ano);
            sinctest::duplicaCadastros(d.db());
            auto layout = layoutNamed(QString::fromLatin1(nome), d);
            const QString name = QStringLiteral("despesa/%1/%2").arg(ano).arg(layout->NomeArquivo());
            EXPECT_EQ(QString::fromUtf8(d.gera(*layout)).toStdString(),
                      QString::fromUtf8(sinctest::golden(name.toLatin1().constData())).toStdString())
                << name.toStdString();
        }
}

// --- Numbering ------------------------------------------------------------------------------------

// Commitment numbers of the seed in file order. 2025 numbers the payroll commitment in the payroll
// CNPJ's group (entity 4's two commitments come first), 2024 in the CGC group (entity 3's), 2023 per
// entity by the stored number, and a stored number of 6 digits or more is kept with the year.
TEST(DespesaNumeracao, CommitmentSequencesFollowEachYearsGroupRule) {
    const struct {
        int ano;
        QStringList numeros;
    } casos[] = {
        {2025, {"20250105002", "20250105004", "20250105001", "20250210001", "20250210002"}},
        {2024, {"20240105002", "20240105003", "20240105001", "20240210001", "20240210002"}},
        {2023, {"20230105001", "20230105001", "20230105002", "20230210001", "20231234567"}},
    };
    for (const auto &c : casos) {
        Despesa d(c.ano);
        GeraEmpenho empenho(d.conexao);
        EXPECT_EQ(values(d.gera(empenho), QStringLiteral("numero_empenho")), c.numeros) << c.ano;
    }
}

// A number does not depend on which entities or which days a run covers.
TEST(DespesaNumeracao, NumbersDoNotDependOnTheRunsEntitiesOrPeriod) {
    for (int ano : {2024, 2025}) {
        Despesa d(ano);
        d.run.entidades = {{QStringLiteral("1"), QStringLiteral("1")}};
        d.run.periodo = {QDate(ano, 1, 5), QDate(ano, 1, 5)};
        GeraEmpenho empenho(d.conexao);
        const QStringList soPrefeitura = values(d.gera(empenho), QStringLiteral("numero_empenho"));
        d.run.consolidado = true;
        GeraEmpenho todos(d.conexao);
        const QStringList consolidado = values(d.gera(todos), QStringLiteral("numero_empenho"));
        ASSERT_EQ(soPrefeitura.size(), 2) << ano;
        // Consolidated: entities 4 (7, 8) and 3 (9) come first on that day.
        ASSERT_GE(consolidado.size(), 5) << ano;
        EXPECT_EQ(consolidado.mid(3, 2), soPrefeitura) << ano;
    }
}

// The liquidation file carries the commitment's number as the commitment file of the same run
// writes it, and the payment file the liquidation's (and from 2025 the commitment's).
TEST(DespesaNumeracao, LiquidationsAndPaymentsReferToTheNumbersOfTheirFiles) {
    // Commitment file rows: 10, 12, 13, 14, 16 (2023: 10, 13, 12, 14, 16). Liquidation rows: 30, 31,
    // 32, 33, 34 (2023: 30, 31, 33, 34, 32). Payment rows: 41, 42, 43, 46, each once in every year
    // although 43's sub-commitment has two notes (2023: 41, 42, 46, 43).
    const struct {
        int ano;
        QList<int> empenhoDaLiquidacao; // index in the commitment file of each liquidation's commitment
        QList<int> liquidacaoDoPagamento;
    } casos[] = {
        {2025, {0, 1, 2, 0, 4}, {0, 1, 2, 0}},
        {2024, {0, 1, 2, 0, 4}, {0, 1, 2, 0}},
        {2023, {0, 2, 0, 4, 1}, {0, 1, 0, 4}},
    };
    for (const auto &c : casos) {
        Despesa d(c.ano);
        GeraEmpenho empenho(d.conexao);
        GeraLiquidacao liquidacao(d.conexao, &d.FDCnx);
        GeraPagamento pagamento(d.conexao, &d.FDCnx);
        const QStringList empenhos = values(d.gera(empenho), QStringLiteral("numero_empenho"));
        const QByteArray liq = d.gera(liquidacao);
        const QByteArray pag = d.gera(pagamento);
        const QStringList refEmpenho = values(liq, c.ano == 2023 ? QStringLiteral("numero_empenho")
                                                                 : QStringLiteral("numero_empenho_original"));
        const QStringList liquidacoes = values(liq, QStringLiteral("numero_liquidacao"));
        ASSERT_EQ(refEmpenho.size(), c.empenhoDaLiquidacao.size()) << c.ano;
        for (int i = 0; i < refEmpenho.size(); ++i)
            EXPECT_EQ(refEmpenho[i], empenhos.value(c.empenhoDaLiquidacao[i]))
                << c.ano << " liquidation " << i;
        const QStringList refLiquidacao = values(pag, QStringLiteral("numero_liquidacao"));
        ASSERT_EQ(refLiquidacao.size(), c.liquidacaoDoPagamento.size()) << c.ano;
        for (int i = 0; i < refLiquidacao.size(); ++i)
            EXPECT_EQ(refLiquidacao[i], liquidacoes.value(c.liquidacaoDoPagamento[i]))
                << c.ano << " payment " << i;
        if (c.ano >= 2025) {
            const QStringList pagEmpenho = values(pag, QStringLiteral("numero_empenho"));
            EXPECT_EQ(pagEmpenho, (QStringList{empenhos[0], empenhos[1], empenhos[2], empenhos[0]}));
        }
    }
}

// The annulment and the reinforcement (2025) refer to the number of the commitment they change.
TEST(DespesaNumeracao, AnnulmentsReferToTheCommitmentTheyAnnul) {
    Despesa d(2025);
    GeraEmpenho empenho(d.conexao);
    const QByteArray xml = d.gera(empenho);
    const QStringList numeros = values(xml, QStringLiteral("numero_empenho"));
    const QStringList originais = values(xml, QStringLiteral("numero_empenho_original"));
    const QStringList tipos = values(xml, QStringLiteral("tipo_empenho"));
    EXPECT_EQ(tipos, (QStringList{"O", "E", "G", "A", "R"}));
    EXPECT_EQ(originais.value(3), numeros.value(0));
    EXPECT_EQ(originais.value(4), numeros.value(0));
    EXPECT_EQ(originais.value(0), numeros.value(0));
}

// The run numbers each kind of movement once, for the days its files need: the commitment file
// loads its days' commitments, the liquidation file its days' liquidations (their commitments are
// known already), the payment file its days' payments (their liquidations and commitments too). A
// file that selects nothing loads nothing, and a payment file alone fetches only the liquidations
// and commitments its payments refer to.
TEST(DespesaNumeracao, EachNumberingRunsOncePerRunForTheDaysItsFilesNeed) {
    using sincdespesa::SincNumeracao;
    {
        Despesa d(2025);
        d.run.periodo = {QDate(2025, 11, 1), QDate(2025, 12, 31)};
        GeraEmpenho empenho(d.conexao);
        GeraLiquidacao liquidacao(d.conexao);
        GeraPagamento pagamento(d.conexao);
        d.gera(empenho);
        d.gera(liquidacao);
        d.gera(pagamento);
        EXPECT_EQ(d.run.cache.get<SincNumeracao>().consultas(), 0);
    }
    {
        Despesa d(2025);
        GeraEmpenho empenho(d.conexao);
        GeraLiquidacao liquidacao(d.conexao);
        GeraPagamento pagamento(d.conexao);
        d.gera(empenho);
        d.gera(liquidacao);
        d.gera(pagamento);
        EXPECT_EQ(d.run.cache.get<SincNumeracao>().consultas(), 3);
    }
    {
        Despesa d(2025);
        GeraPagamento pagamento(d.conexao);
        const QByteArray xml = d.gera(pagamento);
        const SincNumeracao &n = d.run.cache.get<SincNumeracao>();
        EXPECT_EQ(n.consultas(), 3);
        // A movement comes once per group of its entity: the town hall's in its CGC's and its payroll
        // CNPJ's. The 25 January payments of the three groups involved (the town hall's four, one of
        // them of 0, twice; entity 3's and the council's once; the discount not at all), then the
        // liquidations and the commitments the written payments refer to, each kind in one statement
        // whatever their number: the four of each that the period's payments name (one more than
        // the written ones refer to), the town hall's two under both of its groups.
        EXPECT_EQ(n.linhas(), 10 + (4 + 2) + (4 + 2));
        EXPECT_EQ(values(xml, QStringLiteral("numero_pagamento")).size(), 4);
    }
}

// Commitments of other days that a file refers to are numbered as the whole of their days number
// them, whether the file's listing of them holds them all (one statement), holds none of them (the
// listing's statement, then one by their keys) or more than them; and without a listing, by keys.
TEST(DespesaNumeracao, MovementsReferredToGetTheirDaysNumbersWhateverTheListingHolds) {
    using sincdespesa::Movimento;
    using sincdespesa::MovimentoNumerado;
    using sincdespesa::SincNumeracao;
    Despesa d(2025);
    QList<MovimentoNumerado> referidos;
    {
        vesko::db::Transaction tr(d.conexao.attachment(), vesko::db::Transaction::Mode::ReadOnly);
        vesko::db::Statement st(tr, QStringLiteral("SELECT PK_DESPES, DATAE FROM DESPES WHERE PK_DESPES IN (9, 10, 12)"
                                                   " ORDER BY 1"));
        st.execute();
        while (st.fetch())
            referidos.append({QStringLiteral("11111111000111"), st.value(1).toDate(), st.value(0).toInt64()});
        tr.commit();
    }
    ASSERT_EQ(referidos.size(), 3);
    const struct {
        const char *listagem;
        int consultas;
    } casos[] = {
        {"SELECT Q.FK_DESPES FROM DESPES Q WHERE Q.PK_DESPES < 0 AND Q.DATAE BETWEEN :INICIO AND :FIM", 2},
        {"SELECT Q.PK_DESPES FROM DESPES Q WHERE Q.PK_DESPES IN (9, 10) AND CAST(:INICIO AS DATE) <= CAST(:FIM AS DATE)", 2},
        {"SELECT Q.PK_DESPES FROM DESPES Q WHERE Q.PK_DESPES > 0 OR Q.DATAE BETWEEN :INICIO AND :FIM", 1},
        {"", 1},
    };
    for (const auto &c : casos) {
        SincNumeracao n;
        n.garante(d.conexao, nullptr, 2025, Movimento::Empenho, {}, referidos,
                  {QString::fromLatin1(c.listagem), d.run.periodo.inicio, d.run.periodo.fim});
        EXPECT_EQ(n.consultas(), c.consultas) << c.listagem;
        QStringList seqs;
        for (const MovimentoNumerado &m : referidos)
            seqs << QString::number(n.sequencia(Movimento::Empenho, m.chave, m.pk).value_or(-1));
        EXPECT_EQ(seqs.join(u' ').toStdString(), "1 2 3") << c.listagem;
    }
}

// 1001 commitments on one day: the 1000th gets "000", the 1001st repeats "001"; both are written and
// each has an error row naming the entity, the date and the record; the 999th has none.
TEST(DespesaNumeracao, ADailySequenceBeyond999KeepsItsWidthAndAddsErrorRows) {
    const QString mil = QStringLiteral("SET TERM ^ ;\n"
                                       "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
                                       "  WHILE (I <= 1001) DO BEGIN\n"
                                       "    INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, FK_DESDIS, "
                                       "FK_DESFOR, NEMPG, DATAE, VADEM, CATEC,"
                                       "      CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, TPEM, CODIF) VALUES "
                                       "(1000 + :I, 1, 1000 + :I, 1, 1, 1, :I, '%1-02-20', 1, '3.3.90.30', "
                                       "'3', '3', '90', '30', 'OR', 10);\n"
                                       "    I = I + 1; END END^\n"
                                       "SET TERM ; ^\n");
    for (int ano : {2025, 2023}) {
        Despesa d(ano, mil.arg(ano));
        d.run.periodo = {QDate(ano, 2, 20), QDate(ano, 2, 20)};
        GeraEmpenho empenho(d.conexao);
        const QStringList numeros = values(d.gera(empenho), QStringLiteral("numero_empenho"));
        ASSERT_EQ(numeros.size(), 1001) << ano;
        const QString dia = QString::number(ano) + QStringLiteral("0220");
        EXPECT_EQ(numeros[0], dia + "001");
        EXPECT_EQ(numeros[998], dia + "999");
        EXPECT_EQ(numeros[999], dia + "000");
        EXPECT_EQ(numeros[1000], dia + "001");
        const QList<SincErrorRow> excedidos = d.erros.containing(QStringLiteral("Mais de 999 movimentos"));
        ASSERT_EQ(excedidos.size(), 2) << ano;
        EXPECT_EQ(excedidos[0].TIPO, QStringLiteral("EMPENHOS"));
        EXPECT_EQ(excedidos[0].SEQ, 11);
        EXPECT_EQ(excedidos[0].ID,
                  QStringLiteral("Ent. 1 / ") + dia + QStringLiteral("000 / PK_DESPES 2000"));
        EXPECT_TRUE(excedidos[0].ERRO.contains(QStringLiteral("20/02/%1").arg(ano)));
        EXPECT_TRUE(excedidos[0].ERRO.contains(QStringLiteral("Entidade: 1")));
        EXPECT_TRUE(excedidos[1].ERRO.contains(QStringLiteral("PK_DESPES 2001")));
        // Not a rejection: the file stays.
        EXPECT_TRUE(d.existe(empenho));
        if (ano == 2025)
            EXPECT_EQ(
                d.erros.containing(QStringLiteral("Número de empenho duplicado: ") + dia + "001").size(), 1);
    }
}

// The 2023 liquidation and payment counters (second data module's connection) restart for each
// entity and date; past 999 they behave as the commitment's.
TEST(DespesaNumeracao, The2023LiquidationCounterIsPerEntityAndRunsOnTheSecondConnection) {
    const QString mil = QStringLiteral(
        "SET TERM ^ ;\n"
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
        "  WHILE (I <= 1000) DO BEGIN\n"
        "    INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, FK_DESPES, NUMSUB, FICHA, DATAE, VADEM)"
        "      VALUES (1000 + :I, 1, 100, 10, 1, 1, '2023-02-21', 1);\n"
        "    I = I + 1; END END^\n"
        "SET TERM ; ^\n"
        "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, FK_DESPES, NUMSUB, FICHA, DATAE, VADEM)"
        " VALUES (3000, 1, 103, 13, 1, 2, '2023-02-21', 5);\n");
    Despesa d(2023, mil);
    d.run.periodo = {QDate(2023, 2, 21), QDate(2023, 2, 21)};
    GeraLiquidacao liquidacao(d.conexao, &d.FDCnx);
    const QStringList numeros = values(d.gera(liquidacao), QStringLiteral("numero_liquidacao"));
    EXPECT_TRUE(d.FDCnx.Connected());
    ASSERT_EQ(numeros.size(), 1001);
    EXPECT_EQ(numeros[0], QStringLiteral("20230221001"));
    EXPECT_EQ(numeros[999], QStringLiteral("20230221000"));
    EXPECT_EQ(numeros[1000], QStringLiteral("20230221001")); // the council's own counter
    const QList<SincErrorRow> excedidos = d.erros.containing(QStringLiteral("Mais de 999 movimentos"));
    ASSERT_EQ(excedidos.size(), 1);
    EXPECT_EQ(excedidos[0].TIPO, QStringLiteral("LIQUIDACAO"));
    EXPECT_TRUE(excedidos[0].ID.endsWith(QStringLiteral("PK_VIEWLIQ 2000")));
}

// The remainder number of the court: entity 12, year 2023, stored number 4567, not processed.
TEST(DespesaNumeracao, RemainderNumbersOfTheCourt) {
    const auto i = GeraRestosPagar::NumeroResto(2025, true, false, QStringLiteral("12"),
                                                QStringLiteral("2023"), QStringLiteral("4567"));
    EXPECT_EQ(SincFormato::codigo(i.NUMRP, 11), QStringLiteral("00007234567"));
    EXPECT_EQ(SincFormato::codigo(i.NUMEMP, 11), QStringLiteral("00007234567"));
    const auto c = GeraRestosPagar::NumeroResto(2024, false, false, QStringLiteral("12"),
                                                QStringLiteral("2023"), QStringLiteral("4567"));
    EXPECT_EQ(SincFormato::codigo(c.NUMRP, 11), QStringLiteral("00009234567"));
    EXPECT_EQ(SincFormato::codigo(c.NUMEMP, 11), QStringLiteral("00007234567"));
    const auto p = GeraRestosPagar::NumeroResto(2025, false, true, QStringLiteral("12"),
                                                QStringLiteral("2023"), QStringLiteral("4567"));
    EXPECT_EQ(p.NUMRP, QStringLiteral("8234567"));
    EXPECT_EQ(p.NUMEMP, QStringLiteral("6234567"));
    const auto v = GeraRestosPagar::NumeroResto(2023, false, false, QStringLiteral("12"),
                                                QStringLiteral("2022"), QStringLiteral("4567"));
    EXPECT_EQ(v.NUMRP, QStringLiteral("94567"));
    EXPECT_EQ(v.NUMEMP, QStringLiteral("4567"));
}

// --- Validations ----------------------------------------------------------------------------------

// Without a liquidator's CPF (no valid record, none on the unit) every layout writes the record,
// adds the row with the court's texts and rejects the file.
TEST(DespesaValidacao, AMissingLiquidatorRejectsEveryLayout) {
    const QString semCpf = QStringLiteral("UPDATE TABUNIDADE SET LIQUIDANTE_CPF = NULL;\n"
                                          "DELETE FROM TABUNIDADE_LIQUIDANTE;\n");
    const struct {
        const char *layout;
        const char *tipo;
        const char *erro;
    } casos[] = {
        {"empenho", "EMPENHOS", "CPF do Liquidante Não Configurado para Entidade/Unidade: 1 / 020101"},
        {"liquidacao", "LIQUIDACAO", "CPF do Liquidante Não Configurado para Entidade/Unidade: 1 / 020101"},
        {"pagamento", "PAGAMENTO", "CPF do Liquidante Não Configurado para Entidade/Unidade: 1 / 020101"},
        {"restos_pagar", "RESTOS A PAGAR", "CPF do Liquidante Não Configurado para Entidade: 1"},
    };
    for (int ano : {2023, 2025}) {
        for (const auto &c : casos) {
            Despesa d(ano, semCpf);
            auto layout = layoutNamed(QString::fromLatin1(c.layout), d);
            d.gera(*layout);
            EXPECT_FALSE(d.existe(*layout)) << ano << c.layout;
            const QList<SincErrorRow> rows = d.erros.containing(QString::fromUtf8(c.erro));
            ASSERT_FALSE(rows.isEmpty()) << ano << c.layout;
            EXPECT_EQ(rows[0].TIPO, QString::fromLatin1(c.tipo));
            EXPECT_EQ(
                rows[0].SOLUCAO,
                QStringLiteral(
                    "Configure nesse módulo: Relacionamento Unidade Orçamentária, campo Cpf Liquidante"));
        }
    }
}

// A cancelled remainder stored without amount would reach the court as 0.00, one without type not
// at all: it is listed and the file refused, as a commitment without amount or type is.
TEST(DespesaValidacao, ARemainderCancellationWithoutAmountOrTypeRefusesTheFile) {
    const struct {
        const char *seed;
        const char *erro;
        bool porResto = false; // one row for each remainder of the ficha (2023 reads older ones too)
    } casos[] = {
        {"UPDATE DESPES SET VADEM = NULL WHERE PK_DESPES = 18;", "Valor do resto a pagar (VADEM) não informado"},
        {"UPDATE DESPES SET TPEM = NULL WHERE PK_DESPES = 18;", "Tipo de empenho desconhecido: \"\""},
        {"UPDATE DESPES SET TPEM = '  ' WHERE PK_DESPES = 18;", "Tipo de empenho desconhecido: \"  \""},
        // A remainders' ficha that lost its ledger account is read, its remainders written and named.
        {"UPDATE DESDIS SET BALCO = NULL WHERE PK_DESDIS = 4;", "Conta contábil da ficha extraorçamentária não informada (BALCO)",
         true},
        {"UPDATE DESDIS SET BALCO = '   ' WHERE PK_DESDIS = 4;", "Conta contábil da ficha extraorçamentária não informada (BALCO)",
         true},
    };
    for (const auto &caso : casos)
        for (int ano : {2023, 2024, 2025}) {
            Despesa d(ano, QString::fromUtf8(caso.seed) + QStringLiteral("\n"));
            auto layout = layoutNamed(QStringLiteral("restos_pagar"), d);
            d.gera(*layout);
            EXPECT_FALSE(d.existe(*layout)) << ano << caso.seed;
            const QList<SincErrorRow> rows = d.erros.containing(QString::fromUtf8(caso.erro));
            if (caso.porResto) {
                ASSERT_GE(rows.size(), 1) << ano << caso.seed;
                for (const SincErrorRow &row : rows)
                    EXPECT_TRUE(row.ID.endsWith(QStringLiteral(" / BALCO"))) << ano << row.ID.toStdString();
            } else {
                ASSERT_EQ(rows.size(), 1) << ano << caso.seed;
            }
            EXPECT_EQ(rows[0].TIPO, QStringLiteral("RESTOS A PAGAR"));
        }
}

// A ficha that says neither processed nor not: an inscribed remainder keeps the number of the kind
// its amount is; a cancellation, whose kind only the ficha gives, is named and the file refused.
TEST(DespesaValidacao, ARemaindersFichaWithoutKind) {
    const struct {
        const char *seed;
        bool recusa;
    } casos[] = {
        {"UPDATE DESDIS SET RPROC = NULL WHERE PK_DESDIS = 5;", false},
        {"UPDATE DESDIS SET RPROC = '  ' WHERE PK_DESDIS = 5;", false},
        {"UPDATE DESDIS SET RPROC = NULL WHERE PK_DESDIS = 4;", true},
        {"UPDATE DESDIS SET RPROC = '' WHERE PK_DESDIS = 4;", true},
    };
    for (int ano : {2023, 2024, 2025}) {
        Despesa base(ano);
        auto original = layoutNamed(QStringLiteral("restos_pagar"), base);
        const QStringList numeros = values(base.gera(*original), QStringLiteral("numero_rp"));
        ASSERT_TRUE(base.existe(*original)) << ano;
        for (const auto &caso : casos) {
            Despesa d(ano, QString::fromUtf8(caso.seed) + QStringLiteral("\n"));
            auto layout = layoutNamed(QStringLiteral("restos_pagar"), d);
            EXPECT_EQ(values(d.gera(*layout), QStringLiteral("numero_rp")), numeros) << ano << caso.seed;
            EXPECT_EQ(d.existe(*layout), !caso.recusa) << ano << caso.seed;
            EXPECT_EQ(d.erros.containing(QStringLiteral("Ficha do resto a pagar sem indicação de processado (RPROC)")).size(),
                      caso.recusa ? 1 : 0)
                << ano << caso.seed;
        }
    }
}

TEST(DespesaValidacao, CommitmentRowsWithTheCourtsTexts) {
    const QString seed = QStringLiteral("UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 10;\n"
                                        "UPDATE CONTRATOS SET GANTOR = NULL;\n"
                                        "UPDATE DESPES SET CONTRATO_TCE = NULL WHERE PK_DESPES = 13;\n"
                                        "UPDATE DESPES SET TPEM = 'ZZ' WHERE PK_DESPES = 10;\n");
    Despesa d(2025, seed);
    GeraEmpenho empenho(d.conexao);
    const QByteArray xml = d.gera(empenho);
    // A creditor without document and an unknown type would reach the court as empty elements: the
    // file is refused; the missing contract identification alone would not refuse it.
    EXPECT_FALSE(d.existe(empenho));
    const QList<SincErrorRow> credor =
        d.erros.containing(QStringLiteral("CPF/CNPJ do credor/fornecedor não informado: 10"));
    ASSERT_FALSE(credor.isEmpty());
    EXPECT_EQ(credor[0].ID, QStringLiteral("Ent. 1 / 20250105002"));
    EXPECT_EQ(
        credor[0].SOLUCAO,
        QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 3 - Fornecedores, Fornecedores"));
    // The council's contract commitment lacks both the creditor and the contract identification: one
    // row per record, the first problem.
    const QList<SincErrorRow> camara = [&] {
        QList<SincErrorRow> out;
        for (const SincErrorRow &r : d.erros.rows)
            if (r.ID == u"Ent. 2 / 20250105001")
                out.append(r);
        return out;
    }();
    ASSERT_EQ(camara.size(), 1);
    EXPECT_TRUE(camara[0].ERRO.startsWith(QStringLiteral("CPF/CNPJ do credor")));
    // An unknown type code is written empty with a row of its own.
    EXPECT_EQ(values(xml, QStringLiteral("tipo_empenho")).value(0), QString());
    EXPECT_EQ(d.erros.containing(QStringLiteral("Tipo de empenho desconhecido: \"ZZ\"")).size(), 1);
    for (const SincErrorRow &r : d.erros.rows)
        EXPECT_EQ(r.SEQ, 11);
}

TEST(DespesaValidacao, ContractWithoutIdentification) {
    Despesa d(2024, QStringLiteral("UPDATE CONTRATOS SET GANTOR = NULL;\n"
                                   "UPDATE DESPES SET CONTRATO_TCE = '' WHERE PK_DESPES = 13;\n"));
    GeraEmpenho empenho(d.conexao);
    d.gera(empenho);
    const QList<SincErrorRow> rows =
        d.erros.containing(QStringLiteral("Código de identificação da contratação não informado"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].ID, QStringLiteral("Ent. 2 / 20240105001"));
    EXPECT_EQ(rows[0].SOLUCAO,
              QStringLiteral("Informe no módulo Zadiva: Cadastros Auxiliares, 11 - Contratos, 1 - Cadastro"));
}

// The contract commitment's identifier: from 2024 the contract's own code before the court's one
// typed on the commitment, in 2023 the other way round; each falls back on the other when empty.
TEST(DespesaEmpenho, ContractIdentifierInEachYearsOrder) {
    const QString semGantor = QStringLiteral("UPDATE CONTRATOS SET GANTOR = NULL;\n");
    const QString semTce = QStringLiteral("UPDATE DESPES SET CONTRATO_TCE = NULL WHERE PK_DESPES = 13;\n");
    const struct {
        int ano;
        QString extra;
        const char *id;
    } casos[] = {
        {2023, {}, "TCE-99"}, {2023, semTce, "CT-0012"}, {2024, {}, "CT-0012"},
        {2024, semGantor, "TCE-99"}, {2025, {}, "CT-0012"}, {2025, semGantor, "TCE-99"},
    };
    for (const auto &c : casos) {
        Despesa d(c.ano, c.extra);
        GeraEmpenho empenho(d.conexao);
        EXPECT_EQ(values(d.gera(empenho), QStringLiteral("id_contrato")), QStringList{QString::fromLatin1(c.id)})
            << c.ano << " " << c.extra.toStdString();
    }
}

TEST(DespesaValidacao, PayrollLiquidationWithoutIdentificationRejectsTheFile) {
    Despesa d(2025, QStringLiteral("UPDATE DESPES SET FOLHA_ID_UNIDADE = NULL WHERE PK_DESPES = 12;\n"));
    GeraLiquidacao liquidacao(d.conexao);
    d.gera(liquidacao);
    EXPECT_FALSE(d.existe(liquidacao));
    const QList<SincErrorRow> rows =
        d.erros.containing(QStringLiteral("Código ID da folha não informado: 1 / 020101"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].TIPO, QStringLiteral("LIQUIDACAO"));
    EXPECT_EQ(rows[0].SEQ, 12);
    EXPECT_EQ(
        rows[0].SOLUCAO,
        QStringLiteral("Configure nesse módulo: Cadastros, Referência Folha Emp. ou Referência Folha Liq."));
}

TEST(DespesaValidacao, PaymentWithoutCreditorDocument) {
    Despesa d(2025, QStringLiteral("UPDATE DESFOR SET INSMF = '' WHERE CODIF = 10;\n"));
    GeraPagamento pagamento(d.conexao);
    d.gera(pagamento);
    // The creditor element would reach the court empty: the file is refused.
    EXPECT_FALSE(d.existe(pagamento));
    const QList<SincErrorRow> rows =
        d.erros.containing(QStringLiteral("CPF/CNPJ do credor/fornecedor não informado: 10"));
    ASSERT_EQ(rows.size(), 2); // town hall and council, once each whatever their payments
    EXPECT_EQ(rows[0].TIPO, QStringLiteral("PAGAMENTOS"));
    EXPECT_EQ(rows[0].ID, QStringLiteral("Ent. 1 / 20250105002"));
}

// The town hall's payment of 25 January (commitment of entity 1) with its share stored under
// another entity: under entity 9, outside the run, that entity's payment would reach the court in
// this file, so the record is named and the file refused; under the council, one of the run's
// entities, the file is the same as ever.
TEST(DespesaValidacao, APaymentShareOfAnEntityOutsideTheRunRefusesTheFile) {
    const struct {
        int entidade;
        bool recusado;
    } casos[] = {{9, true}, {2, false}};
    for (int ano : {2023, 2024, 2025})
        for (const auto &c : casos) {
            Despesa d(ano, QStringLiteral("INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CGC, TIPO)"
                                          " VALUES (9, 1, 9, 'CONSORCIO', '99.999.999/0001-99', 3);\n"
                                          "UPDATE RATEIO_PAGAMENTO SET EMPRESA = %1 WHERE PK_RATEIO_PAGAMENTO = 41;\n")
                               .arg(c.entidade));
            GeraPagamento pagamento(d.conexao, &d.FDCnx);
            const QByteArray xml = d.gera(pagamento);
            const QList<SincErrorRow> rows =
                d.erros.containing(QStringLiteral("Pagamento lançado por outra entidade que a do empenho"));
            EXPECT_EQ(d.existe(pagamento), !c.recusado) << ano << " " << c.entidade;
            if (!c.recusado) {
                EXPECT_TRUE(rows.isEmpty()) << ano;
                const QString name = QStringLiteral("despesa/%1/%2").arg(ano).arg(pagamento.NomeArquivo());
                EXPECT_EQ(QString::fromUtf8(xml).toStdString(),
                          QString::fromUtf8(sinctest::golden(name.toLatin1().constData())).toStdString())
                    << ano;
                continue;
            }
            ASSERT_EQ(rows.size(), 1) << ano;
            EXPECT_EQ(rows[0].TIPO, QStringLiteral("PAGAMENTOS"));
            EXPECT_TRUE(rows[0].ID.startsWith(QStringLiteral("Ent. 1 / ") + QString::number(ano) + QStringLiteral("0125"))) << rows[0].ID.toStdString();
            EXPECT_TRUE(rows[0].ERRO.endsWith(QStringLiteral("(pagamento da entidade 9)"))) << rows[0].ERRO.toStdString();
        }
}

// From 2025 a liquidation and a payment reach their commitment, and a commitment its ficha, by
// their own keys: a movement whose link is empty reaches no file, so each file that could hold it
// names it and is refused, never emptied in silence. A movement of an entity outside the run, or
// one whose ficha of its number is extra-budget, is not the file's.
TEST(DespesaValidacao, AMovementWhoseCommitmentOrFichaIsNotFoundIsNamed) {
    const struct {
        const char *sql;
        std::map<std::string, QStringList> nomeados; // file -> the rows' missing registers
    } casos[] = {
        {"UPDATE VIEWLIQ SET FK_DESPES = NULL WHERE PK_VIEWLIQ = 30;"
         "UPDATE RATEIO_PAGAMENTO SET FK_DESPES = NULL WHERE PK_RATEIO_PAGAMENTO = 41;",
         {{"liquidacao", {"empenho da liquidação 30"}}, {"pagamento", {"empenho do pagamento 41"}}}},
        {"UPDATE DESPES SET FK_DESDIS = NULL WHERE PK_DESPES = 10;",
         {{"empenho", {"ficha do empenho 10"}},
          {"liquidacao", {"ficha do empenho 10"}},
          {"pagamento", {"ficha do empenho 10"}}}},
        {"UPDATE DESDIS SET EMPRESA = NULL WHERE PK_DESDIS = 2;",
         {{"empenho", {"entidade da ficha 2"}},
          {"liquidacao", {"entidade da ficha 2"}},
          {"pagamento", {"entidade da ficha 2"}}}},
        // Last year's remainder and its cancellation of the period, their remainders' ficha by number
        // alone: the remainders' file names both, the commitments' file neither.
        {"UPDATE DESPES SET FK_DESDIS = NULL WHERE PK_DESPES IN (17, 18);",
         {{"restos_pagar", {"ficha do empenho 18", "ficha do empenho 17"}}}},
        // Entity 3's liquidation and payment, outside the run; a liquidation of an extra-budget ficha.
        {"UPDATE VIEWLIQ SET FK_DESPES = NULL WHERE PK_VIEWLIQ = 29;"
         "UPDATE RATEIO_PAGAMENTO SET FK_DESPES = NULL WHERE PK_RATEIO_PAGAMENTO = 40;"
         "UPDATE VIEWLIQ SET FK_DESPES = NULL, FICHA = 4 WHERE PK_VIEWLIQ = 31;",
         {}},
    };
    for (const auto &c : casos)
        for (const char *nome : {"empenho", "liquidacao", "pagamento", "restos_pagar"}) {
            Despesa d(2025, QString::fromUtf8(c.sql));
            auto layout = layoutNamed(QString::fromLatin1(nome), d);
            d.gera(*layout);
            QStringList nomeados;
            for (const SincErrorRow &r : d.erros.containing(QStringLiteral("movimento do período fora de")))
                nomeados << r.ID;
            const auto esperado = c.nomeados.find(nome);
            const QStringList esperados = esperado == c.nomeados.end() ? QStringList() : esperado->second;
            EXPECT_EQ(nomeados, esperados) << c.sql << ' ' << nome;
            if (!esperados.isEmpty()) {
                EXPECT_FALSE(d.existe(*layout)) << c.sql << ' ' << nome;
                EXPECT_EQ(d.erros.containing(QStringLiteral("Cadastro não encontrado: ") + esperados[0]).size(), 1)
                    << c.sql << ' ' << nome;
            }
        }
}

// A ficha whose kind is neither budget nor extra-budget (NULL or blanks) holds movements that go
// to neither kind's file: each file that splits by the kind names it and is refused, in every year.
// The town hall's ficha 1 holds commitments, liquidations and payments of the period; the
// remainders' ficha 4 remainders of last year.
TEST(DespesaValidacao, AFichaWithoutKindIsNamedByEveryFileOfItsMovements) {
    const struct {
        int ficha;
        std::vector<const char *> arquivos;
    } casos[] = {{1, {"empenho", "liquidacao", "pagamento"}}, {4, {"restos_pagar"}}};
    for (int ano : {2023, 2024, 2025})
        for (const char *tipo : {"NULL", "'  '"})
            for (const auto &c : casos)
                for (const char *nome : c.arquivos) {
                    Despesa d(ano, QStringLiteral("UPDATE DESDIS SET EXTRA = %1 WHERE FICHA = %2;")
                                       .arg(QLatin1String(tipo))
                                       .arg(c.ficha));
                    auto layout = layoutNamed(QString::fromLatin1(nome), d);
                    d.gera(*layout);
                    const QString erro =
                        QStringLiteral("Tipo da ficha de despesa (EXTRA) não informado: ficha %1").arg(c.ficha);
                    EXPECT_EQ(d.erros.containing(erro).size(), 1) << ano << ' ' << tipo << ' ' << nome;
                    EXPECT_FALSE(d.existe(*layout)) << ano << ' ' << tipo << ' ' << nome;
                }
}

// The town hall's liquidation of 20 January paid by a receipt, its fiscal document of 18 January:
// the payment's document kind comes from the liquidation's DOC and the document's TIPODOC, its date
// from the document. Without one of them the record would say "no document", another kind of
// receipt or the liquidation's day: the payment is named and the file refused, in every year.
TEST(DespesaValidacao, APaymentWhoseFiscalDocumentLacksItsKindOrDateIsNamed) {
    const char *const recibo =
        "UPDATE VIEWLIQ SET DOC = 'RECIBO' WHERE PK_VIEWLIQ = 30;"
        "INSERT INTO VIEWLIQ_DOCFISCAL (PK_VIEWLIQ_DOCFISCAL, DB, FK_VIEWLIQ, PKEMP, NUMSUB, DATADOC, VALORDOC, TIPODOC)"
        " VALUES (1, 1, 30, 100, 1, '{ANO}-01-18', 1000, 20);";
    const struct {
        const char *sql, *coluna;
    } casos[] = {{"", nullptr},
                 {"UPDATE VIEWLIQ SET DOC = NULL WHERE PK_VIEWLIQ = 30;", "DOC"},
                 {"UPDATE VIEWLIQ SET DOC = '  ' WHERE PK_VIEWLIQ = 30;", "DOC"},
                 {"UPDATE VIEWLIQ_DOCFISCAL SET TIPODOC = NULL;", "TIPODOC"},
                 {"UPDATE VIEWLIQ_DOCFISCAL SET DATADOC = NULL;", "DATADOC"}};
    for (int ano : {2023, 2024, 2025})
        for (const auto &c : casos) {
            QString sql = QString::fromUtf8(recibo) + QString::fromUtf8(c.sql);
            Despesa d(ano, sql.replace(QStringLiteral("{ANO}"), QString::number(ano)));
            GeraPagamento pagamento(d.conexao, &d.FDCnx);
            const QByteArray xml = d.gera(pagamento);
            const QList<SincErrorRow> rows = d.erros.containing(QStringLiteral("da liquidação não informado"));
            if (!c.coluna) {
                EXPECT_TRUE(rows.isEmpty()) << ano;
                EXPECT_TRUE(d.existe(pagamento)) << ano;
                EXPECT_TRUE(xml.contains(QStringLiteral("<data_documento>%1-01-18</data_documento>").arg(ano).toUtf8()))
                    << ano;
                continue;
            }
            // One row per payment of the liquidation, each naming what it lacks.
            ASSERT_FALSE(rows.isEmpty()) << ano << ' ' << c.sql;
            for (const SincErrorRow &row : rows)
                EXPECT_TRUE(row.ERRO.contains(QStringLiteral("(%1)").arg(QLatin1String(c.coluna))))
                    << ano << ' ' << row.ERRO.toStdString();
            EXPECT_FALSE(d.existe(pagamento)) << ano << ' ' << c.sql;
        }
}

TEST(DespesaValidacao, NoMovementLeavesNoFileAndNoRow) {
    Despesa d(2025);
    d.run.periodo = {QDate(2025, 11, 1), QDate(2025, 12, 31)};
    d.run.BIMESTRE = QStringLiteral("06");
    for (const char *nome : {"empenho", "liquidacao", "pagamento", "restos_pagar"}) {
        auto layout = layoutNamed(QString::fromLatin1(nome), d);
        EXPECT_TRUE(d.gera(*layout).isEmpty()) << nome;
        EXPECT_FALSE(d.existe(*layout)) << nome;
    }
    EXPECT_TRUE(d.erros.rows.isEmpty());
}

TEST(DespesaRegras, DocumentKindOfAPayment) {
    const struct {
        const char *doc, *tipodoc, *tipoPb, *esperado;
    } casos[] = {
        {"RECIBO", "20", "", "10"},   {"RECIBO", "1", "", "09"},  {"NF", "", "", "00"},
        {"NF", "", "01 - NFE", "01"}, {"NF", "", "06 - X", "04"}, {"NF", "", "07", "05"},
        {"NF", "", "08", "06"},       {"NF", "", "13", "07"},     {"NF", "", "15", "08"},
        {"NF", "", "16", "10"},       {"NF", "", "17", "10"},     {"NF", "", "99", "00"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SincFormato::tipoNota(QString::fromLatin1(c.doc), QString::fromLatin1(c.tipodoc),
                           QString::fromLatin1(c.tipoPb)),
                  QString::fromLatin1(c.esperado))
            << c.doc << " " << c.tipodoc << " " << c.tipoPb;
}

// The date's digits and the sequence's last three: a day's thousandth movement wraps to "000", and a
// negative sequence (none is ever computed so) keeps the form the digits of "000" + n give.
TEST(DespesaRegras, NumberOfTheDay) {
    const struct {
        qint64 sequencia;
        const char *esperado;
    } casos[] = {{1, "20250105001"},    {12, "20250105012"},    {999, "20250105999"}, {1000, "20250105000"},
                 {1234, "20250105234"}, {10007, "20250105007"}, {0, "20250105000"},   {-5, "202501050-5"}};
    for (const auto &c : casos)
        EXPECT_EQ(sincdespesa::NumeroDoDia(QDate(2025, 1, 5), c.sequencia), QString::fromLatin1(c.esperado))
            << c.sequencia;
}

TEST(DespesaRegras, ExpenseTypeAndClass) {
    EXPECT_EQ(TipoDespesa(QStringLiteral("31901302")), QStringLiteral("7"));
    EXPECT_EQ(TipoDespesa(QStringLiteral("31911303")), QStringLiteral("8"));
    EXPECT_EQ(TipoDespesa(QStringLiteral("3291000")), QStringLiteral("10"));
    EXPECT_EQ(TipoDespesa(QStringLiteral("33904703")), QStringLiteral("3"));
    EXPECT_EQ(TipoDespesa(QStringLiteral("33903000")), QStringLiteral("13"));
    EXPECT_EQ(sincdespesa::Classe(QStringLiteral("31901101"), QStringLiteral("1/2025")), 1);
    EXPECT_EQ(sincdespesa::Classe(QStringLiteral("33903000"), QStringLiteral("/")), 0);
    EXPECT_EQ(sincdespesa::Classe(QStringLiteral("33903000"), QStringLiteral("1/2025")), 2);
    EXPECT_EQ(sincdespesa::Classe(QStringLiteral("33903000"), QStringLiteral("1/2025"), false), 0);
}

} // namespace
