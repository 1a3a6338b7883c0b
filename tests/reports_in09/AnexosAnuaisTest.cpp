#include "shell/InstalacaoShell.h"
#include "reports_in09/AnexosTestSupport.h"

#include "core/modules/FormRegistry.h"
#include "platform/db/StatementRecorder.h"
#include "platform/report/ReportRunner.h"
#include "support/PdfTools.h"

#include <QTemporaryDir>
#include "reports_in09/annual/TDmAnexoAnual.h"
#include "shell/main/RegrasAnexos.h"
#include "shell/main/TFrmAnexos.h"

#include <QTreeWidget>

using namespace vesko;

namespace {

// The year's data of entities 1 and 2. By hand:
//  I   February, source 1: 800 (line 101, appropriated: supplementary) + 300 (line 102, none: special)
//      = 1100; February, source 3: 200; March, source 7 (no such source): 150; March, source 2 of
//      entity 2: 90. The reduction of -500 is no credit.
//  II  CANETA 100 x 1.20 = 120.00, PAPEL A4 12.5 x 25.00 = 312.50, SABÃO 3.25 x 8.00 = 26.00;
//      DETERGENTE has none left. TOTAL 458.50.
//  III bank 001: account 11 1000 - 300 = 700, account 12 500: 1200; bank 104 (entity 2): 250 - 50 =
//      200; TOTAL GERAL 1400.
//  IV  NE 5 1000 - 100 - 300 = 600; NE 6 fully paid, left out; NE 7 (entity 2) 400 - 100 = 300.
//  V   element 92: NE 8 250.00, NE 9 75.50: 325.50.
//  VI  movable, incorporated: NE 12 2000; VII immovable, incorporated: NE 13 90000 (rich text);
//  VIII public use, not incorporated: NE 14 15000, its product a rich text cut short. (All paid, so
//      IV leaves them out.)
//  IX  '3313' entries of UG 1: 1234.56; of UG 2: 10.00.
//  X   account 11: 700 in both balances; 12: 500; 13: 200.
const char *const kAnuais = R"(
INSERT INTO PARAMORC (PK_PARAMORC, DB, LEI, DTLEI) VALUES (1, 1, '1.234/2024', '2024-12-20');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, DOTAC, CFPRO, CODLO, CATEC) VALUES (101, 1, 101, 1, 5000, '04.122.0001.2001', '020101', '3.3.90.30');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, DOTAC, CFPRO, CODLO, CATEC) VALUES (102, 1, 102, 1, 0, '04.122.0001.2002', '020101', '3.3.90.39');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, DOTAC, CFPRO, CODLO, CATEC) VALUES (103, 1, 103, 2, 1000, '01.031.0001.2001', '010101', '3.3.90.30');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (1, 1, 101, '2025-02-10', '10/2025', 1, 800);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (2, 1, 102, '2025-02-12', '11/2025', 1, 300);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (3, 1, 101, '2025-02-20', '12/2025', 3, 200);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (4, 1, 101, '2025-03-05', '13/2025', 7, 150);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (5, 1, 103, '2025-03-10', '14/2025', 2, 90);
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (6, 1, 101, '2025-03-11', '15/2025', 1, -500);
INSERT INTO CADGRUPO (PK_CADGRUPO, DB, GRUPO, NOME) VALUES (1, 1, 1, 'MATERIAL DE EXPEDIENTE');
INSERT INTO CADGRUPO (PK_CADGRUPO, DB, GRUPO, NOME) VALUES (2, 1, 2, 'MATERIAL DE LIMPEZA');
INSERT INTO CADEST (PK_CADEST, DB, GRUPO, DISC1, UNID1, QUAN3, VATO4, VATO3) VALUES (1, 1, 1, 'PAPEL A4', 'RESMA', 12.5, 25, 312.50);
INSERT INTO CADEST (PK_CADEST, DB, GRUPO, DISC1, UNID1, QUAN3, VATO4, VATO3) VALUES (2, 1, 1, 'CANETA', 'UN', 100, 1.20, 120);
INSERT INTO CADEST (PK_CADEST, DB, GRUPO, DISC1, UNID1, QUAN3, VATO4, VATO3) VALUES (3, 1, 2, 'DETERGENTE', 'FR', 0, 3, 0);
INSERT INTO CADEST (PK_CADEST, DB, GRUPO, DISC1, UNID1, QUAN3, VATO4, VATO3) VALUES (4, 1, 2, 'SABÃO', 'KG', 3.25, 8, 26);
INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME, SIGLA) VALUES (1, 1, '001', 'BANCO DO BRASIL', 'BB');
INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME, SIGLA) VALUES (2, 1, '104', 'CAIXA ECONÔMICA', 'CEF');
INSERT INTO CONPLA (PK_CONPLA, DB, BALCO, TITCO) VALUES (1, 1, '111110201', 'BANCOS CONTA MOVIMENTO');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, RECUR, BALCO) VALUES (11, 1, 11, 1, '001', '0001', '111110201');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, RECUR, BALCO) VALUES (12, 1, 12, 1, '001', '0002', '111110201');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, RECUR, BALCO) VALUES (13, 1, 13, 2, '104', '0001', '111110201');
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (1, 1, 11, '2025-01-10', 0, 1000);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (2, 1, 11, '2025-02-10', 300, 0);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (3, 1, 12, '2025-02-11', 0, 500);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (4, 1, 13, '2025-02-12', 0, 250);
INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (5, 1, 13, '2025-02-13', 50, 0);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) VALUES (1, 1, 1, 'ALFA LTDA');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, ANULA, VAPAG, CODIF, CATEC) VALUES (1, 1, 1, 101, 5, '2025-02-01', 1000, 100, 300, 1, '3.3.90.30.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, ANULA, VAPAG, CODIF, CATEC) VALUES (2, 1, 2, 101, 6, '2025-02-01', 500, 0, 500, 1, '3.3.90.30.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, ANULA, VAPAG, CODIF, CATEC) VALUES (3, 1, 3, 103, 7, '2025-02-01', 400, NULL, 100, 1, '3.3.90.30.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, CODIF, CATEC) VALUES (4, 1, 4, 101, 8, '2025-03-01', 250, 250, 1, '3.3.90.92.00');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, CODIF, CATEC) VALUES (5, 1, 5, 102, 9, '2025-03-01', 75.50, 75.50, 1, '3.1.90.92.01');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, CODIF, CATEC, INCORPA, PRODU) VALUES (6, 1, 6, 101, 12, '2025-04-01', 2000, 2000, 1, '4.4.90.52.00', 'S', 'COMPUTADORES');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, CODIF, CATEC, INCORPA, PRODU) VALUES (7, 1, 7, 101, 13, '2025-04-01', 90000, 90000, 1, '4.4.90.51.00', 'S', '{\rtf1\ansi {\b ESCOLA} MUNICIPAL}');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, CODIF, CATEC, INCORPA, PRODU) VALUES (8, 1, 8, 101, 14, '2025-04-01', 15000, 15000, 1, '4.4.90.51.00', 'N', '{\rtf1\ansi {\b PRAÇA');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, BALCO, UG, DATAE, CREDI, SEQ, HISTO) VALUES (1, 1, '331310100', 1, '2025-05-01', 1234.56, 2, '{\rtf1\ansi {\b OFICINA} DE ARTEFATOS}');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, BALCO, UG, DATAE, CREDI, SEQ, HISTO) VALUES (2, 1, '331320000', 2, '2025-05-02', 10, 1, 'USINA DE ASFALTO');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, BALCO, UG, DATAE, CREDI, SEQ, HISTO) VALUES (3, 1, '211000000', 1, '2025-05-03', 99, 3, 'OUTRA');
)";

// Base of both fixtures. It leaves SetUp to them, since the choice of data is the one thing in
// which they differ.
class AnexosAnuais : public in09test::Instalacao {
protected:
    // Member i of the hub's annual list, opened through the registry as the hub opens it.
    void imprime(int i) { vesko::forms::openForm(RegrasAnexos::ItensAnuais().at(i).alvo, {}); }
    // Reads from the latest preview, so imprime must come first, and a second imprime replaces
    // what t returns.
    QStringList t(const char *componente) const { return preview.textos(QString::fromLatin1(componente)); }
};

// Fixture for the hand-computed year. SetUp runs before each test, so rows that a test inserts or
// updates are not what the next one is meant to start from.
class AnexosAnuaisComDados : public AnexosAnuais {
protected:
    // The script holds accented text such as SABÃO, hence fromUtf8; fromLatin1 would turn each
    // accented letter into two characters and the product comparisons would fail.
    void SetUp() override { inicia(QString::fromUtf8(kAnuais)); }
};

// Fixture that passes no script, so the annexes find none of the year's rows.
class AnexosAnuaisVazios : public AnexosAnuais {
protected:
    void SetUp() override { inicia({}); }
};

// Goes through the eleven annexes with no entity chosen and checks the heading, the subtitle and
// the client name.
TEST_F(AnexosAnuaisComDados, EveryMemberHasItsCaptionAndTitleOfTheYear) {
    for (int i = 0; i < 11; ++i) {
        const MembroAnual &m = MembrosAnuais().at(i);
        // Names the annex by its Roman numeral in a failure message, because the expectations
        // below read the same in each turn of the loop.
        SCOPED_TRACE(m.romano.toStdString());
        imprime(i);
        EXPECT_EQ(t("Tit"), QStringList{QStringLiteral("BALANÇO GERAL - ANEXO ") + m.romano});
        // The subtitle is the table's prefix plus the year, so this line alone would accept a
        // wrong prefix in the table.
        EXPECT_EQ(t("Tit2"), QStringList{m.prefixo + QStringLiteral("2025")});
        // Pins the wording independently of the table: the prefix has to end in " - Exercício "
        // for the whole to end this way. value(0) gives an empty string when nothing was printed,
        // so the check fails without stopping the test.
        EXPECT_TRUE(t("Tit2").value(0).endsWith(QStringLiteral(" - Exercício 2025")));
        EXPECT_EQ(t("cli"), QStringList{QStringLiteral("PREFEITURA")});
    }
}

TEST_F(AnexosAnuaisComDados, CreditsOneLinePerMonthAndSource) {
    imprime(0);
    // One total per month and source. The first joins two credits of February, 800 + 300; the
    // reduction of -500 in March must not appear, neither as a line of its own nor taken from
    // another.
    EXPECT_EQ(t("grTotVALOR"), (QStringList{"1.100,00", "200,00", "150,00", "90,00"}));
    // Together with the special column this adds up to the total line by line: 800 + 300 = 1100,
    // then 200 + 0, 150 + 0 and 90 + 0.
    EXPECT_EQ(t("grTotSUPLEMENTAR"), (QStringList{"800,00", "200,00", "150,00", "90,00"}));
    EXPECT_EQ(t("grTotESPECIAL"), (QStringList{"300,00", "0,00", "0,00", "0,00"}));
    // Four lines, three labels: the March line of source 7 prints none, not the line above's.
    EXPECT_EQ(t("grdbESPECIE"), (QStringList{"Anulação", "Superávit Financeiro", "Excesso"}));
    EXPECT_TRUE(t("dbVALOR").isEmpty()); // the detail is hidden
    CodEmpresa = QStringLiteral("1");
    imprime(0);
    EXPECT_EQ(t("grTotVALOR"), (QStringList{"1.100,00", "200,00", "150,00"}));
    CodEmpresa.clear();
    // No credit in the data has source 4 or 5, so these names are checked by calling Fonte
    // directly. Code 0 must give an empty text, as source 7 does in the listing above.
    EXPECT_EQ(TDmAnexoAnual::Fonte(5), QStringLiteral("Superávit de Previsão"));
    EXPECT_EQ(TDmAnexoAnual::Fonte(4), QStringLiteral("Operação Crédito"));
    EXPECT_TRUE(TDmAnexoAnual::Fonte(0).isEmpty());
}

TEST_F(AnexosAnuaisComDados, StockBanksRemaindersAndPreviousYearExpenses) {
    imprime(1);
    // Both groups print although DETERGENTE, with quantity 0, is left out: SABÃO keeps the second
    // group alive.
    EXPECT_EQ(t("dbNOME"), (QStringList{"MATERIAL DE EXPEDIENTE", "MATERIAL DE LIMPEZA"}));
    // PAPEL A4 is inserted before CANETA, so this order shows that materials are sorted by name
    // inside their group and not by key.
    EXPECT_EQ(t("dbDISC1"), (QStringList{"CANETA", "PAPEL A4", "SABÃO"}));
    // Quantities print only the decimals they need, 12.5 as 12,5 and 100 as 100, while amounts
    // have two.
    EXPECT_EQ(t("dbQUAN3"), (QStringList{"100", "12,5", "3,25"}));
    EXPECT_EQ(t("totVATO3"), QStringList{QStringLiteral("458,50")});
    EXPECT_EQ(t("lbTotais"), QStringList{QStringLiteral("TOTAL")});
    CodEmpresa = QStringLiteral("2"); // the stockroom is the whole municipality's
    imprime(1);
    EXPECT_EQ(t("totVATO3"), QStringList{QStringLiteral("458,50")});

    // Entity 2 is still chosen from the stock check above. Its only account is 13 at bank 104, 250
    // - 50 = 200, so a single bank total is left.
    imprime(2);
    EXPECT_EQ(t("grTotVALOR"), QStringList{QStringLiteral("200,00")});
    CodEmpresa.clear();
    // Without an entity, bank 001 sums accounts 11 and 12, 700 + 500 = 1200, and bank 104 adds
    // 200, which makes the 1400 of the last line.
    imprime(2);
    EXPECT_EQ(t("dbSIGLA"), (QStringList{"BB", "CEF"}));
    EXPECT_EQ(t("grTotVALOR"), (QStringList{"1.200,00", "200,00"}));
    EXPECT_EQ(t("totVALOR"), QStringList{QStringLiteral("1.400,00")});
    EXPECT_EQ(t("lbTotais"), QStringList{QStringLiteral("TOTAL GERAL")});

    imprime(3);
    // NE 6 comes to 500 - 0 - 500 = 0 and is left out. NE 7 has a NULL annulment that must count
    // as zero: in SQL 400 - NULL - 100 would be NULL, not 300.
    EXPECT_EQ(t("dbNEMPG"), (QStringList{"5", "7"}));
    EXPECT_EQ(t("dbVALOR"), (QStringList{"600,00", "300,00"}));
    EXPECT_EQ(t("totVALOR"), QStringList{QStringLiteral("900,00")});
    CodEmpresa = QStringLiteral("1");
    imprime(3);
    EXPECT_EQ(t("totVALOR"), QStringList{QStringLiteral("600,00")});
    CodEmpresa.clear();

    // Element 92 is the fourth group of the nature. NE 8 (3.3.90.92.00) and NE 9 (3.1.90.92.01)
    // differ in the groups around it, and both must be found.
    imprime(4);
    // ORDEM is a running number within the listing, not the commitment number, which would be 8
    // and 9.
    EXPECT_EQ(t("dbORDEM"), (QStringList{"1", "2"}));
    EXPECT_EQ(t("totVADEM"), QStringList{QStringLiteral("325,50")});
}

// Covers annexes VI to XI: the three listings of goods, the journal entries, the bank balances and
// the annex that prints a single word.
TEST_F(AnexosAnuaisComDados, GoodsJournalAndBankReconciliation) {
    // One commitment is expected per listing of goods. NE 13 and NE 14 share the nature
    // 4.4.90.51.00 and are told apart only by INCORPA, 'S' against 'N'; NE 12 differs from NE 13
    // by its nature, 52 against 51.
    const struct {
        int indice;
        const char *empenho, *total;
    } bens[] = {{5, "12", "2.000,00"}, {6, "13", "90.000,00"}, {7, "14", "15.000,00"}};
    for (const auto &b : bens) {
        SCOPED_TRACE(b.indice);
        imprime(b.indice);
        EXPECT_EQ(t("dbNEMPG"), QStringList{QString::fromLatin1(b.empenho)});
        EXPECT_EQ(t("totVADEM"), QStringList{QString::fromLatin1(b.total)});
        EXPECT_EQ(t("dbCATEC").size(), 1);
        // Joining the texts accepts both a component that printed nothing and one that printed an
        // empty text; what must not appear is the word itself.
        EXPECT_TRUE(t("ppPrejudicado").join(QString()).isEmpty());
    }
    imprime(6); // the product as rich text: its bold run is a box of its own
    // Looks for ESCOLA as an entry of its own, which also shows that the rich text's control words
    // were not printed along with it.
    EXPECT_TRUE(t("dbPRODU").contains(QStringLiteral("ESCOLA"))) << t("dbPRODU").join('|').toStdString();
    imprime(5);
    EXPECT_EQ(t("dbPRODU").join(QString()), QStringLiteral("COMPUTADORES"));
    imprime(7); // what could be read of a damaged rich text, the listing going on
    // The stored text stops after PRAÇA with both of its groups still open. The boxes are joined
    // and trimmed because only the readable words matter here, not how they are split.
    EXPECT_EQ(t("dbPRODU").join(QString()).trimmed(), QStringLiteral("PRAÇA"));
    // The amount must still reach the total even though the product text is damaged.
    EXPECT_EQ(t("totVADEM"), QStringList{QStringLiteral("15.000,00")});

    imprime(8);
    // 1234.56 of UG 1 plus 10.00 of UG 2. The entry of 99 on account 211000000 does not begin with
    // 3313 and stays out.
    EXPECT_EQ(t("totCREDI"), QStringList{QStringLiteral("1.244,56")});
    EXPECT_TRUE(t("dbHISTO").contains(QStringLiteral("OFICINA"))) << t("dbHISTO").join('|').toStdString();
    // For the journal the entity code is matched against UG, so only the entry of 10.00 is left.
    CodEmpresa = QStringLiteral("2");
    imprime(8);
    EXPECT_EQ(t("totCREDI"), QStringList{QStringLiteral("10,00")});
    CodEmpresa.clear();

    imprime(9);
    EXPECT_EQ(t("dbCONTA"), (QStringList{"11", "12", "13"}));
    // QStringList(3, text) is a list of three equal texts, one for each of the three accounts.
    EXPECT_EQ(t("lbSaldoBancario"), QStringList(3, QStringLiteral("Saldo Bancário em 31/12/2025")));
    EXPECT_EQ(t("lbSaldoContabil"), QStringList(3, QStringLiteral("Saldo Contábil em 31/12/2025")));
    // Credits less debits per account: 1000 - 300 = 700 for 11, 500 for 12, and 250 - 50 = 200 for
    // 13. The accounting balance below must give the same figures.
    EXPECT_EQ(t("lbSaldoBancarioSaldo"), (QStringList{"700,00", "500,00", "200,00"}));
    EXPECT_EQ(t("lbSaldoContabilSaldo"), (QStringList{"700,00", "500,00", "200,00"}));
    EXPECT_EQ(t("dbTITCO").value(0), QStringLiteral("BANCOS CONTA MOVIMENTO"));

    imprime(10);
    // Annex XI prints the word even with the year's data loaded, unlike the goods listings above.
    EXPECT_EQ(t("ppPrejudicado"), QStringList{QStringLiteral("PREJUDICADO")});
}

// The registers of creditors, banks, bank accounts, allocations and the chart keep each code a second
// time (each entity its own row, another name): every line and total prints once, with the first
// registered name.
TEST_F(AnexosAnuaisComDados, RegistersKeepingACodeTwiceNeverDoubleALine) {
    inst->executa(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, DOTAC, CFPRO, CODLO, CATEC) "
                                 "SELECT PK_DESDIS + 100, DB, FICHA, EMPRESA, DOTAC, CFPRO, CODLO, CATEC FROM DESDIS"));
    // The copies carry the name OUTRO and a higher key, so a listing that took the later row would
    // show it by name even when its amounts were right.
    inst->executa(QStringLiteral("INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, NOME) SELECT PK_DESFOR + 100, DB, CODIF, 'OUTRO' FROM DESFOR"));
    inst->executa(QStringLiteral("INSERT INTO BANCOS (PK_BANCOS, DB, BANCO, NOME, SIGLA) SELECT PK_BANCOS + 100, DB, BANCO, 'OUTRO', SIGLA FROM BANCOS"));
    inst->executa(QStringLiteral("INSERT INTO CONPLA (PK_CONPLA, DB, BALCO, TITCO) SELECT PK_CONPLA + 100, DB, BALCO, 'OUTRO' FROM CONPLA"));
    // Each account now has two rows. A join that took both would bring bank 001 to 2.400,00 in
    // annex III and list six accounts in annex X.
    inst->executa(QStringLiteral("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, RECUR, BALCO) "
                                 "SELECT PK_DESCON + 100, DB, CONTA, EMPRESA, BANCO, RECUR, BALCO FROM DESCON"));
    imprime(0);
    EXPECT_EQ(t("grTotVALOR"), (QStringList{"1.100,00", "200,00", "150,00", "90,00"}));
    EXPECT_EQ(t("grTotESPECIAL"), (QStringList{"300,00", "0,00", "0,00", "0,00"}));
    imprime(2);
    EXPECT_EQ(t("grTotVALOR"), (QStringList{"1.200,00", "200,00"}));
    EXPECT_EQ(t("totVALOR"), QStringList{QStringLiteral("1.400,00")});
    imprime(3);
    EXPECT_EQ(t("dbNEMPG"), (QStringList{"5", "7"}));
    // Both remainders belong to creditor 1, so the first registered name is expected twice: once
    // per commitment, not once per row of the register.
    EXPECT_EQ(t("dbNOME"), (QStringList{"ALFA LTDA", "ALFA LTDA"}));
    EXPECT_EQ(t("totVALOR"), QStringList{QStringLiteral("900,00")});
    imprime(4);
    EXPECT_EQ(t("totVADEM"), QStringList{QStringLiteral("325,50")});
    // The first element fixes the pair type for the list; the two brace lists after it are
    // converted to that type.
    for (const auto &[i, total] : {std::pair{5, "2.000,00"}, {6, "90.000,00"}, {7, "15.000,00"}}) {
        imprime(i);
        EXPECT_EQ(t("totVADEM"), QStringList{QString::fromLatin1(total)}) << i;
    }
    imprime(9);
    EXPECT_EQ(t("dbCONTA"), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(t("lbSaldoBancarioSaldo"), (QStringList{"700,00", "500,00", "200,00"}));
    // Three titles and none of them OUTRO: the chart's copy neither adds a line nor replaces the
    // name.
    EXPECT_EQ(t("dbTITCO"), QStringList(3, QStringLiteral("BANCOS CONTA MOVIMENTO")));
}

// What a member's listing cannot show as it should for a value the suite lacks is named in one
// warning before its preview: the budget law, a credit's decree, amount or line's appropriation (I), a
// material's quantity or total (II), an account's bank (III), a remainder's creditor or a
// commitment's amount (IV), a commitment's nature (V). The untouched year names nothing.
TEST_F(AnexosAnuaisComDados, WhatAListingCannotShowIsNamedBeforeThePreview) {
    // Baseline: with no warning from any annex here, the messages expected further down come from
    // the rows added below. The NULL annulment of NE 7 is part of the untouched data and must stay
    // unmentioned.
    for (int i = 0; i < 11; ++i)
        imprime(i);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
    // The changes add up in one database, and each annex is printed only after all of them, so its
    // warning has to hold all of its own cases and none that belong to another annex.
    for (const char *sql : {
             "UPDATE PARAMORC SET LEI = ' '",
             "INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, DOTAC, CFPRO, CODLO, CATEC) VALUES (104, 1, 104, 1, NULL, '04.122.0001.2003', '020101', '3.3.90.30')",
             "INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (7, 1, 101, '2025-04-01', NULL, 1, 50)",
             "INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (8, 1, 102, '2025-04-02', '16/2025', 1, NULL)",
             "INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (9, 1, 104, '2025-04-03', '17/2025', 1, 10)",
             "INSERT INTO CADEST (PK_CADEST, DB, GRUPO, DISC1, UNID1, QUAN3, VATO4, VATO3) VALUES (5, 1, 1, 'BORRACHA', 'UN', NULL, 1, 0)",
             "INSERT INTO CADEST (PK_CADEST, DB, GRUPO, DISC1, UNID1, QUAN3, VATO4, VATO3) VALUES (6, 1, 1, 'LÁPIS', 'UN', 2, 1, NULL)",
             "INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, RECUR, BALCO) VALUES (14, 1, 14, 1, '', '0001', '111110201')",
             "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (6, 1, 14, '2025-02-12', 0, 30)",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, CODIF, CATEC) VALUES (9, 1, 9, 101, 15, '2025-05-01', 100, 0, 99, '3.3.90.30.00')",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, CODIF, CATEC) VALUES (10, 1, 10, 101, 16, '2025-05-01', NULL, 0, 1, '3.3.90.30.00')",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, CODIF, CATEC) VALUES (11, 1, 11, 101, 17, '2025-05-01', 5, 5, 1, NULL)",
             // an entry without debit; a commitment without the amount paid; an account without entity
             "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (7, 1, 12, '2025-02-15', NULL, 20)",
             "INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, VAPAG, CODIF, CATEC) VALUES (12, 1, 12, 101, 18, '2025-05-01', 60, NULL, 1, '3.3.90.30.00')",
             "INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO, RECUR, BALCO) VALUES (15, 1, 15, NULL, '001', '0003', '111110201')",
             "INSERT INTO ORDCAI (PK_ORDCAI, DB, CONTA, DTLAN, DEBIT, CREDI) VALUES (8, 1, 15, '2025-02-16', 0, 40)",
             // a journal entry without account, one of the goods of industrial nature without credit
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, BALCO, UG, DATAE, CREDI, SEQ, HISTO) VALUES (4, 1, '  ', 1, '2025-05-04', 7, 4, 'SEM CONTA')",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, DB, BALCO, UG, DATAE, CREDI, SEQ, HISTO) VALUES (5, 1, '331310200', 1, '2025-05-05', NULL, 5, 'SEM VALOR')",
         })
        inst->executa(QString::fromUtf8(sql));
    const std::vector<std::pair<int, QStringList>> casos{
        {0,
         {"Lei orçamentária: número não informado", "Crédito adicional da ficha 101 de 01/04/2025: decreto não informado",
          "Crédito adicional da ficha 102 de 02/04/2025: valor não informado",
          "Crédito adicional da ficha 104 de 03/04/2025: dotação da ficha não informada, contado como crédito especial"}},
        {1, {"Material BORRACHA: quantidade não informada", "Material LÁPIS: valor total não informado"}},
        {2, {"Conta 14: banco não informado", "Conta 12 (lançamento de 15/02/2025): valor a débito ou a crédito não informado"}},
        {3,
         {"Empenho 15 (ficha 101): credor 99 não cadastrado", "Empenho 16 (ficha 101): valor não informado",
          "Empenho 18 (ficha 101): valor pago não informado"}},
        {4, {"Empenho 17 (ficha 101): natureza da despesa não informada"}},
        {8,
         {"Lançamento do diário de 04/05/2025: conta não informada",
          "Lançamento do diário de 05/05/2025 da conta 331310200: valor não informado"}},
    };
    for (const auto &[i, linhas] : casos) {
        SCOPED_TRACE(i);
        imprime(i);
        esperaNaoInformados(linhas);
    }
    // The listing of one entity cannot hold an account without entity.
    CodEmpresa = QStringLiteral("1");
    // Account 15 has no entity. The listing of all entities does not report it, as the case for
    // index 2 above shows; choosing entity 1 adds it as a third line, after the same two as
    // before.
    imprime(2);
    CodEmpresa.clear();
    esperaNaoInformados({"Conta 14: banco não informado",
                         "Conta 12 (lançamento de 15/02/2025): valor a débito ou a crédito não informado",
                         "Conta 15: entidade não informada"});
}

// The natures of the commitments stored with blanks after them still choose their listings.
TEST_F(AnexosAnuaisComDados, NaturesStoredWithBlanksAfterThemChooseTheirListings) {
    // Turns 4.4.90.52.00 into the same text with three blanks after it. Matching the whole stored
    // text, or counting positions from its end, would miss these rows.
    inst->executa(QStringLiteral("UPDATE DESPES SET CATEC = CATEC || '   '"));
    // The totals are those of the unpadded year, so a commitment lost or moved to another listing
    // shows as a different amount.
    const struct {
        int membro;
        const char *componente;
        QStringList esperado;
    } casos[] = {
        {4, "totVADEM", {"325,50"}},
        {5, "totVADEM", {"2.000,00"}},
        {6, "totVADEM", {"90.000,00"}},
        {7, "totVADEM", {"15.000,00"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.membro);
        imprime(c.membro);
        EXPECT_EQ(t(c.componente), c.esperado);
    }
}

// Every member but II reads only the chosen entity's rows, its code bound, never written into the
// statement.
TEST_F(AnexosAnuaisComDados, TheEntityCodeIsBound) {
    // A code other than 1 is used so that the bound value can be told from the many ones in the
    // data, such as the DB column.
    CodEmpresa = QStringLiteral("2");
    for (int i = 0; i < 11; ++i) {
        const MembroAnual &m = MembrosAnuais().at(i);
        SCOPED_TRACE(m.romano.toStdString());
        // Created anew for each annex and before the print, so the statements examined below
        // belong to this annex alone.
        db::StatementRecorder recorder;
        imprime(i);
        bool achou = false;
        for (const auto &st : recorder.statements()) {
            // Statements that do not filter by entity, such as lookups in registers, are passed
            // over; achou records whether at least one did filter.
            if (!st.sql.contains(QStringLiteral(" = :EMPRESA")))
                continue;
            achou = true;
            // The filter must be on the annex's own column, since the tables do not agree on its
            // name: accounts have EMPRESA, journal entries have UG.
            EXPECT_TRUE(st.sql.contains(m.coluna + QStringLiteral(" = :EMPRESA"))) << st.sql.toStdString();
            EXPECT_FALSE(st.sql.contains(QStringLiteral("= 2")));
            bool ligado = false;
            // Compared as text, so the code may be bound as a number or as a string.
            for (const auto &v : st.values)
                ligado = ligado || v.toString() == QLatin1String("2");
            EXPECT_TRUE(ligado) << st.sql.toStdString();
        }
        // Without this check an annex that had lost its filter would pass, because the loop above
        // would skip all its statements. Annex II is the one that must have none.
        EXPECT_EQ(achou, m.romano != QLatin1String("II"));
    }
    CodEmpresa.clear();
}

// The printed pages, as a PDF of the last preview read back.
TEST_F(AnexosAnuaisComDados, PrintedPagesReadBack) {
    // The folder and the PDFs in it are removed when the test ends.
    QTemporaryDir pasta;
    // Prints an annex, saves the newest preview as a PDF and returns its text. simplified turns
    // each run of blanks and line breaks into one blank, which is why the expected rows below are
    // written with single blanks between columns.
    auto texto = [&](int i) {
        imprime(i);
        const QString pdf = pasta.filePath(QStringLiteral("anexo%1.pdf").arg(i));
        report::saveDocument(preview.documentos.back(), report::DeviceType::Pdf, pdf, {});
        return test::pdfText(pdf).simplified();
    };
    const QString ii = texto(1);
    for (const char *s : {"BALANÇO GERAL - ANEXO II", "RELAÇÃO DE MATERIAL EXISTENTE NO ALMOXARIFADO - Exercício 2025",
                          "MATERIAL DE EXPEDIENTE", "CANETA UN 100 1,20 120,00", "PAPEL A4 RESMA 12,5 25,00 312,50",
                          "TOTAL 458,50"})
        EXPECT_TRUE(ii.contains(QString::fromUtf8(s))) << s << "\n" << ii.toStdString();
    for (int i = 0; i < 11; ++i) {
        const QString pagina = texto(i);
        EXPECT_TRUE(pagina.contains(MembrosAnuais().at(i).prefixo + QStringLiteral("2025"))) << i;
    }
    const QString iv = texto(3);
    for (const char *s : {"101 04.122.0001.2001 3.3.90.30 5 ALFA LTDA 600,00",
                          "103 01.031.0001.2001 3.3.90.30 7 ALFA LTDA 300,00", "TOTAL GERAL 900,00"})
        EXPECT_TRUE(iv.contains(QString::fromUtf8(s))) << s << "\n" << iv.toStdString();
    // indexOf gives -1 for a missing text, which would satisfy this comparison; the row checks
    // just above make sure that both commitments are there.
    EXPECT_LT(iv.indexOf(QStringLiteral(" 5 ALFA")), iv.indexOf(QStringLiteral(" 7 ALFA")));
    const QString v = texto(4);
    for (const char *s : {"1 8 ALFA LTDA 250,00", "2 9 ALFA LTDA 75,50", "TOTAL GERAL 325,50"})
        EXPECT_TRUE(v.contains(QString::fromUtf8(s))) << s << "\n" << v.toStdString();
    const QString i = texto(0);
    // The February line of source 1 joins decree 10/2025 of the 10th and 11/2025 of the 12th, and
    // prints the later one with its date. The law and its date in front come from PARAMORC.
    for (const char *s : {"1.234/2024 20/12/2024 11/2025 12/02/2025 Anulação 1.100,00 800,00 300,00",
                          "12/2025 20/02/2025 Superávit Financeiro 200,00 200,00 0,00"})
        EXPECT_TRUE(i.contains(QString::fromUtf8(s))) << s << "\n" << i.toStdString();
    const QString iii = texto(2);
    for (const char *s : {"Banco: 001 BB", "Total: 1.200,00", "Total: 200,00", "TOTAL GERAL 1.400,00"})
        EXPECT_TRUE(iii.contains(QString::fromUtf8(s))) << s << "\n" << iii.toStdString();
    const QString x = texto(9);
    for (const char *s : {"Saldo Bancário em 31/12/2025 0,00 700,00", "Saldo Contábil em 31/12/2025 0,00 700,00"})
        EXPECT_TRUE(x.contains(QString::fromUtf8(s))) << s << "\n" << x.toStdString();
    EXPECT_TRUE(texto(10).contains(QStringLiteral("PREJUDICADO")));
}

// The table's prejudicado flag is checked in both directions: annexes with the flag must print the
// word when there are no rows, and those without it must not.
TEST_F(AnexosAnuaisVazios, EmptyListingsSayPrejudicadoWhereTheMemberSaysSo) {
    for (int i = 0; i < 11; ++i) {
        const MembroAnual &m = MembrosAnuais().at(i);
        SCOPED_TRACE(m.romano.toStdString());
        imprime(i);
        EXPECT_EQ(t("ppPrejudicado").contains(QStringLiteral("PREJUDICADO")), m.prejudicado);
    }
}

// The hidden calendar list of a real hub: each choice prints its annex through the registry.
TEST_F(AnexosAnuaisVazios, CalendarAnnexesFromTheHubsHiddenList) {
    // Set before the hub is created and before any print, so the documents below are headed with
    // this name in place of the default PREFEITURA.
    NomeEmpresa = QStringLiteral("CÂMARA MUNICIPAL");
    TFrmAnexos hub;
    // An assertion that stops the test, because topLevelItem returns null for a row that does not
    // exist and the next check dereferences it.
    ASSERT_EQ(hub.lstCalen->topLevelItemCount(), 3);
    EXPECT_EQ(hub.lstCalen->topLevelItem(1)->text(1),
              QStringLiteral("Calendário de Compromissos Municipais - Poder Executivo"));

    hub.lstCalenClick(0);
    // The previews pile up, so the count of 1, 2 and 3 shows that each click printed exactly one
    // document. It stops the test on failure, as the texts read next would belong to another
    // preview.
    ASSERT_EQ(preview.documentos.size(), 1u);
    EXPECT_EQ(t("cli"), QStringList{QStringLiteral("CÂMARA MUNICIPAL")});
    // This component keeps PREFEITURA although the name was changed, so it does not follow
    // NomeEmpresa as cli does.
    EXPECT_EQ(t("ppCLNT1"), QStringList{QStringLiteral("PREFEITURA")});
    EXPECT_EQ(t("lbAnexo"), QStringList{QStringLiteral("ANEXO II")});
    EXPECT_EQ(t("Tit1"), QStringList{QStringLiteral(
                              "Documentos que Compõem a Prestação de Zadiva do Presidente da Câmara de Vereadores")});
    const QString itens = preview.tudo();
    // Samples from separate places in the list of items, to show that it was not cut short after
    // the first ones.
    for (const char *item : {"I - Demonstrativo da despesa total", "VIII - Extratos bancários", "XIV - Parecer do contador"})
        EXPECT_TRUE(itens.contains(QString::fromUtf8(item))) << item;

    hub.lstCalenClick(1);
    ASSERT_EQ(preview.documentos.size(), 2u);
    EXPECT_EQ(t("lbAnexo"), QStringList{QStringLiteral("ANEXO III")});
    EXPECT_EQ(t("Tit1"), QStringList{QStringLiteral("Calendário de Compromissos Municipais - Poder Executivo")});
    // One text per heading means that the heading row was printed a single time.
    for (const char *h : {"lbPrazo", "lbMes", "lbDia", "lbCompromisso", "lbBaseLegal", "lbObrigados"})
        EXPECT_EQ(t(h).size(), 1) << h;
    EXPECT_EQ(t("lbMes"), QStringList{QStringLiteral("MÊS")});

    hub.lstCalenClick(2);
    ASSERT_EQ(preview.documentos.size(), 3u);
    // For the third choice only the document itself and its size are checked: one page at most,
    // and none is accepted too.
    EXPECT_TRUE(preview.documentos.back().pageCount() <= 1);
    NomeEmpresa.clear();
}

} // namespace
