// Records 15 to 25 against lines written by hand from the reversal layouts.
#include "record_files/records/RegistroEstornoReceita.h"
#include "record_files/records/RegistroEstornos.h"

#include "record_files/RecordFilesTestSupport.h"

#include <gtest/gtest.h>

using recordtest::linha;

namespace {

// Macros are not expanded inside a raw string, so the seed ends the raw literal, places CRLF and
// opens a new one; the compiler joins the neighbouring pieces. CRLF must stand inside an open SQL
// quote, because it closes that quote first and reopens it last: 'A' || ASCII_CHAR(13) ||
// ASCII_CHAR(10) || 'B'.
#define CRLF "' || ASCII_CHAR(13) || ASCII_CHAR(10) || '"

// Commitment 70 of entity 1: reinforced by 71 (booked negative), annulled by 72, its liquidation 1
// reversed in part, its payment order 801 reversed and 802 returned. Extra-budget orders reversed:
// 803 paying two consignments withheld from 70 (kind 1), 804 of a carried-over commitment (kind 4),
// 805 of a payment request (kind 2). Revenue entries 456 and 457 reversed: 900 in full, 901 and 902
// in part (902's source is "0.0.00.000000"); both restituted.
const char *kSeed = R"(
UPDATE TABEMPRESA SET CODAUDESP = '5001' WHERE EMPRESA = 1;
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) VALUES (7100, 1, 'S', '020101', '218810108');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, BALCO_TCE) VALUES (7200, 1, 'S', '020101', '218810199');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, RPROC, CODLO) VALUES (8100, 1, 'S', 'S', '020601');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC, PRODU) VALUES (70, 1, 70, DATE '2019-01-05', 1000, '3.3.90.30.00', 'X');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, PKEMPA, REFORCO, PRODU)
VALUES (71, 1, 71, DATE '2019-03-02', -100, 70, 'S', 'A)" CRLF R"(B');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, PKEMPA, PRODU) VALUES (72, 1, 72, DATE '2019-03-03', -40, 70, 'C)" CRLF R"(D');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (80, 7100, 80, DATE '2019-02-25', 20);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (81, 8100, 81, DATE '2018-02-25', 15);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (82, 7200, 82, DATE '2019-02-25', 5);
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (70, 1, 1, DATE '2019-02-10', 500);
INSERT INTO VIEWLIQ_ESTORNO (PKEMP, NUMSUB, DATAE, VALOR) VALUES (70, 1, DATE '2019-03-04', 12.5);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE) VALUES (70, 1, NULL, DATE '2019-02-10');
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (70, 11, 1);
INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ) VALUES (70, 12, 1);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (1, 70, 11, 801);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG) VALUES (2, 70, 12, 802);
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (3, 80, 1, 803, 'S');
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (4, 81, 1, 804, 'S');
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (5, 82, 1, 805, 'S');
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, ORDPG) VALUES (9001, 80, 1, DATE '2019-02-25', 803);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, ORDPG) VALUES (9002, 81, 1, DATE '2019-02-26', 804);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, ORDPG) VALUES (9003, 82, 1, DATE '2019-02-27', 805);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (801, 31, DATE '2019-02-20', DATE '2019-02-20', 50);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (802, 32, DATE '2019-02-21', DATE '2019-02-21', 10);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (803, 33, DATE '2019-02-25', DATE '2019-02-25', 20);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (804, 34, DATE '2019-02-26', DATE '2019-02-26', 15);
INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, DTPAG, DATAE, VALOR) VALUES (805, 35, DATE '2019-02-27', DATE '2019-02-27', 5);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CONTAD, VALOR) VALUES (1, 804, 90, 3, 15);
INSERT INTO RECEIT (PK_RECEIT, NLANC, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (1, 710, 70, 1, DATE '2019-02-11', 12);
INSERT INTO RECEIT (PK_RECEIT, NLANC, PKEMP, NUMSUB, DTLAN, VAREC) VALUES (2, 711, 70, 1, DATE '2019-02-11', 8);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR) VALUES (1, 80, 1, 1, 901, 710, 12);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, CODRETENCAO, CODRETPAGO, RECEIT, VALOR) VALUES (2, 80, 1, 2, 902, 711, 8);
INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR, DEVOLUCAO) VALUES (801, DATE '2019-03-05', 50, 'N');
INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR, HISTO, DEVOLUCAO) VALUES (802, DATE '2019-03-06', 10, 'DEV)" CRLF R"(OLVIDO', 'S');
INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR) VALUES (803, DATE '2019-03-07', 20);
INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR) VALUES (804, DATE '2019-03-08', 15);
INSERT INTO ORDPAG_ESTORNO (ORDPG, DATAE, VALOR, SOLICITACAO) VALUES (805, DATE '2019-03-09', 5, 44);
INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('1112.50.0.1', 'IPTU', '11125001');
INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('1112.50.0.2', 'IPTU ANTERIOR', '11125002');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, FONINDUSO, FONGRUPO, FONCODIGO, FONRO) VALUES (301, 1, 'N', '1112.50.0.1', '1', '1', '1', '1');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (302, 1, 'N', '1112.50.0.2');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (3, 456, 301, DATE '2019-01-15', 100);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (4, 457, 302, DATE '2019-01-16', 80);
INSERT INTO RECEIT_ESTORNO (NLANC, FICHA, NLANC_ORIGEM, DTLAN, TIPOANULACAO, CHEQUE, VALOR, HISTO)
VALUES (900, 301, 456, DATE '2019-03-10', '1', '9', 100, 'X');
INSERT INTO RECEIT_ESTORNO (NLANC, FICHA, NLANC_ORIGEM, DTLAN, TIPOANULACAO, VALOR, HISTO)
VALUES (901, 301, 456, DATE '2019-03-11', '2', 30, 'P)" CRLF R"(Q');
INSERT INTO RECEIT_ESTORNO (NLANC, FICHA, NLANC_ORIGEM, DTLAN, TIPOANULACAO, VALOR, HISTO)
VALUES (902, 302, 457, DATE '2019-03-12', '2', 20, 'Z');
INSERT INTO RECEIT_RESTITUICAO (NLANC, DTLAN, TIPOANULACAO, NUMEROCHEQUE, VALOR, HISTO)
VALUES (456, DATE '2019-03-15', 1, '321', 12.5, 'R1)" CRLF R"(R2' || ASCII_CHAR(10) || 'R3');
INSERT INTO RECEIT_RESTITUICAO (NLANC, DTLAN, TIPOANULACAO, NUMEROCHEQUE, VALOR, HISTO) VALUES (457, DATE '2019-03-16', 2, '555', 3, 'S');
)";

// Moves the seed to another year by rewriting the text DATE '2019- and nothing else. The order of
// the two parts matters: kSeed starts with an UPDATE of company 1, whose row has to be there
// already.
QString seed(int ano) {
    // Only kSeed goes through the replacement. Commitment 81 is written as 2018-02-25, so it keeps
    // that date in either year, and dates in kEntidades are left as they stand.
    return QString::fromUtf8(recordtest::kEntidades) +
           QString::fromUtf8(kSeed).replace(QStringLiteral("DATE '2019-"), QStringLiteral("DATE '%1-").arg(ano));
}

// Each call builds a database of its own, so no run sees what another one left. The period is
// always 1 to 31 March of the year, which is why the seed dates the reversals in March and the
// orders and liquidations they undo in January or February.
recordtest::Saida executa(int ano, const QString &fonte, bool consignacao = false, bool liqAntiga = false,
                          const QString &extra = {}) {
    // The extra SQL is appended after the year has been replaced, so its dates must already be
    // written in the year being run.
    recordtest::Base base(seed(ano) + extra);
    return recordtest::executaFonte(base.conexao, ano, fonte, 1, QDate(ano, 3, 1), QDate(ano, 3, 31), [&](TDmGeraArquivos &dm) {
        dm.chkConsignacao = consignacao;
        dm.chkLiqAntiga = liqAntiga;
    });
}

// Each reversal has to name what it reverses. 71 and 72 are commitments with numbers of their own,
// yet both lines carry the id of 70, reached through PKEMPA.
TEST(RegistroEstornos, CommitmentAndLiquidationReversals) {
    for (int ano : {2019, 2018}) {
        SCOPED_TRACE(ano);
        // The remainder is not padded: 2019 gives "19", but a year such as 2005 would give "5" and
        // break the expected ids.
        const QString a = QString::number(ano), yy = QString::number(ano % 100);
        const auto reforco = executa(ano, fontes::Reforco);
        // NE1900000070 is NE, the year 19 and commitment 70 padded to eight digits. The stored
        // -100 is written as a positive "100,00", and the CR and LF pair becomes a single blank.
        EXPECT_EQ(reforco.linhas, QStringList{linha({"15", "NE" + yy + "00000070", "1001", "02/03/" + a, "3", "100,00", "A B"})});
        // A summary entry holds the record, the total and the number of lines. Here the total
        // keeps the sign of the stored -100, although the line shows 100,00; the annulment's total
        // below is positive.
        EXPECT_EQ(reforco.resumo, QStringList{"015|-100|1"});
        // The annulment's history loses its line breaks where the reinforcement's get a blank.
        const auto anulacao = executa(ano, fontes::Anulacao);
        EXPECT_EQ(anulacao.linhas, QStringList{linha({"16", "NE" + yy + "00000070", "1001", "03/03/" + a, "3", "40,00", "CD"})});
        EXPECT_EQ(anulacao.resumo, QStringList{"016|40|1"});
        // The old-liquidation option puts one more zero before the liquidation's three digits:
        // LQ1900070001 without it, LQ19000700001 with it. The amount and the total do not depend
        // on it.
        for (const bool antiga : {false, true}) {
            const auto estorno = executa(ano, fontes::EstornoLiquidacao, false, antiga);
            EXPECT_EQ(estorno.linhas, QStringList{linha({"17", "LQ" + yy + "00070" + (antiga ? "0" : "") + "001", "1001",
                                                         "04/03/" + a, "33903000", "12,5"})});
            EXPECT_EQ(estorno.resumo, QStringList{"017|12,5|1"});
        }
    }
}

// An allocation, unit, revenue allocation or revenue code stored twice under one code (two
// databases merged, a row typed again): each reversal once, with the amounts of the registers
// stored once.
TEST(RegistroEstornos, ARegisterStoredTwiceWritesEachReversalOnce) {
    for (int ano : {2019, 2018}) {
        // The copies are made from the seed of the same year and handed over as extra SQL, so the
        // second run holds both the original rows and their doubles.
        const QString copias =
            recordtest::copiasDosCadastros(seed(ano), {"TABUNIDADE", "DESDIS", "RECDIS", "RECTAB"});
        // These five sources read at least one of the registers that are doubled. A join on a code
        // stored twice would repeat the line and double the amount in the summary, so both are
        // compared.
        for (const QString &fonte : {fontes::Reforco, fontes::Anulacao, fontes::EstornoLiquidacao,
                                     fontes::EstornoArrecadacao, fontes::RestituicaoReceita}) {
            SCOPED_TRACE(testing::Message() << ano << ' ' << fonte.toStdString());
            const auto a = executa(ano, fonte);
            const auto b = executa(ano, fonte, false, false, copias);
            // Two empty results would compare equal and prove nothing, so a source that writes no
            // line stops the test here.
            ASSERT_FALSE(a.linhas.isEmpty());
            // Joining the lines compares their order as well as their content, and a failure
            // prints readable text.
            EXPECT_EQ(b.linhas.join('\n').toStdString(), a.linhas.join('\n').toStdString());
            EXPECT_EQ(b.resumo.join('\n').toStdString(), a.resumo.join('\n').toStdString());
            EXPECT_EQ(b.log.join('\n').toStdString(), a.log.join('\n').toStdString());
        }
    }
}

// DEVOLUCAO separates the two sources: order 801 with 'N' appears only as record 18, order 802
// with 'S' only as record 19. Orders 803 to 805 leave it null and belong to extra-budget
// allocations, so they appear in neither.
TEST(RegistroEstornos, PaymentReversalsAndReturns) {
    for (int ano : {2019, 2018}) {
        SCOPED_TRACE(ano);
        const QString a = QString::number(ano), yy = QString::number(ano % 100);
        const auto estorno = executa(ano, fontes::EstornoPagamento);
        // The id is built from ORDPGSEQ, 31, and not from the order's key 801. The date is that of
        // the reversal, 5 March, not that of the payment in February.
        EXPECT_EQ(estorno.linhas, QStringList{linha({"18", "PAG" + yy + "00000031", "1001", "05/03/" + a})});
        EXPECT_EQ(estorno.resumo, QStringList{"018|0|1"});
        const auto devolucao = executa(ano, fontes::DevolucaoPagamento);
        // In 2018 the line ends after the date. In 2019 it goes on with the nature of commitment
        // 70 without its dots, the amount and the history, whose line break becomes one blank.
        const QStringList campos = ano == 2018 ? QStringList{"19", "PAG" + yy + "00000032", "1001", "06/03/" + a}
                                               : QStringList{"19", "PAG" + yy + "00000032", "1001", "06/03/" + a,
                                                             "33903000", "10", "DEV OLVIDO"};
        EXPECT_EQ(devolucao.linhas, QStringList{linha(campos)});
        // The total stays 0 even in 2019, when the line itself carries an amount of 10.
        EXPECT_EQ(devolucao.resumo, QStringList{"019|0|1"});
    }
}

// Covers 2019 only, with the three extra-budget orders side by side: one with withheld
// consignments, one of a carried-over commitment and one with a payment request.
TEST(RegistroEstornos, ExtraBudgetReversalsWithTheirRequestsAndConsignments) {
    const QString yy = QStringLiteral("19");
    // PAGEXT is followed by the year, ORDPGSEQ in six digits and six more digits. Order 803 pays
    // two withholdings, 901 and 902, but has a single record 22, which carries the lower code,
    // 901.
    const QString k1 = linha({"22", "PAGEXT" + yy + "000033000901", "1001", "07/03/2019"});
    // Unit 1003 differs from the other lines because allocation 8100 belongs to 020601, while 7100
    // and 7200 belong to 020101.
    const QString k4 = linha({"22", "PAGEXT" + yy + "000034000003", "1003", "08/03/2019"});
    const QString k2 = linha({"22", "PAGEXT" + yy + "000035000000", "1001", "09/03/2019"});
    // The number is SOLICITACAO 44, stored on the reversal of order 805. The other reversals have
    // none and so give no record 20.
    const QString pedido = linha({"20", "SOLPAG" + yy + "00000044", "1001", "09/03/2019"});
    const auto sem = executa(2019, fontes::EstornoPagamentoExtra, false);
    // The lines follow the orders, and what belongs to an order comes before its own record 22:
    // the two consignments before 803, the request before 805.
    EXPECT_EQ(sem.linhas, (QStringList{linha({"21", "CONS1900000901", "1001", "07/03/2019"}),
                                       linha({"21", "CONS1900000902", "1001", "07/03/2019"}), k1, k4, pedido, k2}));
    // The summary lists the records as they first appear in the output, so 020 comes last although
    // its number is the lowest.
    EXPECT_EQ(sem.resumo, (QStringList{"021|0|2", "022|0|3", "020|0|1"}));
    // With option 2 the consignments' reversals come from their own step, in the id form of the
    // retention records.
    const auto com = executa(2019, fontes::EstornoPagamentoExtra, true);
    // Only the two records 21 disappear with the option; the request's record 20 stays with its
    // order.
    EXPECT_EQ(com.linhas, (QStringList{k1, k4, pedido, k2}));
    const auto consignacoes = executa(2019, fontes::EstornoConsignacao, true);
    // The literal is split to show its parts: commitment 70, from which the sums were withheld,
    // allocation 7100, which paid them out, and 001. Withholdings 901 and 902 share all three, so
    // they give one line here where the other form gave two.
    EXPECT_EQ(consignacoes.linhas, QStringList{linha({"21", "CONS1900000070" "7100" "001", "1001", "07/03/2019"})});
}

// The ids name the revenue entry being reversed, 456 or 457, not the reversal's own number. The
// unit is 5001, the code the seed sets on the company, instead of a budget unit's code.
TEST(RegistroEstornos, RevenueReversalsAndRestitutions) {
    const auto s = executa(2019, fontes::EstornoArrecadacao);
    // Reversal 900 takes back the whole 100 of entry 456 and becomes record 23, which has no
    // amount. 901 takes 30 and 902 takes 20, and they become record 24. The line break in 901's
    // history is dropped without a blank: "PQ".
    EXPECT_EQ(s.linhas, (QStringList{
                            linha({"23", "ARREC1900000456", "5001", "10/03/2019"}),
                            linha({"24", "ARREC1900000456", "5001", "11/03/2019", "2", "", "11125001", "30,00", "PQ",
                                   "1.1.01.000001"}),
                            // a source "0.0.00.000000" leaves the field out
                            linha({"24", "ARREC1900000457", "5001", "12/03/2019", "2", "", "11125002", "20,00", "Z"}),
                        }));
    // The total is 30 + 20 over the two records 24. Record 23 has no entry in the summary.
    EXPECT_EQ(s.resumo, QStringList{"024|50|2"});
    EXPECT_TRUE(s.log.isEmpty());
    // The history as stored: the file's own rule makes each CR and LF a blank.
    const auto r = executa(2019, fontes::RestituicaoReceita);
    // A CR and LF pair gives two blanks and the lone LF one: "R1  R2 R3". The cheque number is
    // written for kind 1 (321) but left empty for kind 2, although 555 is stored. Unlike record
    // 24, this one writes the source "0.0.00.000000".
    EXPECT_EQ(r.linhas, (QStringList{
                            linha({"25", "ARREC1900000456", "5001", "15/03/2019", "1", "321", "11125001", "12,5", "R1  R2 R3",
                                   "1.1.01.000001"}),
                            linha({"25", "ARREC1900000457", "5001", "16/03/2019", "2", "", "11125002", "3", "S",
                                   "0.0.00.000000"}),
                        }));
    // 12.5 + 3 over two lines; the total has no trailing zeros.
    EXPECT_EQ(r.resumo, QStringList{"025|15,5|2"});
}

TEST(RegistroEstornos, The2018RevenueReversalFindsItsEntryTwoWays) {
    // 903 names no entry at all; 904 is found only through the bank document (origin 2).
    const QString extra = QStringLiteral(
        "INSERT INTO RECEIT_ESTORNO (NLANC, FICHA, DTLAN, TIPOANULACAO, VALOR, HISTO) "
        "VALUES (903, 301, DATE '2018-03-13', '2', 5, 'W');\n"
        "INSERT INTO RECEIT_ESTORNO (NLANC, FICHA, NLANC_ORIGEM2, DTLAN, TIPOANULACAO, CHEQUE, VALOR, HISTO) "
        "VALUES (904, 302, 457, DATE '2018-03-14', '1', '7', 80, 'V');\n");
    // The extra rows are dated 2018 in full because the seed's year replacement does not reach
    // them.
    const auto s = executa(2018, fontes::EstornoArrecadacao, false, false, extra);
    // 903 is still written, with an id of zeros that lacks even the year: ARREC00000000. 904 takes
    // back the whole 80 of entry 457, so it becomes record 23. In this year record 24 has no
    // source field at all, not even for entry 456, which has one in 2019.
    EXPECT_EQ(s.linhas, (QStringList{
                            linha({"23", "ARREC1800000456", "5001", "10/03/2018"}),
                            linha({"24", "ARREC1800000456", "5001", "11/03/2018", "2", "", "11125001", "30,00", "PQ"}),
                            linha({"24", "ARREC1800000457", "5001", "12/03/2018", "2", "", "11125002", "20,00", "Z"}),
                            linha({"24", "ARREC00000000", "5001", "13/03/2018", "2", "", "11125001", "5,00", "W"}),
                            linha({"23", "ARREC1800000457", "5001", "14/03/2018"}),
                        }));
    // Only 903 is reported. 904 is resolved through its second origin and leaves no message.
    EXPECT_EQ(s.log, QStringList{QStringLiteral("Estorno Arrecadação na data: 13/03/2018 / Valor: 5, não identificado a "
                                                "origem do estorno/anulação realizada.")});
    // 30 + 20 + 5 = 55: the reversal without an entry counts in the total and in the number of
    // lines.
    EXPECT_EQ(s.resumo, QStringList{"024|55|3"});
    // The year in the id comes from the date passed in, here 19, and the entry number is padded to
    // eight digits.
    EXPECT_EQ(registroestornoreceita::IdArrecadacaoEstornada("05/01/2019", "456"), "ARREC1900000456");
}

} // namespace
