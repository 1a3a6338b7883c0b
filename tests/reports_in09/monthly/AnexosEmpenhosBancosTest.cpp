/*
 * Prints annexes XV, XVI, XVIII and XIX for March 2025 from small hand-worked sets of rows and
 * compares the printed texts with figures worked out beforehand. Each fixture hands its SQL script
 * to inicia before a test; the test then either fills a data module and calls its print method or
 * goes through the hub's dialog. Results are read back from the captured preview, from the PDF
 * files in the portal folder and from the dialogs raised. preview.textos reads the latest print,
 * so the checks must follow the print they belong to. Answers queued with dialogs.answer must be
 * in place before the print that asks for them.
 */
#include "reports_in09/AnexosTestSupport.h"

#include "core/components/TEvCriptografa.h"
#include "core/components/TEvExtenso.h"
#include "core/modules/TDM.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "reports_in09/monthly/financial/TDM_ANEXO_XIX.h"
#include "reports_in09/monthly/financial/TDM_ANEXO_XV.h"
#include "reports_in09/monthly/financial/TDM_ANEXO_XVIII.h"
#include "reports_in09/monthly/financial/TDM_Anexo_XVI.h"
#include "platform/report/ReportTemplate.h"
#include "support/PdfTools.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace vesko;

namespace {

// The month as the hub's list shows it. The same text goes to PeriodoDoMes for the dates and to
// the print methods for the title, and its number 03 returns at the end of the PDF names.
const QString kMarco = QStringLiteral("03 - Março");

// Commitments, March (by hand):
//   21 budget, 10 Feb 100, paid 40 (20 Feb) and 60 (10 Mar): payable 60 before, 0 after
//   22 budget, 5 Mar 50, paid 50 on 25 Mar: committed and paid within the month
//   23 unpaid of previous years (3211), 10 Jan 80        25 budget, 15 Mar 20
//   24 extra-budget of entity 2, 12 Mar 30               26 budget, 2 Apr 9
const char *const kEmpenhos = R"(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (1, 1, 'FORNECEDOR UM');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO, CFPRO, CATEC) VALUES (501, 501, 1, 'N', '3311', '020101', '04.122.0002.2001.0000', '3.3.90.30.00');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (502, 502, 1, 'S', '321110000', '020101');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO) VALUES (503, 503, 2, 'S', '218810100', '010101');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (21, 21, 501, 21, '2025-02-10', 100, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (22, 22, 501, 22, '2025-03-05', 50, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (23, 23, 502, 23, '2025-01-10', 80, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (24, 24, 503, 24, '2025-03-12', 30, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (25, 25, 501, 25, '2025-03-15', 20, 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF) VALUES (26, 26, 501, 26, '2025-04-02', 9, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 21, 1, '2025-02-20', 40);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (2, 21, 2, '2025-03-10', 60);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (3, 22, 1, '2025-03-25', 50);
)";

// Advances: 31 paid in two parts in March with two sub-commitment orders and its accounting; 32 paid
// once in March with its order and no accounting; 33 paid in February.
const char *const kAdiantamentos = R"(
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (1, 1, 'JOSÉ RESPONSÁVEL');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (2, 2, 'ANA RESPONSÁVEL');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (501, 501, 1, 'N');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, ANULA, CODIF, TPEM) VALUES (31, 31, 501, 31, '2025-03-01', 500, 0, 1, 'AD');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, ANULA, CODIF, TPEM) VALUES (32, 32, 501, 32, '2025-03-01', 100, 0, 2, 'AD');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, ANULA, CODIF, TPEM) VALUES (33, 33, 501, 33, '2025-02-01', 70, 0, 2, 'AD');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 31, 1, '2025-03-20', 200);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (2, 31, 2, '2025-03-05', 300);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (3, 32, 1, '2025-03-12', 100);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (4, 33, 1, '2025-02-12', 70);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (1, 31, 1, 9);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (2, 31, 2, 7);
INSERT INTO EMPORD (PK_EMPORD, PKEMP, ORDPG) VALUES (1, 32, 11);
INSERT INTO DESPESAD (PK_DESPESAD, PKEMP, DTPRESTACAO) VALUES (1, 31, '2025-03-28');
)";

// Bank accounts (balance = credits - debits up to 31 March):
//   1001 BB, never closed: 1000 - 200 (and 50 in April)           800
//   1002 BB, closed 15 March: 300 - 100                            200
//   1003 CAIXA, opened 10 March: 400                               400
//   1006 CAIXA, closed 10 April: 10                                 10
//   1004 closed 10 February, 1005 registered 2 April: left out.
const char *const kBancos = R"(
UPDATE CADCLI SET CONTABN = 'MARIA CONTADORA', CONTABC = 'CONTADORA CRC 123', AUTORIZN = 'PREFEITO', AUTORIZC = 'PREFEITO MUNICIPAL', PREN = 'CARLOS PREFEITO', PRE = 'PREFEITO', TESN = 'LUCIA TESOUREIRA', TES = 'TESOUREIRA';
INSERT INTO TABAUTORIZADOR (PK_TABAUTORIZADOR, CODLO, NOME, CARGO) VALUES (1, '020101', 'JOÃO ORDENADOR', 'SECRETÁRIO DE FINANÇAS');
INSERT INTO BANCOS (PK_BANCOS, BANCO, NOME, SIGLA) VALUES (1, '001', 'BANCO DO BRASIL', 'BB');
INSERT INTO BANCOS (PK_BANCOS, BANCO, NOME, SIGLA) VALUES (2, '104', 'CAIXA ECONÔMICA', 'CAIXA');
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO, RECUR, DTLAN, DATA_ENCERRA) VALUES (1, 1001, 1, '001', 'LIVRE', '2024-01-01', NULL);
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO, RECUR, DTLAN, DATA_ENCERRA) VALUES (2, 1002, 1, '001', 'SAUDE', '2024-01-01', '2025-03-15');
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO, RECUR, DTLAN, DATA_ENCERRA) VALUES (3, 1003, 1, '104', 'EDUCACAO', '2025-03-10', NULL);
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO, RECUR, DTLAN, DATA_ENCERRA) VALUES (4, 1004, 1, '104', 'LIVRE', '2024-01-01', '2025-02-10');
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO, RECUR, DTLAN, DATA_ENCERRA) VALUES (5, 1005, 1, '104', 'LIVRE', '2025-04-02', NULL);
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO, RECUR, DTLAN, DATA_ENCERRA) VALUES (6, 1006, 1, '104', 'FUNDEB', '2024-01-01', '2025-04-10');
INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (1, 1001, '2025-01-10', 0, 1000);
INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (2, 1001, '2025-03-31', 200, 0);
INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (3, 1001, '2025-04-01', 0, 50);
INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (4, 1002, '2025-02-01', 100, 300);
INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (5, 1003, '2025-03-11', 0, 400);
INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (6, 1004, '2025-01-05', 0, 999);
INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (7, 1005, '2025-03-20', 0, 88);
INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (8, 1006, '2025-03-01', 0, 10);
)";

// Loads the commitments for the annex XV tests. GoogleTest builds a new fixture for each test, so
// rows that one test adds or updates are set up again from the script for the next.
class Empenhos : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kEmpenhos)); }
    // Set while the fixture is constructed, so before SetUp has run inicia: PeriodoDoMes must
    // manage here without the test's rows.
    RegrasAnexos::Periodo marco = RegrasAnexos::PeriodoDoMes(kMarco, 2025);
};

// Prints annex XV once for each combination of kinds, option and entity, and compares the
// commitment numbers. Then it checks the amounts of the last combination.
TEST_F(Empenhos, AnexoXVKindsAndOptions) {
    // With op 0 a commitment is listed if something is still payable at the end of March: 21 (100
    // - 40 - 60) and 22 (50 - 50) drop out, 25 stays with its 20. With op 1 those with movement in
    // the month come back. No kind ticked gives the same list as all three ticked. Commitment 26,
    // of 2 April, is in no list. The row with op 1 must stay last, because the checks after the
    // loop read its print.
    const struct {
        bool orc, extra, restos;
        int op;
        // Entity filter as text; blank lists both entities. With "2" just 24 remains, as its
        // allocation 503 is the one kept by entity 2.
        const char *codEnt;
        QStringList empenhos;
    } casos[] = {
        {true, false, false, 0, "", {"25"}},
        {false, false, true, 0, "", {"23"}},
        {false, true, false, 0, "", {"24"}},
        {true, true, true, 0, "", {"23", "24", "25"}},
        {false, false, false, 0, "", {"23", "24", "25"}},
        {false, false, false, 0, "2", {"24"}},
        {true, false, false, 1, "", {"21", "22", "25"}},
    };
    for (const auto &c : casos) {
        // The flags show as digits, so the first case reads "100 op 0 ent " in a failure message.
        SCOPED_TRACE(std::to_string(c.orc) + std::to_string(c.extra) + std::to_string(c.restos) + " op " +
                     std::to_string(c.op) + " ent " + c.codEnt);
        // A new module for each case, so that no flag or result of the case before can carry over.
        TDM_ANEXO_XV dm;
        dm.ORC = c.orc;
        dm.EXTRA = c.extra;
        dm.RESTOS = c.restos;
        dm.OP = c.op;
        // The sixth argument is the entity filter; the month's text is passed beside the dates
        // because the title is built from it.
        dm.Imprimir(marco.dtIni, marco.DtFim, {}, {}, kMarco, QString::fromLatin1(c.codEnt), {});
        EXPECT_EQ(preview.textos(QStringLiteral("dbnempg")), c.empenhos);
    }
    // "Todos com Movimentação" of the budget commitments, by hand.
    EXPECT_EQ(preview.textos(QStringLiteral("dbSaldoAnterior")), (QStringList{"60,00"}));
    // The list has three commitments but two texts here: 21 was committed in February and its zero
    // gives no text. The lists of amounts are therefore shorter than the list of numbers and
    // cannot be matched to it by position.
    EXPECT_EQ(preview.textos(QStringLiteral("dbEmpenhadoMes")), (QStringList{"50,00", "20,00"}));
    // 60 is the second payment of 21 and 50 the payment of 22; the 40 paid on 20 February went
    // into the earlier balance instead.
    EXPECT_EQ(preview.textos(QStringLiteral("dbPagoMes")), (QStringList{"60,00", "50,00"}));
    // By commitment: 21 has 60 - 60 = 0, 22 has 50 - 50 = 0 and 25 has 20 - 0 = 20, the one
    // balance that prints.
    EXPECT_EQ(preview.textos(QStringLiteral("dbSaldoAtual")), (QStringList{"20,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalPagoMes")), QStringList{QStringLiteral("110,00")});
    // The title takes the month's name out of "03 - Março", in capitals, and adds the year of the
    // period.
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")),
              QStringList{QStringLiteral("RELAÇÃO DE EMPENHOS À PAGAR - MARÇO DE 2025")});
}

// The creditors' register keeps each creditor a second time, under another name: each commitment
// prints once.
TEST_F(Empenhos, AnexoXVPrintsEachCommitmentOnceWhereTheCreditorIsRegisteredTwice) {
    // Adding 100 gives the copy a free key while CODIF stays the same, so a plain join on CODIF
    // finds two creditors for every commitment.
    inst->executa(QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) SELECT PK_DESFOR + 100, CODIF, 'OUTRO' FROM DESFOR"));
    TDM_ANEXO_XV dm;
    dm.ORC = true;
    // Option 1 brings in the commitments paid in March. A doubled row would then show twice over:
    // in the repeated number and in a total of 220,00 instead of 110,00.
    dm.OP = 1;
    dm.Imprimir(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
    EXPECT_EQ(preview.textos(QStringLiteral("dbnempg")), (QStringList{"21", "22", "25"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalPagoMes")), QStringList{QStringLiteral("110,00")});
}

// A commitment is known by its number within its allocation's entity: entity 2 keeps entity 1's
// budget allocation and payments under the same numbers (one of entity 1's payments names its entity,
// the others leave it empty). Entity 1's list prints its own figures and names each payment of
// entity 2; entity 2's has no such commitment.
TEST_F(Empenhos, AnexoXVOfOneEntityLeavesOutAnotherEntitysPaymentsOfTheSameNumbers) {
    // Gives one payment an explicit entity while the other two keep none, so both ways of
    // recording entity 1's payments are met in the same print.
    inst->executa(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET EMPRESA = 1 WHERE PK_RATEIO_PAGAMENTO = 2"));
    // The copy keeps FICHA 501 and differs in key and entity, so the allocation's number alone no
    // longer tells which entity is meant.
    inst->executa(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, CODLO) "
                                 "SELECT PK_DESDIS + 100, FICHA, 2, EXTRA, BALCO, CODLO FROM DESDIS WHERE FICHA = 501"));
    // The amounts are tripled so that a mix-up shows in the figures: the copies paid in March are
    // 180 and 150, which would lift the total of 110,00 to 440,00.
    inst->executa(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, EMPRESA, PKEMP, NUMSUB, DTLAN, VALOR) "
                                 "SELECT PK_RATEIO_PAGAMENTO + 10, 2, PKEMP, NUMSUB, DTLAN, VALOR * 3 FROM RATEIO_PAGAMENTO"));
    TDM_ANEXO_XV dm;
    dm.ORC = true;
    dm.OP = 1;
    dm.Imprimir(marco.dtIni, marco.DtFim, {}, {}, kMarco, QStringLiteral("1"), {});
    EXPECT_EQ(preview.textos(QStringLiteral("dbnempg")), (QStringList{"21", "22", "25"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbSaldoAnterior")), (QStringList{"60,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalPagoMes")), QStringList{QStringLiteral("110,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalSaldoAtual")), QStringList{QStringLiteral("20,00")});
    // The payment of 20 February is named too, although it lies before the month: the earlier
    // balance of 21 depends on it.
    esperaNaoInformados({"Pagamento do empenho 21 de 20/02/2025: lançado pela entidade 2, não a do empenho (1)",
                         "Pagamento do empenho 21 de 10/03/2025: lançado pela entidade 2, não a do empenho (1)",
                         "Pagamento do empenho 22 de 25/03/2025: lançado pela entidade 2, não a do empenho (1)"});
    // dialogs.texts() keeps what was raised so far, the three names above included, so the second
    // print is judged by whether the count grows.
    const qsizetype avisos = dialogs.texts().size();
    TDM_ANEXO_XV outra;
    outra.ORC = true;
    outra.OP = 1;
    outra.Imprimir(marco.dtIni, marco.DtFim, {}, {}, kMarco, QStringLiteral("2"), {});
    // Entity 2 does have commitment 24, but that one is extra-budget and this print asks for
    // budget commitments alone.
    EXPECT_TRUE(preview.textos(QStringLiteral("dbnempg")).isEmpty());
    EXPECT_EQ(dialogs.texts().size(), avisos) << dialogs.texts().join(u'\n').toStdString();
}

// Takes the same annex through its dialog. The first argument of abreDoHub counts from zero, so 14
// opens annex XV.
TEST_F(Empenhos, AnexoXVFromTheHub) {
    in09test::abreDoHub(14, kMarco, [](QDialog &d) {
        // The lambda runs while the dialog is open. findChild gives a null pointer for an unknown
        // name, so these object names must match the form's.
        d.findChild<QCheckBox *>(QStringLiteral("CHECKRESTOS"))->setChecked(true);
        // This choice stands for option 1 of the direct tests, which is what brings the fully paid
        // 21 and 22 into the list.
        d.findChild<QRadioButton *>(QStringLiteral("ListBox11"))->setChecked(true);
        in09test::imprime(d);
        // After a print the cancel button changes its caption, since there is nothing left to
        // cancel; the ampersand marks the shortcut letter.
        EXPECT_EQ(d.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->text(), QStringLiteral("&Fechar"));
    });
    // The test ticks nothing for budget commitments, yet 21, 22 and 25 are expected: the dialog
    // has to open with that kind already chosen. 24 stays out because its kind is not ticked.
    EXPECT_EQ(preview.textos(QStringLiteral("dbnempg")), (QStringList{"21", "22", "23", "25"}));
    EXPECT_TRUE(test::pdfText(in09test::portal(QStringLiteral("VESKO_ANX15_03.PDF"))).contains(QStringLiteral("FORNECEDOR UM")));
}

// Loads three advances that differ in the number of payments, in where their order is kept (SUBORD
// or EMPORD) and in having an accounting or not.
class Adiantamentos : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kAdiantamentos)); }
};

// An advance paid in parts makes one line. For 31 the payments of 200 and 300 add up to 500,00,
// dated by the earlier one, 5 March, although it was entered second. 33 was paid in February and
// does not appear.
TEST_F(Adiantamentos, AnexoXVIOneLinePerAdvance) {
    in09test::abreDoHub(15, kMarco, in09test::imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable1")), (QStringList{"1", "2"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbNOME")), (QStringList{"JOSÉ RESPONSÁVEL", "ANA RESPONSÁVEL"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbCONCESSAO")), (QStringList{"05/03/2025", "12/03/2025"}));
    // One date for two lines: 32 has no row in DESPESAD, so its accounting date gives no text.
    EXPECT_EQ(preview.textos(QStringLiteral("dbCOMPROVACAO")), (QStringList{"28/03/2025"}));
    // The 7 comes from SUBORD, where 31 has orders 9 and 7; it is the lower number and also that
    // of the earlier payment. 32 has no row there and takes 11 from EMPORD.
    EXPECT_EQ(preview.textos(QStringLiteral("dbORDEM_AD")), (QStringList{"7", "11"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbVALOR")), (QStringList{"500,00", "100,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalVALOR")), QStringList{QStringLiteral("600,00")});
    // This text is the notice for an empty period, so it must be missing while there are lines.
    EXPECT_TRUE(preview.textos(QStringLiteral("ppVariable2")).isEmpty());

    // No payment falls in June. The annex still prints, with the notice in place of lines, and its
    // PDF is still written.
    in09test::abreDoHub(15, QStringLiteral("06 - Junho"), in09test::imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable2")), QStringList{QStringLiteral("Sem Movimento no Período")});
    EXPECT_TRUE(QFile::exists(in09test::portal(QStringLiteral("VESKO_ANX16_06.PDF"))));
}

// Loads the bank accounts and the people who sign. The script updates CADCLI instead of inserting
// into it, so that row must already be there when it runs: an UPDATE that finds no row raises no
// error and would leave the names unset.
class Bancos : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kBancos)); }
};

// Index 17 prints annex XVIII, which makes two documents: the table, saved as ANX18, and the term,
// saved as ANX17. Both have to state the same total.
TEST_F(Bancos, AnexoXVIIIAndItsTermAgree) {
    in09test::abreDoHub(17, kMarco, in09test::imprime);
    // 1002 closed on 15 March and is still listed, because it was open during part of the month;
    // 1006 closed after the month's end and is listed as well.
    EXPECT_EQ(preview.textos(QStringLiteral("dbCONTA")), (QStringList{"1001", "1002", "1003", "1006"}));
    // One sum for each bank: 800 + 200 for BB and 400 + 10 for CAIXA. The 50 entered in 1001 on 1
    // April is not counted.
    EXPECT_EQ(preview.textos(QStringLiteral("ppSomaBanco")), (QStringList{"1.000,00", "410,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalGeral")), QStringList{QStringLiteral("1.410,00")});
    ASSERT_EQ(preview.documentos.size(), 1u); // the term is not previewed

    TEvExtenso extenso;
    extenso.SetValue(1410);
    // simplified() turns line breaks and runs of blanks into single blanks, so a phrase is found
    // even where the PDF breaks it across lines.
    const QString termo = test::pdfText(in09test::portal(QStringLiteral("VESKO_ANX17_03.PDF"))).simplified();
    EXPECT_TRUE(termo.contains(QStringLiteral("TERMO DE CONFERÊNCIA DE SALDO")));
    EXPECT_TRUE(termo.contains(QStringLiteral("Em 31 de março de 2025"))) << termo.toStdString();
    EXPECT_TRUE(termo.contains(QStringLiteral("R$ 1.410,00")));
    // Checks the first word of the amount in words; the whole phrase is compared below, on the
    // text of Declaracao itself.
    EXPECT_TRUE(termo.contains(extenso.Text().split(u' ').first()));
    // The first name comes from CADCLI, the other two texts from the TABAUTORIZADOR row. The
    // literals hold accents, hence fromUtf8 and not fromLatin1.
    for (const char *assinatura : {"MARIA CONTADORA", "JOÃO ORDENADOR", "SECRETÁRIO DE FINANÇAS"})
        EXPECT_TRUE(termo.contains(QString::fromUtf8(assinatura))) << assinatura;
    EXPECT_TRUE(QFile::exists(in09test::portal(QStringLiteral("VESKO_ANX18_03.PDF"))));

    // A negative balance: signed figures, unsigned words.
    const QString negativo = TDM_ANEXO_XVIII::Declaracao(QDate(2025, 3, 31), -Currency::fromInt(5));
    // The words are built from 5, not -5: the sign is expected in the figures and nowhere in the
    // words.
    extenso.SetValue(5);
    EXPECT_TRUE(negativo.contains(QStringLiteral("R$ -5,00 ( ") + extenso.Text() + QStringLiteral(" ),")))
        << negativo.toStdString();
    EXPECT_TRUE(negativo.startsWith(QStringLiteral("         Em 31 de março de 2025, procedeu-se")));
}

// The register keeps blanks after a bank's short name, or only blanks; an account with entries has no
// opening date. The short name prints as typed; the bank without it and the account the month cannot
// place are named before the preview; the figures are those of the accounts the table holds.
TEST_F(Bancos, AnexoXVIIINamesTheBankWithoutShortNameAndTheAccountWithoutOpeningDate) {
    // Trailing blanks must not reach the print: the texts below are compared with a bare BB.
    inst->executa(QStringLiteral("UPDATE BANCOS SET SIGLA = 'BB    ' WHERE BANCO = '001'"));
    // A short name made of blanks counts as missing, just as an absent one would.
    inst->executa(QStringLiteral("UPDATE BANCOS SET SIGLA = '   ' WHERE BANCO = '104'"));
    // Account 1007 gets an entry of 25 in March below. Had it been placed, BB would add up to
    // 1.025,00 and the total to 1.435,00.
    inst->executa(QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO, RECUR, DTLAN, DATA_ENCERRA) "
                                 "VALUES (7, 1007, 1, '001', 'LIVRE', NULL, NULL)"));
    inst->executa(QStringLiteral("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, DEBIT, CREDI) VALUES (9, 1007, '2025-03-02', 0, 25)"));
    in09test::abreDoHub(17, kMarco, in09test::imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("dbCONTA")), (QStringList{"1001", "1002", "1003", "1006"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbSIGLA")), QStringList{QStringLiteral("BB")});
    EXPECT_EQ(preview.textos(QStringLiteral("dbSIGLATotal")), QStringList{QStringLiteral("BB")});
    // The second sum still prints although its bank has no short name: the warning does not remove
    // the bank's accounts.
    EXPECT_EQ(preview.textos(QStringLiteral("ppSomaBanco")), (QStringList{"1.000,00", "410,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalGeral")), QStringList{QStringLiteral("1.410,00")});
    esperaNaoInformados({"Conta 1007: data de abertura não informada", "Banco 104: sigla não informada"});
}

// Logs in a user with a stored permission, agrees to publish and checks the two rows written to
// TAB_TRANSP_WEB, one for the table and one for the term.
TEST_F(Bancos, TheTermIsPublishedUnderItsOwnCodeAfterTheTable) {
    // The key is static state shared by the whole test program. It is set before the SENHA row is
    // encrypted, so that the print reads the row under the same key, and it is put back in the
    // last line. The checks in between are EXPECT, which do not leave the test early.
    TEvCriptografa::SetStandardKey(QStringLiteral("Q7#k"));
    {
        // The inner block ends the statement and the transaction before the hub opens and starts
        // its own work on the database.
        const TEvCriptografa cifra;
        db::Transaction tr(DM->Conexao.attachment());
        db::Statement st(tr, QStringLiteral("INSERT INTO SENHA (PK_SENHA, DB, CODIGO, PERMISSAO) VALUES (-1, 1, "
                                            ":CODIGO, :PERMISSAO)"));
        // TextToCriptoHex returns hexadecimal text, while the column takes the raw bytes, so the
        // text is decoded before it is bound.
        st.bind(QStringLiteral("CODIGO"), QByteArray::fromHex(cifra.TextToCriptoHex(QStringLiteral("joao")).toLatin1()));
        // The permission text has twenty positions, nineteen N and then an S, so just the last one
        // is granted.
        st.bind(QStringLiteral("PERMISSAO"),
                QByteArray::fromHex(cifra.TextToCriptoHex(QString(19, u'N') + QStringLiteral("S")).toLatin1()));
        st.execute();
        // Without the commit the row would be rolled back or stay unseen by the transactions that
        // read it later.
        tr.commit();
    }
    TDmRelatorioIN09::DefineLoginParaTestes(QStringLiteral("joao"));
    // Two answers are queued because two documents are offered for publishing; they have to be
    // there before the hub prints.
    dialogs.answer(ui::Button::Yes);
    dialogs.answer(ui::Button::Yes);
    in09test::abreDoHub(17, kMarco, in09test::imprime);
    // The inner ORDER BY hands the rows to LIST in code order, so the joined text does not depend
    // on the order in which they were stored.
    EXPECT_EQ(inst->valor(QStringLiteral("SELECT LIST(CODIGOREL || '|' || RELATORIO || '|' || PERIODO, ';') FROM "
                                         "(SELECT * FROM TAB_TRANSP_WEB ORDER BY CODIGOREL)")),
              QStringLiteral("ANX17|VID-UZ - Anexo 17 - Termo de Conferência de Saldos|03 - Março;"
                             "ANX18|VID-UZ Anx18 Mensal - Quadro de Detalhamento por Conta Bancária|03 - Março"));
    // ArquivoPDF keeps the path of the last file handled. Finding the term there shows that it
    // came after the table.
    EXPECT_EQ(ArquivoPDF, in09test::portal(QStringLiteral("VESKO_ANX17_03.PDF")));
    TEvCriptografa::SetStandardKey(QString());
}

// Saves a changed term as the user's template, prints, and checks that the change reaches the term
// and leaves the table alone.
TEST_F(Bancos, TheTermsTemplateIsItsOwn) {
    // A user's term replaces the built-in one; the table keeps its own layout.
    TDM_ANEXO_XVIII padrao;
    report::ReportLayout termo = padrao.Termo.layout;
    termo.find(QStringLiteral("ppLabel26"))->text = QStringLiteral("TERMO DO USUÁRIO");
    // Must be saved before Imprime, which looks for the template by this file name when it prints.
    report::saveTemplate(termo, TDmRelatorioIN09::CaminhoModelo(QStringLiteral("MTERMO.RTM")));
    const auto marco = RegrasAnexos::PeriodoDoMes(kMarco, 2025);
    padrao.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
    const QString pdf = test::pdfText(in09test::portal(QStringLiteral("VESKO_ANX17_03.PDF")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("TERMO DO USUÁRIO")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("MARIA CONTADORA"))); // its signatures still filled
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalGeral")), QStringList{QStringLiteral("1.410,00")});

    // Restoring the term's layout removes its file only.
    dialogs.answer(ui::Button::Yes);
    // Asks for confirmation, which is why a Yes is queued just before.
    padrao.RestaurarLayout2();
    EXPECT_FALSE(QFile::exists(TDmRelatorioIN09::CaminhoModelo(QStringLiteral("MTERMO.RTM"))));
}

// Annex XIX asks a question before it prints. The test runs it three times, with Yes, No and
// Cancel, and checks which accounts appear and that Cancel changes nothing.
TEST_F(Bancos, AnexoXIXKindsPagesAndCancel) {
    dialogs.answer(ui::Button::Yes);
    in09test::abreDoHub(18, kMarco, in09test::imprime);
    // Yes adds 1005, registered on 2 April; the run with No below leaves it out. 1002 and 1004,
    // closed by the end of March, are missing either way.
    EXPECT_EQ(preview.textos(QStringLiteral("dbCONTA")), (QStringList{"1001", "1003", "1005", "1006"}));
    // Four accounts make four pages, one for each.
    EXPECT_EQ(preview.documentos.back().pageCount(), 4);
    EXPECT_EQ(preview.textos(QStringLiteral("npref")), QStringList{QStringLiteral("CARLOS PREFEITO")});
    EXPECT_EQ(preview.textos(QStringLiteral("ntes")), QStringList{QStringLiteral("LUCIA TESOUREIRA")});

    dialogs.answer(ui::Button::No);
    in09test::abreDoHub(18, kMarco, in09test::imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("dbCONTA")), (QStringList{"1001", "1003", "1006"}));

    const QString pdf = in09test::portal(QStringLiteral("VESKO_ANX19_03.PDF"));
    // Keeps the bytes of the file from the run with No. The reading happens in a lambda so that
    // the file is closed again before the next run, which could otherwise find it open.
    const QByteArray antes = [&] {
        QFile f(pdf);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const size_t impressos = preview.documentos.size();
    dialogs.answer(ui::Button::Cancel);
    in09test::abreDoHub(18, kMarco, in09test::imprime);
    // After Cancel no document may reach the preview; the comparison of bytes below shows that the
    // earlier PDF was not replaced or cut short.
    EXPECT_EQ(preview.documentos.size(), impressos);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

} // namespace
