// The 2021 liquidation and payment files (boxes 11 to 18) through the 2021 generation routine and the
// program's own layout registration, on the 2021 fixture and the demonstration's 2021 movements.
#include "sinc/layouts_2021/GeraLiquidacao2021.h"

#include "sinc/layouts_2021/Sinc2021TestSupport.h"

#include <gtest/gtest.h>

using sinc2022test::linhas;
using sinc2022test::status;
using vesko::test::SincRunResult;

namespace {

const QStringList kOito = {"GeraLiquidacaoFolha",        "GeraLiquidacaoOutros",
                           "GeraEstornoLiquidacaoFolha", "GeraEstornoLiquidacaoOutros",
                           "GeraPagamentoFolha",         "GeraPagamentoOutros",
                           "GeraEstornoPagamentoFolha",  "GeraEstornoPagamentoOutros"};

class Liquidacao2021 : public sinc2021test::Geracao {};

} // namespace

TEST_F(Liquidacao2021, TheEightFilesOfTheFirstBimesterMatchTheExpectedFiles) {
    const SincRunResult r =
        comparaGolden(sinc2021test::semente(), pedido2021(kOito), QStringLiteral("sinc_2021_liq_b1_g1"));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_TRUE(r.layoutsAusentes.isEmpty());
    // The invoice checks only report; the health fund's records, whose organ has no court code, and
    // the commitment of unknown type are named and refuse the other liquidation and other payment
    // files (so their expected files are absent).
    EXPECT_EQ(
        linhas(r),
        (QStringList{
            "16 LIQUIDACAO OUTROS | 2 | INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - "
            "[2/1/39] ",
            "16 LIQUIDACAO OUTROS | 5 | INFORME O NÚMERO DA NOTA FISCAL PARA O EMPENHO/FICHA/ELEMENTO - "
            "[5/2/39] ",
            "16 LIQUIDACAO OUTROS | Ent. 3 / 5 / 3 / codUG | Código do Órgão não Configurado para Entidade/Unidade: "
            "3 / 20601",
            "16 LIQUIDACAO OUTROS | Ent. 3 / 4 / 1 / codUG | Código do Órgão não Configurado para Entidade/Unidade: "
            "3 / 20601",
            "16 LIQUIDACAO OUTROS | Ent. 3 / 4 / 1 / TPEM | Tipo de empenho desconhecido: \"XX\"",
            "16 PAGAMENTO OUTROS | Ent. 3 / 5 / 3 / codUG | Código do Órgão não Configurado para Entidade/Unidade: "
            "3 / 20601"}))
        << linhas(r).join(u'\n').toStdString();
    for (const auto &s : r.status) {
        const bool recusado = s.arquivo.endsWith(u"_06346178000175_liquidacao_outros.xml") ||
                              s.arquivo.endsWith(u"_06346178000175_pagamento_outros.xml");
        EXPECT_EQ(s.codigo, recusado ? 0 : s.arquivo.endsWith(u"estorno_pagamento_folha.xml") ? 3 : 1)
            << s.arquivo.toStdString();
    }
}

TEST_F(Liquidacao2021, AReversalOfAnEarlierBimestersPaymentKeepsTheReversedOrdersDate) {
    // Order 503 of February is reversed in March.
    const QString marco = QStringLiteral(
        "UPDATE RATEIO_PAGAMENTO SET DTLAN = DATE '2021-03-03' WHERE PK_RATEIO_PAGAMENTO = 6;");
    const SincRunResult r = executa(sinc2021test::semente(marco),
                                    pedido2021({"GeraEstornoPagamentoOutros", "GeraPagamentoOutros"}, 2));
    EXPECT_EQ(valores2021(2, "estorno_pagamento_outros.xml", "dataPagamento"), QStringList{"06/02/2021"});
    EXPECT_EQ(valores2021(2, "estorno_pagamento_outros.xml", "dataEstornoPag"), QStringList{"03/03/2021"});
    // The reversing split is no payment of March.
    EXPECT_EQ(status(r, QStringLiteral("pagamento_outros.xml")), 3);
}

TEST_F(Liquidacao2021, AParcelOfThreeDigitsKeepsItsFirstTwoAndANilSplitGivesNoPayment) {
    const QString extra =
        QStringLiteral("INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM)"
                       " VALUES (20, 1, 105, 123, 2, DATE '2021-02-11', 100.00);"
                       "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ORDPG, ORDPGSEQ, EMPRESA, ID, "
                       "PKEMP, NEMPG, NUMSUB,"
                       " CONTA, CONTAD, DTLAN, CHEQN, VALOR) VALUES (30, 1, 505, 5, 3, 105, 105, 5, 123, 2, "
                       "1, DATE '2021-02-12',"
                       " '000127', 100.00);"
                       "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ORDPG, ORDPGSEQ, EMPRESA, ID, "
                       "PKEMP, NEMPG, NUMSUB,"
                       " CONTA, CONTAD, DTLAN, CHEQN, VALOR) VALUES (31, 1, 505, 5, 3, 104, 104, 4, 1, 2, 1, "
                       "DATE '2021-02-12',"
                       " '000128', 0.00);"
                       // The health fund's organ given its court code, so that its payment is written.
                       "UPDATE TABORGAO SET CODAUDESP = 206 WHERE PODER = '02' AND ORGAO = '06';");
    executa(sinc2021test::semente(extra), pedido2021({"GeraPagamentoOutros"}));
    EXPECT_EQ(valores2021(1, "pagamento_outros.xml", "parcela"),
              // Order 503, paid in two split rows of liquidation 2, is one record.
              (QStringList{"01/02", "02/02", "03/12", "12/12"}));
    EXPECT_EQ(valores2021(1, "pagamento_outros.xml", "numLiquidacao").last(), QStringLiteral("00000123"));
    EXPECT_FALSE(valores2021(1, "pagamento_outros.xml", "numEmpenho").contains(QStringLiteral("00000004")));
}

// An ordinary commitment stored negative has no payment the court can take: its payments (orders
// 502 and 503 of commitment 2) are named and refuse the file, never left out unsaid; so is a split of
// theirs without amount.
TEST_F(Liquidacao2021, APaymentOfACommitmentStoredNegativeIsNamedAndRefusesTheFile) {
    const QString negativo =
        QStringLiteral("UPDATE DESPES SET VADEM = -VADEM WHERE PKEMP = 102;"
                       "UPDATE RATEIO_PAGAMENTO SET VALOR = NULL WHERE PK_RATEIO_PAGAMENTO = 5;"
                       "UPDATE TABORGAO SET CODAUDESP = 206 WHERE PODER = '02' AND ORGAO = '06';");
    const SincRunResult r = executa(sinc2021test::semente(negativo), pedido2021({"GeraPagamentoOutros"}));
    // The list keeps one row per id: order 503's is its split without amount.
    EXPECT_EQ(linhas(r),
              (QStringList{
                  "16 PAGAMENTO OUTROS | Ent. 1 / 2 / 1 | Empenho com valor negativo sem ser anulação: -5000.00",
                  "16 PAGAMENTO OUTROS | Ent. 1 / 2 / 2 | Valor do pagamento (VALOR) não informado"}));
    EXPECT_EQ(status(r, QStringLiteral("pagamento_outros.xml")), 0);
}

// A liquidation, payment or reversal whose ficha's unit is not registered, or whose commitment lacks
// the category that classes it or holds a nature of no register row, is listed and named, never
// left out of both files of its theme; one whose commitment's creditor is not registered is written
// (the creditor is the commitment's to name, these files do not carry it).
TEST_F(Liquidacao2021, AMovementWhoseUnitOrClassIsMissingIsNamedNotLeftOut) {
    const QString orgaoDoFundo = QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 206 WHERE PODER = '02' AND ORGAO = '06';");
    struct Caso {
        const char *sql;
        QStringList novos;      // among the run's rows
        QStringList recusados;  // file endings
        QStringList escritos;   // file endings written and accepted
    };
    const Caso casos[] = {
        // The payroll reversal of commitment 1, whose category is gone, is of no known class: named in
        // both reversal files.
        {"UPDATE DESPES SET CATEGORIA = NULL WHERE NEMPG = 1;",
         {"13 ESTORNO LIQUIDACAO FOLHA | Ent. 1 / 1 / 2 / natureza | Categoria ou grupo da natureza do empenho não"
          " informado: Ent. 1 / 1 / 2",
          "14 ESTORNO LIQUIDACAO OUTROS | Ent. 1 / 1 / 2 / natureza | Categoria ou grupo da natureza do empenho não"
          " informado: Ent. 1 / 1 / 2"},
         {"_estorno_liquidacao_folha.xml", "_estorno_liquidacao_outros.xml"}},
        // An invoice without its date.
        {"UPDATE NOTA SET DTLAN = NULL;",
         {"12 LIQUIDAÇÃO OUTROS | <dataNF> | Valor de <dataNF> não informado: <dataNF> vazio no registro 1 de"
          " liquidacao_outros.xml"},
         {"_liquidacao_outros.xml"}},
        // The payroll commitment's resource link, and the bank account's, the register lacks.
        {"UPDATE DESPES SET VINCODIGO = NULL WHERE NEMPG = 1; UPDATE DESCON SET VINCODIGO = '  ';",
         {"15 PAGAMENTO FOLHA | vínculo em branco | Cadastro não encontrado: vínculo em branco (registro 1 de"
          " pagamento_folha.xml)",
          "18 ESTORNO PAGAMENTO OUTROS | vínculo em branco | Cadastro não encontrado: vínculo em branco (registro 1 de"
          " estorno_pagamento_outros.xml)"},
         {"_pagamento_folha.xml", "_estorno_pagamento_outros.xml"}},
        {"UPDATE TABUNIDADE SET UNIDADE = '  ' WHERE CODAUDESP = 20101;",
         {"11 LIQUIDACAO FOLHA | Ent. 1 / 1 / 1 / codUO | Código da Unidade Orçamentáriao não Configurado para"
          " Entidade/Unidade: 1 / ",
          "13 ESTORNO LIQUIDACAO FOLHA | Ent. 1 / 1 / 2 / codUO | Código da Unidade Orçamentáriao não Configurado"
          " para Entidade/Unidade: 1 / ",
          "15 PAGAMENTO FOLHA | Ent. 1 / 1 / 1 / codUO | Código da Unidade Orçamentáriao não Configurado para"
          " Entidade/Unidade: 1 / ",
          "18 ESTORNO PAGAMENTO OUTROS | Ent. 1 / 2 / 4 / codUO | Código da Unidade Orçamentáriao não Configurado"
          " para Entidade/Unidade: 1 / "},
         {"_liquidacao_folha.xml", "_estorno_liquidacao_folha.xml", "_pagamento_folha.xml",
          "_estorno_pagamento_outros.xml"}},
        // Commitments 1 and 2 of a nature the register lacks: their liquidations, payments and
        // reversals are named.
        {"UPDATE DESPES SET CATEC = '9.9.99.99.99' WHERE NEMPG IN (1, 2);",
         {"12 LIQUIDAÇÃO OUTROS | natureza 9.9.99.99.99 | Cadastro não encontrado: natureza 9.9.99.99.99 (registro 1"
          " de liquidacao_outros.xml)",
          "13 ESTORNO LIQUIDAÇÃO FOLHA | natureza 9.9.99.99.99 | Cadastro não encontrado: natureza 9.9.99.99.99"
          " (registro 1 de estorno_liquidacao_folha.xml)",
          "14 ESTORNO LIQUIDAÇÃO OUTROS | natureza 9.9.99.99.99 | Cadastro não encontrado: natureza 9.9.99.99.99"
          " (registro 1 de estorno_liquidacao_outros.xml)",
          "16 PAGAMENTO OUTROS | natureza 9.9.99.99.99 | Cadastro não encontrado: natureza 9.9.99.99.99 (registro 1"
          " de pagamento_outros.xml)",
          "18 ESTORNO PAGAMENTO OUTROS | natureza 9.9.99.99.99 | Cadastro não encontrado: natureza 9.9.99.99.99"
          " (registro 1 de estorno_pagamento_outros.xml)"},
         {"_liquidacao_outros.xml", "_estorno_liquidacao_folha.xml", "_estorno_liquidacao_outros.xml",
          "_pagamento_outros.xml", "_estorno_pagamento_outros.xml"}},
        {"UPDATE DESPES SET CODIF = 999;",
         {},
         {},
         {"_liquidacao_folha.xml", "_estorno_liquidacao_folha.xml", "_estorno_pagamento_outros.xml"}},
    };
    for (const Caso &c : casos) {
        const SincRunResult r =
            executa(sinc2021test::semente(orgaoDoFundo + QString::fromUtf8(c.sql)), pedido2021(kOito));
        for (const QString &linha : c.novos)
            EXPECT_TRUE(linhas(r).contains(linha)) << c.sql << "\n" << linhas(r).join(u'\n').toStdString();
        for (const QString &fim : c.recusados)
            EXPECT_EQ(status(r, fim), 0) << c.sql << fim.toStdString();
        for (const QString &fim : c.escritos)
            EXPECT_EQ(status(r, fim), 1) << c.sql << fim.toStdString();
    }
}

TEST(Liquidacao2021Regras, SubElementsAndTheInvoiceRequiredRule) {
    using L = GeraLiquidacao2021;
    EXPECT_EQ(L::SubElementoA(QStringLiteral("3.3.90.39.43"), QString()), QStringLiteral("43"));
    EXPECT_EQ(L::SubElementoA(QStringLiteral("3.3.90.39.43"), QStringLiteral("3.3.90.39.01")),
              QStringLiteral("01"));
    EXPECT_EQ(L::SubElementoA(QStringLiteral("3.3.90.30.01"), QStringLiteral("339030")),
              QStringLiteral("00"));
    EXPECT_EQ(L::SubElementoA(QStringLiteral("3.3.90.30"), QString()), QStringLiteral("00"));
    EXPECT_EQ(L::SubElementoB(QStringLiteral("3.3.90.39.47")), QStringLiteral("47"));
    EXPECT_EQ(L::SubElementoB(QStringLiteral("3.3.90.39")), QString());

    struct Caso {
        const char *catec, *codTce, *tpem;
        bool exigida;
    };
    for (const Caso &c : {Caso{"3.3.90.39.43", "", "OR", false}, Caso{"3.3.90.39.47", "", "OR", false},
                          Caso{"3.3.90.39.81", "", "OR", false}, Caso{"3.3.90.39.93", "", "OR", false},
                          Caso{"3.3.90.39.01", "", "OR", true}, Caso{"3.3.90.39.01", "", "AD", false},
                          Caso{"3.3.90.61.00", "", "OR", true}, Caso{"3.3.90.36.27", "", "OR", true},
                          Caso{"3.3.90.36.28", "", "ES", true}, Caso{"3.3.90.36.38", "", "OR", true},
                          Caso{"3.3.90.36.01", "", "OR", false}, Caso{"3.3.90.30.13", "", "OR", true},
                          Caso{"3.3.90.30.01", "", "OR", false}, Caso{"3.3.90.32.99", "", "OR", true},
                          Caso{"3.3.90.35.99", "", "OR", true}, Caso{"3.1.90.11.01", "", "OR", false},
                          // A 4.4.90.39 service outside the exempted group still needs its invoice.
                          Caso{"4.4.90.39.43", "", "OR", true}})
        EXPECT_EQ(L::NotaExigida(QLatin1String(c.catec), QLatin1String(c.codTce), QLatin1String(c.tpem)),
                  c.exigida)
            << c.catec << " " << c.tpem;
}
