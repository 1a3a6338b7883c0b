/*
 * Runs the expense layouts end to end against a seeded database and checks the numbers read back
 * from the generated XML. One test loads the demonstration scripts and asks for minimum record
 * counts; the other compares exact 2023 liquidation numbers produced through a second connection.
 */
#include "sinc/layouts/DespesaTestSupport.h"
#include "core/modules/TDmFD.h"
#include "sinc/layouts/expense/GeraEmpenho.h"
#include "sinc/layouts/expense/GeraLiquidacao.h"
#include "sinc/layouts/expense/GeraPagamento.h"
#include "sinc/layouts/expense/GeraRestosPagar.h"

#include <QDir>

#include <gtest/gtest.h>

using despesatest::Despesa;
using despesatest::values;

namespace {

QString demoAccounting() {
    QString sql;
    const QDir dir(vesko::test::dbScriptsDir() + QStringLiteral("/demo/accounting"));
    // Scripts run in file name order, so their names decide what is loaded first. The newline
    // keeps COMMIT off a script's last line, which may be a comment.
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        sql += despesatest::readText(dir.filePath(f)) + QStringLiteral("\nCOMMIT;\n");
    // Comes after the scripts because it has no WHERE and changes just the rows already loaded.
    return sql + QStringLiteral("UPDATE CADCLI SET MEXER = '2025';\n");
}

} // namespace

// The demonstration data: a first-bimester 2025 run for the whole municipality writes the four
// files with several records each, and lists the creditor without a document.
TEST(DespesaDemo, AFirstBimesterRunWritesTheFourFiles) {
    Despesa d(2025, demoAccounting(), true);
    d.run.entidades = {{QStringLiteral("1"), QStringLiteral("1")},
                       {QStringLiteral("2"), QStringLiteral("2")},
                       {QStringLiteral("3"), QStringLiteral("2")}};
    GeraEmpenho empenho(d.conexao);
    GeraLiquidacao liquidacao(d.conexao, &d.FDCnx);
    GeraPagamento pagamento(d.conexao, &d.FDCnx);
    GeraRestosPagar restos(d.conexao);
    // Lower bounds let the demonstration data grow without breaking the test.
    EXPECT_GE(values(d.gera(empenho), QStringLiteral("numero_empenho")).size(), 4);
    EXPECT_GE(values(d.gera(liquidacao), QStringLiteral("numero_liquidacao")).size(), 3);
    EXPECT_GE(values(d.gera(pagamento), QStringLiteral("numero_pagamento")).size(), 3);
    EXPECT_GE(values(d.gera(restos), QStringLiteral("numero_rp")).size(), 2);
    EXPECT_FALSE(
        d.erros.containing(QStringLiteral("CPF/CNPJ do credor/fornecedor não informado: 6203")).isEmpty());
}

// 2023 numbers liquidations on the second data module's own connection to the year's database.
TEST(DespesaDemo, The2023NumberingRunsOnTheSecondDataModule) {
    Despesa d(2023);
    d.conexao.Open();
    TDmFDPrincipal links;
    links.Conexao = &d.conexao;
    // Must precede dm, which is handed no connection yet is expected to end on the same database.
    setPrincipalDmFD(links);
    {
        TDmFD dm;
        GeraLiquidacao liquidacao(d.conexao, &dm.FDCnx);
        const QStringList numeros = values(d.gera(liquidacao), QStringLiteral("numero_liquidacao"));
        EXPECT_TRUE(dm.FDCnx.Connected());
        EXPECT_EQ(dm.FDCnx.DatabaseName(), d.conexao.DatabaseName());
        // The last number repeats the first because the 2023 counter restarts for each entity and
        // date.
        EXPECT_EQ(numeros, (QStringList{"20230120001", "20230120002", "20230212001", "20230214001", "20230120001"}));
        dm.FDCnx.Close();
    }
    // Clears the global registration, which would otherwise keep pointing at d's connection after
    // the test ends.
    setPrincipalDmFD({});
}
