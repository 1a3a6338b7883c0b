#include "sinc/layouts/LayoutTestSupport.h"
#include "sinc/layouts/revenue/GeraReceitaExtraorcamentaria.h"
#include "sinc/layouts/revenue/GeraReceitaOrcamentaria.h"
#include "sinc/layouts/revenue/SincCodigosExtra.h"

#include <gtest/gtest.h>

using layouttest::LayoutRun;

namespace {

// Revenue allocations: a 7-code and an ordinary code of the town hall, an 8-code of the fund, one of
// the consortium (outside the run) and the deduction account. Receipts in January and February with
// a reversal, one at 23:59 of the first bimester's last day in February (the suite books the time of
// day) and one at midnight of 1 March; deductions of allocation 10 (valid) and 11 (its revenue-table
// row is not valid).
const char *const kReceita = R"SQL(
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (1, 1, 10, 1, 'N', '7.1.1.2.50.1.1', '1.500.0000', '1', '500');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (2, 1, 11, 1, 'N', '1.1.1.2.50.0.1.01', '1.501', '1', '501');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (3, 1, 12, 2, 'N', '8.2.3.4.5.6.7.8.9', '1.600', '1', '600');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (4, 1, 13, 3, 'N', '1.1.1.2.50.0.1.01', '1.500', '1', '500');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, CODRE, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (5, 1, 14, 1, 'N', '9510.1.1.1.2.50.1.1', '1.500', '1', '500');
INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, FICHA, CODRE, CODRE_REF) VALUES (1, 1, 10, 'D10', '9510111250');
INSERT INTO RECORC_DEDUCOES (PK_RECORC_DEDUCOES, DB, FICHA, CODRE, CODRE_REF) VALUES (2, 1, 11, 'D11', '9510111250');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, VALIDO) VALUES (1, 1, 'D10', 'S');
INSERT INTO RECTAB (PK_RECTAB, DB, CODRE, VALIDO) VALUES (2, 1, 'D11', 'N');
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC) VALUES (1, 1, 1, 10, 1, '{ANO}-01-15', 1000.00);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC) VALUES (2, 1, 2, 10, 1, '{ANO}-02-10', 500.50);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC) VALUES (3, 1, 3, 10, 1, '{ANO}-02-20', -200.00);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC) VALUES (4, 1, 4, 11, 2, '{ANO}-02-28 23:59:00', 300.00);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC) VALUES (5, 1, 5, 11, 2, '{ANO}-03-01 00:00:00', 999.00);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC) VALUES (6, 1, 6, 12, 3, '{ANO}-01-05', 50.25);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC) VALUES (7, 1, 7, 13, 4, '{ANO}-01-05', 77.00);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, FICHADEDUZ)
VALUES (8, 1, 8, 14, 5, '{ANO}-01-20', 100.00, 10);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, FICHADEDUZ)
VALUES (9, 1, 9, 14, 5, '{ANO}-01-21', 40.00, 11);
)SQL";

// Extra-budget accounts (income-tax retention, deposits, another) with the creditors of the
// receipts and of the accounts (the deposits' own creditor has a document, which 2025 reports in
// place of the receipt's); receipts with and without creditor document, a reversal whose history
// was typed on two lines, one of a payroll retention whose liquidation carries the payroll id, the
// fund's deposit at 23:59 of 28 February, one on an excluded account and one of amount zero (written
// before 2025 only).
const char *const kReceitaExtra = R"SQL(
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF) VALUES (1, 1, 100, '01', '12.345.678/0001-95');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF) VALUES (2, 1, 200, '02', '123.456.789-09');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF) VALUES (3, 1, 300, '03', NULL);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF) VALUES (4, 1, 400, '01', NULL);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, INSMF) VALUES (5, 1, 500, '01', '98.765.432/0001-10');
INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO, BALCO_TCE, FK_DESFOR)
VALUES (1, 1, 1, 1, '3232.1', '218810102', 4);
INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO, BALCO_TCE, FK_DESFOR)
VALUES (2, 1, 2, 1, '3232.2', '218810301', 5);
INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, BALCO, BALCO_TCE, FK_DESFOR)
VALUES (3, 1, 3, 2, '3233.1', '113810601', 4);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FONTE_STN, FONINDUSO, FONGRUPO, FK_EXTRA, FICHA_EXTRA)
VALUES (21, 1, 901, 1, 'S', '3232.1', '1.500.0000', '1', '500', 1, 1);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FONTE_STN, FONINDUSO, FONGRUPO, FK_EXTRA, FICHA_EXTRA)
VALUES (22, 1, 902, 1, 'S', '3211.1', '1.501', '1', '501', 2, 2);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FONTE_STN, FONINDUSO, FONGRUPO, FK_EXTRA, FICHA_EXTRA)
VALUES (23, 1, 903, 2, 'S', '3233.1', '1.600', '1', '600', 3, 3);
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, FONTE_STN, FONINDUSO, FONGRUPO, FK_EXTRA, FICHA_EXTRA)
VALUES (24, 1, 904, 1, 'S', '3237.1', '1.500', '1', '500', 1, 1);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, FOLHA_ID_UNIDADE) VALUES (1, 1, 5000, 1, 15, '{ANO}-01-02', 'UN-0042');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE) VALUES (1, 1, 5000, 1, 1, '{ANO}-01-03');
INSERT INTO DESSUB (PK_DESSUB, DB, FK_VIEWLIQ) VALUES (1, 1, 1);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, HISTO, CODIF, FK_DESFOR)
VALUES (31, 1, 57, 901, 21, '{ANO}-01-10', 150.00, 'Retenção de IRRF - "folha"', 100, 1);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, HISTO, CODIF, FK_DESFOR)
VALUES (32, 1, 58, 902, 22, '{ANO}-01-11', -1234.50, 'Estorno de' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'caução', 300, 3);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, HISTO, CODIF, FK_DESFOR, PKEMP, NUMSUB, FK_DESSUB_RET)
VALUES (33, 1, 59, 901, 21, '{ANO}-02-12', 80.10, 'Retenção da folha', 200, 2, 5000, 1, 1);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, HISTO, CODIF, FK_DESFOR)
VALUES (34, 1, 60, 903, 23, '{ANO}-02-28 23:59:00', 10.00, 'Depósito do fundo', 200, 2);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, HISTO, CODIF, FK_DESFOR)
VALUES (35, 1, 61, 904, 24, '{ANO}-02-14', 99.00, 'Conta excluída', 100, 1);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, FK_FICHA, DTLAN, VAREC, HISTO, CODIF, FK_DESFOR)
VALUES (36, 1, 62, 901, 21, '{ANO}-02-15', 0, 'Lancamento zerado', 100, 1);
)SQL";

class ReceitaGolden : public ::testing::TestWithParam<int> {};

TEST_P(ReceitaGolden, OrcamentariaFileMatches) {
    const int ano = GetParam();
    LayoutRun r(ano, QString::fromUtf8(kReceita));
    GeraReceitaOrcamentaria layout(r.conn, ano);
    layouttest::expectGolden(r.gera(layout),
                             QStringLiteral("receita_orcamentaria/%1/receita_orcamentaria.xml").arg(ano));
    EXPECT_EQ(r.status(), int(StatusArquivo::Gerado));
    EXPECT_TRUE(r.sink.rows.isEmpty());
}

TEST_P(ReceitaGolden, ExtraorcamentariaFileMatches) {
    const int ano = GetParam();
    LayoutRun r(ano, QString::fromUtf8(kReceitaExtra));
    r.run.dados = true;
    GeraReceitaExtraorcamentaria layout(r.conn, ano);
    layouttest::expectGolden(
        r.gera(layout),
        QStringLiteral("receita_extraorcamentaria/%1/receita_extraorcamentaria.xml").arg(ano));
    EXPECT_EQ(r.status(), int(StatusArquivo::Gerado));
}

INSTANTIATE_TEST_SUITE_P(Anos, ReceitaGolden, ::testing::Values(2023, 2024, 2025));

TEST(ReceitaOrcamentaria, ConsolidatedRunSelectsEveryEntityAndAnEmptyOneLeavesNoFile) {
    LayoutRun r(2025, QString::fromUtf8(kReceita));
    r.run.consolidado = true;
    GeraReceitaOrcamentaria layout(r.conn, 2025);
    const QByteArray bytes = r.gera(layout);
    EXPECT_EQ(bytes.count("<cnpj_ug>22333444000105</cnpj_ug>"), 1); // the consortium

    LayoutRun vazio(2025, {});
    GeraReceitaOrcamentaria semDados(vazio.conn, 2025);
    EXPECT_TRUE(vazio.gera(semDados).isEmpty());
    EXPECT_FALSE(vazio.existe(semDados.NomeArquivo()));
    EXPECT_EQ(vazio.status(), int(StatusArquivo::SemDados));
}

TEST(ReceitaExtraorcamentaria, PayrollIdIsWrittenAsStoredWithoutTheDigitsFlag) {
    LayoutRun r(2025, QString::fromUtf8(kReceitaExtra));
    r.run.dados = false;
    GeraReceitaExtraorcamentaria layout(r.conn, 2025);
    const QByteArray bytes = r.gera(layout);
    EXPECT_TRUE(bytes.contains("<id_folha>UN-0042</id_folha>"));
}

// An extra-budget allocation without an account (NULL or blank) holds receipts whose movement type
// cannot be told: they are written, named, and the file refused, never left out; an allocation of
// 3237 stays out, in every year.
TEST(ReceitaExtraorcamentaria, AnAllocationWithoutAccountIsNamedAndAnAccountOf3237LeftOut) {
    layouttest::contaDaFichaExtra<GeraReceitaExtraorcamentaria>(
        kReceitaExtra, "UPDATE RECDIS SET BALCO = %1 WHERE PK_RECDIS = 23;", "DEPOSITO DO FUNDO", "RETENCAO DA FOLHA",
        "Conta contábil da ficha de receita extraorçamentária não informada");
}

TEST(ReceitaExtraorcamentaria, AnAllocationWithoutItsExtraBudgetAccountIsNamedNotLeftOut) {
    layouttest::vinculoDaContaExtra<GeraReceitaExtraorcamentaria>(
        kReceitaExtra, "UPDATE RECDIS SET FK_EXTRA = %1, FICHA_EXTRA = %1 WHERE PK_RECDIS = 23;", "DEPOSITO DO FUNDO",
        "RETENCAO DA FOLHA", "Cadastro não encontrado: conta extraorçamentária da ficha 903");
}

// A receipt of the period that no revenue file reaches (its ficha link empty, its ficha without
// entity) is named by both revenue files; of the file's kind, one without date, one whose ficha has
// no revenue code and (budget) a deduction whose deduction row cannot be read are named too. Each
// refuses the file; a receipt of an entity outside the run is not the file's. Every year.
TEST(ReceitaOrcamentaria, AReceiptNoFileReachesIsNamed) {
    const struct {
        const char *sql;
        QStringList orcamentaria, extra;
    } casos[] = {
        {"UPDATE RECEIT SET FK_FICHA = NULL, FICHA = NULL WHERE PK_RECEIT IN (1, 31);",
         {"ficha do lançamento 1", "ficha do lançamento 57"}, {"ficha do lançamento 1", "ficha do lançamento 57"}},
        {"UPDATE RECDIS SET EMPRESA = NULL WHERE PK_RECDIS = 2;", {"entidade da ficha 11"}, {"entidade da ficha 11"}},
        {"UPDATE RECEIT SET DTLAN = NULL WHERE PK_RECEIT IN (2, 33);", {"data do lançamento 2"}, {"data do lançamento 59"}},
        {"UPDATE RECDIS SET CODRE = NULL WHERE PK_RECDIS = 2;", {"código de receita da ficha 11"}, {}},
        {"UPDATE RECEIT SET FICHADEDUZ = NULL WHERE PK_RECEIT = 8;", {"dedução do lançamento 8"}, {}},
        {"UPDATE RECEIT SET DTLAN = NULL WHERE PK_RECEIT = 7;", {}, {}},
    };
    const auto nomeados = [](const LayoutRun &r) {
        QStringList ids;
        for (const auto &row : r.sink.rows)
            if (row.ERRO.contains(QStringLiteral("movimento do período fora de")))
                ids << row.ID;
        return ids;
    };
    for (int ano : {2023, 2024, 2025})
        for (const auto &c : casos) {
            const QString semente = QString::fromUtf8(kReceita) + QString::fromUtf8(kReceitaExtra) +
                                    QString::fromUtf8(c.sql) + QStringLiteral("\n");
            LayoutRun o(ano, semente);
            GeraReceitaOrcamentaria orcamentaria(o.conn, ano);
            o.geraMesmoRecusado(orcamentaria);
            EXPECT_EQ(nomeados(o), c.orcamentaria) << ano << ' ' << c.sql;
            if (!c.orcamentaria.isEmpty())
                EXPECT_EQ(o.status(), int(StatusArquivo::Rejeitado)) << ano << ' ' << c.sql;
            LayoutRun e(ano, semente);
            GeraReceitaExtraorcamentaria extra(e.conn, ano);
            e.geraMesmoRecusado(extra);
            EXPECT_EQ(nomeados(e), c.extra) << ano << ' ' << c.sql;
            if (!c.extra.isEmpty())
                EXPECT_EQ(e.status(), int(StatusArquivo::Rejeitado)) << ano << ' ' << c.sql;
        }
}

// 2023 reports the installation's CNPJ read once: a second installation row neither multiplies the
// sums nor adds records.
TEST(ReceitaOrcamentaria, The2023SumsDoNotDependOnTheInstallationRows) {
    LayoutRun uma(2023, QString::fromUtf8(kReceita));
    GeraReceitaOrcamentaria layout(uma.conn, 2023);
    const QByteArray esperado = uma.gera(layout);
    LayoutRun duas(2023, QString::fromUtf8(kReceita) +
                             QStringLiteral("INSERT INTO CADCLI (PK_CADCLI, DB, MEXER, CGC, CLNT1) VALUES "
                                            "(2, 2, '2023', '41.222.333/0001-20', 'PREFEITURA');\n"));
    GeraReceitaOrcamentaria outro(duas.conn, 2023);
    EXPECT_FALSE(esperado.isEmpty());
    EXPECT_EQ(duas.gera(outro), esperado);
}

// The court's kinds of extra-budget movement by account, per table.
TEST(CodigosExtra, FirstMatchingRuleOfEachYearsTable) {
    struct Caso {
        const char *tce, *balco;
        const char *receita2024, *despesa2024, *completa2025;
    };
    const Caso casos[] = {
        {"218810102", "", "1", "1", "1"},
        {"218820101", "", "2", "2", "2"},
        {"218810104", "", "3", "3", "3"},
        {"218810115", "", "5", "5", "5"},
        {"218810199", "", "5", "5", "5"},
        {"218820199", "", "5", "5", "5"},
        {"218810102", "3211", "1", "1", "1"}, // the retention rows come before the remainders
        {"218810301", "3211.1", "4", "9", "9"},
        {"218810201", "", "4", "4", "12"},
        {"218810301", "", "4", "4", "12"},
        {"218810401", "", "12", "12", "12"},
        {"113810601", "", "4", "4", "13"},
        {"113810801", "", "4", "13", "13"},
        {"113810901", "", "4", "4", "13"},
        {"113819901", "", "4", "4", "13"},
        {"218819901", "", "4", "4", "13"},
        {"999999999", "", "4", "4", "4"},
        {"", "", "4", "4", "4"},
    };
    for (const Caso &c : casos) {
        const QString tce = QString::fromLatin1(c.tce), balco = QString::fromLatin1(c.balco);
        EXPECT_EQ(CodigoExtra(TabelaExtra::Receita2024, tce, balco), QLatin1String(c.receita2024)) << c.tce;
        EXPECT_EQ(CodigoExtra(TabelaExtra::Despesa2024, tce, balco), QLatin1String(c.despesa2024)) << c.tce;
        EXPECT_EQ(CodigoExtra(TabelaExtra::Completa2025, tce, balco), QLatin1String(c.completa2025)) << c.tce;
    }
    // 2023: remainders only for the expense, deposits by the account's code.
    EXPECT_EQ(CodigoExtra2023(true, QStringLiteral("3211.1"), QStringLiteral("3232")), QStringLiteral("RP"));
    EXPECT_EQ(CodigoExtra2023(true, QStringLiteral("3233"), QStringLiteral("3232.1")), QStringLiteral("CO"));
    EXPECT_EQ(CodigoExtra2023(true, QStringLiteral("3232"), QStringLiteral("3233")), QStringLiteral("OO"));
    EXPECT_EQ(CodigoExtra2023(false, QStringLiteral("3211.1"), {}), QStringLiteral("OO"));
    EXPECT_EQ(CodigoExtra2023(false, QStringLiteral("3232.1"), {}), QStringLiteral("CO"));
}

} // namespace
