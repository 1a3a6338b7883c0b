#include "sinc/layouts/LayoutTestSupport.h"
#include "sinc/layouts/revenue/GeraBalancete.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using layouttest::LayoutRun;

namespace {

// The chart: a debit-nature cash account (matrix type 1), the income-tax retention (credit nature,
// type 4), a revenue account without nature (type 6) whose only line falls in February, a
// remainders account (type 9) with documents of 2018 and 2020, and an account whose lines cancel.
const char *const kPlano = R"SQL(
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (1, '111110100', 'D', 'F', 1);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (2, '218810102', 'C', 'F', 4);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (3, '522110000', NULL, NULL, 6);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (4, '631100000', 'C', 'P', 9);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (5, '111110200', 'D', NULL, 1);
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (1, '111110100', '1', 'F');
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (2, '218810102', '4', 'P');
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (3, '522110000', '6', NULL);
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (4, '631100000', '9', NULL);
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (5, '111110200', '1', NULL);
)SQL";

const char *const kDiario = R"SQL(
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (1, '111110100', 1, '{ANO}-01-01', 1, 1000.00, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (2, '111110100', 1, '{ANO}-01-15', 2, 0, 300.00);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (3, '111110100', 1, '{ANO}-02-10', 2, 50.00, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (4, '111110100', 2, '{ANO}-01-03', 2, 5.00, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (5, '111110100', 3, '{ANO}-01-03', 2, 9.00, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (6, '111110100', 1, '{ANO}-03-01', 2, 9.00, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, ISF, COMPFR_STN)
VALUES (7, '218810102', 1, '{ANO}-01-20', 2, 0, 150.00, '1.500.0000', '1', '500', 'F', '0');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN, CODRE)
VALUES (8, '522110000', 1, '{ANO}-02-05', 2, 0, 80.00, NULL, NULL, NULL, NULL, '71125011001');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN,
                        CDCATEC_STN, CDFUNCAO, CDSUBFUNCAO, ANO_DOC)
VALUES (9, '631100000', 1, '{ANO}-01-25', 2, 0, 10.00, '1.501', '1', '501', '1001', '31901101', '04', '122', 2020);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN,
                        CDCATEC_STN, CDFUNCAO, CDSUBFUNCAO, ANO_DOC)
VALUES (10, '631100000', 1, '{ANO}-01-25', 2, 0, 20.00, '1.501', '1', '501', '1001', '31901101', '04', '122', 2018);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (11, '111110200', 1, '{ANO}-01-05', 2, 40.00, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (12, '111110200', 1, '{ANO}-01-06', 2, 0, 40.00);
)SQL";

class BalanceteGolden : public ::testing::TestWithParam<int> {};

TEST_P(BalanceteGolden, FileMatches) {
    const int ano = GetParam();
    LayoutRun r(ano, QString::fromUtf8(kPlano) + QString::fromUtf8(kDiario));
    GeraBalancete layout(r.conn, ano);
    layouttest::expectGolden(r.gera(layout), QStringLiteral("balancete/%1/balancete.xml").arg(ano));
    EXPECT_EQ(r.status(), int(StatusArquivo::Gerado));
    EXPECT_TRUE(r.sink.rows.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Anos, BalanceteGolden, ::testing::Values(2023, 2024, 2025));

// The status of the file across the bimester's months is decided once, at its end.
TEST(Balancete, EmptyFirstMonthThenRecordsEndsWritten) {
    LayoutRun r(
        2025, QString::fromUtf8(kPlano) +
                  QStringLiteral("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) "
                                 "VALUES (1, '111110100', 1, '2025-02-10', 2, 50.00, 0);"));
    GeraBalancete layout(r.conn, 2025);
    const QByteArray bytes = r.gera(layout);
    EXPECT_EQ(bytes.count("<balancete>"), 1);
    EXPECT_TRUE(bytes.contains("<mes>2</mes>"));
    EXPECT_EQ(r.status(), int(StatusArquivo::Gerado));
    EXPECT_TRUE(r.run.gerouArquivo);
}

TEST(Balancete, NoLineInEitherMonthKeepsTheBareFrameAsNoData) {
    LayoutRun r(2025, QString::fromUtf8(kPlano));
    GeraBalancete layout(r.conn, 2025);
    EXPECT_EQ(r.gera(layout), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                                         "<balancetes>\r\n</balancetes>\r\n"));
    EXPECT_EQ(r.status(), int(StatusArquivo::SemDados));
    EXPECT_FALSE(r.run.gerouArquivo);
}

TEST(Balancete, RowsAllLeftOutEndAsNoData) {
    LayoutRun r(2025,
                QString::fromUtf8(kPlano) +
                    QStringLiteral(
                        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, ANO_DOC) "
                        "VALUES (1, '631100000', 1, '2025-01-10', 2, 5.00, 0, 2018);"));
    GeraBalancete layout(r.conn, 2025);
    EXPECT_EQ(r.gera(layout).count("<balancete>"), 0);
    EXPECT_EQ(r.status(), int(StatusArquivo::SemDados));
}

TEST(Balancete, EntityWithoutMatrixCodeRejectsTheFileWithOneRow) {
    LayoutRun r(2024, QString::fromUtf8(kPlano) + QString::fromUtf8(kDiario) +
                          QStringLiteral("UPDATE TABEMPRESA SET CONTA_MATRIZ = NULL WHERE EMPRESA = 2;"));
    GeraBalancete layout(r.conn, 2024);
    r.gera(layout);
    EXPECT_FALSE(r.existe(layout.NomeArquivo()));
    EXPECT_EQ(r.status(), int(StatusArquivo::Rejeitado));
    ASSERT_EQ(r.sink.rows.size(), 1);
    EXPECT_EQ(r.sink.rows[0].SEQ, 18);
    EXPECT_EQ(r.sink.rows[0].TIPO, QStringLiteral("BALANCETE"));
    EXPECT_EQ(r.sink.rows[0].ID, QString());
    EXPECT_EQ(r.sink.rows[0].ERRO, QStringLiteral("PODER/ORGAO INVALIDO"));
    EXPECT_EQ(r.sink.rows[0].SOLUCAO,
              QStringLiteral(
                  "Módulo LC 101, Matriz Saldos, Gerador, Opções - Relacionamento Matriz (DePara), PO!"));
}

// The balance of a line in its account's nature, and the absolute value written.
TEST(Balancete, BalanceSignsByNatureAndClass) {
    struct Caso {
        const char *balco, *natureza;
        const char *debito, *credito;
        const char *saldo;
    };
    const Caso casos[] = {
        {"111000001", "'D'", "100.00", "30.00", "70.00"}, {"111000002", "'D'", "0", "150.00", "150.00"},
        {"211000001", "'C'", "30.00", "100.00", "70.00"}, {"211000002", "'C'", "100.00", "30.00", "70.00"},
        {"311000001", "NULL", "12.34", "0", "12.34"},     {"411000001", "NULL", "0", "12.34", "12.34"},
        {"511000001", "NULL", "5.00", "7.50", "2.50"},    {"711000001", "NULL", "0.01", "0", "0.01"},
        {"811000001", "NULL", "1.00", "1.00", "0.00"},    {"911000001", "'X'", "3.00", "1.00", "2.00"},
    };
    QString seed;
    int pk = 1;
    for (const Caso &c : casos) {
        seed +=
            QStringLiteral("INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, TAG) VALUES (%1, '%2', %3, 1);"
                           "INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ) VALUES "
                           "(%1, '%2', '1');"
                           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) "
                           "VALUES (%1, '%2', 1, '2024-01-10', 2, %4, %5);")
                .arg(QString::number(pk++), QLatin1String(c.balco), QLatin1String(c.natureza),
                     QLatin1String(c.debito), QLatin1String(c.credito));
    }
    LayoutRun r(2024, seed);
    GeraBalancete layout(r.conn, 2024);
    const QString texto = QString::fromUtf8(r.gera(layout));
    for (const Caso &c : casos) {
        // January: nothing before the month, the month's balance at its end.
        const QRegularExpression re(
            QStringLiteral("<mes>1</mes>\\s*<cod_conta_contabil>%1</cod_conta_contabil>.*?"
                           "<saldo_inicial>0.00</saldo_inicial>\\s*<saldo_final>([0-9.]+)</saldo_final>")
                .arg(QLatin1String(c.balco)),
            QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = re.match(texto);
        ASSERT_TRUE(m.hasMatch()) << c.balco;
        EXPECT_EQ(m.captured(1), QLatin1String(c.saldo)) << c.balco;
    }
}

} // namespace
