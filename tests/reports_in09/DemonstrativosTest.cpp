/*
 * Checks the DMT demonstratives from stored rows to printed paper. The fixture loads the three SQL
 * batches below, a test then changes rows or the entity in CodEmpresa, prints through a data
 * module or its form, and compares the result. Results are read in two places: the named elements
 * of the preview and the text of the PDF copy in the portal folder. Warnings and questions are
 * read from the recorded dialogs. CodEmpresa, NomeEmpresa and FrmAnexos are shared beyond a single
 * print, so they must be set before printing and given back afterwards.
 */
#include "shell/InstalacaoShell.h"
#include "support/ModalWatch.h"
#include "reports_in09/AnexosTestSupport.h"

#include "core/components/TEvCriptografa.h"
#include "core/modules/FormRegistry.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/data/DataErrors.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/ReportDesigner.h"
#include "reports_in09/demonstratives/TFDMT.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/TFrmAnexos.h"
#include "support/PdfTools.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vesko;

namespace {

using in09test::FakePreview;
using in09test::portal;

// The installation's secretary and treasurer; the logo shown.
// Cash: account 11 of entity 1 and 12 of entity 2 ('3111...'); bank accounts 21 (bank 001, entity 1)
// and 22 (bank 104, entity 2) are no cash and never count in the cash term.
//   up to 31/03: entity 1: 1000 - 250.50 = 749.50; entity 2: 80; together 829.50
//   entity 2 up to 30/04: 80 - 200 = -120; up to 31/05: -120 + 120 = 0 (rows that sum to nothing)
//   nothing moved up to 05/01
// Reconciliation of bank 001 at 31/03: statement of 31/03 7200.00 (not that of 28/02); outstanding
// cheque 000123 1500.00, cheque 000124 300.25 (cleared only on 05/04), other debit DOC 77 49.75:
// 1850.00 outstanding, real balance 7200.00 - 1850.00 = 5350.00. A cheque cleared on 20/03 no longer
// counts. Bank 104: statement 980.40, nothing outstanding, real 980.40.
const char *const kCaixaBancos = R"(
UPDATE CADCLI SET TESN = 'JOÃO TESOUREIRO', SECN = 'MARIA SECRETÁRIA';
INSERT INTO LOGO (PK_LOGO, LOGO, MOSTRA) VALUES (1, x'89504E470D0A1A0A0000000D494844520000000200000002080000000057DD52F80000000B49444154789C636000010000060001FE8C67C80000000049454E44AE426082', 'S');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (1, 1, 11, 1, NULL, '311110100');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (2, 1, 12, 2, NULL, '311110200');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (3, 1, 21, 1, '001', '311210100');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) VALUES (4, 1, 22, 2, '104', '311210200');
INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME) VALUES (1, 1, '001', 'BANCO DO BRASIL');
INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME) VALUES (2, 1, '104', 'CAIXA ECONÔMICA FEDERAL');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (1, 1, 11, '2025-01-10', 0, 1000);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (2, 1, 11, '2025-03-15', 250.50, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (3, 1, 11, '2025-06-01', 0, 500);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (4, 1, 12, '2025-02-01', 0, 80);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (5, 1, 12, '2025-04-01', 200, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (6, 1, 12, '2025-05-01', 0, 120);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (7, 1, 21, '2025-03-01', 0, 99999);
INSERT INTO CONCILIACAO_MOV (PK_CONCILIACAO_MOV, CONTA, GRUPO, DATA, SALDO) VALUES (1, 21, 1, '2025-02-28', 5000);
INSERT INTO CONCILIACAO_MOV (PK_CONCILIACAO_MOV, CONTA, GRUPO, DATA, SALDO) VALUES (2, 21, 1, '2025-03-31', 7200);
INSERT INTO CONCILIACAO_MOV (PK_CONCILIACAO_MOV, CONTA, GRUPO, DATA, DEBIT, CHEQUE) VALUES (3, 21, 2, '2025-03-20', 1500, '000123');
INSERT INTO CONCILIACAO_MOV (PK_CONCILIACAO_MOV, CONTA, GRUPO, DATA, DEBIT, CHEQUE, COMPENSADO) VALUES (4, 21, 2, '2025-03-25', 300.25, '000124', '2025-04-05');
INSERT INTO CONCILIACAO_MOV (PK_CONCILIACAO_MOV, CONTA, GRUPO, DATA, DEBIT, CHEQUE) VALUES (5, 21, 3, '2025-03-28', 49.75, 'DOC 77');
INSERT INTO CONCILIACAO_MOV (PK_CONCILIACAO_MOV, CONTA, GRUPO, DATA, DEBIT, CHEQUE, COMPENSADO) VALUES (6, 21, 2, '2025-03-02', 800, '000120', '2025-03-20');
INSERT INTO CONCILIACAO_MOV (PK_CONCILIACAO_MOV, CONTA, GRUPO, DATA, SALDO) VALUES (7, 22, 1, '2025-03-31', 980.40);
)";

// Remainders payable of 2025, lines 801 (non-processed, RPROC N), 802 (processed, RPROC S), both
// extra-budget '3211...', and 803, a budget line of the year. By hand, at 31/03/2025:
//  NE 10 (2023, ALFA): 1000 committed, 600 liquidated in 2023 and 400 on 01/02/2025: carried 1000;
//        paid 900 after a liquidation of this year: non-processed 900; balance 100.
//  NE 20 (2024, BETA): 2000 liquidated in 2024: carried 2000; paid 700 + 500 processed; annulled
//        -300 (printed as stored, subtracted as 300); balance 2000 - 1200 - 300 = 500.
//  NE 40 (2025-01-01, ALFA, a sub-commitment liquidated 31/12/2024): inscribed 300 processed, 500
//        non-processed; paid 600 processed: 300 beyond the processed inscription move to the
//        non-processed; balance 800 - 600 = 200.
//  NE 30 (2025-01-01, GAMA, line 801): inscribed 200 processed and 300 non-processed (200 liquidated
//        that day); paid 450 non-processed: 150 beyond the non-processed inscription move back to
//        the processed; balance 500 - 450 = 50.
//  NE 50 (2025-06-10, BETA, line 803): 1200 committed, 700 liquidated, 500 paid: at 31/12 the year's
//        inscription adds 200 processed and 500 non-processed, balance 700; at any other end it is
//        not there.
const char *const kRestos = R"(
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (801, 1, 801, 'ALFA CONSTRUÇÕES');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (802, 1, 802, 'BETA SERVIÇOS');
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (803, 1, 803, 'GAMA COMÉRCIO');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (801, 1, 801, 1, 'S', '321110101', 'N');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (802, 1, 802, 1, 'S', '321110102', 'S');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (803, 1, 803, 1, 'N', '339030000', 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8001, 1, 8001, 801, 10, '2023-05-10', 1000, 801, 0);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8002, 1, 8002, 802, 20, '2024-08-01', 2000, 802, 0);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8003, 1, 8003, 801, 30, '2025-01-01', 500, 803, 0);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8004, 1, 8004, 802, 40, '2025-01-01', 800, 801, 1);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8005, 1, 8005, 803, 50, '2025-06-10', 1200, 802, 0);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, TPEM, FK_DESPES) VALUES (8099, 1, 8099, 802, 21, '2025-02-15', -300, 802, 'AN', 8002);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (1, 1, 8001, 1, 801, '2023-06-01', 600);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (2, 1, 8001, 2, 801, '2025-02-01', 400);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (3, 1, 8002, 1, 802, '2024-09-01', 2000);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (4, 1, 8003, 1, 801, '2025-01-01', 200);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (5, 1, 8004, 1, 802, '2024-12-31', 300);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (6, 1, 8005, 1, 803, '2025-07-01', 700);
INSERT INTO DESSUB (PK_DESSUB, DB, PKEMP, NUMSUB, NUMLIQ) VALUES (1, 1, 8004, 1, 1);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, 8001, 2, '2025-02-20', 900);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (2, 1, 8002, 1, '2025-01-20', 700);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (3, 1, 8002, 1, '2025-03-05', 500);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (4, 1, 8003, 1, '2025-02-10', 450);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (5, 1, 8004, 1, '2025-03-01', 600);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (6, 1, 8005, 1, '2025-08-01', 500);
)";

// Additional credits of March: decree 15 twice alike (2500 each) on line 901 (appropriated:
// supplementary), decree 16 on line 902 (created without appropriation: special, 4000); decree 17
// of April and the reduction of decree 18 are not in March.
const char *const kCreditos = R"(
INSERT INTO TABCATEC (PK_TABCATEC, DB, CATEC, NOME) VALUES (901, 1, '33903000', 'MATERIAL DE CONSUMO');
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME) VALUES (901, 1, '02', '03', 'SECRETARIA DE EDUCAÇÃO');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME) VALUES (901, 1, '02', '03', '001', 'ENSINO FUNDAMENTAL');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CATEC, DOTAC, CREDITO, CFPRO)
VALUES (901, 1, 901, 1, '02', '03', '001', '02.03.001', '33903000', 10000, 'OR', '12.361.0002.2010');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CATEC, DOTAC, CREDITO, CFPRO)
VALUES (902, 1, 902, 1, '02', '03', '001', '02.03.001', '33903000', 0, 'ES', '12.361.0002.2011');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (1, 1, 901, '2025-03-10', '15', 1, 2500);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (2, 1, 901, '2025-03-10', '15', 1, 2500);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (3, 1, 902, '2025-03-20', '16', 2, 4000);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (4, 1, 901, '2025-04-02', '17', 1, 999);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (5, 1, 901, '2025-03-12', '18', 1, -500);
)";

// The PDF's text with every run of blanks and line ends as one blank, so that a sentence the
// layout wrapped reads as one.
QString textoPdf(const QString &arquivo) {
    // simplified() also cuts blanks at both ends, so an expected text must be written with exactly
    // one blank between words and between table columns, as in "1 001 000123 1.500,00".
    return test::pdfText(portal(arquivo)).simplified();
}

// Gives every test of this suite the same starting rows. The hand-worked figures above the SQL
// batches are what the tests expect, so a changed seed row means reworking those notes and the
// expected texts together.
class Demonstrativos : public in09test::Instalacao {
protected:
    // GoogleTest calls this before each test. The batches are joined into one script, and two of
    // them fill DESDIS: keys 801 to 803 belong to the remainders, 901 and 902 to the credits. A
    // new row must keep clear of both ranges. The accented names need fromUtf8.
    void SetUp() override {
        inicia(QString::fromUtf8(kCaixaBancos) + QString::fromUtf8(kRestos) + QString::fromUtf8(kCreditos));
    }
    // The file name is appended as it stands, so the path is right only where the RTM folder comes
    // back with its separator at the end.
    static QString modelo(const QString &arquivo) { return RetornaCaminho(QStringLiteral("RTM")) + arquivo; }
};

// Checks the amount twice, in the data set's EXTENSO field and in the printed sentence, so a fault
// in the calculation can be told from one in the layout.
TEST_F(Demonstrativos, CashTermWritesTheBalanceInFiguresAndWords) {
    // An empty entity takes all of them together: 749.50 + 80 = 829.50. A negative amount carries
    // its sign before "R$" in the figures and as "negativos" at the end of the words. The two zero
    // cases differ in origin: entity 2 has rows that cancel out (80 - 200 + 120), while up to
    // 05/01 there are no rows to add. Both must read the same.
    const struct {
        const char *entidade;
        QDate fim;
        const char *extenso;
    } casos[] = {
        {"", {2025, 3, 31}, "R$829,50 (oitocentos e vinte e nove reais e cinquenta centavos)"},
        {"1", {2025, 3, 31}, "R$749,50 (setecentos e quarenta e nove reais e cinquenta centavos)"},
        {"2", {2025, 4, 30}, "-R$120,00 (cento e vinte reais negativos)"},
        {"2", {2025, 5, 31}, "R$0,00 (zero reais)"},
        {"", {2025, 1, 5}, "R$0,00 (zero reais)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.extenso);
        // The entity is no argument of Imprime but this shared variable, so it has to be in place
        // before the module is made and printed.
        CodEmpresa = QString::fromLatin1(c.entidade);
        TDm_DMT2 dm;
        dm.Imprime(c.fim, {}, {});
        // One row is expected even for the period without movements, because the term is printed
        // with zero then. The check is an ASSERT since the field read below needs that row.
        ASSERT_EQ(dm.CDSDADOS.rowCount(), 1);
        dm.CDSDADOS.first();
        EXPECT_EQ(dm.CDSDADOS.value(QStringLiteral("EXTENSO")).toString(), QString::fromUtf8(c.extenso));
        // Each case prints to the same file name, so the text has to be read before the next pass
        // prints again.
        const QString texto = textoPdf(QStringLiteral("VESKO_ANX02_ANUAL.PDF"));
        // The words in front of the amount anchor its sign: "R$120,00" alone would also be found
        // inside "-R$120,00".
        EXPECT_TRUE(texto.contains(QStringLiteral("importa em ") + QString::fromUtf8(c.extenso))) << texto.toStdString();
        // The names of the secretary and the treasurer come from SECN and TESN, which the seed
        // sets in CADCLI.
        EXPECT_TRUE(texto.contains(QStringLiteral("Senhor Prefeito Municipal de VILA NOVA, MARIA SECRETÁRIA e")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Tesoureiro JOÃO TESOUREIRO")));
        EXPECT_TRUE(texto.contains(QStringLiteral("ANEXO II - Demonstrativos")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Instrução Normativa- TCE/MA Nº 009/2005")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Termo de Verificação de Saldo em Caixa")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Demonstrativo Nº 02")));
        // The count stays at one on every pass although the loop prints five times, so textos
        // answers for the newest print and does not add up earlier ones.
        EXPECT_EQ(preview.textos(QStringLiteral("ppDBImage1")).size(), 1); // the logo table says "S"
    }
    // The last case left an entity chosen; it is cleared so that the print below differs from the
    // first case only in the logo mark.
    CodEmpresa.clear();
    // The picture itself stays stored. Its absence from the print below can therefore only follow
    // from MOSTRA.
    inst->executa(QStringLiteral("UPDATE LOGO SET MOSTRA = 'N'"));
    TDm_DMT2 dm;
    dm.Imprime({2025, 3, 31}, {}, {});
    EXPECT_TRUE(preview.textos(QStringLiteral("ppDBImage1")).isEmpty());
}

// Follows bank 001 and bank 104 through both parts of the demonstrative: the summary for each
// bank, where the real balance is the statement less what is outstanding, and the list of single
// cheques, whose sum must equal the summary's figure.
TEST_F(Demonstrativos, BankReconciliationPerBankAndTheOutstandingCheques) {
    TDm_DMT3 dm;
    dm.Imprime({2025, 3, 31}, {}, {});
    // The position in each list ties the columns together: entry 0 is bank 001 and entry 1 is bank
    // 104 here and in the three checks that follow.
    EXPECT_EQ(preview.textos(QStringLiteral("dbNBANCO")),
              (QStringList{"001 - BANCO DO BRASIL", "104 - CAIXA ECONÔMICA FEDERAL"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbSALDOBCO")), (QStringList{"7.200,00", "980,40"}));
    // A bank without outstanding items prints "0,00" and no blank, and its real balance then
    // equals its statement, 980.40 for bank 104.
    EXPECT_EQ(preview.textos(QStringLiteral("dbCHEQUEN")), (QStringList{"1.850,00", "0,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbSALDOCNT")), (QStringList{"5.350,00", "980,40"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbID")), (QStringList{"1", "2", "3"}));
    // The other debit "DOC 77" stands in the same list as the cheques, and 000124 is still
    // outstanding because its clearing date, 05/04, lies after the period's end. Cheque 000120,
    // cleared on 20/03, is absent.
    EXPECT_EQ(preview.textos(QStringLiteral("dbCHEQUE")), (QStringList{"000123", "000124", "DOC 77"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbDEBIT")), (QStringList{"1.500,00", "300,25", "49,75"}));
    // 1500.00 + 300.25 + 49.75 = 1850.00, the same amount that the summary shows for bank 001.
    EXPECT_EQ(preview.textos(QStringLiteral("ppSoma")), QStringList{QStringLiteral("1.850,00")});
    // value(0) gives an empty string when the element was not printed, so a missing label fails
    // the comparison instead of reading past the list's end.
    EXPECT_EQ(preview.textos(QStringLiteral("ppSalBCO")).value(0), QStringLiteral("Saldo em 31/03/2025"));
    EXPECT_EQ(preview.textos(QStringLiteral("ppSalCNT")).value(0), QStringLiteral("Saldo real em 31/03/2025"));

    const QString texto = textoPdf(QStringLiteral("VESKO_ANX03_ANUAL.PDF"));
    // These texts join a label to its figure, or the cells of one row, so they also prove that the
    // values stand beside each other on paper. The row "3 001 DOC 77 49,75" is running number,
    // bank, cheque and amount.
    for (const char *t : {"Banco: 001 - BANCO DO BRASIL", "Saldo em 31/03/2025 7.200,00",
                          "Valor dos cheques não descontados : 1.850,00", "Saldo real em 31/03/2025 5.350,00",
                          "Valor dos cheques não descontados : 0,00", "Relação dos Cheques Emitidos e Não Descontados",
                          "1 001 000123 1.500,00", "3 001 DOC 77 49,75", "SOMA 1.850,00", "ANEXO I - Demonstrativos",
                          "Conciliação Bancária", "Demonstrativo Nº 03"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

// The registers of bank accounts and banks keep each code a second time: every account and cheque
// counts once.
TEST_F(Demonstrativos, BankReconciliationCountsEachAccountOnceWhereItIsRegisteredTwice) {
    // The copies differ from their originals only in the key. With both registers doubled, a plain
    // join over them could meet each account up to four times, turning 1850.00 of cheques into
    // 7400.00.
    inst->executa(QStringLiteral("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, BALCO) "
                                 "SELECT PK_DESCON + 100, DB, CONTA, EMPRESA, BANCO, BALCO FROM DESCON"));
    inst->executa(QStringLiteral("INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME) SELECT PK_BANCOS + 100, DB, BANCO, NOME FROM BANCOS"));
    TDm_DMT3 dm;
    dm.Imprime({2025, 3, 31}, {}, {});
    EXPECT_EQ(preview.textos(QStringLiteral("dbSALDOBCO")), (QStringList{"7.200,00", "980,40"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbCHEQUEN")), (QStringList{"1.850,00", "0,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbSALDOCNT")), (QStringList{"5.350,00", "980,40"}));
    // The running numbers stop at 3, which shows that the list itself holds no repeated cheque,
    // beyond the sum being right.
    EXPECT_EQ(preview.textos(QStringLiteral("dbID")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppSoma")), QStringList{QStringLiteral("1.850,00")});
}

// First checks the text of the SQL without running it, then prints for one entity, and last prints
// with no reconciliation rows at all.
TEST_F(Demonstrativos, BankReconciliationConditionsAreBoundPerAlias) {
    // The first argument is put before the column names and the second names the parameters, so
    // "DC." and "F" give "DC.VINGRUPO = :F1". Of the two values, "01 " makes a condition and the
    // one of blanks makes none.
    const FiltroRelatorio c = TDmDemonstrativo::CondicoesConta(QStringLiteral("DC."), QStringLiteral("F"), QStringLiteral("01 "), QStringLiteral("  "));
    // The same values with another alias and another parameter letter. Both filters go into one
    // statement, where :F1 and :Y1 must stay apart.
    const FiltroRelatorio y = TDmDemonstrativo::CondicoesConta(QStringLiteral("Y."), QStringLiteral("Y"), QStringLiteral("01 "), QStringLiteral("  "));
    const QString sql = TDm_DMT3::SqlBancos(c, y);
    EXPECT_EQ(sql.count(QStringLiteral("Y.VINGRUPO = :Y1")), 2); // both sub-selects
    EXPECT_EQ(sql.count(QStringLiteral("DC.VINGRUPO = :F1")), 1);
    EXPECT_FALSE(sql.contains(QStringLiteral("VINCODIGO"))); // blanks only: no condition
    // The value must not appear quoted in the statement, since it is handed over as a parameter.
    EXPECT_FALSE(sql.contains(QStringLiteral("'01")));

    // The entity chooses the banks of its accounts, in the summary and in the cheque list.
    CodEmpresa = QStringLiteral("2");
    // Entity 2 owns only account 22 of bank 104, for which the seed has a statement but no
    // cheques. The list is therefore empty while its sum still prints, as "0,00".
    TDm_DMT3 dm;
    dm.Imprime({2025, 3, 31}, {}, {});
    EXPECT_EQ(preview.textos(QStringLiteral("dbNBANCO")), QStringList{QStringLiteral("104 - CAIXA ECONÔMICA FEDERAL")});
    EXPECT_TRUE(preview.textos(QStringLiteral("dbCHEQUE")).isEmpty());
    EXPECT_EQ(preview.textos(QStringLiteral("ppSoma")), QStringList{QStringLiteral("0,00")});
    // Cleared so that the next print covers all entities, and its empty result comes from the
    // deleted rows and not from the choice of entity.
    CodEmpresa.clear();

    // Without reconciliation rows: the header and empty sections.
    inst->executa(QStringLiteral("DELETE FROM CONCILIACAO_MOV"));
    TDm_DMT3 vazio;
    vazio.Imprime({2025, 3, 31}, {}, {});
    EXPECT_TRUE(preview.textos(QStringLiteral("dbNBANCO")).isEmpty());
    // The heading is printed once even though no bank row is there to carry it.
    EXPECT_EQ(preview.textos(QStringLiteral("Tit1")), QStringList{QStringLiteral("Conciliação Bancária")});
}

// Compares each column and each total for three period ends, against two sets of figures: one
// without and one with the inscription made at the close of the year.
TEST_F(Demonstrativos, RemaindersPayablePerCommitmentWithTheYearEndInscription) {
    // Each list is one printed column, read from top to bottom, so the same position in every list
    // belongs to the same commitment. totais instead runs across the total row, in the order named
    // beside it.
    struct Esperado {
        QStringList ne, saldoAnt, proc, nproc, pagoP, pagoNP, anulado, saldo;
        QStringList totais; // SALDOANT, PROCESSADO, NPROCESSADO, PAGOP, PAGONP, ANULADO, SALDO
    };
    // Number 40 stands before 30: among the commitments of 2025 the creditor decides, ALFA before
    // GAMA. The totals check each other: 3000 + 500 + 800 carried and inscribed, less 1650 + 1500
    // paid and 300 annulled, leaves 850, which is also 100 + 500 + 200 + 50.
    const Esperado semInscricao{{"10", "20", "40", "30"},
                                {"1.000,00", "2.000,00", "0,00", "0,00"},
                                {"0,00", "0,00", "300,00", "200,00"},
                                {"0,00", "0,00", "500,00", "300,00"},
                                {"0,00", "1.200,00", "300,00", "150,00"},
                                {"900,00", "0,00", "300,00", "300,00"},
                                {"0,00", "-300,00", "0,00", "0,00"},
                                {"100,00", "500,00", "200,00", "50,00"},
                                {"3.000,00", "500,00", "800,00", "1.650,00", "1.500,00", "-300,00", "850,00"}};
    // Commitment 50 comes in between 40 and 30, by its creditor BETA and not by its later date. It
    // brings 700 - 500 = 200 processed and 1200 - 700 = 500 non-processed. Its payment of 500 is
    // already taken off there, so its paid columns stay at zero. The total balance grows from 850
    // to 1550.
    const Esperado comInscricao{{"10", "20", "40", "50", "30"},
                                {"1.000,00", "2.000,00", "0,00", "0,00", "0,00"},
                                {"0,00", "0,00", "300,00", "200,00", "200,00"},
                                {"0,00", "0,00", "500,00", "500,00", "300,00"},
                                {"0,00", "1.200,00", "300,00", "0,00", "150,00"},
                                {"900,00", "0,00", "300,00", "0,00", "300,00"},
                                {"0,00", "-300,00", "0,00", "0,00", "0,00"},
                                {"100,00", "500,00", "200,00", "700,00", "50,00"},
                                {"3.000,00", "700,00", "1.300,00", "1.650,00", "1.500,00", "-300,00", "1.550,00"}};
    // Another period end than 31 December leaves the year's inscription out.
    const struct {
        QDate fim;
        const Esperado &e;
    } casos[] = {{{2025, 3, 31}, semInscricao}, {{2025, 12, 31}, comInscricao}, {{2025, 12, 30}, semInscricao}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fim.toString(Qt::ISODate).toStdString());
        TDm_DMT8 dm;
        dm.Imprime(c.fim, {}, {}, QStringLiteral("2025"));
        EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")), c.e.ne);
        EXPECT_EQ(preview.textos(QStringLiteral("dbSALDOANT")), c.e.saldoAnt);
        EXPECT_EQ(preview.textos(QStringLiteral("dbPROCESSADO")), c.e.proc);
        EXPECT_EQ(preview.textos(QStringLiteral("dbNPROCESSADO")), c.e.nproc);
        EXPECT_EQ(preview.textos(QStringLiteral("dbPAGOP")), c.e.pagoP);
        EXPECT_EQ(preview.textos(QStringLiteral("dbPAGONP")), c.e.pagoNP);
        EXPECT_EQ(preview.textos(QStringLiteral("dbANULADO")), c.e.anulado);
        EXPECT_EQ(preview.textos(QStringLiteral("dbSALDO")), c.e.saldo);
        // Collected in the same order as Esperado::totais. A total that was not printed enters as
        // an empty string, so the positions of the others do not shift.
        QStringList totais;
        for (const char *t : {"totSALDOANT", "totPROCESSADO", "totNPROCESSADO", "totPAGOP", "totPAGONP",
                              "totANULADO", "totSALDO"})
            totais << preview.textos(QString::fromLatin1(t)).value(0);
        EXPECT_EQ(totais, c.e.totais);
        const QString texto = textoPdf(QStringLiteral("VESKO_ANX08_ANUAL.PDF"));
        // All seven totals must follow the word "Total" in one run, which fixes the order of the
        // columns in the PDF as well as their values.
        EXPECT_TRUE(texto.contains(QStringLiteral("Total ") + c.e.totais.join(QLatin1Char(' ')))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Restos a Pagar Inscritos e Pagos no Exercício")));
    }
}

// What the demonstrative cannot count as the suite holds it is named in one warning before the
// preview, each commitment, payment or liquidation on its line; nothing is shown while everything is
// there.
TEST_F(Demonstrativos, RemaindersPayableNameWhatTheyCannotCount) {
    // Has to run on the untouched seed, before the rows below are added. It shows that complete
    // data raises no dialog, so that each line expected later comes from an added gap.
    TDm_DMT8 limpo;
    limpo.Imprime({2025, 3, 31}, {}, {}, QStringLiteral("2025"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    for (const char *sql : {
             // a line not registered; one without balance-sheet code, one without remainder mark, one
             // without processed mark
             "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (804, 1, 804, 1, 'S', '  ', 'N')",
             "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (805, 1, 805, 1, NULL, '321110105', 'N')",
             "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) VALUES (806, 1, 806, 1, 'S', '321110106', '')",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8006, 1, 8006, 899, 60, '2024-01-05', 100, 801, 0)",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8007, 1, 8007, 804, 70, '2024-01-05', 100, 801, 0)",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8011, 1, 8011, 805, 92, '2024-01-05', 100, 801, 0)",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8012, 1, 8012, 806, 93, '2024-01-05', 100, 801, 0)",
             // a creditor not registered, an amount and a sub-commitment mark missing
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8008, 1, 8008, 801, 80, '2024-01-05', 100, 999, 0)",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8009, 1, 8009, 801, 90, '2024-01-05', NULL, 801, 0)",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, SUBEM) VALUES (8010, 1, 8010, 801, 91, '2024-01-05', 10, 801, NULL)",
             // payments without amount, date or commitment, a liquidation without amount
             "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (7, 1, 8001, 2, '2025-03-02', NULL)",
             "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (8, 1, 8002, 1, NULL, 5)",
             "INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, ORDPG, DTLAN, VALOR) VALUES (9, 1, NULL, 77, '2025-03-03', 3)",
             "INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (7, 1, 8003, 2, 801, '2025-02-01', NULL)",
         })
        inst->executa(QString::fromLatin1(sql));
    TDm_DMT8 dm;
    dm.Imprime({2025, 3, 31}, {}, {}, QStringLiteral("2025"));
    // Commitments are listed by number, then payments, then liquidations. A line names what is
    // still known of its row: the payment without date leaves the date out, and the payment
    // without commitment is named by its order number, 77.
    esperaNaoInformados({"Empenho 60 (ficha 899): ficha não cadastrada",
                         "Empenho 70 (ficha 804): conta contábil da ficha não informada",
                         "Empenho 80 (ficha 801): credor 999 não cadastrado",
                         "Empenho 90 (ficha 801): valor não informado",
                         "Empenho 91 (ficha 801): marca de subempenho não informada",
                         "Empenho 92 (ficha 805): marca de restos a pagar da ficha não informada",
                         "Empenho 93 (ficha 806): marca de processado da ficha não informada",
                         "Pagamento do empenho 10 de 02/03/2025: valor não informado",
                         "Pagamento do empenho 20: data não informada",
                         "Pagamento da ordem 77: empenho não informado",
                         "Liquidação do empenho 30: valor não informado"});
}

// Lines stored without entity whose payments name one: printed for every entity, the payments count
// on their commitments as before.
TEST_F(Demonstrativos, RemaindersPayableOfLinesWithoutEntityCountTheirPayments) {
    // In SQL an equality with NULL does not hold. If payments were matched to lines by equal
    // entity alone, none would find its commitment now, and the paid totals of 1650 and 1500 would
    // be lost.
    inst->executa(QStringLiteral("UPDATE DESDIS SET EMPRESA = NULL"));
    inst->executa(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET EMPRESA = 1"));
    TDm_DMT8 dm;
    dm.Imprime({2025, 3, 31}, {}, {}, QStringLiteral("2025"));
    QStringList totais;
    for (const char *t : {"totSALDOANT", "totPROCESSADO", "totNPROCESSADO", "totPAGOP", "totPAGONP", "totANULADO", "totSALDO"})
        totais << preview.textos(QString::fromLatin1(t)).value(0);
    // The same totals as the seed gives at 31/03 with the entities filled in.
    EXPECT_EQ(totais, (QStringList{"3.000,00", "500,00", "800,00", "1.650,00", "1.500,00", "-300,00", "850,00"}));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// At the close of the year the demonstrative also inscribes the budget commitments of the year: a
// liquidation or payment of one of them without amount is named then (and not at another period's
// end, where that line counts in no part).
TEST_F(Demonstrativos, RemaindersPayableAtTheYearsCloseNameTheBudgetMovementsTheyInscribe) {
    inst->executa(QStringLiteral("INSERT INTO VIEWLIQ (PK_VIEWLIQ, DB, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (8, 1, 8005, 2, 803, '2025-08-01', NULL)"));
    inst->executa(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (10, 1, 8005, 1, '2025-09-01', NULL)"));
    {
        // Printed one day before the close, and first: the dialogs gathered so far must still be
        // empty when they are checked after this block.
        TDm_DMT8 dm;
        dm.Imprime({2025, 12, 30}, {}, {}, QStringLiteral("2025"));
    }
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    TDm_DMT8 dm;
    dm.Imprime({2025, 12, 31}, {}, {}, QStringLiteral("2025"));
    // The payment is named with its date and the liquidation without one, and the payment comes
    // first, as in the warning for other gaps.
    esperaNaoInformados({"Pagamento do empenho 50 de 01/09/2025: valor não informado",
                         "Liquidação do empenho 50: valor não informado"});
}

// The creditors' register keeps each creditor a second time, under another name: each commitment
// prints once, the totals those of one register.
TEST_F(Demonstrativos, RemaindersPayablePrintEachCommitmentOnceWhereTheCreditorIsRegisteredTwice) {
    // The copy repeats CODIF, by which commitments name their creditor. A plain join on it would
    // print every commitment twice and double the totals, the balance from 850 to 1700.
    inst->executa(QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) SELECT PK_DESFOR + 100, CODIF, 'OUTRO' FROM DESFOR"));
    TDm_DMT8 dm;
    dm.Imprime({2025, 3, 31}, {}, {}, QStringLiteral("2025"));
    EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")), (QStringList{"10", "20", "40", "30"}));
    QStringList totais;
    for (const char *t : {"totSALDOANT", "totPROCESSADO", "totNPROCESSADO", "totPAGOP", "totPAGONP", "totANULADO", "totSALDO"})
        totais << preview.textos(QString::fromLatin1(t)).value(0);
    EXPECT_EQ(totais, (QStringList{"3.000,00", "500,00", "800,00", "1.650,00", "1.500,00", "-300,00", "850,00"}));
}

// A commitment is known by its number within its allocation's entity: entity 2 keeps the same
// allocations and payments under the same numbers as entity 1 (some of entity 1's payments name
// their entity, the others leave it empty, as the suite stores both). Entity 1's demonstrative
// prints its own figures, none of entity 2's payments, and names each of them.
TEST_F(Demonstrativos, RemaindersPayableOfOneEntityLeaveOutAnotherEntitysPaymentsOfTheSameNumbers) {
    // Payments 1 to 3, those of commitments 10 and 20, name entity 1, while 4 to 6 keep an empty
    // entity. Both kinds must count for entity 1.
    inst->executa(QStringLiteral("UPDATE RATEIO_PAGAMENTO SET EMPRESA = 1 WHERE PK_RATEIO_PAGAMENTO <= 3"));
    // From here on a line number is unique only together with its entity, because 801 to 803 exist
    // for entities 1 and 2.
    inst->executa(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, BALCO, RPROC) "
                                 "SELECT PK_DESDIS + 1000, DB, FICHA, 2, EXTRA, BALCO, RPROC FROM DESDIS WHERE FICHA BETWEEN 801 AND 803"));
    // The amounts are multiplied by seven so that a payment counted for the wrong entity shows at
    // once: commitment 10 would gain 6300 beside its own 900.
    inst->executa(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, DTLAN, VALOR) "
                                 "SELECT PK_RATEIO_PAGAMENTO + 100, DB, 2, PKEMP, NUMSUB, DTLAN, VALOR * 7 FROM RATEIO_PAGAMENTO"));
    // ... and one of 2024, before the year's remainders were carried.
    inst->executa(QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, DB, EMPRESA, PKEMP, NUMSUB, DTLAN, VALOR) "
                                 "VALUES (200, 1, 2, 8002, 1, '2024-10-01', 400)"));
    // Only the print needs the entity. It is cleared straight after, before the checks, which read
    // what was already recorded.
    CodEmpresa = QStringLiteral("1");
    TDm_DMT8 dm;
    dm.Imprime({2025, 3, 31}, {}, {}, QStringLiteral("2025"));
    CodEmpresa.clear();
    EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")), (QStringList{"10", "20", "40", "30"}));
    // Commitment 20 still carries 2000. Had the 400 paid by entity 2 in 2024 been counted, only
    // 1600 would be left.
    EXPECT_EQ(preview.textos(QStringLiteral("dbSALDOANT")), (QStringList{"1.000,00", "2.000,00", "0,00", "0,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbPAGOP")), (QStringList{"0,00", "1.200,00", "300,00", "150,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbPAGONP")), (QStringList{"900,00", "0,00", "300,00", "300,00"}));
    QStringList totais;
    for (const char *t : {"totSALDOANT", "totPROCESSADO", "totNPROCESSADO", "totPAGOP", "totPAGONP", "totANULADO", "totSALDO"})
        totais << preview.textos(QString::fromLatin1(t)).value(0);
    EXPECT_EQ(totais, (QStringList{"3.000,00", "500,00", "800,00", "1.650,00", "1.500,00", "-300,00", "850,00"}));
    esperaNaoInformados({"Pagamento do empenho 10 de 20/02/2025: lançado pela entidade 2, não a do empenho (1)",
                         "Pagamento do empenho 20 de 01/10/2024: lançado pela entidade 2, não a do empenho (1)",
                         "Pagamento do empenho 20 de 20/01/2025: lançado pela entidade 2, não a do empenho (1)",
                         "Pagamento do empenho 20 de 05/03/2025: lançado pela entidade 2, não a do empenho (1)",
                         "Pagamento do empenho 30 de 10/02/2025: lançado pela entidade 2, não a do empenho (1)",
                         "Pagamento do empenho 40 de 01/03/2025: lançado pela entidade 2, não a do empenho (1)"});
}

// Tests the arithmetic on single rows filled by hand, without printing. This reaches combinations
// that the seed does not hold, such as payments beyond both inscriptions.
TEST_F(Demonstrativos, RemaindersPayableCalculationMovesExcessPayments) {
    using vesko::Currency;
    auto m = [](int v) { return Currency::fromInt(v); };
    // Payments of commitment and sub-commitment are added first, then the excess over one
    // inscription moves to the other side. "Beyond the processed": 400 + 200 = 600 against 300, so
    // 300 stay and 300 move. "Beyond both": 300 against 100 moves 200 to the non-processed, where
    // they stay although that holds only 100, and the balance falls to -100. A carried row has no
    // inscription to compare with, so nothing moves.
    const struct {
        const char *nome;
        // What the row holds before the calculation. An annulment lowers the balance by its size
        // whatever its sign: -80 and 80 both turn 500 into 420.
        int saldoAnt, proc, nproc, anulado, empP, empNP, subP, subNP;
        int pagoP, pagoNP, saldo;
    } casos[] = {
        {"carried: raw payments", 1000, 0, 0, 0, 700, 200, 100, 0, 800, 200, 0},
        {"beyond the processed", 0, 300, 500, 0, 400, 0, 200, 0, 300, 300, 200},
        {"beyond the non-processed", 0, 200, 300, 0, 0, 250, 0, 200, 150, 300, 50},
        {"beyond both", 0, 100, 100, 0, 300, 0, 0, 0, 200, 100, -100},
        {"negative annulment", 500, 0, 0, -80, 0, 0, 0, 0, 0, 0, 420},
        {"positive annulment", 500, 0, 0, 80, 0, 0, 0, 0, 0, 0, 420},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TDm_DMT8::Linha l;
        l.SALDOANT = m(c.saldoAnt);
        l.PROCESSADO = m(c.proc);
        l.NPROCESSADO = m(c.nproc);
        l.ANULADO = m(c.anulado);
        l.EMPPAGOP = m(c.empP);
        l.EMPPAGONP = m(c.empNP);
        l.SUBPAGOP = m(c.subP);
        l.SUBPAGONP = m(c.subNP);
        // Works in place: it reads the eight fields set above and leaves its results in PAGOP,
        // PAGONP and SALDO of the same row.
        TDm_DMT8::Calcula(l);
        EXPECT_EQ(l.PAGOP, m(c.pagoP));
        EXPECT_EQ(l.PAGONP, m(c.pagoNP));
        EXPECT_EQ(l.SALDO, m(c.saldo));
    }
}

// Two entries that agree in line, date, decree and amount are still two credits, so nothing on the
// way to paper may merge equal rows.
TEST_F(Demonstrativos, AdditionalCreditsPrintEveryEntryOfThePeriod) {
    TDm_DMT9 dm;
    // Takes the first and the last day of the period, where the other demonstratives tested here
    // take an end date or no date.
    dm.Imprime({2025, 3, 1}, {2025, 3, 31}, {}, {});
    QStringList decretos = preview.textos(QStringLiteral("dbDECRETO"));
    // Sorted because the test is about which entries print and not about their order.
    decretos.sort();
    EXPECT_EQ(decretos, (QStringList{"15", "15", "16"})); // the two alike both print
    QStringList suplementar = preview.textos(QStringLiteral("dbSUPLEMENTACAO"));
    suplementar.sort();
    // The zero belongs to decree 16, whose 4000 stand in the column for special credits. Each
    // entry fills one column and prints "0,00" in the others.
    EXPECT_EQ(suplementar, (QStringList{"0,00", "2.500,00", "2.500,00"}));
    EXPECT_TRUE(preview.textos(QStringLiteral("dbESPECIAL")).contains(QStringLiteral("4.000,00")));
    // The reduction of decree 18 lies in March but is not listed, so no row has a cancellation to
    // show.
    EXPECT_EQ(preview.textos(QStringLiteral("dbCANCELAMENTO")), (QStringList{"0,00", "0,00", "0,00"}));
    EXPECT_TRUE(preview.textos(QStringLiteral("dbDTLAN")).contains(QStringLiteral("10/03/2025")));
    const QString texto = textoPdf(QStringLiteral("VESKO_ANX09_ANUAL.PDF"));
    // Counts in the text of the PDF, to show that both equal entries reach the paper as well as
    // the preview.
    EXPECT_EQ(texto.count(QStringLiteral("2.500,00")), 2) << texto.toStdString();
    for (const char *t : {"Créditos Adicionais Abertos no Exercício", "Demonstrativo Nº 09", "Extraordinário R$",
                          "Créditos Adicionais", "Nº Decreto"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;

    // The entity of the line, bound; an entity with no credits: the header only.
    CodEmpresa = QStringLiteral("2");
    // The same module prints again after CodEmpresa has changed, so the entity must be read at
    // each print and not kept from the first one.
    dm.Imprime({2025, 3, 1}, {2025, 3, 31}, {}, {});
    EXPECT_TRUE(preview.textos(QStringLiteral("dbDECRETO")).isEmpty());
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")), QStringList{QStringLiteral("Demonstrativo Nº 09")});
    CodEmpresa.clear();
}

// Both letters run with the same NomeEmpresa, so the difference between their headers comes from
// the modules: the first prints its own heading whatever entity is named, the second prints the
// name set here.
TEST_F(Demonstrativos, PresentationLettersPrintOnceWithTheirHeaders) {
    NomeEmpresa = QStringLiteral("CÂMARA MUNICIPAL");
    {
        TDm_DMT01 dm;
        dm.Imprime();
        EXPECT_EQ(preview.textos(QStringLiteral("cli")), QStringList{QStringLiteral("PREFEITURA")});
        EXPECT_EQ(preview.textos(QStringLiteral("Tit2")), QStringList{QStringLiteral("Demonstrativo Nº 01")});
        const QString texto = textoPdf(QStringLiteral("VESKO_ANX01_ANUAL.PDF"));
        // Looks for one occurrence, because a letter printed once for each row of its data set
        // would repeat if that set held more than one.
        EXPECT_EQ(texto.count(QStringLiteral("Declaro, para todos os efeitos legais, que:")), 1);
        EXPECT_TRUE(texto.contains(QStringLiteral("Instrução Normativa nº 09, de 2 de fevereiro de 2005")));
        EXPECT_EQ(texto.count(QStringLiteral("Presidente do Tribunal de Zadiva do Estado")), 1);
        EXPECT_TRUE(texto.contains(QStringLiteral("Modelo de Mensagem de Apresentação de Prestação de Zadiva")));
        EXPECT_TRUE(texto.contains(QStringLiteral("ANEXO I - Demonstrativos")));
        EXPECT_FALSE(texto.contains(QStringLiteral("CÂMARA")));

        // A second printing reuses the open data set.
        dm.CDSDADOS.First();
        // The bookmark marks a place in the data set as it is open now. If it is still valid after
        // the second print, the set was not closed and filled anew.
        const auto marca = dm.CDSDADOS.GetBookmark();
        dm.Imprime();
        EXPECT_TRUE(dm.CDSDADOS.BookmarkValid(marca));
        // Unlike textos, documentos keeps every print, so the second one must have added a
        // document.
        EXPECT_EQ(preview.documentos.size(), 2u);

        // The letter's data set keeps its row and takes no thirteenth.
        EXPECT_THROW(dm.CDSDADOS.Delete(), data::AbortError);
        // The refused deletion must leave the single row in place, and the count below starts from
        // it.
        EXPECT_EQ(dm.CDSDADOS.RecordCount(), 1);
        // Starting with one row, the first eleven rounds fill the set to twelve and the last two
        // are refused.
        for (int i = 0; i < 13; ++i) {
            dm.CDSDADOS.Append();
            // A refused Append leaves the data set outside the Insert state, and Post must then be
            // left out.
            if (dm.CDSDADOS.State() == data::DataSetState::Insert)
                dm.CDSDADOS.Post();
        }
        EXPECT_EQ(dm.CDSDADOS.RecordCount(), 12);
    }
    {
        TDm_DMT1A dm;
        dm.Imprime();
        EXPECT_EQ(preview.textos(QStringLiteral("cli")), QStringList{QStringLiteral("CÂMARA MUNICIPAL")});
        EXPECT_EQ(preview.textos(QStringLiteral("Tit2")), QStringList{QStringLiteral("Demonstrativo Nº 01 A")});
        const QString texto = textoPdf(QStringLiteral("VESKO_ANX01A_ANUAL.PDF"));
        EXPECT_EQ(texto.count(QStringLiteral("Nos termos do art. 24 da Instrução Normativa nº 009")), 1);
        // The opening sentence of the first letter must not occur here, which shows that each
        // module prints its own text.
        EXPECT_FALSE(texto.contains(QStringLiteral("Declaro, para todos os efeitos legais, que:")));
    }
    NomeEmpresa.clear();
}

// The layout commands of a demonstrative's form: the designer's layout prints until the form closes;
// a new form prints the built-in one; Restore deletes the template and closes the form, and without
// a template leaves it open.
TEST_F(Demonstrativos, LayoutCommandsOfTheForm) {
    // The four blocks below depend on their order: the first creates this file, the second prints
    // while it exists, the third deletes it, and the fourth needs it gone.
    const QString arquivo = modelo(QStringLiteral("T9.RTM"));
    {
        TFDMT09 form;
        form.show();
        // Queued before the command is triggered, because the designer is modal and trigger()
        // returns only after it closes. The timer fires inside the designer's own event loop and
        // works it from there.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<ui::ReportDesigner *>(QApplication::activeModalWidget());
            // An ASSERT inside the lambda leaves only the lambda, not the test.
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(d->select(QStringLiteral("lbDECRETO")));
            auto *texto = d->findChild<QLineEdit *>(QStringLiteral("edTexto"));
            // Selecting the old text first makes the typed one replace it instead of being added
            // to it.
            texto->selectAll();
            QTest::keyClicks(texto, QStringLiteral("DECRETO Nº"));
            // The layout is saved by its button before the dialog is accepted, so that the
            // template file is there for the check after trigger().
            d->findChild<QPushButton *>(QStringLiteral("btnSalvar"))->click();
            d->accept();
        });
        form.AlterarLayout1->trigger();
        ASSERT_EQ(report::templateKind(arquivo), report::TemplateKind::Ours);
        in09test::imprime(form);
        EXPECT_EQ(preview.textos(QStringLiteral("lbDECRETO")), QStringList{QStringLiteral("DECRETO Nº")});
    }
    {
        TFDMT09 form; // the template is read only by the designer
        in09test::imprime(form);
        EXPECT_EQ(preview.textos(QStringLiteral("lbDECRETO")), QStringList{QStringLiteral("Nº Decreto")});
    }
    {
        TFDMT09 form;
        form.show();
        // The answer has to wait ready before the command runs, because the question is asked and
        // answered within trigger().
        dialogs.answer(ui::Button::Yes);
        form.RestaurarLayoutPadro1->trigger();
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_FALSE(form.isVisible());
        EXPECT_TRUE(dialogs.texts().contains(QStringLiteral("Layout Padrão Restaurado!")));
    }
    {
        TFDMT09 form;
        form.show();
        // Forgets the dialogs of the earlier blocks, since the count at the end must cover this
        // command alone.
        dialogs.shown.clear();
        dialogs.answer(ui::Button::Yes);
        form.RestaurarLayoutPadro1->trigger();
        EXPECT_TRUE(form.isVisible());
        // A single text means that the message about the restored layout did not follow, as there
        // was no template to delete.
        EXPECT_EQ(dialogs.texts().size(), 1); // the question only
    }
}

// The six demonstratives through the hub's own table and the registration main() runs: each prints
// its copy under the portal folder and offers it for publishing under its code.
TEST_F(Demonstrativos, ReachedFromTheHubListPrintingTheirCopiesAndPublishingCodes) {
    in09test::publicadorDeTeste();

    TFrmAnexos hub;
    // The shared pointer now refers to a local object, so it must be taken back before the test
    // ends and the hub is destroyed.
    FrmAnexos = &hub;
    // The period is set on the hub only. The checks after the loop show whether it reached the
    // forms opened from there.
    hub.dtIni = QDate(2025, 3, 1);
    hub.DtFim = QDate(2025, 3, 31);
    CodEmpresa = QStringLiteral("1"); // the user chose the installation's entity
    // The number is the entry's place in the hub's list, where 8 and 9 do not follow directly on
    // 3. Titles begin with three blanks that are compared too, and the publishing code "ANX01a"
    // differs in case from its file name.
    const struct {
        int indice;
        const char *titulo, *pdf, *codigo;
    } casos[] = {
        {0, "   DMT 1", "VESKO_ANX01_ANUAL.PDF", "ANX01"},  {1, "   DMT 1 A", "VESKO_ANX01A_ANUAL.PDF", "ANX01a"},
        {2, "   DMT 2", "VESKO_ANX02_ANUAL.PDF", "ANX02"},  {3, "   DMT 3", "VESKO_ANX03_ANUAL.PDF", "ANX03"},
        {8, "   DMT 8", "VESKO_ANX08_ANUAL.PDF", "ANX08"},  {9, "   DMT 9", "VESKO_ANX09_ANUAL.PDF", "ANX09"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pdf);
        EXPECT_EQ(RegrasAnexos::ItensDemonstrativos().at(c.indice).alvo.toStdString().substr(0, 5), "TFDMT");
        bool rodou = false;
        // Must be set up before the click, which opens a modal dialog and does not come back until
        // the dialog is closed. The handler prints and then rejects the dialog to let the click
        // return.
        vesko::test::quandoModalAbrir<QDialog>([&](QDialog &modal) {
            QDialog *d = &modal;
            rodou = true;
            EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("PnTitulo"))->text(), QString::fromLatin1(c.titulo));
            // Given before printing, because the offer to publish is made while the form prints.
            dialogs.answer(ui::Button::Yes); // publish
            in09test::imprime(*d);
            d->reject();
        });
        hub.lst092005Click(c.indice);
        // Without this flag a click that opened no dialog would pass over all the checks in the
        // handler unnoticed.
        EXPECT_TRUE(rodou);
        EXPECT_TRUE(QFile::exists(portal(QString::fromLatin1(c.pdf))));
        // The highest key is the row this pass has just published, so the query must run before
        // the next entry publishes its own.
        EXPECT_EQ(inst->valor(QStringLiteral("SELECT FIRST 1 CODIGOREL || '|' || PERIODO FROM TAB_TRANSP_WEB "
                                             "ORDER BY PK_TAB_TRANSP_WEB DESC")),
                  QString::fromLatin1(c.codigo) + QStringLiteral("|1 - Janeiro - Dezembro"));
    }
    // The hub's period and the entity the user chose (publishing leaves it as it was) reached the
    // forms: the cash term of 31 March, the credits of March.
    ASSERT_EQ(CodEmpresa, QStringLiteral("1"));
    // 749.50 proves two things at once: the end date of 31/03 and entity 1, since all entities
    // together would give 829.50.
    EXPECT_TRUE(textoPdf(QStringLiteral("VESKO_ANX02_ANUAL.PDF")).contains(QStringLiteral("R$749,50")));
    EXPECT_EQ(textoPdf(QStringLiteral("VESKO_ANX09_ANUAL.PDF")).count(QStringLiteral("2.500,00")), 2);
    // Takes back the pointer to the local hub, so nothing can reach the object through it after
    // the test.
    FrmAnexos = nullptr;
    TEvCriptografa::SetStandardKey(QString());
}

} // namespace
