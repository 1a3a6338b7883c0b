/*
 * Puts the SQL fragments returned by the engines into complete queries and compares the resulting
 * rows with hand-worked sums. The fixture loads the same script for each test, motor() gives the
 * engine for a state and year, and banco() runs the finished SQL. Rows come back as text, with a
 * bar between columns and <null> for a null. Tests that need other journal rows insert and delete
 * them before they query, so the order of those statements matters.
 */
#include "MotoresFragmentos.h"

#include <gtest/gtest.h>

// Fragments run on a few journal rows, against sums worked out by hand.

using pcasp::teste::MotoresFragmentos;

namespace {

// Rows 2 and 6 carry their own ISF, the opposite of the chart's; the others leave it null. Account
// 111110100 is F in the chart, so its F sum is 100 + 7 = 107, while row 2 keeps its 50 under P.
// Account 221110100 is P, so the 13 goes to P and the 11 of row 6 stays under F. A changed value
// here changes the sums expected by the first three tests.
const char *kLancamentos = R"(
INSERT INTO TABEMPRESA (PK_TABEMPRESA, EMPRESA, NOME, CONTA_MATRIZ, TIPO) VALUES (1, 1, 'PREFEITURA', '10131', 1);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, CONTA_MATRIZ) VALUES (1, '111110100', 'F', '111110100');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, CONTA_MATRIZ) VALUES (2, '211110100', 'P', '211110100');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, CONTA_MATRIZ) VALUES (3, '311110100', 'P', '311110100');
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, IDENTIFICADOR_SUP_FINAN, CONTA_MATRIZ) VALUES (4, '221110100', 'P', '221110100');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, ISF) VALUES (1, '111110100', 1, '2025-01-02', 100, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, ISF) VALUES (2, '111110100', 1, '2025-01-02', 50, 'P');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, ISF) VALUES (3, '211110100', 1, '2025-01-02', 30, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, ISF) VALUES (4, '111110100', 1, '2025-01-03', 7, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, ISF) VALUES (5, '311110100', 1, '2025-01-03', 9, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, ISF) VALUES (6, '221110100', 1, '2025-01-03', 11, 'F');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, ISF) VALUES (7, '221110100', 1, '2025-01-03', 13, NULL);
)";

// MotoresFragmentos is built again before each test, because several tests insert and delete
// journal rows that would otherwise alter the sums of the next one.
class Execucao : public ::testing::Test {
protected:
    void SetUp() override { motores = std::make_unique<MotoresFragmentos>(QString::fromUtf8(kLancamentos)); }

    // Builds one grouped query from the three parts of a type: S adds select columns and ends with
    // its own comma, L adds joins and G the matching group columns. The chart is joined under both
    // X and B, so a fragment can refer to either alias. Positions 4 and 5 of ORDER BY depend on
    // how many columns S adds: type 2 of 2025 adds two, which makes position 5 the sum.
    QStringList msc(const char *uf, const char *ano, int tipo) {
        const auto m = motores->motor(QLatin1String(uf), QLatin1String(ano));
        // The arg() call with several arguments fills the three markers in one pass, so a percent
        // sign inside a fragment is not taken for a marker.
        const QString sql =
            QStringLiteral(
                "SELECT A.UG, A.BALCO, %1 SUM(A.DEBIT) FROM CONDIA_TCE A "
                "LEFT JOIN CONPLA_TCE X ON X.BALCO = A.BALCO LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO %2 "
                "GROUP BY A.UG, A.BALCO %3 ORDER BY 2, 4, 5")
                .arg(m->CamposMSC(tipo, QStringLiteral("S")).toString(),
                     m->CamposMSC(tipo, QStringLiteral("L")).toString(),
                     m->CamposMSC(tipo, QStringLiteral("G")).toString());
        return motores->banco().rows(sql);
    }

    std::unique_ptr<MotoresFragmentos> motores;
};

} // namespace

// The fixed answer takes the chart's surplus indicator where the journal row has none.
TEST_F(Execucao, FixedAnswerTakesTheChartsIndicator) {
    const auto m = motores->motor(QStringLiteral("MA"), QStringLiteral("2025"));
    // The spaces at both ends are needed, since the queries put this text directly between the sum
    // and GROUP BY.
    const QString de =
        QStringLiteral(" FROM CONDIA_TCE LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ");
    // The S form yields three columns, so grouping by positions 1 to 3 covers the whole fragment
    // and leaves out the sum.
    EXPECT_EQ(motores->banco().rows(
                  QStringLiteral("SELECT %1, SUM(CONDIA_TCE.DEBIT)%2GROUP BY 1, 2, 3 ORDER BY 2, 3")
                      .arg(m->ContaCorrente(0, QStringLiteral("S")).toString(), de)),
              (QStringList{"1|111110100|F|107.00", "1|111110100|P|50.00", "1|211110100|P|30.00",
                           "1|221110100|F|11.00", "1|221110100|P|13.00", "1|311110100|P|9.00"}));
    // The G form is a single joined expression, such as 1 + 111110100 + F giving 1111110100F. It
    // therefore serves as both the selected column and the group key.
    const QString g = m->ContaCorrente(0, QStringLiteral("G")).toString();
    EXPECT_EQ(motores->banco().rows(
                  QStringLiteral("SELECT %1, SUM(CONDIA_TCE.DEBIT)%2GROUP BY %1 ORDER BY 1").arg(g, de)),
              (QStringList{"1111110100F|107.00", "1111110100P|50.00", "1211110100P|30.00",
                           "1221110100F|11.00", "1221110100P|13.00", "1311110100P|9.00"}));
}

// FP: "1" for a financial indicator, "2" for the others, only for accounts of classes 1 and 2.
TEST_F(Execucao, MatrixFinancialSurplusComplement) {
    // Account 311110100 has the indicator P through the chart, yet its complement is null because
    // the account is of class 3.
    EXPECT_EQ(msc("MA", "2025", 2),
              (QStringList{"1|111110100|10131|1|107.00", "1|111110100|10131|2|50.00",
                           "1|211110100|10131|2|30.00", "1|221110100|10131|1|11.00",
                           "1|221110100|10131|2|13.00", "1|311110100|10131|<null>|9.00"}));
}

// 2019's DC of type 8: "1" for a matrix account of 21, or of 22 with a financial indicator.
TEST_F(Execucao, MatrixDebtComplementOf2019) {
    // The two sums of 221110100 show the row's indicator deciding: the 11 marked F gets "1" in the
    // last complement column, while the 13, P through the chart, gets null. Account 211110100 gets
    // "1" although its indicator is P.
    EXPECT_EQ(msc("MA", "2019", 8), (QStringList{
                                        "1|111110100|10131|1|<null>|<null>|107.00",
                                        "1|111110100|10131|2|<null>|<null>|50.00",
                                        "1|211110100|10131|2|<null>|1|30.00",
                                        "1|221110100|10131|1|<null>|1|11.00",
                                        "1|221110100|10131|2|<null>|<null>|13.00",
                                        "1|311110100|10131|<null>|<null>|<null>|9.00",
                                    }));
}

// NR: the matrix account of the revenue code at the depth of the state's coding.
TEST_F(Execucao, MatrixRevenueNatureThroughTheLevelCountJoin) {
    // Codes 11125001 and 111250019 share their first eight digits, so both become 1112500100,
    // match the RECTAB row and add up to 20 + 5 = 25. Code 17180000 matches no row and keeps its 3
    // under null. Keys start at 20 because the script's rows 1 to 7 are still there until the
    // closing DELETE.
    motores->banco().run(QStringLiteral(
        "INSERT INTO RECTAB (PK_RECTAB, CODRE, CODRENUMERO, VALIDO, CONTA_MATRIZ) VALUES (1, "
        "'1.1.1.2.50.01', "
        "'1112500100', 'S', '411125001');\n"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, CODRE) VALUES (20, '411110100', 1, "
        "'2025-02-01', 20, '11125001');\n"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, CODRE) VALUES (21, '411110100', 1, "
        "'2025-02-01', 5, '111250019');\n"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, CODRE) VALUES (22, '411110100', 1, "
        "'2025-02-01', 3, '17180000');\n"
        "DELETE FROM CONDIA_TCE WHERE BALCO <> '411110100';\n"));
    // 2018, eight levels: the first eight digits and "00".
    EXPECT_EQ(msc("MA", "2018", 6), (QStringList{"1|411110100|10131|<null>|<null>|3.00",
                                                 "1|411110100|10131|<null>|411125001|25.00"}));
}

// A code of 999 takes the digits of its origin through PEGA_NUMERO.
TEST_F(Execucao, MatrixRevenueNatureOfAnOriginCode) {
    // Code 99910 finds RECTAB row 2, whose origin becomes 11125001 without its dots; that number
    // finds row 3 and its matrix account, giving 40. Code 99920 has no RECTAB row, so its 2 stays
    // under null.
    motores->banco().run(QStringLiteral(
        "INSERT INTO RECTAB (PK_RECTAB, CODRE, CODRENUMERO, CODRE_ORIGEM) VALUES (2, '9.9.9.1.0', '99910', "
        "'1.1.1.2.50.01');\n"
        "INSERT INTO RECTAB (PK_RECTAB, CODRE, CODRENUMERO, VALIDO, CONTA_MATRIZ) VALUES (3, "
        "'1.1.1.2.50.01', "
        "'11125001', 'S', '411125001');\n"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, CODRE) VALUES (20, '411110100', 1, "
        "'2025-02-01', 40, '99910');\n"
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, CODRE) VALUES (21, '411110100', 1, "
        "'2025-02-01', 2, '99920');\n"
        "DELETE FROM CONDIA_TCE WHERE BALCO <> '411110100';\n"));
    // The procedure is checked alone first, so that a failure in it can be told from one in the
    // fragment that uses it.
    EXPECT_EQ(
        motores->banco().scalar(QStringLiteral("SELECT NUMERO FROM PEGA_NUMERO('1.1.1.2.50.01')")).toString(),
        QStringLiteral("11125001"));
    EXPECT_EQ(msc("GO", "2025", 6), (QStringList{"1|411110100|10131|<null>|<null>|411125001|40.00",
                                                 "1|411110100|10131|<null>|<null>|<null>|2.00"}));
}

// CO: characters 5 to 8 of FONRO, null when they are empty or zero or FONRO is null.
TEST_F(Execucao, CombinedSourceComplement) {
    // The table is emptied first, which lets the new rows reuse keys from 1. FONRO 15001001 splits
    // into 1500 and 1001. The zero complement of 15000000 and the empty one of 1500 both turn into
    // null and fall into one group, 20 + 40 = 60. The null FONRO forms a group of its own.
    motores->banco().run(QStringLiteral("DELETE FROM CONDIA_TCE;\n"
                                        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, "
                                        "FONRO) VALUES (1, '111110100', 1, '2025-01-02', 10, '15001001');\n"
                                        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, "
                                        "FONRO) VALUES (2, '111110100', 1, '2025-01-02', 20, '15000000');\n"
                                        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, "
                                        "FONRO) VALUES (3, '111110100', 1, '2025-01-02', 30, NULL);\n"
                                        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, DEBIT, "
                                        "FONRO) VALUES (4, '111110100', 1, '2025-01-02', 40, '1500');\n"));
    const auto m = motores->motor(QStringLiteral("MA"), QStringLiteral("2025"));
    // This form adds three columns after UG and BALCO, so position 6 is the sum and the rows come
    // out as 10, 30 and 60.
    const QString sql =
        QStringLiteral("SELECT A.UG, A.BALCO, %1 SUM(A.DEBIT) FROM CONDIA_TCE A "
                       "LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO %2 GROUP BY A.UG, A.BALCO %3 ORDER BY 6")
            .arg(m->CamposMSCFonro(5, QStringLiteral("S")).toString(),
                 m->CamposMSCFonro(5, QStringLiteral("L")).toString(),
                 m->CamposMSCFonro(5, QStringLiteral("G")).toString());
    EXPECT_EQ(motores->banco().rows(sql),
              (QStringList{"1|111110100|10131|1500|1001|10.00", "1|111110100|10131|<null>|<null>|30.00",
                           "1|111110100|10131|1500|<null>|60.00"}));
}
