// The 2022 commitment, liquidation and payment files (boxes 10 to 16) through the 2022 generation
// routine and the program's own layout registration, on tests/sinc/fixtures/sinc2022_orcamento.sql
// with tests/sinc/fixtures/sinc2022_despesa.sql.
#include "sinc/layouts_2022/GeraEmpenho2022.h"
#include "sinc/layouts_2022/SincDespesa2022.h"

#include "sinc/generator/SincYear.h"
#include "sinc/layouts_2022/Sinc2022TestSupport.h"
#include "sinc/writer/SincLayoutRegistry.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using vesko::test::SincRunRequest;
using vesko::test::SincRunResult;
using vesko::test::TestDatabase;

namespace {

const QStringList kDespesa = {"GeraEmpenhoFolha",    "GeraEmpenhoContrato", "GeraEmpenhoOutros",
                              "GeraLiquidacaoFolha", "GeraLiquidacaoOutros", "GeraPagamentoFolha",
                              "GeraPagamentoOutros"};

QString semente() {
    return sinc2022test::semente({"sinc2022_orcamento.sql", "sinc2022_despesa.sql"});
}

class Despesa2022 : public sinc2022test::Geracao {
protected:
    SincRunResult gera(const QString &extra = {}, QStringList layouts = kDespesa, bool consolidado = false) {
        return executa(semente() + extra, pedido(std::move(layouts), 1, QStringLiteral("1"), consolidado));
    }
};

using sinc2022test::linhas;
using sinc2022test::status;

TEST_F(Despesa2022, TheSevenFilesMatchTheExpectedFiles) {
    const SincRunResult r = comparaGolden(semente(), pedido(kDespesa), QStringLiteral("despesa_2022_b1_g1"));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_TRUE(r.layoutsAusentes.isEmpty());
    // The creditor without document and the unknown type of commitment 2022000004 would reach the
    // court as empty elements: listed, and the files holding them refused (their expected files hold
    // the records they were refused with). The numbers that the court's eight characters cut are
    // listed without refusing.
    for (const auto &s : r.status) {
        const bool recusado = s.arquivo.endsWith(u"empenho_outros.xml") ||
                              s.arquivo.endsWith(u"liquidacao_outros.xml") ||
                              s.arquivo.endsWith(u"pagamento_outros.xml");
        EXPECT_EQ(s.codigo, recusado ? 0 : 1) << s.arquivo.toStdString();
    }
    EXPECT_EQ(linhas(r),
              (QStringList{
                  "12 EMPENHOS OUTROS | Ent. 3 / 2022000004 | CPF/CNPJ do credor/fornecedor não informado: 12",
                  "12 EMPENHOS OUTROS | Ent. 3 / 2022000004 / TPEM | Tipo de empenho desconhecido: \"XX\"",
                  "7 LIQUIDACAO OUTROS | Ent. 3 / 2022000004 / 123456789 / TPEM | Tipo de empenho desconhecido: \"XX\"",
                  "7 LIQUIDACAO OUTROS | numero_liquidacao: Ent. 3 / 2022000004 / 123456789 | Valor \"123456789\" de "
                  "numero_liquidacao maior que 8 caracteres e cortado: 12345678",
                  "16 PAGAMENTOS OUTROS | 2022000004 | CPF/CNPJ do credor/fornecedor não informado: 3 / 12",
                  "16 PAGAMENTO OUTROS | numero_liquidacao: Ent. 3 / 2022000004 / 123456789 | Valor \"123456789\" de "
                  "numero_liquidacao maior que 8 caracteres e cortado: 12345678",
                  "16 PAGAMENTO OUTROS | numero_pagamento: Ent. 3 / 2022000004 / 123456789 | Valor \"123456789\" de "
                  "numero_pagamento maior que 8 caracteres e cortado: 12345678"}));
}

TEST(Despesa2022Registro, EveryExpenseBoxOf2022HasItsWriter) {
    RegistraLayoutsSinc();
    for (const SincLayoutBox &b : SincYear::sinc2022().boxes)
        if (b.box >= 9 && b.box <= 15)
            EXPECT_NE(LayoutRegistrado(2022, b.writer), nullptr) << b.writer.toStdString();
}

TEST(Despesa2022Classe, ThePayrollPrefixes) {
    for (const QString &p : sincdespesa2022::PrefixosFolha()) {
        EXPECT_TRUE(sincdespesa2022::Folha(p + QStringLiteral("01"))) << p.toStdString();
        EXPECT_FALSE(sincdespesa2022::Folha(p.left(5))) << p.toStdString();
    }
    EXPECT_EQ(sincdespesa2022::PrefixosFolha().size(), 13);
    for (const char *n : {"31901601", "31901301", "33903999", "3190", ""})
        EXPECT_FALSE(sincdespesa2022::Folha(QLatin1String(n))) << n;
    EXPECT_EQ(sincdespesa2022::SubElemento(QStringLiteral("3.1.90.11.01")), QStringLiteral("01"));
    EXPECT_EQ(sincdespesa2022::SubElemento(QStringLiteral("339030")), QStringLiteral("00"));
    EXPECT_EQ(sincdespesa2022::SubElemento(QString()), QStringLiteral("00"));
}

TEST(Despesa2022TipoMeta, TypedFirstThenTheClassification) {
    struct Caso {
        const char *histotce, *fonte, *funcao, *elemento, *catec, *tpem, *esperado;
    };
    const Caso casos[] = {
        {"3", "1.602", "10", "39", "33903999", "OR", "3"},
        {"-1", "1.602", "10", "39", "33903999", "OR", "0"},
        {"", "1.603", "08", "39", "33903999", "OR", "0"},
        {"-1", "1.603", "04", "39", "33903999", "OR", "1"},
        {"-1", "1.500", "04", "51", "44905100", "OR", "4"},
        {"-1", "", "04", "39", "33903999", "AD", "8"},
        {"-1", "", "04", "30", "3.3.90.30.01", "OR", "5"},
        {"-1", "", "04", "30", "33903001", "OR", "7"},
        {"-1", "", "04", "11", "31901101", "GL", "6"},
        {"-1", "", "04", "34", "31903401", "OR", "6"},
        {"-1", "", "04", "36", "33903601", "OR", "7"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(GeraEmpenho2022::TipoMeta(QLatin1String(c.histotce), QLatin1String(c.fonte), QLatin1String(c.funcao),
                                            QLatin1String(c.elemento), QLatin1String(c.catec), QLatin1String(c.tpem)),
                  QLatin1String(c.esperado))
            << c.histotce << " " << c.catec;
}

// Without any liquidating officer the commitment, liquidation and payment files of the unit write
// eleven zeros and are refused (code 0, deleted), each with one row per commitment.
TEST_F(Despesa2022, WithoutOfficerTheFilesAreRefused) {
    const SincRunResult r = gera(QStringLiteral("UPDATE TABUNIDADE SET LIQUIDANTE_CPF = NULL WHERE CODLO = '020601';"));
    EXPECT_EQ(status(r, "empenho_outros.xml"), 0);
    EXPECT_FALSE(QFileInfo::exists(arquivo(1, "empenho_outros.xml")));
    EXPECT_EQ(status(r, "empenho_contrato.xml"), 0);
    EXPECT_EQ(status(r, "liquidacao_outros.xml"), 0);
    EXPECT_EQ(status(r, "pagamento_outros.xml"), 0);
    // The town hall's payroll files keep their officer.
    EXPECT_EQ(status(r, "empenho_folha.xml"), 1);
    EXPECT_EQ(status(r, "liquidacao_folha.xml"), 1);
    const QStringList l = linhas(r);
    EXPECT_TRUE(l.contains(QStringLiteral("12 EMPENHOS OUTROS | 2022000004 | CPF do Liquidante Não Configurado para "
                                          "Entidade/Unidade: 3 / 0206")));
    // In the other-commitments file the creditor row comes as well (another ID); in the payments
    // file too (another TIPO).
    EXPECT_TRUE(l.contains(QStringLiteral("12 EMPENHOS OUTROS | Ent. 3 / 2022000004 | CPF/CNPJ do credor/fornecedor "
                                          "não informado: 12")));
    EXPECT_TRUE(l.contains(QStringLiteral("16 PAGAMENTOS OUTROS | 2022000004 | CPF/CNPJ do credor/fornecedor não "
                                          "informado: 3 / 12")));
    EXPECT_EQ(l.filter(QStringLiteral("7 LIQUIDACAO OUTROS | 2022000005")).size(), 1);
}

// The contract file refuses a creditor without document; a commitment without officer shows the
// officer's message only.
TEST_F(Despesa2022, TheContractFileRefusesACreditorWithoutDocument) {
    SincRunResult r = gera(QStringLiteral("UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 11;"),
                           {QStringLiteral("GeraEmpenhoContrato")});
    EXPECT_EQ(status(r, "empenho_contrato.xml"), 0);
    EXPECT_EQ(linhas(r), QStringList{"15 EMPENHOS CONTRATO | 2022000005 | CPF/CNPJ do credor/fornecedor não "
                                     "informado: 3 / 11"});
    r = gera(QStringLiteral("UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 11;"
                            "UPDATE TABUNIDADE SET LIQUIDANTE_CPF = NULL WHERE CODLO = '020601';"),
             {QStringLiteral("GeraEmpenhoContrato")});
    EXPECT_EQ(linhas(r), QStringList{"15 EMPENHOS CONTRATO | 2022000005 | CPF do Liquidante Não Configurado para "
                                     "Entidade/Unidade: 3 / 0206"});
}

// Two liquidations of one commitment without payroll id: one error row; an old file of an empty
// query is deleted and the row shows no data.
TEST_F(Despesa2022, OneRowPerCommitmentAndNoFileWithoutRows) {
    sinctest::writeAll(arquivo(1, "pagamento_folha.xml"), "antigo");
    SincRunResult r = gera(QStringLiteral("UPDATE DESPES SET FOLHA_ID_UNIDADE = NULL;"
                                          "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM)"
                                          " VALUES (20, 1, 101, 2, 4, DATE '2022-02-28', 10.00);"
                                          "DELETE FROM RATEIO_PAGAMENTO WHERE PKEMP = 101;"),
                           {QStringLiteral("GeraLiquidacaoFolha"), QStringLiteral("GeraPagamentoFolha")});
    EXPECT_EQ(linhas(r), QStringList{"7 LIQUIDACAO FOLHA | 2022000001 | Código ID da folha não informado: 1 / 0201"});
    EXPECT_EQ(status(r, "liquidacao_folha.xml"), 0);
    EXPECT_EQ(status(r, "pagamento_folha.xml"), 3);
    EXPECT_FALSE(QFileInfo::exists(arquivo(1, "pagamento_folha.xml")));
}

// A consolidated run takes every entity's movements, whatever the group.
TEST_F(Despesa2022, AConsolidatedRunTakesEveryEntity) {
    gera(sinc2022test::credorETipoDoEmpenho4(),
         {QStringLiteral("GeraEmpenhoOutros"), QStringLiteral("GeraLiquidacaoOutros")}, true);
    EXPECT_TRUE(valores(1, "empenho_outros.xml", "numero_empenho").contains(QStringLiteral("02022000006")));
    EXPECT_TRUE(valores(1, "liquidacao_outros.xml", "numero_empenho").contains(QStringLiteral("02022000006")));
    EXPECT_FALSE(valores(1, "empenho_outros.xml", "numero_empenho").contains(QStringLiteral("02022000007")));
}

} // namespace
