// The 2021 revenue, transfer, extra-budget, remainder and agreement files (boxes 19 to 27) through
// the 2021 generation routine and the program's own layout registration.
#include "sinc/layouts_2021/GeraReceita2021.h"
#include "sinc/layouts_2021/GeraRestosConvenios2021.h"

#include "sinc/generator/SincYear.h"
#include "sinc/layouts_2021/Sinc2021TestSupport.h"
#include "sinc/writer/SincLayoutRegistry.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using sinc2022test::linhas;
using sinc2022test::status;
using vesko::Currency;
using vesko::test::SincRunResult;

namespace {

const QStringList kNove = {"GeraReceitaOrcamentaria",
                           "GeraRepasse",
                           "GeraReceitaExtraArrecadada",
                           "GeraDespesaExtraorcamentaria",
                           "GeraPagamentoExtra",
                           "GeraEstornoPagamentoExtra",
                           "GeraRestosPagar",
                           "GeraConvenioContratoRepasse",
                           "GeraCadastroConvenios"};

class Receita2021 : public sinc2021test::Geracao {};

// The health fund's organ has no court code in the demonstration's movements, which refuses every
// file holding one of its records; tests of other matters give it one.
const QString kOrgaoDoFundo = QStringLiteral("UPDATE TABORGAO SET CODAUDESP = 206 WHERE PODER = '02' AND ORGAO = '06';");

} // namespace

TEST_F(Receita2021, TheNineFilesOfTheFirstBimesterMatchTheExpectedFiles) {
    const SincRunResult r =
        comparaGolden(sinc2021test::semente(), pedido2021(kNove), QStringLiteral("sinc_2021_receita_b1_g1"));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_TRUE(r.layoutsAusentes.isEmpty());
    // The consignment's unit has an organ without court code: listed by the expense and the payment
    // files, which would give the court an empty organ code and are refused; so is the register of
    // agreements, whose health fund agreement's organ has no court code either (the expected files
    // hold the records they were refused with).
    EXPECT_EQ(linhas(r), (QStringList{"22 DESPESA EXTRA | 218810102 | Código Local Não Definido !",
                                      "23 PAGAMENTO EXTRA | Ficha 32 | Código Local Não Definido !",
                                      "27 CADASTRO CONVÊNIO | <codUG> | Código do órgão não informado: <codUG> vazio "
                                      "no registro 2 de cadastro_convenios.xml"}))
        << linhas(r).join(u'\n').toStdString();
    for (const auto &s : r.status) {
        const bool recusado = (s.arquivo.endsWith(QLatin1String("pagamento_extra.xml")) &&
                               !s.arquivo.contains(QLatin1String("estorno"))) ||
                              s.arquivo.endsWith(QLatin1String("despesa_extraorcamentaria.xml")) ||
                              s.arquivo.endsWith(QLatin1String("cadastro_convenios.xml"));
        EXPECT_EQ(s.codigo, recusado ? 0 : 1) << s.arquivo.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(arquivo2021(1, "pagamento_extra.xml")));
}

TEST_F(Receita2021, AnEntityWithoutCourtCodeIsListedOnceAndRefusesTheRevenueFile) {
    const SincRunResult r =
        executa(sinc2021test::semente(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL;")),
                pedido2021({"GeraReceitaOrcamentaria"}));
    EXPECT_EQ(linhas(r),
              QStringList{"27 ARRECADACAO | Sem informação para <codUG> | Registrar Código da Entidade TCE"});
    EXPECT_EQ(status(r, QStringLiteral("receita_orcamentaria.xml")), 0);
    EXPECT_FALSE(QFileInfo::exists(arquivo2021(1, "receita_orcamentaria.xml")));
}

// A receipt whose ficha number is empty (the budget's 1, the retention's 6) or whose ficha has no
// entity reaches neither revenue file: both name it and are refused, never emptied in silence; a
// deduction (receipt 5, of no ficha of its own) keeps its own link.
TEST_F(Receita2021, AReceiptWhoseFichaOrItsEntityIsMissingIsNamedNotLeftOut) {
    struct Caso {
        const char *sql;
        QStringList erros;
    };
    const Caso casos[] = {
        {"UPDATE RECEIT SET FICHA = NULL WHERE PK_RECEIT IN (901, 906);",
         {"19 RECEITA ORCAMENTÁRIA ARRECADADA | ficha do lançamento 1 | Cadastro não encontrado: ficha do lançamento 1"
          " (movimento do período fora de receita_orcamentaria.xml)",
          "19 RECEITA ORCAMENTÁRIA ARRECADADA | ficha do lançamento 6 | Cadastro não encontrado: ficha do lançamento 6"
          " (movimento do período fora de receita_orcamentaria.xml)",
          "21 Receita Extra Arreacadada | ficha do lançamento 1 | Cadastro não encontrado: ficha do lançamento 1"
          " (movimento do período fora de receita_extra_arrecadada.xml)",
          "21 Receita Extra Arreacadada | ficha do lançamento 6 | Cadastro não encontrado: ficha do lançamento 6"
          " (movimento do período fora de receita_extra_arrecadada.xml)"}},
        {"UPDATE RECDIS SET EMPRESA = NULL WHERE FICHA IN (1, 21);",
         {"19 RECEITA ORCAMENTÁRIA ARRECADADA | entidade da ficha 1 | Cadastro não encontrado: entidade da ficha 1"
          " (movimento do período fora de receita_orcamentaria.xml)",
          "19 RECEITA ORCAMENTÁRIA ARRECADADA | entidade da ficha 21 | Cadastro não encontrado: entidade da ficha 21"
          " (movimento do período fora de receita_orcamentaria.xml)",
          "21 Receita Extra Arreacadada | entidade da ficha 1 | Cadastro não encontrado: entidade da ficha 1"
          " (movimento do período fora de receita_extra_arrecadada.xml)",
          "21 Receita Extra Arreacadada | entidade da ficha 21 | Cadastro não encontrado: entidade da ficha 21"
          " (movimento do período fora de receita_extra_arrecadada.xml)"}},
    };
    for (const Caso &c : casos) {
        const SincRunResult r = executa(sinc2021test::semente(kOrgaoDoFundo + QString::fromUtf8(c.sql)),
                                        pedido2021({"GeraReceitaOrcamentaria", "GeraReceitaExtraArrecadada"}));
        EXPECT_EQ(linhas(r), c.erros) << c.sql << "\n" << linhas(r).join(u'\n').toStdString();
        for (const char *f : {"receita_orcamentaria.xml", "receita_extra_arrecadada.xml"})
            EXPECT_EQ(status(r, QLatin1String(f)), 0) << c.sql << f;
    }
}

TEST_F(Receita2021, ATransferWithoutAmountIsListedAndRefusesItsFile) {
    const QString semValor =
        QStringLiteral("UPDATE TRANSFENTIDADE SET VALOR = NULL WHERE ENTIDADEORIGEM = 3;");
    const SincRunResult r = executa(sinc2021test::semente(semValor), pedido2021({"GeraRepasse"}));
    EXPECT_EQ(
        linhas(r),
        QStringList{"20 REPASSE | Repasse de 20/02/2021 (registro 2) | Valor do repasse não informado"});
    EXPECT_EQ(status(r, QStringLiteral("repasse.xml")), 0);
}

TEST_F(Receita2021, ABimesterWithoutMovementsKeepsTheFramedFilesButNoExtraBudgetExpense) {
    // An older run's extra-budget file of the same name must not stay beside this run's.
    {
        QFile antigo(arquivo2021(2, "despesa_extraorcamentaria.xml"));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
    }
    const SincRunResult r = executa(sinc2021test::semente(), pedido2021(kNove.mid(0, 4), 2));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_EQ(status(r, QStringLiteral("despesa_extraorcamentaria.xml")), 3);
    EXPECT_FALSE(QFileInfo::exists(arquivo2021(2, "despesa_extraorcamentaria.xml")));
    for (const char *f : {"receita_orcamentaria.xml", "repasse.xml", "receita_extra_arrecadada.xml"}) {
        EXPECT_EQ(status(r, QLatin1String(f)), 3) << f;
        EXPECT_TRUE(sinctest::readAll(arquivo2021(2, f)).startsWith("\xEF\xBB\xBF<?xml")) << f;
    }
    // Without the option the extra-budget expense keeps its framed file like the others, and that
    // file is reported as written.
    auto semOpcao = pedido2021({"GeraDespesaExtraorcamentaria"}, 2);
    semOpcao.dados = false;
    const SincRunResult s = executa(sinc2021test::semente(), semOpcao);
    EXPECT_EQ(status(s, QStringLiteral("despesa_extraorcamentaria.xml")), 1);
    EXPECT_TRUE(sinctest::readAll(arquivo2021(2, "despesa_extraorcamentaria.xml"))
                    .endsWith("<despesa_extraorcamentarias>\r\n</despesa_extraorcamentarias>\r\n"));
}

TEST_F(Receita2021, ACancellationOfALaterBimesterIsReportedAsCancellation) {
    const QString marco = QStringLiteral("UPDATE DESPES SET DATAE = DATE '2021-03-10' WHERE PKEMP = 204;");
    executa(sinc2021test::semente(marco), pedido2021({"GeraRestosPagar"}, 2));
    EXPECT_EQ(valores2021(2, "restos_pagar.xml", "tipo"), QStringList{"2"});
    EXPECT_EQ(valores2021(2, "restos_pagar.xml", "valorNaoProcessado"), QStringList{"300.00"});
    EXPECT_EQ(valores2021(2, "restos_pagar.xml", "valorProcessado"), QStringList{"0.00"});
}

// A remainder or cancellation the grouped sums would state wrongly, or a join would drop, is named
// and refuses the file: without amount, cancelling no remainder found, taking more than the
// remainder was, without source of funds, of a ficha without ledger account, or on a unit that is
// not registered (its officer then missing first, as the three checks of the unit share the
// remainder number as their id).
TEST_F(Receita2021, ARemainderTheSumsWouldMisstateRefusesItsFile) {
    struct Caso {
        const char *sql, *erro;
    };
    const Caso casos[] = {
        {"UPDATE DESPES SET VADEM = NULL WHERE PK_DESPES = 203;", "Valor do resto a pagar (VADEM) não informado"},
        {"UPDATE DESPES SET VADEM = NULL WHERE PK_DESPES = 204;", "Valor do resto a pagar (VADEM) não informado"},
        {"UPDATE DESPES SET PKEMPA = 999 WHERE PK_DESPES = 204;", "Resto a pagar cancelado não encontrado: 150"},
        {"UPDATE DESPES SET VADEM = -1000.01 WHERE PK_DESPES = 204;",
         "Anulação maior que o empenho anulado: anulado 1000.01 de um empenho de 1000.00"},
        {"UPDATE DESPES SET CODLO_ANT = '990101' WHERE PK_DESPES = 204;",
         "CPF do Liquidante Não Configurado para Entidade/Unidade: 1 / "},
        {"UPDATE DESPES SET FONRO = NULL WHERE PK_DESPES = 203;", "Fonte de recurso do resto a pagar não informada"},
        // The remainders' ficha (3211) without its ledger account: the remainder is still read.
        {"UPDATE DESDIS SET BALCO = NULL WHERE FICHA = 33;",
         "Conta contábil da ficha extraorçamentária não informada (BALCO): Ent. 1 / 150"},
        // A row of the ficha without type may be the cancellation; a mark of processed remainders
        // other than S, N or none.
        {"UPDATE DESPES SET TPEM = NULL WHERE PK_DESPES = 204;", "Tipo de empenho desconhecido"},
        {"UPDATE DESDIS SET RPROC = 'X' WHERE FICHA = 33;", "Ficha do resto a pagar sem indicação de processado (RPROC): \"X\""},
        {"UPDATE DESDIS SET EXTRA = NULL WHERE FICHA = 33;", "Tipo da ficha de despesa (EXTRA) não informado: ficha 33"},
    };
    for (const Caso &c : casos) {
        const SincRunResult r =
            executa(sinc2021test::semente(QLatin1String(c.sql)), pedido2021({"GeraRestosPagar"}));
        ASSERT_TRUE(r.erroInesperado.isEmpty()) << c.sql << r.erroInesperado.toStdString();
        EXPECT_EQ(linhas(r).filter(QString::fromUtf8(c.erro)).size(), 1) << c.sql << " " << linhas(r).join(u'\n').toStdString();
        EXPECT_EQ(status(r, QStringLiteral("restos_pagar.xml")), 0) << c.sql;
    }
}

// One record per agreement, whatever the commitments tied to it (the town hall's, entered in January,
// gets the health fund's as its third); one without any, or whose party is not registered, is named
// and refuses its file.
TEST_F(Receita2021, AnAgreementOfThreeCommitmentsIsOneRecordAndOneWithoutAnyIsNamed) {
    SincRunResult r = executa(sinc2021test::semente(QStringLiteral("UPDATE DESPES SET CONVENIO = 1 WHERE PKEMP = 105;")),
                              pedido2021({"GeraConvenioContratoRepasse"}));
    EXPECT_EQ(valores2021(1, "convenio_contrato_repasse.xml", "valorTransferido"), QStringList{"50000.00"});
    EXPECT_EQ(status(r, QStringLiteral("convenio_contrato_repasse.xml")), 1);
    r = executa(sinc2021test::semente(kOrgaoDoFundo + QStringLiteral("UPDATE DESPES SET CONVENIO = NULL WHERE PKEMP = 105;"
                                                                      " UPDATE CADCONV SET DTPUB = '2021-01-20' WHERE CONVENIO = 2;")),
                pedido2021({"GeraCadastroConvenios"}));
    EXPECT_EQ(linhas(r), QStringList{"27 CONVÊNIO | Convênio 2 | Convênio sem empenho vinculado: 002/2021"})
        << linhas(r).join(u'\n').toStdString();
    EXPECT_EQ(status(r, QStringLiteral("cadastro_convenios.xml")), 0);
    // Published in an earlier year (as the seed's is), it went to the court with that year's
    // commitments: the first bimester's register, which reads every agreement published up to its
    // end, leaves it out rather than refuse a file the year's data can never mend.
    r = executa(sinc2021test::semente(kOrgaoDoFundo + QStringLiteral("UPDATE DESPES SET CONVENIO = NULL WHERE PKEMP = 105;")),
                pedido2021({"GeraCadastroConvenios"}));
    EXPECT_EQ(linhas(r), QStringList{}) << linhas(r).join(u'\n').toStdString();
    EXPECT_EQ(status(r, QStringLiteral("cadastro_convenios.xml")), 1);
    EXPECT_EQ(valores2021(1, "cadastro_convenios.xml", "numeroTermo"), QStringList{"001/2021"});
    // A granting party not registered would reach the court as fourteen zeros.
    r = executa(sinc2021test::semente(QStringLiteral("UPDATE CADCONV SET CODIF_CONC = NULL WHERE CONVENIO = 1;")),
                pedido2021({"GeraConvenioContratoRepasse"}));
    EXPECT_EQ(linhas(r), QStringList{"26 CONVÊNIO | Convênio 1 / concedente | CPF/CNPJ do concedente do convênio não "
                                     "informado: convênio 1"});
    EXPECT_EQ(status(r, QStringLiteral("convenio_contrato_repasse.xml")), 0);
}

// An agreement the suite holds with its commitments reaches the register, or is named: a ficha whose
// unit is blank, a kind, a number or a publication date left empty would otherwise drop it, send it
// as a covenant or without its term.
TEST_F(Receita2021, AnAgreementWhoseCommitmentsFichaHasNoUnitOrWhoseKindIsEmptyIsNamedNotLeftOut) {
    struct Caso {
        const char *sql;
        QStringList erros;
    };
    const Caso casos[] = {
        {"UPDATE DESDIS SET UNIDADE = '  ';",
         {"27 CONVÊNIO | Convênio 1 | Cadastro não encontrado: unidade e órgão da ficha dos empenhos do convênio 001/2021",
          "27 CONVÊNIO | Convênio 2 | Cadastro não encontrado: unidade e órgão da ficha dos empenhos do convênio 002/2021"}},
        {"UPDATE DESDIS SET PODER = NULL WHERE FICHA = (SELECT FICHA FROM DESPES WHERE PKEMP = 105);",
         {"27 CONVÊNIO | Convênio 2 | Cadastro não encontrado: unidade e órgão da ficha dos empenhos do convênio 002/2021"}},
        {"UPDATE CADCONV SET TIPO = NULL WHERE CONVENIO = 1; UPDATE CADCONV SET TIPO = '   ' WHERE CONVENIO = 2;",
         {"27 CONVÊNIO | Convênio 1 / tipo | Tipo do convênio não informado: convênio 001/2021",
          "27 CONVÊNIO | Convênio 2 / tipo | Tipo do convênio não informado: convênio 002/2021"}},
        // The publication date dates the register's record: one the suite lacks is listed and named.
        {"UPDATE CADCONV SET DTPUB = NULL WHERE CONVENIO = 2;",
         {"27 CADASTRO CONVÊNIO | <dataAssinatura> | Valor de <dataAssinatura> não informado: <dataAssinatura> vazio no"
          " registro 2 de cadastro_convenios.xml"}},
        {"UPDATE CADCONV SET NUMCONV = '  ' WHERE CONVENIO = 1;",
         {"27 CADASTRO CONVÊNIO | <numeroTermo> | Valor de <numeroTermo> não informado: <numeroTermo> vazio no"
          " registro 1 de cadastro_convenios.xml"}},
    };
    for (const Caso &c : casos) {
        const SincRunResult r = executa(sinc2021test::semente(kOrgaoDoFundo + QString::fromUtf8(c.sql)),
                                        pedido2021({"GeraCadastroConvenios"}));
        EXPECT_EQ(linhas(r), c.erros) << c.sql << "\n" << linhas(r).join(u'\n').toStdString();
        EXPECT_EQ(status(r, QStringLiteral("cadastro_convenios.xml")), 0) << c.sql;
    }
}

TEST_F(Receita2021, AnAgreementAccountWithoutAgencyRefusesTheTransferFileOnly) {
    const SincRunResult r =
        executa(sinc2021test::semente(kOrgaoDoFundo + QStringLiteral("UPDATE DESCON SET AGENCIA = NULL WHERE CONTA = 1;")),
                pedido2021({"GeraConvenioContratoRepasse", "GeraCadastroConvenios"}));
    EXPECT_EQ(linhas(r), QStringList{"26 CONTA CORRENTE | 1 | CONTA NÃO RELACIONADA AO REPASSE"})
        << linhas(r).join(u'\n').toStdString();
    EXPECT_EQ(status(r, QStringLiteral("convenio_contrato_repasse.xml")), 0);
    EXPECT_EQ(status(r, QStringLiteral("cadastro_convenios.xml")), 1);
}

TEST_F(Receita2021, AfterTheFirstBimesterTheRegisterListsOnlyTheBimestersPublications) {
    const QString maio = kOrgaoDoFundo + QStringLiteral("UPDATE CADCONV SET DTPUB = DATE '2021-05-03' WHERE CONVENIO = 2;");
    executa(sinc2021test::semente(maio), pedido2021({"GeraCadastroConvenios"}, 3));
    EXPECT_EQ(valores2021(3, "cadastro_convenios.xml", "numeroTermo"), QStringList{"002/2021"});
    EXPECT_EQ(valores2021(3, "cadastro_convenios.xml", "origemRecurso"), QStringList{"E"});
    EXPECT_EQ(valores2021(3, "cadastro_convenios.xml", "dataAssinatura"), QStringList{"03/05/2021"});
}

TEST(Receita2021Regras, EntryKindsCreditorsAndRemainderTypes) {
    for (const auto &[cod, valor, tipo] : {std::tuple{"95", Currency::fromInt(10), "E"},
                                           {"95", Currency::fromInt(-10), "A"},
                                           {"95", Currency(), "A"},
                                           {"1.", Currency::fromInt(10), "A"},
                                           {"1.", Currency::fromInt(-200), "E"},
                                           {"", Currency(), "E"}})
        EXPECT_EQ(GeraReceita2021::TipoLancamento(QLatin1String(cod), valor), QLatin1String(tipo)) << cod;

    EXPECT_EQ(GeraReceita2021::Credor(QStringLiteral("123.456.789-09"), QStringLiteral("02")),
              QStringLiteral("12345678909"));
    EXPECT_EQ(GeraReceita2021::Credor(QStringLiteral("123.456.789-09"), QStringLiteral("03")),
              QStringLiteral("00012345678909"));
    // No document is no document of zeros: the element goes empty (named for a company or a person).
    EXPECT_EQ(GeraReceita2021::Credor(QString(), QStringLiteral("02")), QString());
    EXPECT_EQ(GeraReceita2021::Credor(QStringLiteral("  "), QStringLiteral("01")), QString());

    using G = GeraRestosConvenios2021;
    const Currency mil = Currency::fromInt(1000), trezentos = Currency::fromInt(300), zero;
    struct Caso {
        const char *bimestre;
        Currency n, p, an, ap;
        const char *tipo;
        Currency naoProc, proc;
    };
    for (const Caso &c : {Caso{"01", mil - trezentos, zero, trezentos, zero, "1", mil - trezentos, zero},
                          Caso{"01", zero, mil, zero, zero, "1", zero, mil},
                          Caso{"01", zero, zero, trezentos, zero, "2", trezentos, zero},
                          Caso{"02", -trezentos, zero, trezentos, zero, "2", trezentos, zero},
                          Caso{"06", zero, -trezentos, zero, trezentos, "2", zero, trezentos}}) {
        const G::Resto r = G::TipoResto(QLatin1String(c.bimestre), c.n, c.p, c.an, c.ap);
        EXPECT_EQ(r.tipo, QLatin1String(c.tipo)) << c.bimestre;
        EXPECT_EQ(r.naoProcessado, c.naoProc) << c.bimestre;
        EXPECT_EQ(r.processado, c.proc) << c.bimestre;
    }
}

TEST(Sinc2021Registro, EveryOneOfThe27BoxesHasItsWriter) {
    // An unregistered box is skipped without a word, so each of the 27 must have its writer.
    RegistraLayoutsSinc();
    ASSERT_EQ(SincYear::sinc2021().boxes.size(), 27);
    for (const SincLayoutBox &b : SincYear::sinc2021().boxes)
        EXPECT_NE(LayoutRegistrado(2021, b.writer), nullptr) << b.writer.toStdString();
}

namespace {

// A case of the extra-budget files 21 to 24 over the demo's movements (the health fund's organ
// given its court code, so that every file is written): the rows the case adds, the error rows it
// must give (each "SEQ TIPO | ID | ERRO") and the files it must refuse; the other files accepted.
struct CasoExtra {
    const char *nome;
    const char *sql;
    QStringList erros;
    QStringList recusados;
};

const char *const kCodigoLocal = "Código Local Não Definido !";
const char *const kSemData = "Data do pagamento (DTLAN) não informada";

const CasoExtra kCasosExtra[] = {
    // The account of the town hall's retention (receipts of ficha 21, the payments of ficha 31)
    // loses its unit: every file it reaches names it and is refused rather than giving the court
    // an empty or zero unit, and no payment is left out.
    {"conta sem unidade",
     "UPDATE EXTRA SET CODLO_EX = NULL WHERE PK_EXTRA = 901;",
     {QStringLiteral("21 RECEITA EXTRA | Ficha 21 | ") + kCodigoLocal,
      QStringLiteral("22 DESPESA EXTRA | 218810101 | ") + kCodigoLocal,
      QStringLiteral("23 PAGAMENTO EXTRA | Ficha 31 | ") + kCodigoLocal,
      QStringLiteral("24 ESTORNO PAGAMENTO EXTRA | Ficha 31 | ") + kCodigoLocal},
     {"receita_extra_arrecadada.xml", "despesa_extraorcamentaria.xml", "_pagamento_extra.xml",
      "estorno_pagamento_extra.xml"}},
    // A cheque of order 601 without date belongs to no period: the files of the periods from its
    // commitment's date on name it.
    {"rateio sem data",
     "UPDATE RATEIO_PAGAMENTO SET DTLAN = NULL WHERE PK_RATEIO_PAGAMENTO = 21;",
     {QStringLiteral("22 DESPESA EXTRA | Ficha 31 (registro 1) / DATA | ") + kSemData,
      QStringLiteral("23 PAGAMENTO EXTRA | Ordem 601 (registro 1) / DATA | ") + kSemData},
     {"despesa_extraorcamentaria.xml", "_pagamento_extra.xml"}},
    // The reversing order 603 names an order that is not there.
    {"estorno de ordem ausente",
     "UPDATE ORDPAG SET ORDPG_ANULA = 999 WHERE ORDPG = 603;",
     {"24 ESTORNO PAGAMENTO EXTRA | Ordem 603 / ANULADA | Ordem de pagamento estornada não encontrada: 999 (estorno 603)"},
     {"estorno_pagamento_extra.xml"}},
    // The reversal's cheque without amount: the expense file, the payment file (a group it falls
    // in) and the reversal file name it.
    {"estorno sem valor",
     "UPDATE RATEIO_PAGAMENTO SET VALOR = NULL WHERE PK_RATEIO_PAGAMENTO = 23;",
     {"22 DESPESA EXTRA | Ficha 31 (registro 2) | Valor do pagamento extraorçamentário não informado",
      "23 PAGAMENTO EXTRA | Ordem 603 (registro 3) | Valor do pagamento extraorçamentário não informado",
      "24 ESTORNO PAGAMENTO EXTRA | Ordem 603 (registro 1) | Valor do estorno do pagamento extraorçamentário não "
      "informado"},
     {"despesa_extraorcamentaria.xml", "_pagamento_extra.xml", "estorno_pagamento_extra.xml"}},
    // A creditor, or a ficha's extra-budget account, the registers lack, and a creditor without its
    // person type: each movement is named, never left out or sent with a CPF padded as a company's.
    {"credor sem tipo",
     "UPDATE DESFOR SET CODTIP = NULL;",
     {"22 DESPESA EXTRA | Credor 10 / tipo | Tipo de pessoa do credor/fornecedor não informado: 10",
      "22 DESPESA EXTRA | Credor 11 / tipo | Tipo de pessoa do credor/fornecedor não informado: 11",
      "23 PAGAMENTO EXTRA | Credor 10 / tipo | Tipo de pessoa do credor/fornecedor não informado: 10",
      "23 PAGAMENTO EXTRA | Credor 11 / tipo | Tipo de pessoa do credor/fornecedor não informado: 11"},
     {"despesa_extraorcamentaria.xml", "_pagamento_extra.xml"}},
    {"credor ausente",
     "UPDATE RECEIT SET CODIF = 999; UPDATE DESPES SET CODIF = 999 WHERE PKEMP = 201;",
     {"21 Receita Extra Arreacadada | credor 999 | Cadastro não encontrado: credor 999 (registro 1 de"
      " receita_extra_arrecadada.xml)",
      "22 DESPESA EXTRA ORÇAMENTÁRIA | credor 999 | Cadastro não encontrado: credor 999 (registro 1 de"
      " despesa_extraorcamentaria.xml)",
      "23 PAGAMENTO EXTRAORÇAMENTÁRIA | credor 999 | Cadastro não encontrado: credor 999 (registro 1 de"
      " pagamento_extra.xml)"},
     {"receita_extra_arrecadada.xml", "despesa_extraorcamentaria.xml", "_pagamento_extra.xml"}},
    {"ficha sem conta extra",
     "UPDATE RECDIS SET FICHA_EXTRA = NULL; UPDATE DESDIS SET FICHA_EXTRA = NULL;",
     {"21 Receita Extra Arreacadada | conta extraorçamentária da ficha 21 | Cadastro não encontrado: conta"
      " extraorçamentária da ficha 21 (registro 1 de receita_extra_arrecadada.xml)",
      QStringLiteral("21 RECEITA EXTRA | Ficha 21 | ") + kCodigoLocal,
      "22 DESPESA EXTRA ORÇAMENTÁRIA | conta extraorçamentária da ficha 31 | Cadastro não encontrado: conta"
      " extraorçamentária da ficha 31 (registro 1 de despesa_extraorcamentaria.xml)",
      QStringLiteral("22 DESPESA EXTRA |  | ") + kCodigoLocal,
      "22 DESPESA EXTRA ORÇAMENTÁRIA | conta extraorçamentária da ficha 32 | Cadastro não encontrado: conta"
      " extraorçamentária da ficha 32 (registro 2 de despesa_extraorcamentaria.xml)",
      QStringLiteral("23 PAGAMENTO EXTRA | Ficha 31 | ") + kCodigoLocal,
      QStringLiteral("23 PAGAMENTO EXTRA | Ficha 32 | ") + kCodigoLocal,
      QStringLiteral("24 ESTORNO PAGAMENTO EXTRA | Ficha 31 | ") + kCodigoLocal},
     {"receita_extra_arrecadada.xml", "despesa_extraorcamentaria.xml", "_pagamento_extra.xml",
      "estorno_pagamento_extra.xml"}},
    // A receipt without date belongs to no period that can be told: named, never left out.
    {"lancamento sem data",
     "UPDATE RECEIT SET DTLAN = NULL WHERE PK_RECEIT = 906;",
     {"21 Receita Extra Arreacadada | data do lançamento 6 | Cadastro não encontrado: data do lançamento 6 (movimento"
      " do período fora de receita_extra_arrecadada.xml)"},
     {"receita_extra_arrecadada.xml"}},
    // The ficha's ledger account sorts the movement (a deposit, 3237, stays out of the files; 3211
    // gives remainders): the deposit ficha's receipt 8 and the retention's payments without it are
    // named, never sent as another type or the deposit as a receipt.
    {"ficha sem conta contabil",
     "UPDATE RECDIS SET BALCO = NULL WHERE FICHA = 22; UPDATE DESDIS SET BALCO = '   ' WHERE FICHA = 31;",
     {"21 RECEITA EXTRA | Lançamento 8 (registro 2) / BALCO | Conta contábil da ficha de receita extraorçamentária"
      " não informada (BALCO): Lançamento 8 (registro 2)",
      "22 DESPESA EXTRA | Ficha 31 (registro 1) / BALCO | Conta contábil da ficha extraorçamentária não informada"
      " (BALCO): Ficha 31 (registro 1)",
      "22 DESPESA EXTRA | Ficha 31 (registro 2) / BALCO | Conta contábil da ficha extraorçamentária não informada"
      " (BALCO): Ficha 31 (registro 2)",
      "23 PAGAMENTO EXTRA | Ordem 601 (registro 1) / BALCO | Conta contábil da ficha extraorçamentária não"
      " informada (BALCO): Ordem 601 (registro 1)",
      "24 ESTORNO PAGAMENTO EXTRA | Ordem 603 (registro 1) / BALCO | Conta contábil da ficha extraorçamentária"
      " não informada (BALCO): Ordem 603 (registro 1)"},
     {"receita_extra_arrecadada.xml", "despesa_extraorcamentaria.xml", "_pagamento_extra.xml",
      "estorno_pagamento_extra.xml"}},
    // A ficha without kind (EXTRA) reaches no extra-budget file: each that would hold its movements
    // names it (the retention's receipts, the retention's payments and reversal).
    {"ficha sem tipo",
     "UPDATE RECDIS SET EXTRA = NULL WHERE FICHA = 21; UPDATE DESDIS SET EXTRA = ' ' WHERE FICHA = 31;",
     {"21 RECEITA EXTRA | Ficha 21 | Tipo da ficha de receita (EXTRA) não informado: ficha 21",
      "22 DESPESA EXTRA | Ficha 31 | Tipo da ficha de despesa (EXTRA) não informado: ficha 31",
      "23 PAGAMENTO EXTRA | Ficha 31 | Tipo da ficha de despesa (EXTRA) não informado: ficha 31",
      "24 ESTORNO PAGAMENTO EXTRA | Ficha 31 | Tipo da ficha de despesa (EXTRA) não informado: ficha 31"},
     {"receita_extra_arrecadada.xml", "despesa_extraorcamentaria.xml", "_pagamento_extra.xml",
      "estorno_pagamento_extra.xml"}},
    // Codes two rows hold, the records once each: the retention's unit code 020101 held by another
    // unit too; orders 601 and 603 numbered alike by the health fund, stored before the town hall's
    // (603 of the fund reverses its own 601, of another date); the reversal paid back in two cheques.
    {"codigos repetidos e estorno em dois cheques",
     "INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, CODLO, NOME, LIQUIDANTE_CPF, CODAUDESP)"
     " VALUES (-1, 1, '02', '01', '99', '020101', 'OUTRA UNIDADE', NULL, 99999);"
     "INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, DATAE, ORDPG_ANULA)"
     " VALUES (1, 1, 601, 6, 3, 'N', DATE '2021-01-02', DATE '2021-01-02', NULL);"
     "INSERT INTO ORDPAG (PK_ORDPAG, DB, ORDPG, ORDPGSEQ, EMPRESA, COMP, DTPAG, DATAE, ORDPG_ANULA)"
     " VALUES (2, 1, 603, 8, 3, 'N', DATE '2021-01-03', DATE '2021-01-03', 601);"
     "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, ORDPG, ORDPGSEQ, EMPRESA, ID, PKEMP, NEMPG, NUMSUB,"
     " CONTA, CONTAD, DTLAN, CHEQN, VALOR) VALUES (24, 1, 603, 8, 1, 201, 201, 201, 1, 1, 1, DATE '2021-02-10',"
     " '000204', -50.00);",
     {},
     {}},
};

class ExtraOrcamentaria2021 : public sinc2021test::Geracao, public ::testing::WithParamInterface<CasoExtra> {};

} // namespace

TEST_P(ExtraOrcamentaria2021, AMissingValueIsListedAndRefusesItsFileAndNoCodeHeldTwiceRepeatsARecord) {
    const CasoExtra &c = GetParam();
    const SincRunResult r = executa(
        sinc2021test::semente(kOrgaoDoFundo + QString::fromUtf8(c.sql)),
        pedido2021({"GeraReceitaExtraArrecadada", "GeraDespesaExtraorcamentaria", "GeraPagamentoExtra",
                    "GeraEstornoPagamentoExtra"}));
    EXPECT_TRUE(r.erroInesperado.isEmpty()) << r.erroInesperado.toStdString();
    EXPECT_EQ(linhas(r), c.erros) << linhas(r).join(u'\n').toStdString();
    for (const char *f : {"receita_extra_arrecadada.xml", "despesa_extraorcamentaria.xml", "_pagamento_extra.xml",
                          "estorno_pagamento_extra.xml"}) {
        const bool recusado = c.recusados.contains(QLatin1String(f));
        EXPECT_EQ(status(r, QStringLiteral("06346178000175") + QLatin1String(f[0] == '_' ? "" : "_") + QLatin1String(f)),
                  recusado ? 0 : 1)
            << f;
    }
    if (!c.erros.isEmpty())
        return;
    // Every receipt, payment and reversal once, the reversal with its two cheques' sum, the units
    // and the cancelled order's date the town hall's own.
    EXPECT_EQ(valores2021(1, "receita_extra_arrecadada.xml", "codUG"), (QStringList{"000020101", "000020101"}));
    EXPECT_EQ(valores2021(1, "pagamento_extra.xml", "numPagamentoExtra"), (QStringList{"00000601", "00000602"}));
    EXPECT_EQ(valores2021(1, "pagamento_extra.xml", "codUO"), (QStringList{"000020101", "000020601"}));
    EXPECT_EQ(valores2021(1, "estorno_pagamento_extra.xml", "numeroEstornoPagExtra"), QStringList{"00000603"});
    EXPECT_EQ(valores2021(1, "estorno_pagamento_extra.xml", "dataPagamentoExtra"), QStringList{"20/01/2021"});
    EXPECT_EQ(valores2021(1, "estorno_pagamento_extra.xml", "valorEstornoPagExtra"), QStringList{"150.00"});
}

// The retention commitment 201 held on two rows, its amount split between them: each of its
// payments, receipts and reversals reaches the extra-budget files once, the files as they were.
TEST_F(Receita2021, ACommitmentHeldOnTwoRowsChangesNoExtraBudgetFile) {
    const QStringList extra = {"GeraDespesaExtraorcamentaria", "GeraPagamentoExtra", "GeraEstornoPagamentoExtra"};
    const char *const arquivos[] = {"despesa_extraorcamentaria.xml", "pagamento_extra.xml", "estorno_pagamento_extra.xml"};
    executa(sinc2021test::semente(kOrgaoDoFundo), pedido2021(extra));
    QList<QByteArray> antes;
    for (const char *f : arquivos)
        antes << sinctest::readAll(arquivo2021(1, f));
    const SincRunResult r = executa(
        sinc2021test::semente(kOrgaoDoFundo +
                              QStringLiteral("UPDATE DESPES SET VADEM = 225.00 WHERE PK_DESPES = 201;"
                                             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, CODIF, NEMPG, DATAE, VADEM,"
                                             " TPEM, PRODU, VINGRUPO, VINCODIGO) VALUES (-201, 1, 201, 31, 10, 201,"
                                             " DATE '2021-01-14', 225.00, 'OR', 'REPASSE INSS', '1', '1');")),
        pedido2021(extra));
    EXPECT_TRUE(linhas(r).isEmpty()) << linhas(r).join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(antes[i].isEmpty()) << arquivos[i];
        EXPECT_EQ(sinctest::readAll(arquivo2021(1, arquivos[i])), antes[i]) << arquivos[i];
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ExtraOrcamentaria2021, ::testing::ValuesIn(kCasosExtra),
                         [](const ::testing::TestParamInfo<CasoExtra> &i) {
                             QString n = QString::fromLatin1(i.param.nome);
                             n.replace(u' ', u'_');
                             return n.toStdString();
                         });
