// Record 10 against lines written by hand from the payment layout, per year and option.
#include "record_files/records/RegistroPagamento.h"

#include "record_files/RecordFilesTestSupport.h"
#include "record_files/records/RegrasContas.h"

#include <gtest/gtest.h>

using recordtest::linha;

namespace {

// Entity 1 pays three liquidations of commitment 40 (creditor 7 with its default account, of the
// kind "managing unit") and one of commitment 41 (creditor 8 without a default account):
// order 501 by cheque from an account with its type, 502 from an account without type and a null
// cheque, 503 by transfer with an empty cheque from an investment account. Left out: 504 dated the
// day after the period, 505 of amount 0, 506 of an estimated-out commitment ('EX') and 507 whose
// cheque row only discounts ("DESCON").
const char *kSeed = R"(
INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (7, 'UNIDADE CREDORA', '11');
INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (8, 'JOSE', '01');
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, CODIF, BANCO, AGENCIA, CONTA, PADRAO, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (1, 7, '104', '0001', '5555', 'S', 3, 2);
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, CODIF, BANCO, AGENCIA, CONTA, PADRAO) VALUES (2, 8, '001', '0002', '6', 'N');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (90, 1, '001', '1234', '5', '98765', 'X', 1, 2);
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA_XML, CONTA_XML) VALUES (91, 1, '237', '77', '88');
INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA_XML, CONTA_XML, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (92, 1, '104', '10', '20', 4, 1);
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA, BALCO_TCE) VALUES (90, 1, '31120001', '111110100');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA, BALCO_TCE) VALUES (91, 1, '31120002', '111110100');
INSERT INTO DESCON_DETALHE (CONTA, CONTAD, BALCO_QUVA, BALCO_TCE) VALUES (92, 1, '31140001', '111115002');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU)
VALUES (40, 1, 1, DATE '2019-01-10', 1000, 'OR', 7, 'LINHA 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LINHA 2' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'FIM');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) VALUES (41, 1, 2, DATE '2019-01-10', 100, 'OR', 8, 'B');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, PRODU) VALUES (42, 1, 3, DATE '2019-01-10', 100, 'EX', 8, 'C');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (40, 1, 1, DATE '2019-02-01', 500);
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (40, 2, 1, DATE '2019-02-02', 300);
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (41, 1, 1, DATE '2019-02-03', 100);
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (42, 1, 1, DATE '2019-02-03', 100);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (40, 11, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (40, 12, 2);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (41, 11, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (42, 11, 1);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (1, 40, 11, 501);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (2, 40, 12, 502);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (3, 41, 11, 503);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (4, 41, 11, 504);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (5, 41, 11, 505);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (6, 42, 11, 506);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (7, 41, 11, 507);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (501, 11, DATE '2019-03-05', DATE '2019-03-05', 150.5);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (502, 12, DATE '2019-03-06', DATE '2019-03-06', 100);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (503, 13, DATE '2019-03-31', DATE '2019-03-31', 60.25);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (504, 14, DATE '2019-04-01', DATE '2019-04-01', 10);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (505, 15, DATE '2019-03-10', DATE '2019-03-10', 0);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (506, 16, DATE '2019-03-10', DATE '2019-03-10', 10);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (507, 17, DATE '2019-03-10', DATE '2019-03-10', 10);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (1, 501, 90, 1, '123', 2, 150.5);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (2, 502, 91, 1, NULL, 2, 100);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (3, 503, 92, 1, '', 1, 60.25);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (4, 504, 90, 1, '1', 2, 10);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (5, 505, 90, 1, '1', 2, 0);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (6, 506, 90, 1, '1', 2, 10);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (7, 507, 90, 1, 'DESCON', 2, 10);
)";

// One run of the record 10 source: the year and the two options it is made with. It is filled by
// position, so {2020, true, true} sets both options and {2019} leaves them off; a new member
// belongs at the end, with a default, or the existing cases change meaning.
struct Caso {
    int ano;
    // Widens the liquidation code by a zero before its last three digits: liquidation 1 of
    // commitment 40 in 2019 is LQ1900040001 when off and LQ19000400001 when on.
    bool liqAntiga = false;
    // Changes the expected lines only outside 2018, and there only the account type and movement
    // of order 503.
    bool tipoContaDet = false;
};

// The lines of the seed's three payments, typed from the payment layout.
QStringList esperadas(const Caso &c) {
    // The remainder carries no leading zero: 2019 gives 19 as the codes need, but a year such as
    // 2009 would give the single digit 9.
    const QString a = QString::number(c.ano), yy = QString::number(c.ano % 100);
    // Takes the commitment key already padded to five digits and the liquidation number to three,
    // so the option's zero falls between them.
    auto lq = [&](const char *pk, const char *sub) {
        return "LQ" + yy + pk + (c.liqAntiga ? "0" : "") + sub;
    };
    // The two layouts differ in length, not just in content. For order 502 the later years keep
    // the six account fields as empty ones and the line has 22 fields, while 2018 leaves them out
    // altogether and the line has 16.
    if (c.ano != 2018) {
        // Option 6 classifies the investment account 3114 / 111115002 as 2, movement 9.
        const QString t3 = c.tipoContaDet ? "2" : "4", m3 = c.tipoContaDet ? "9" : "1";
        // Both branches are alike on purpose of the data: account 90 is stored with type 1 and
        // movement 2, and classifying it by its 3112 account gives the same pair. Only account 92
        // can show whether the option is on.
        const QString t1 = c.tipoContaDet ? "1" : "1", m1 = c.tipoContaDet ? "2" : "2";
        // Amounts use a decimal comma without padding zeros (150,5 and 100), and each line break
        // in the commitment's text becomes one blank. Creditor 7 is written with its default
        // account 5555; creditor 8 has an account, but not a default one, so order 503 gets three
        // zeros, an empty unit and the pair 1 and 9.
        return QStringList{
            linha({"10", "PAG" + yy + "00000011", "1001", "05/03/" + a, lq("00040", "001"), "1", "001", "12345",
                   "98765X", "1001", t1, m1, "123", "104", "0001", "5555", "1001", "3", "2", "40", "150,5",
                   "LINHA 1 LINHA 2 FIM"}),
            linha({"10", "PAG" + yy + "00000012", "1001", "06/03/" + a, lq("00040", "002"), "2", "", "", "", "", "",
                   "", "0000", "104", "0001", "5555", "1001", "3", "2", "40", "100", "LINHA 1 LINHA 2 FIM"}),
            linha({"10", "PAG" + yy + "00000013", "1001", "31/03/" + a, lq("00041", "001"), "3", "104", "10", "20",
                   "1001", t3, m3, "0000", "0", "0", "0", "", "1", "9", "41", "60,25", "B"}),
        };
    }
    // 2018: the six account fields only for forms 1, 3 and 4, the paying account again for
    // the creditor's, its types as text and the option of the account types not read.
    return QStringList{
        linha({"10", "PAG" + yy + "00000011", "1001", "05/03/" + a, lq("00040", "001"), "1", "001", "12345",
               "98765X", "1001", "1", "2", "123", "001", "12345", "98765X", "1001", "3", "2", "40", "150,5",
               "LINHA 1 LINHA 2 FIM"}),
        linha({"10", "PAG" + yy + "00000012", "1001", "06/03/" + a, lq("00040", "002"), "2", "0000", "237",
               "77", "88", "1001", "3", "2", "40", "100", "LINHA 1 LINHA 2 FIM"}),
        linha({"10", "PAG" + yy + "00000013", "1001", "31/03/" + a, lq("00041", "001"), "3", "104", "10", "20",
               "1001", "4", "1", "0000", "104", "10", "20", "", "1", "9", "41", "60,25", "B"}),
    };
}

// Runs one case on a database of its own and compares lines, log and summary. The extra SQL in
// formas must leave the expected lines as they are, since they are built from the case alone.
void confere(const Caso &c, const QString &formas) {
    // The extra SQL goes last because its updates need the seed's rows to exist. The year is
    // replaced in the seed only, so a date written in formas would keep its own year.
    recordtest::Base base(QString::fromUtf8(recordtest::kEntidades) +
                          QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"),
                                                           QStringLiteral("DATE '%1-").arg(c.ano)) +
                          formas);
    // The period is the whole of March: order 503, paid on the 31st, is the last one in, and order
    // 504 of 1 April must stay out.
    const recordtest::Saida s = recordtest::executaFonte(
        base.conexao, c.ano, fontes::Pagamento, 1, QDate(c.ano, 3, 1), QDate(c.ano, 3, 31), [&](TDmGeraArquivos &dm) {
            dm.chkLiqAntiga = c.liqAntiga;
            dm.chkTipoContaDet = c.tipoContaDet;
        });
    const QStringList e = esperadas(c);
    // This has to stop the function before the loop, which indexes both lists by the expected
    // size. It leaves only this helper, so the caller goes on with its next case.
    ASSERT_EQ(s.linhas.size(), e.size()) << s.linhas.join('\n').toStdString();
    for (int i = 0; i < e.size(); ++i)
        EXPECT_EQ(s.linhas[i].toStdString(), e[i].toStdString()) << "line " << i + 1;
    EXPECT_TRUE(s.log.isEmpty());
    // The summary holds record, total and number of lines: 150,50 + 100 + 60,25 = 310,75 over 3
    // lines. An order wrongly let in, or one counted twice, shows here too.
    EXPECT_EQ(s.resumo, QStringList{"010|310,75|3"});
}

TEST(RegistroPagamento, LinesOfEachYearAndOption) {
    // The last two cases expect the same account types, which pins that 2018 ignores the account
    // type option while still obeying the one for the liquidation code.
    const Caso casos[] = {{2019}, {2020, true, true}, {2018}, {2018, true, true}};
    for (const Caso &c : casos) {
        // Failures are reported at lines inside confere, which every case shares; the trace tells
        // which case was running.
        SCOPED_TRACE(testing::Message() << c.ano << " antiga " << c.liqAntiga << " tipo " << c.tipoContaDet);
        confere(c, {});
    }
}

// The amounts are split so that the totals hold: 100,50 + 50 = 150,50 for order 501 and 60 + 0,25
// = 60,25 for order 503. Sub-commitment 13 points to liquidation 1 like sub-commitment 11, so the
// code still ends in 001. The added rows have higher keys than the seed's, so cheque 123 of
// account 90 and the creditor's account 5555 must still be the ones written; 124 or 7777 in a line
// means the later row was taken.
TEST(RegistroPagamento, OneLinePerPaymentHoweverManyChequesTreasuryUnitsOrDefaultAccounts) {
    // Order 501 paid by two cheques from two accounts (the first cheque row gives the account and the
    // cheque number) and through two sub-commitments of the same liquidation, order 503 by two
    // transfers; a second unit marked as the treasury, registered after the first; creditor 7 with a
    // second default account. The lines stay those of the seed.
    const QString formas = QStringLiteral(R"(
UPDATE CHEQORD SET VALOR = 100.5 WHERE PK_CHEQORD = 1;
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (8, 501, 91, 1, '124', 2, 50);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (40, 13, 1);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (8, 40, 13, 501);
UPDATE CHEQORD SET VALOR = 60 WHERE PK_CHEQORD = 3;
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, CHEQN, TIPODOCFINAN, VALOR) VALUES (9, 503, 92, 1, '', 1, 0.25);
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP, COD_TESOURO)
VALUES ('02', '02', '02', '020202', 'TESOURARIA', 1099, '020202');
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, CODIF, BANCO, AGENCIA, CONTA, PADRAO, TIPOCONTABANCARIA_MA, TIPOCONTAMOV_MA)
VALUES (3, 7, '237', '0003', '7777', 'S', 1, 2);
)");
    // One year of each layout is enough here, with the options off, because the added rows test
    // how rows are joined and not how fields are written.
    for (const Caso &c : {Caso{2019}, Caso{2018}}) {
        SCOPED_TRACE(c.ano);
        confere(c, formas);
    }
}

// Checks the account rules directly, with codes that the seeds don't hold.
TEST(RegrasContas, AccountClassMovementAndWithholdingKinds) {
    struct K {
        const char *quva, *tce;
        int classe, movimento;
    } contas[] = {
        {"31140001", "111115002", 2, 9}, {"31140001", "111115004", 3, 9}, {"31140001", "111115009", 7, 9},
        {"31120001", "111115002", 1, 2}, {"", "", 1, 2},
    };
    // The class needs both codes: under 31140001 the endings 002, 004 and 009 give 2, 3 and 7, yet
    // 111115002 under 31120001 gives 1. The movement depends on the first code alone. Empty codes
    // fall back to 1 and 2.
    for (const K &k : contas) {
        EXPECT_EQ(regrascontas::ClasseConta(k.quva, k.tce), k.classe) << k.quva << " " << k.tce;
        EXPECT_EQ(regrascontas::MovimentoConta(k.quva), k.movimento) << k.quva;
    }
    // The year is part of the key, as the same account changes kind between layouts: 218810102 is
    // 9 in 2019 but 1 in 2018, and 218820101 is 1 in 2020 but 13 in 2018. An account without a
    // kind of its own, such as 218899999, gets 13.
    struct R {
        int ano;
        const char *conta;
        int tipo;
    } retencoes[] = {
        {2019, "218810102", 9}, {2019, "218810104", 6}, {2019, "218810108", 5}, {2019, "218810110", 10},
        {2019, "218810113", 12}, {2019, "218810115", 11}, {2020, "218820101", 1}, {2019, "218899999", 13},
        {2018, "218810102", 1}, {2018, "218810401", 9}, {2018, "218810302", 11}, {2018, "218820101", 13},
    };
    for (const R &r : retencoes)
        EXPECT_EQ(regrascontas::TipoRetencao(r.ano, r.conta), r.tipo) << r.ano << " " << r.conta;
    // With the flag on, this account gets the same 9 as TipoRetencao gives it for 2019. With the
    // flag off it drops to 13, and an unknown account is 13 even with the flag on.
    EXPECT_EQ(regrascontas::TipoExtra("218810102", true), 9);
    EXPECT_EQ(regrascontas::TipoExtra("218810102", false), 13);
    EXPECT_EQ(regrascontas::TipoExtra("999", true), 13);
}

TEST(RegistroPagamento, FormAndCheque) {
    using namespace registropagamento;
    // A true first argument decides the form by itself; otherwise document kind 2, the cheque,
    // gives form 1 and kind 1, the transfer, gives form 3.
    EXPECT_EQ(FormaPagamento(true, 2), 2);
    EXPECT_EQ(FormaPagamento(false, 2), 1);
    EXPECT_EQ(FormaPagamento(false, 1), 3);
    // The number survives only when the flag is off, the kind is 2 and the number isn't empty.
    // Each other call breaks one of these conditions and gets four zeros, as orders 502 and 503 do
    // in the lines above.
    EXPECT_EQ(Cheque(true, 2, "9"), "0000");
    EXPECT_EQ(Cheque(false, 2, "9"), "9");
    EXPECT_EQ(Cheque(false, 2, ""), "0000");
    EXPECT_EQ(Cheque(false, 1, "9"), "0000");
}

} // namespace
