// Record 4 of 2018 against lines written by hand: the incorporation of 1 January and the balances of
// a later period.
#include "record_files/records/RegistroIncorpora.h"

#include "record_files/RecordFilesTestSupport.h"

#include <gtest/gtest.h>

using recordtest::linha;

namespace {

// Commitment 15 of 2016, of an agreement without its court code and instalment, liquidated by 100 on
// 20 January 2018; commitment 16 of 2017 to a budget unit (creditor type 11). Left out: a sheet that
// is no carried-over one and a commitment of 2018 itself.
const char *kSeed = R"(
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1);
INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP) VALUES ('020601', 'SAÚDE', 1003);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FONINDUSO, FONRO) VALUES (20, 1, 'S', '3211000000', '0', '000001');
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (21, 1, 'S', '6311000000');
INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP) VALUES (5, 'EMPRESA', '06.346.178/0001-75', '02');
INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (8, 'FUNDO', '11');
INSERT INTO CADCONV (PK_CADCONV, CONVENIO, NUMCONV) VALUES (1, 3, '12/2016');
INSERT INTO LIMLIC (COD, CNVCOM) VALUES ('00000', 176000);
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC_ANT, CONVENIO, CODIF, TPEM_RESTO, CFPRO_ANT, CODLO_ANT,
                    ANO_RESTO, LICIT, FRG, FRC)
VALUES (50, 20, 15, DATE '2016-04-10', 500.50, '3.3.50.41.00', 3, 5, 'OR', '04.122.0002.2001', '020601', '2016',
        'CONVITE', '001', '02');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CATEC_ANT, CODIF, TPEM_RESTO, CODLO_ANT, ANO_RESTO, ESFERA_ANT)
VALUES (51, 20, 16, DATE '2017-06-01', 80, '3.3.90.30.00', 8, 'XX', '020601', '2017', '20');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CODLO_ANT) VALUES (52, 21, 17, DATE '2017-06-01', 10, 5, '020601');
INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, VADEM, CODIF, CODLO_ANT) VALUES (53, 20, 18, DATE '2018-01-02', 10, 5, '020601');
INSERT INTO VIEWLIQ (PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES (50, 1, 20, DATE '2018-01-20', 100);
)";

// Expected lines of both runs, which differ in one field. Commitment 15 shows its full 500,50 when
// incorporated and 500.50 - 100 = 400,50 in the later period; commitment 16 has no liquidation and
// stays at 80,00.
QStringList linhas(bool incorporacao) {
    // EMPINC is followed by the commitment's own year, its number in eight digits and its
    // allocation: 16, 00000015 and 20. The allocation keeps ids apart when two of them hold the
    // same number and year.
    const QString r1 = QStringLiteral("EMPINC160000001520"), r2 = QStringLiteral("EMPINC170000001620");
    return {
        linha({"4", r1, "1003", "2018", "2016", r1, "10/04/2016", "2", "9", "0,01", "176000,00", "3", "", "", "", "",
               "", "2", "", "06346178000175", "", "3", "1", "1", "6", "04", "122", "0002", "2001", "0.1.02.000001",
               "33504100", incorporacao ? "500,50" : "400,50"}),
        linha({"4", r2, "1003", "2018", "2017", r2, "01/06/2017", "", "2", "0,00", "0,00", "8", "", "", "", "", "",
               "3", "", "", "1003", "1", "3", "1", "6", "", "", "", "", "0.0.00.000001", "33903000", "80,00"}),
    };
}

// Both runs read the same database and end on the same day. Only the start of the period differs,
// so any change in the output comes from that date.
TEST(RegistroIncorpora, TheIncorporationOfJanuaryAndTheBalancesOfALaterPeriod) {
    recordtest::Base base(QString::fromUtf8(kSeed));
    const recordtest::Saida ano =
        recordtest::executaFonte(base.conexao, 2018, fontes::Incorpora, 1, QDate(2018, 1, 1), QDate(2018, 12, 31));
    EXPECT_EQ(ano.linhas, linhas(true)) << ano.linhas.join('\n').toStdString();
    // Agreement 3 lacks its code and the commitment lacks its instalment, which gives one message
    // for each. The lines are written all the same.
    EXPECT_EQ(ano.log, (QStringList{
                           "Restos a Pagar: EMPINC160000001520 / Convenio: 12/2016, não está definido código do "
                           "convênio no SAE.\rCompletar informação no Q.Murvel > Cadastros > Convênio SAE",
                           "Restos a Pagar: EMPINC160000001520 / Convenio: 12/2016, não está definido a parcela do "
                           "convênio no empenho.\rCompletar informação no Q.Murvel > Cadastros > Parcela Convênio",
                       }));
    // 500.50 + 80 over two lines.
    EXPECT_EQ(ano.resumo, QStringList{"004|580,5|2"});

    // The liquidation of 20 January lies before this start, so its 100 is taken off the balance.
    // With a start on 1 January it falls inside the period and is not deducted.
    const recordtest::Saida depois =
        recordtest::executaFonte(base.conexao, 2018, fontes::Incorpora, 1, QDate(2018, 2, 1), QDate(2018, 12, 31));
    EXPECT_EQ(depois.linhas, linhas(false)) << depois.linhas.join('\n').toStdString();
    // The agreement's data are as incomplete as before, but they are reported only with the
    // incorporation.
    EXPECT_TRUE(depois.log.isEmpty());
    // 400.50 + 80: the summary follows the balances written, not the original amounts.
    EXPECT_EQ(depois.resumo, QStringList{"004|480,5|2"});
}

// The first three cases differ only in the nature: element 51 gives 5, 52 gives 2 and 36 gives 7.
TEST(RegistroIncorpora, ObjectKind) {
    EXPECT_EQ(registroincorpora::TipoObjeto("3.4.90.51.00", "", true), QStringLiteral("5"));
    EXPECT_EQ(registroincorpora::TipoObjeto("3.3.90.52.00", "", true), QStringLiteral("2"));
    EXPECT_EQ(registroincorpora::TipoObjeto("3.3.90.36.00", "", true), QStringLiteral("7"));
    // Element 14 is not a works element like 51, so the 5 comes from the text "OBRA" here and from
    // the false flag in the next case. Either one is enough.
    EXPECT_EQ(registroincorpora::TipoObjeto("3.3.90.14.00", "OBRA", true), QStringLiteral("5"));
    EXPECT_EQ(registroincorpora::TipoObjeto("3.3.90.14.00", "", false), QStringLiteral("5"));
    // Without a nature and without text the result is 9, not an empty string.
    EXPECT_EQ(registroincorpora::TipoObjeto("", "", true), QStringLiteral("9"));
}

} // namespace
