// The 2022 revenue, extra-budget and transfer files (boxes 17 to 21) through the 2022 generation
// routine and the program's layout registration, on the 2022 budget, expense and revenue fixtures.
#include "sinc/layouts_2022/GeraExtra2022.h"

#include "sinc/generator/SincYear.h"
#include "sinc/layouts_2022/Sinc2022TestSupport.h"
#include "sinc/writer/SincLayoutRegistry.h"

#include <gtest/gtest.h>

using vesko::test::SincRunRequest;
using vesko::test::SincRunResult;
using vesko::test::TestDatabase;

namespace {

const QStringList kReceita = {"GeraReceitaOrcamentaria", "GeraReceitaExtraorcamentaria",
                              "GeraDespesaExtraorcamentaria", "GeraPagamentoExtraorcamentario", "GeraRepasse"};

QString semente() {
    return sinc2022test::semente({"sinc2022_orcamento.sql", "sinc2022_despesa.sql", "sinc2022_receita.sql"});
}

// The council and the health fund have no authority's CPF in the fixture, so the transfers they send
// without a unit's officer refuse the transfer file; tests of other matters give them one.
const QString kAutoridades = QStringLiteral("UPDATE TABEMPRESA SET CPF_AUTORID = '52998224725' WHERE EMPRESA IN (2, 3);");

using sinc2022test::linhas;

// A change to the fixture, the error rows the run must give and the files it must refuse.
struct CasoNomeado {
    const char *sql;
    QStringList erros;
    QStringList recusados;
};

class Receita2022 : public sinc2022test::Geracao {
protected:
    SincRunResult gera(const QString &extra) { return executa(semente() + kAutoridades + extra, pedido(kReceita)); }
    void confere(std::initializer_list<CasoNomeado> casos) {
        for (const CasoNomeado &c : casos) {
            const SincRunResult r = gera(QString::fromUtf8(c.sql));
            EXPECT_EQ(linhas(r), c.erros) << c.sql << "\n" << linhas(r).join(u'\n').toStdString();
            for (const QString &f : c.recusados)
                EXPECT_EQ(sinc2022test::status(r, f), 0) << c.sql << f.toStdString();
        }
    }
};


TEST_F(Receita2022, TheFiveFilesMatchTheExpectedFiles) {
    const SincRunResult r = comparaGolden(semente(), pedido(kReceita), QStringLiteral("receita_2022_b1_g1"));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_TRUE(r.layoutsAusentes.isEmpty());
    // The transfers without expense ficha have no liquidating officer: the authoriser's CPF would
    // reach the court empty, so it is named once and the transfer file refused (its expected file
    // holds the records it was refused with).
    EXPECT_EQ(linhas(r), QStringList{"21 REPASSE | <cpf_ordenador> | CPF do ordenador não informado: <cpf_ordenador> "
                                     "vazio no registro 1 de repasse.xml"})
        << vesko::test::descreve(r).toStdString();
    for (const auto &s : r.status)
        EXPECT_EQ(s.codigo, s.arquivo.endsWith(u"repasse.xml") ? 0 : 1) << s.arquivo.toStdString();
}

// Without any liquidator (interval, unit, authoriser) the extra-budget expense and payment files and
// the transfers would reach the court without the officer's CPF, and are refused; a creditor or payer
// of kind 01 or 02 without document refuses the extra-budget files too.
TEST_F(Receita2022, ExtraBudgetChecksRefuseTheirFiles) {
    const SincRunResult r = gera(QStringLiteral("UPDATE TABUNIDADE SET LIQUIDANTE_CPF = NULL WHERE CODLO = '020601';"
                                                "UPDATE TABEMPRESA SET CPF_AUTORID = NULL WHERE EMPRESA = 3;"
                                                "UPDATE DESFOR SET INSMF = NULL WHERE CODIF = 11;"));
    EXPECT_EQ(linhas(r),
              (QStringList{"18 RECEITA EXTRA | 11 | CPF/CNPJ do credor/fornecedor não informado: 11",
                           "19 DESPESA EXTRA | 11 | CPF/CNPJ do credor/fornecedor não informado: 11",
                           "19 DESPESA EXTRA | 2022000203 | CPF do Liquidante Não Configurado para Entidade/Unidade: 3 / 0206",
                           "20 PAGAMENTO EXTRA | 11 | CPF/CNPJ do credor/fornecedor não informado: 11",
                           "20 PAGAMENTO EXTRA | 2022000203 | CPF do Liquidante Não Configurado para Entidade/Unidade: 3 / "
                           "0206",
                           "21 REPASSE | <cpf_ordenador> | CPF do ordenador não informado: <cpf_ordenador> vazio no "
                           "registro 3 de repasse.xml"}))
        << linhas(r).join(u'\n').toStdString();
    for (const auto &s : r.status)
        EXPECT_EQ(s.codigo, s.arquivo.endsWith(u"receita_orcamentaria.xml") ? 1 : 0) << s.arquivo.toStdString();
}

// A receipt or a payment whose creditor or whose ficha's extra-budget account the registers lack is
// listed and named, refusing its file, never left out of it (the file is not emptied in silence).
TEST_F(Receita2022, AnExtraBudgetMovementWhoseRegisterRowIsMissingIsNamedNotLeftOut) {
    confere({
        {"UPDATE RECEIT SET CODIF = 999; UPDATE DESPES SET CODIF = 999;",
         {"18 Receita Extraorçamentária | credor 999 | Cadastro não encontrado: credor 999 (registro 1 de"
          " receita_extraorcamentaria.xml)",
          "19 DESPESA EXTRAORÇAMENTÁRIA | credor 999 | Cadastro não encontrado: credor 999 (registro 1 de"
          " despesa_extraorcamentaria.xml)",
          "20 PAGAMENTO EXTRAORÇAMENTÁRIO | credor 999 | Cadastro não encontrado: credor 999 (registro 1 de"
          " pagamento_extraorcamentario.xml)"},
         {"receita_extraorcamentaria.xml", "despesa_extraorcamentaria.xml", "pagamento_extraorcamentario.xml"}},
        // Each ficha's receipts or payments named once, by the first record that reads it.
        {"UPDATE RECDIS SET FICHA_EXTRA = NULL WHERE FICHA = 10; UPDATE DESDIS SET FICHA_EXTRA = NULL WHERE FICHA = 20;",
         {"18 Receita Extraorçamentária | conta extraorçamentária da ficha 10 | Cadastro não encontrado: conta"
          " extraorçamentária da ficha 10 (registro 1 de receita_extraorcamentaria.xml)",
          "19 DESPESA EXTRAORÇAMENTÁRIA | conta extraorçamentária da ficha 20 | Cadastro não encontrado: conta"
          " extraorçamentária da ficha 20 (registro 1 de despesa_extraorcamentaria.xml)",
          "20 PAGAMENTO EXTRAORÇAMENTÁRIO | conta extraorçamentária da ficha 20 | Cadastro não encontrado: conta"
          " extraorçamentária da ficha 20 (registro 1 de pagamento_extraorcamentario.xml)"},
         {"receita_extraorcamentaria.xml", "despesa_extraorcamentaria.xml", "pagamento_extraorcamentario.xml"}},
    });
}

// The ficha's ledger account sorts an extra-budget movement: a deposit (3237) stays out of the
// expense files, remainders (3211) and consignments (3232) give its type. A ficha or an extra-budget
// account without it (NULL or blanks) would send its movements as another type, or a deposit's
// payments as movements: each is written, named and its file refused; the records stay.
TEST_F(Receita2022, AnExtraBudgetMovementWhoseFichaHasNoLedgerAccountIsNamed) {
    confere({
        // The deposit ficha's receipts: the reversal (5) was typed D as a deposit's.
        {"UPDATE RECDIS SET BALCO = NULL WHERE FICHA = 10;",
         {"18 RECEITA EXTRA | Ent. 1 / 6 / BALCO | Conta contábil da ficha de receita extraorçamentária não"
          " informada (BALCO): Ent. 1 / 6",
          "18 RECEITA EXTRA | Ent. 1 / 5 / BALCO | Conta contábil da ficha de receita extraorçamentária não"
          " informada (BALCO): Ent. 1 / 5"},
         {"receita_extraorcamentaria.xml"}},
        // Remainders (20) in blanks, and the deposit ficha (23) without account, whose payment entered.
        {"UPDATE DESDIS SET BALCO = '   ' WHERE FICHA = 20; UPDATE DESDIS SET BALCO = NULL WHERE FICHA = 23;",
         {"19 DESPESA EXTRA | Ent. 1 / 2021000123 / BALCO | Conta contábil da ficha extraorçamentária não informada"
          " (BALCO): Ent. 1 / 2021000123",
          "19 DESPESA EXTRA | Ent. 1 / 2022000204 / BALCO | Conta contábil da ficha extraorçamentária não informada"
          " (BALCO): Ent. 1 / 2022000204",
          "20 PAGAMENTO EXTRA | Ent. 1 / 2021000123 / BALCO | Conta contábil da ficha extraorçamentária não"
          " informada (BALCO): Ent. 1 / 2021000123",
          "20 PAGAMENTO EXTRA | Ent. 1 / 2022000204 / BALCO | Conta contábil da ficha extraorçamentária não"
          " informada (BALCO): Ent. 1 / 2022000204"},
         {"despesa_extraorcamentaria.xml", "pagamento_extraorcamentario.xml"}},
        // The consignment's extra-budget account.
        {"UPDATE EXTRA SET BALCO = '' WHERE PK_EXTRA = 2;",
         {"19 DESPESA EXTRA | Ent. 1 / 2022000202 / EXTRA | Conta contábil da conta extraorçamentária não informada"
          " (BALCO): Ent. 1 / 2022000202"},
         {"despesa_extraorcamentaria.xml"}},
    });
}

// A receipt reaches its ficha, and through it its entity and kind, by the ficha's number: one whose
// number is empty reaches no file, nor does one whose ficha has no entity. The files that could hold
// it name it and are refused (of either kind when the ficha, and so its kind, is missing), never
// emptied in silence; a deduction (receipt 4, of no ficha of its own) keeps its own link.
TEST_F(Receita2022, AReceiptWhoseFichaOrItsEntityIsMissingIsNamedNotLeftOut) {
    const QStringList ambos = {"receita_orcamentaria.xml", "receita_extraorcamentaria.xml"};
    confere({
        {"UPDATE RECEIT SET FICHA = NULL WHERE PK_RECEIT IN (1, 6);",
         {"17 RECEITA ORCAMENTÁRIA | ficha do lançamento 1 | Cadastro não encontrado: ficha do lançamento 1 (movimento"
          " do período fora de receita_orcamentaria.xml)",
          "17 RECEITA ORCAMENTÁRIA | ficha do lançamento 6 | Cadastro não encontrado: ficha do lançamento 6 (movimento"
          " do período fora de receita_orcamentaria.xml)",
          "18 Receita Extraorçamentária | ficha do lançamento 1 | Cadastro não encontrado: ficha do lançamento 1"
          " (movimento do período fora de receita_extraorcamentaria.xml)",
          "18 Receita Extraorçamentária | ficha do lançamento 6 | Cadastro não encontrado: ficha do lançamento 6"
          " (movimento do período fora de receita_extraorcamentaria.xml)"},
         ambos},
        // Each ficha once, though it holds two receipts of the period (10: receipts 5 and 6), by both
        // files, as every year's files name a ficha without entity.
        {"UPDATE RECDIS SET EMPRESA = NULL WHERE FICHA IN (1, 10);",
         {"17 RECEITA ORCAMENTÁRIA | entidade da ficha 1 | Cadastro não encontrado: entidade da ficha 1 (movimento do"
          " período fora de receita_orcamentaria.xml)",
          "17 RECEITA ORCAMENTÁRIA | entidade da ficha 10 | Cadastro não encontrado: entidade da ficha 10 (movimento do"
          " período fora de receita_orcamentaria.xml)",
          "18 Receita Extraorçamentária | entidade da ficha 1 | Cadastro não encontrado: entidade da ficha 1"
          " (movimento do período fora de receita_extraorcamentaria.xml)",
          "18 Receita Extraorçamentária | entidade da ficha 10 | Cadastro não encontrado: entidade da ficha 10"
          " (movimento do período fora de receita_extraorcamentaria.xml)"},
         ambos},
    });
}

// A ficha whose kind (EXTRA) is neither budget nor extra-budget reaches no extra-budget file: each
// one that would hold its movements names it and is refused, never emptied in silence (the budget
// revenue file takes such receipts with the budget's and names them too).
TEST_F(Receita2022, AFichaWithoutKindIsNamedByEachExtraBudgetFile) {
    confere({
        // The deposit ficha's receipts: the budget file, taking them, finds no revenue code.
        {"UPDATE RECDIS SET EXTRA = ' ' WHERE FICHA = 10;",
         {"17 RECEITA ORCAMENTÁRIA | código de receita da ficha 10 | Cadastro não encontrado: código de receita da"
          " ficha 10 (movimento do período fora de receita_orcamentaria.xml)",
          "18 RECEITA EXTRA | Ficha 10 | Tipo da ficha de receita (EXTRA) não informado: ficha 10"},
         {"receita_orcamentaria.xml", "receita_extraorcamentaria.xml"}},
        // The consignment's payments.
        {"UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 21;",
         {"19 DESPESA EXTRA | Ficha 21 | Tipo da ficha de despesa (EXTRA) não informado: ficha 21",
          "20 PAGAMENTO EXTRA | Ficha 21 | Tipo da ficha de despesa (EXTRA) não informado: ficha 21"},
         {"despesa_extraorcamentaria.xml", "pagamento_extraorcamentario.xml"}},
    });
}

// Commitment 202 held on two rows, its amount split between them: each of its payments reaches the
// extra-budget files once, the files as they were.
TEST_F(Receita2022, ACommitmentHeldOnTwoRowsChangesNoExtraBudgetFile) {
    gera(QString());
    const char *const arquivos[] = {"despesa_extraorcamentaria.xml", "pagamento_extraorcamentario.xml"};
    QList<QByteArray> antes;
    for (const char *f : arquivos)
        antes << sinctest::readAll(arquivo(1, f));
    gera(QStringLiteral("UPDATE DESPES SET VADEM = 300.00 WHERE PK_DESPES = 202;"
                        "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM, TPEM, CATEC,"
                        " CODLO_ANT, PRODU) VALUES (-202, 1, 202, 21, 11, 2022000202, DATE '2022-01-15', 300.00, 'OR',"
                        " '3.3.90.39.99', NULL, 'CONSIGNAÇÃO BANCO');"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(antes[i].isEmpty()) << arquivos[i];
        EXPECT_EQ(sinctest::readAll(arquivo(1, arquivos[i])), antes[i]) << arquivos[i];
    }
}

// A split without date belongs to no period: the files of the periods from its commitment's date on
// write it, name it and are refused.
TEST_F(Receita2022, AnExtraBudgetSplitWithoutDateIsListedAndRefusesItsFiles) {
    const SincRunResult r = gera(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET DTLAN = NULL WHERE PK_RATEIO_PAGAMENTO = 21;"));
    EXPECT_EQ(linhas(r), (QStringList{"19 DESPESA EXTRA | Ent. 1 / 2021000123 / DATA | Data do pagamento (DTLAN) não informada",
                                      "20 PAGAMENTO EXTRA | Ent. 1 / 2021000123 / DATA | Data do pagamento (DTLAN) não "
                                      "informada"}))
        << linhas(r).join(u'\n').toStdString();
    EXPECT_EQ(sinc2022test::status(r, QStringLiteral("despesa_extraorcamentaria.xml")), 0);
    EXPECT_EQ(sinc2022test::status(r, QStringLiteral("pagamento_extraorcamentario.xml")), 0);
}

// A receipt without date belongs to no period that can be told: the file of every period names it
// and is refused, never leaves it out unsaid (it was in the first bimester's, the sixth had none).
TEST_F(Receita2022, AnExtraBudgetReceiptWithoutDateIsNamedInEveryPeriod) {
    const QString semData = QStringLiteral("UPDATE RECEIT SET DTLAN = NULL WHERE PK_RECEIT = 6;");
    for (int bimestre : {1, 6}) {
        const SincRunResult r = executa(semente() + kAutoridades + semData, pedido({"GeraReceitaExtraorcamentaria"}, bimestre));
        EXPECT_EQ(linhas(r), QStringList{"18 Receita Extraorçamentária | data do lançamento 6 | Cadastro não encontrado:"
                                         " data do lançamento 6 (movimento do período fora de"
                                         " receita_extraorcamentaria.xml)"})
            << bimestre << linhas(r).join(u'\n').toStdString();
        EXPECT_EQ(sinc2022test::status(r, QStringLiteral("receita_extraorcamentaria.xml")), 0) << bimestre;
    }
}

// A unit's local code held by another unit too (without liquidator): the payments are read with the
// unit stored first, once each.
TEST_F(Receita2022, AUnitCodeHeldByTwoUnitsRepeatsNoExtraBudgetRecord) {
    const SincRunResult r = gera(QStringLiteral(
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, LIQUIDANTE_CPF)"
        " VALUES (-1, 1, '02', '01', '99', '020101', 'OUTRA UNIDADE', NULL);"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, LIQUIDANTE_CPF)"
        " VALUES (-1, 1, '02', '06', '99', '020601', 'OUTRA UNIDADE', NULL);"));
    EXPECT_TRUE(r.erros.isEmpty()) << vesko::test::descreve(r).toStdString();
    for (const char *f : {"despesa_extraorcamentaria.xml", "pagamento_extraorcamentario.xml"})
        EXPECT_EQ(sinctest::readAll(arquivo(1, f)),
                  sinctest::readAll(vesko::test::testsDir("/sinc/golden/receita_2022_b1_g1/2022_01_06346178000175_") +
                                    QLatin1String(f)))
            << f;
    // The transfers (their authorities given here) once each, as the expected file has them.
    EXPECT_EQ(valores(1, "repasse.xml", "valor"), (QStringList{"1200.00", "95000.00", "500.00"}));
}

// The court reads a payment as unique by the entity's CNPJ, the order and the day: order 601 paying
// commitment 2021000123 and, in split 22, commitment 2022000202 (with its invoice) on 18 January is
// one record, with the sum of both and the first split's fields.
TEST_F(Receita2022, AnOrderPayingTwoCommitmentsOnADayIsOneExtraBudgetPayment) {
    const SincRunResult r = gera(QStringLiteral(
        "UPDATE RATEIO_PAGAMENTO SET ORDPG = 601, DTLAN = DATE '2022-01-18' WHERE PK_RATEIO_PAGAMENTO = 22;"));
    EXPECT_TRUE(r.erros.isEmpty()) << vesko::test::descreve(r).toStdString();
    const char *const f = "pagamento_extraorcamentario.xml";
    EXPECT_EQ(valores(1, f, "numero_pagamento_extra"), (QStringList{"00000601", "00000602", "00000603"}));
    EXPECT_EQ(valores(1, f, "valor"), (QStringList{"2900.00", "200.00", "10.00"}));
    EXPECT_EQ(valores(1, f, "numero_rp").value(0), QStringLiteral("02021000123"));
    // The expense file still writes each split.
    EXPECT_EQ(valores(1, "despesa_extraorcamentaria.xml", "valor"),
              (QStringList{"2500.00", "400.00", "200.00", "10.00"}));
}

TEST(Receita2022Repasse, TheTransferKind) {
    struct Caso {
        const char *origem, *destino, *devolucao, *esperado;
    };
    for (const Caso c : {Caso{"1", "2", "R", "1"}, Caso{"2", "1", "R", "1"}, Caso{"1", "2", "", "2"},
                         Caso{"2", "1", "N", "2"}, Caso{"2", "2", "R", "5"}, Caso{"1", "1", "", "6"},
                         Caso{"3", "2", "", "6"},
                         // An entity whose kind is not stored: the pair is not known.
                         Caso{"", "2", "R", ""}, Caso{"1", "", "", ""}, Caso{"", "", "", ""}})
        EXPECT_EQ(GeraRepasse2022::TipoRepasse(QLatin1String(c.origem), QLatin1String(c.destino),
                                               QLatin1String(c.devolucao)),
                  QLatin1String(c.esperado))
            << c.origem << c.destino << c.devolucao;
}

TEST(Receita2022Registro, EveryBoxOf2022UpToTwentyOneHasItsWriter) {
    RegistraLayoutsSinc();
    for (const SincLayoutBox &b : SincYear::sinc2022().boxes)
        if (b.box <= 20)
            EXPECT_NE(LayoutRegistrado(2022, b.writer), nullptr) << b.writer.toStdString();
}

} // namespace
