#include "sinc/conciliacao/Conciliacao.h"
#include "sinc/layouts/LayoutTestSupport.h"
#include "sinc/layouts/revenue/GeraBalancete.h"
#include "sinc/layouts/revenue/SaldosDoBalancete.h"
#include "sinc/writer/SincConsulta.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QHash>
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
VALUES (8, '522110000', 1, '{ANO}-02-05', 2, 0, 80.00, NULL, '1', '500', NULL, '71125011001');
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

// A code of the journal or the chart padded with blanks is the same code: the file keeps its bytes.
TEST(Balancete, PaddedCodesAreTheSameCodes) {
    for (const int ano : {2023, 2024, 2025}) {
        SCOPED_TRACE(ano);
        LayoutRun r(ano, QString::fromUtf8(kPlano) + QString::fromUtf8(kDiario) +
                             QStringLiteral("UPDATE CONDIA_TCE SET FONTE_STN = FONTE_STN || '  ', COMPFR_STN = COMPFR_STN"
                                            " || '   ', CODRE = CODRE || '  ', CDCATEC_STN = CDCATEC_STN || ' ';"
                                            "UPDATE CONPLA_TCE_MATRIZ SET TIPO_MATRIZ = TIPO_MATRIZ || ' ';"
                                            "UPDATE TABEMPRESA SET CONTA_MATRIZ = CONTA_MATRIZ || '  ';"));
        GeraBalancete layout(r.conn, ano);
        layouttest::expectGolden(r.gera(layout), QStringLiteral("balancete/%1/balancete.xml").arg(ano));
        EXPECT_EQ(r.status(), int(StatusArquivo::Gerado));
        EXPECT_TRUE(r.sink.rows.isEmpty());
    }
}

// What a journal line lacks that its record needs (a side or its kind; its account; an attribute its
// account's type carries, every source of it NULL or blank; the account's type) is named and refuses
// the file, never written as another combination, a balance short or a stopped run.
TEST(Balancete, AMissingCodeOrAmountIsNamedAndRefusesTheFile) {
    struct Caso {
        const char *nome, *sql, *erro;
        int de = 2023;
    };
    const Caso casos[] = {
        {"a debit NULL", "UPDATE CONDIA_TCE SET DEBIT = NULL WHERE PK_CONDIA_TCE = 3;",
         "Débito, crédito ou tipo do lançamento contábil (DEBIT, CREDI, IE) não informado"},
        {"the kind NULL", "UPDATE CONDIA_TCE SET IE = NULL WHERE PK_CONDIA_TCE = 1;",
         "Débito, crédito ou tipo do lançamento contábil (DEBIT, CREDI, IE) não informado"},
        {"the account blank", "UPDATE CONDIA_TCE SET BALCO = '  ' WHERE PK_CONDIA_TCE = 11;",
         "não encontrada no plano de contas do Tribunal"},
        {"the account's chart row without its code", "UPDATE CONPLA_TCE SET BALCO = '' WHERE PK_CONPLA_TCE = 5;",
         "não encontrada no plano de contas do Tribunal"},
        {"every source of funds NULL or blank",
         "UPDATE CONDIA_TCE SET FONTE_STN = NULL, FONINDUSO = '  ', FONGRUPO = NULL WHERE PK_CONDIA_TCE = 7;",
         "Informação complementar não informada: fonte de recursos (FONTE_STN, FONINDUSO, FONGRUPO)"},
        {"the revenue nature blank", "UPDATE CONDIA_TCE SET CODRE = '   ' WHERE PK_CONDIA_TCE = 8;",
         "Informação complementar não informada: natureza da receita (CODRE)"},
        {"the expense nature empty", "UPDATE CONDIA_TCE SET CDCATEC_STN = '' WHERE PK_CONDIA_TCE IN (9, 10);",
         "Informação complementar não informada: natureza da despesa (CDCATEC_STN)"},
        {"the function blank", "UPDATE CONDIA_TCE SET CDFUNCAO = '  ' WHERE PK_CONDIA_TCE IN (9, 10);",
         "Informação complementar não informada: função e subfunção (CDFUNCAO, CDSUBFUNCAO)"},
        {"the remainder's year NULL", "UPDATE CONDIA_TCE SET ANO_DOC = NULL WHERE PK_CONDIA_TCE IN (9, 10);",
         "Informação complementar não informada: ano do documento (ANO_DOC)"},
        {"every source of the surplus attribute NULL or blank",
         "UPDATE CONDIA_TCE SET ISF = ' ' WHERE PK_CONDIA_TCE = 7;"
         "UPDATE CONPLA_TCE SET IDENTIFICADOR_SUP_FINAN = '' WHERE PK_CONPLA_TCE = 2;"
         "UPDATE CONPLA_TCE_MATRIZ SET ISF = NULL WHERE PK_CONPLA_TCE_MATRIZ = 2;",
         "Informação complementar não informada: atributo de superávit financeiro (ISF, IDENTIFICADOR_SUP_FINAN)"},
        {"the chart's type NULL", "UPDATE CONPLA_TCE SET TAG = NULL WHERE PK_CONPLA_TCE = 2;",
         "Informação complementar não informada: tipo da informação complementar da conta (CONPLA_TCE.TAG)"},
        {"the matrix type NULL", "UPDATE CONPLA_TCE_MATRIZ SET TIPO_MATRIZ = NULL WHERE PK_CONPLA_TCE_MATRIZ = 2;",
         "Informação complementar não informada: tipo da matriz da conta (CONPLA_TCE_MATRIZ.TIPO_MATRIZ)", 2024},
        {"the matrix type empty", "UPDATE CONPLA_TCE_MATRIZ SET TIPO_MATRIZ = '' WHERE PK_CONPLA_TCE_MATRIZ = 2;",
         "Informação complementar não informada: tipo da matriz da conta (CONPLA_TCE_MATRIZ.TIPO_MATRIZ)", 2024},
        {"the matrix type blank", "UPDATE CONPLA_TCE_MATRIZ SET TIPO_MATRIZ = '  ' WHERE PK_CONPLA_TCE_MATRIZ = 2;",
         "Informação complementar não informada: tipo da matriz da conta (CONPLA_TCE_MATRIZ.TIPO_MATRIZ)", 2024},
        {"the matrix type no number", "UPDATE CONPLA_TCE_MATRIZ SET TIPO_MATRIZ = 'X' WHERE PK_CONPLA_TCE_MATRIZ = 2;",
         "Informação complementar inválida: tipo da matriz da conta (CONPLA_TCE_MATRIZ.TIPO_MATRIZ) \"X\"", 2024},
    };
    for (const Caso &c : casos)
        for (const int ano : {2023, 2024, 2025}) {
            const bool doTipo2023 = QByteArray(c.sql).contains("TAG");
            if (ano < c.de || (doTipo2023 && ano != 2023))
                continue;
            SCOPED_TRACE(std::string(c.nome) + " " + std::to_string(ano));
            LayoutRun r(ano, QString::fromUtf8(kPlano) + QString::fromUtf8(kDiario) + QString::fromUtf8(c.sql));
            GeraBalancete layout(r.conn, ano);
            r.gera(layout);
            EXPECT_EQ(r.status(), int(StatusArquivo::Rejeitado));
            EXPECT_FALSE(r.existe(layout.NomeArquivo()));
            QStringList erros;
            for (const auto &row : r.sink.rows)
                erros << row.ERRO;
            EXPECT_TRUE(erros.join(u'\n').contains(QString::fromUtf8(c.erro))) << erros.join(u'\n').toStdString();
        }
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

// The journal as a real year holds it and worse: lines before the period and after it, opening
// lines (IE 1) inside the months, IE left NULL, a debit or a credit left NULL, a line with neither,
// attributes NULL, blank, blank-padded (one combination with the unpadded text), with "|" and a line
// break (one of them the start of another up to it), accented, in lower case; an account stored twice in the chart, one the chart lacks, one whose
// lines cancel, one whose first line falls in the second month; the largest amounts; a line of an
// entity outside the run and one of the year before; an entity stored twice.
const char *const kDiarioHostil = R"SQL(
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (1, '111110100', 'D', 'F', 4);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (2, '218810102', 'C', NULL, 8);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (3, '522110000', NULL, NULL, 6);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (4, '631100000', 'C', 'P', 9);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (5, '11111', 'D', NULL, 7);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (6, '111110100', 'C', 'P', 1);
INSERT INTO CONPLA_TCE (PK_CONPLA_TCE, BALCO, D_C, IDENTIFICADOR_SUP_FINAN, TAG) VALUES (7, '311000000', NULL, NULL, 3);
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (1, '111110100', '4', NULL);
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (2, '218810102', '8', 'P');
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (3, '522110000', '6', NULL);
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (4, '631100000', '9', NULL);
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (5, '11111', '7', 'F');
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (6, '111110100', '1', 'F');
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (7, '311000000', '3', NULL);
INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ, ISF) VALUES (8, '411000000', '1', NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN, ISF)
VALUES (1, '111110100', 1, '{ANO}-01-01', 1, 1000.00, 0, '1.500', '1', '500', NULL, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN, ISF)
VALUES (2, '111110100', 1, '{M1}-03', 2, NULL, 300.00, '1.500  ', '1', '500', '0', NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN, ISF)
VALUES (3, '111110100', 2, '{M2}-28', 1, 99999999999.99, NULL, '', NULL, '0', '1001', 'P');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN, ISF)
VALUES (4, '111110100', 2, '{M1}-10', NULL, 0, 0.01, '', '0', NULL, '1001', 'P');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN, ISF)
VALUES (5, '111110100', 1, '{ANTES}', NULL, 7.00, 0, 'x|1', '2', '7', 'a', NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN, ISF)
VALUES (6, '111110100', 1, '{DEPOIS}', 2, 5.00, 0, '1.500', '1', '500', NULL, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN, ISF)
VALUES (7, '111110100', 3, '{M1}-03', 2, 40.00, 0, '1.500', '1', '500', NULL, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, DIVIDACONSOLIDADA, ISF)
VALUES (8, '218810102', 1, '{M1}-20', 2, 10.00, 150.00, 'AÇÃO', NULL, 'F');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, DIVIDACONSOLIDADA, ISF)
VALUES (9, '218810102', 1, '{M2}-01', 1, NULL, NULL, 'acao', '2', NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, DIVIDACONSOLIDADA, ISF)
VALUES (10, '218810102', 2, '{M2}-15', 2, 0, 99999999999.99, 'AÇÃO', ' ', '');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE, FONINDUSO, FONGRUPO)
VALUES (11, '522110000', 1, '{M2}-05', 2, 0, 80.00, '71125011001', NULL, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE, FONINDUSO, FONGRUPO)
VALUES (12, '522110000', 1, '{M2}-06', 2, 0, 20.00, '81125011001', '3', '501');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CODRE, FONINDUSO, FONGRUPO)
VALUES (13, '522110000', 2, '{M1}-06', 2, 5.00, 0, '11125011001  ', '3', '501');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, COMPFR_STN, CDCATEC_STN, CDFUNCAO,
                        CDSUBFUNCAO, ANO_DOC)
VALUES (14, '631100000', 1, '{M1}-25', 2, 0, 10.00, '1.501', '1001', '31901101', '04', '122', {ANO});
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, COMPFR_STN, CDCATEC_STN, CDFUNCAO,
                        CDSUBFUNCAO, ANO_DOC)
VALUES (15, '631100000', 1, '{M2}-25', 2, 0, 20.00, '1.501', '1001', '3190
1101', '04', NULL, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, COMPFR_STN, CDCATEC_STN, CDFUNCAO,
                        CDSUBFUNCAO, ANO_DOC)
VALUES (16, '631100000', 2, '{ANTES}', 1, 3.00, 0, NULL, NULL, NULL, '04', '122', 2018);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CDCATEC_STN, CDFUNCAO, CDSUBFUNCAO)
VALUES (17, '11111', 1, '{M1}-05', 2, 40.00, 0, 'é', NULL, '1');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CDCATEC_STN, CDFUNCAO, CDSUBFUNCAO)
VALUES (18, '11111', 1, '{M1}-06', 2, 0, 40.00, 'E', '', '1');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, CDCATEC_STN, CDFUNCAO, CDSUBFUNCAO)
VALUES (19, '11111', 2, '{M2}-06', 2, 0, 40.00, '', NULL, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, DIVIDACONSOLIDADA)
VALUES (20, '311000000', 1, '{M2}-09', 2, 12.34, 0, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, DIVIDACONSOLIDADA)
VALUES (21, '311000000', 2, '{M2}-09', NULL, 0, 12.34, '3');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (22, '411000000', 1, '{M1}-09', 2, 1.00, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (23, '911000000', 1, '{M2}-09', 2, 1.00, 0);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI) VALUES (24, '111110100', 1, '{M2}-10', 2, NULL, NULL);
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, COMPFR_STN, CDCATEC_STN, CDFUNCAO)
VALUES (25, '631100000', 1, '{M1}-26', 2, 0, 1.00, '1.501', '1001', '3190', '04');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (26, '111110100', 1, '{M1}-11', 2, 3.00, 0, '1.500.0000', '1', '50');
INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN, FONINDUSO, FONGRUPO)
VALUES (27, '111110100', 1, '{M2}-11', 2, 4.00, 0, '   ', '2', '0  ');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CONTA_MATRIZ) VALUES (9, 1, 2, 'FUNDO DE SAÚDE (CÓPIA)', '10133');
)SQL";

// The month-by-month statement of the trial balance, as the court's layout states it: per month, the
// union of every line's combination (with nothing summed), of the balance before the month and of
// the balance at its end, each grouped by the ten attributes over the lines of the listed entities up
// to the month's end; then summed per combination; the months one after the other, by account and
// attributes. The chart is read through its first row of the account, as every writer reads a
// register stored twice.
QString extratoDosMeses(int ano, int primeiro, int ultimo, const QStringList &entidades) {
    const bool a2023 = ano == 2023;
    const QString colunas = conciliacao::colunasDoBalancete(ano) + QStringLiteral(", M.IE, M.DATAE");
    const QString chaves = QStringLiteral("L.BALCO, L.PO, L.FP, L.DC, L.FR, L.CO, L.NR, L.ND, L.FS, L.AI");
    QStringList temps, meses;
    for (int m = primeiro; m <= ultimo; ++m) {
        const QString ini = QStringLiteral("DATE '%1'").arg(QDate(ano, m, 1).toString(Qt::ISODate));
        const QString fim = QStringLiteral("DATE '%1'").arg(QDate(ano, m, 1).addMonths(1).addDays(-1).toString(Qt::ISODate));
        const QString linhas =
            QStringLiteral("(SELECT %1 FROM CONDIA_TCE M JOIN TABEMPRESA E ON E.EMPRESA = M.UG JOIN CONPLA_TCE P ON"
                           " P.PK_CONPLA_TCE = (SELECT MIN(P2.PK_CONPLA_TCE) FROM CONPLA_TCE P2 WHERE P2.BALCO = M.BALCO)%2"
                           " WHERE M.UG IN (%4) AND M.DATAE <= %3) L")
                .arg(colunas,
                     a2023 ? QString()
                           : QStringLiteral(" JOIN CONPLA_TCE_MATRIZ X ON X.PK_CONPLA_TCE_MATRIZ = (SELECT"
                                            " MIN(X2.PK_CONPLA_TCE_MATRIZ) FROM CONPLA_TCE_MATRIZ X2 WHERE X2.BALCO ="
                                            " M.BALCO)"),
                     fim, entidades.join(QStringLiteral(", ")));
        temps << QStringLiteral("TEMP%1 AS (SELECT %2, CAST(0 AS NUMERIC(14,2)) AS INICIAL, CAST(0 AS NUMERIC(14,2))"
                                " AS ATUAL FROM %3 UNION SELECT %2, CAST(SUM(IIF(L.IE = 1 OR L.DATAE < %4, L.S, 0)) AS"
                                " NUMERIC(14,2)), 0 FROM %3 GROUP BY %2 UNION SELECT %2, 0, CAST(SUM(L.S) AS"
                                " NUMERIC(14,2)) FROM %3 GROUP BY %2)")
                     .arg(m)
                     .arg(chaves, linhas, ini);
        meses << QStringLiteral("SELECT %1 AS MES, T.BALCO, T.PO, T.FP, T.DC, T.FR, T.CO, T.NR, T.ND, T.FS, T.AI,"
                                " CAST(SUM(T.INICIAL) AS NUMERIC(14,2)) AS INICIAL, CAST(SUM(T.ATUAL) AS NUMERIC(14,2))"
                                " AS ATUAL FROM TEMP%1 T GROUP BY T.BALCO, T.PO, T.FP, T.DC, T.FR, T.CO, T.NR, T.ND,"
                                " T.FS, T.AI")
                     .arg(m);
    }
    return QStringLiteral("WITH ") + temps.join(QStringLiteral(", ")) + u' ' + meses.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11");
}

// A row as text: the month, the attributes (NULL apart; a text without the blanks at its right, as the
// engine keeps either text of a combination whose texts differ only there), the two balances.
QString linhaComoTexto(int mes, const std::function<bool(int)> &nulo, const std::function<QString(int)> &texto,
                       const QString &inicial, const QString &atual) {
    QStringList partes{QString::number(mes)};
    for (int c = 0; c <= SaldosDoBalancete::kTextos; ++c) {
        QString t = texto(c);
        while (t.endsWith(u' '))
            t.chop(1);
        partes << (nulo(c) ? QStringLiteral("<NULL>") : u'[' + t + u']');
    }
    return (partes << inicial << atual).join(u' ');
}

// The rows of the month-by-month statement and of the one reading, as texts, for a run of the
// bimester on `diario` for the entities (codes); the reading's lines without amount as "<month> <key>".
struct Leituras {
    QStringList esperadas, lidas, semValor;
};
Leituras le(int ano, int bimestre, const QString &diario,
            const QStringList &entidades = {QStringLiteral("1"), QStringLiteral("2")}) {
    const int primeiro = 2 * bimestre - 1, ultimo = primeiro + 1;
    LayoutRun r(ano, diario, bimestre);
    vesko::db::Attachment &a = r.conn.attachment();
    Leituras l;
    {
        vesko::db::Transaction tr(a, vesko::db::Transaction::Mode::ReadOnly);
        vesko::db::Statement st(tr, extratoDosMeses(ano, primeiro, ultimo, entidades));
        st.execute();
        while (st.fetch())
            l.esperadas << linhaComoTexto(
                int(st.value(0).toInt64()), [&](int c) { return st.isNull(c + 1); },
                [&](int c) { return st.value(c + 1).toString(); }, st.value(11).toCurrency().toString(),
                st.value(12).toCurrency().toString());
        tr.commit();
    }
    SaldosDoBalancete saldos;
    GeraBalancete::LeSaldos(a, ano, ano, primeiro, ultimo, entidades, saldos);
    for (; !saldos.atEnd(); saldos.next()) {
        if (!saldos.semConta().isEmpty())
            continue; // the lines of an account outside the chart, which the statement leaves out
        const auto ai = saldos.ai();
        l.lidas << linhaComoTexto(
            saldos.mes(),
            [&](int c) { return c < SaldosDoBalancete::kTextos ? saldos.nulo(SaldosDoBalancete::Coluna(c)) : !ai; },
            [&](int c) {
                return c < SaldosDoBalancete::kTextos ? saldos.texto(SaldosDoBalancete::Coluna(c))
                                                      : ai ? QString::number(*ai) : QString();
            },
            saldos.inicial().toString(), saldos.atual().toString());
        if (saldos.semValor())
            l.semValor << QStringLiteral("%1 %2").arg(saldos.mes()).arg(*saldos.semValor());
    }
    return l;
}

// The hostile journal with its months those of the bimester of `ano`.
QString diarioHostil(int ano, int bimestre) {
    const int primeiro = 2 * bimestre - 1, ultimo = primeiro + 1;
    return QString::fromUtf8(kDiarioHostil)
        .replace(QStringLiteral("{M1}"), QStringLiteral("%1-%2").arg(ano).arg(primeiro, 2, 10, QChar(u'0')))
        .replace(QStringLiteral("{M2}"), QStringLiteral("%1-%2").arg(ano).arg(ultimo, 2, 10, QChar(u'0')))
        .replace(QStringLiteral("{ANTES}"), QStringLiteral("%1-12-31").arg(ano - 1))
        .replace(QStringLiteral("{DEPOIS}"), QDate(ano, ultimo, 1).addMonths(1).toString(Qt::ISODate));
}

// The one reading of the months gives the month-by-month statement's rows, in its order, in every
// year's attributes, for a bimester at the start of the year (lines of the year before) and one at
// its end (lines of the whole year before the months).
class BalanceteLeitura : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BalanceteLeitura, GivesTheMonthByMonthStatementsRows) {
    const auto [ano, bimestre] = GetParam();
    const int primeiro = 2 * bimestre - 1, ultimo = primeiro + 1;
    const QString diario = diarioHostil(ano, bimestre);
    const Leituras l = le(ano, bimestre, diario);
    ASSERT_GT(l.esperadas.size(), 20);
    EXPECT_EQ(l.lidas.join(u'\n').toStdString(), l.esperadas.join(u'\n').toStdString());
    // The lines lacking a side or their kind are named in their month and the months after: 2 (its
    // debit NULL), 5 and 4 (IE NULL; 4 of the entity stored twice, with 3, its credit NULL, in its
    // combination) from the first month on; 24 and 9 (neither side) and 21 (IE NULL) in the second.
    EXPECT_EQ(l.semValor.join(u',').toStdString(),
              QStringLiteral("%1 2,%1 5,%1 4,%1 4,%2 24,%2 2,%2 5,%2 4,%2 4,%2 9,%2 21,%2 21")
                  .arg(primeiro)
                  .arg(ultimo)
                  .toStdString());
}

// A year's journal holds some thousands of sets of alike lines, more than the reading first makes
// room for: three thousand sources on one account, in both entities and both months.
TEST(BalanceteLeitura, ThousandsOfCombinationsGiveTheStatementsRows) {
    const QString diario =
        diarioHostil(2025, 6) +
        QStringLiteral("SET TERM ^ ;\n"
                       "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
                       "  WHILE (I < 3000) DO BEGIN\n"
                       "    INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, FONTE_STN)\n"
                       "    VALUES (1000 + :I, '111110100', 1 + MOD(:I, 2), DATEADD(MOD(:I, 61) DAY TO DATE '2025-11-01'),\n"
                       "            2, MOD(:I, 97) + 0.5, MOD(:I, 13), '1.' || (:I / 2));\n"
                       "    I = I + 1; END END^\n"
                       "SET TERM ; ^\n");
    const Leituras l = le(2025, 6, diario);
    ASSERT_GT(l.esperadas.size(), 3000);
    EXPECT_EQ(l.lidas.join(u'\n').toStdString(), l.esperadas.join(u'\n').toStdString());
}

// The chart and the entities as the statement joins them, however the tables hold them: a matrix
// type other than plain digits is the engine's number of it, and read only where a line reads it (a
// type that is no number, on an account no line uses); a run listing every entity of TABEMPRESA
// leaves out the lines of an entity that TABEMPRESA lacks, as the join does.
TEST(BalanceteLeitura, ChartAndEntitiesGiveTheStatementsRowsWhateverTheyHold) {
    struct Caso {
        const char *nome, *sql;
        QStringList entidades;
    };
    const Caso casos[] = {
        {"matrix types not plain digits",
         "UPDATE CONPLA_TCE_MATRIZ SET TIPO_MATRIZ = '4.' WHERE PK_CONPLA_TCE_MATRIZ = 1;\n"
         "UPDATE CONPLA_TCE_MATRIZ SET TIPO_MATRIZ = '8 ' WHERE PK_CONPLA_TCE_MATRIZ = 2;\n"
         "INSERT INTO CONPLA_TCE_MATRIZ (PK_CONPLA_TCE_MATRIZ, BALCO, TIPO_MATRIZ) VALUES (99, '999999999', 'X');\n",
         {QStringLiteral("1"), QStringLiteral("2")}},
        {"every entity listed",
         "DELETE FROM TABEMPRESA WHERE EMPRESA = 3;\n"
         "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI)"
         " VALUES (90, '111110100', 7, '2025-11-05', 2, 3.00, 0);\n",
         {QStringLiteral("1"), QStringLiteral("2")}},
        {"every entity listed, the town hall's code written with a zero before it",
         "DELETE FROM TABEMPRESA WHERE EMPRESA = 3;\n", {QStringLiteral("01"), QStringLiteral("2")}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const Leituras l = le(2025, 6, diarioHostil(2025, 6) + QString::fromUtf8(c.sql), c.entidades);
        ASSERT_GT(l.esperadas.size(), 20);
        EXPECT_EQ(l.lidas.join(u'\n').toStdString(), l.esperadas.join(u'\n').toStdString());
    }
}

// Lines alike in every column but one are summed apart wherever their account's attributes read
// that column: each pair of lines differs in one source only, on an account whose matrix type reads
// it, both lines in the same entity and month.
TEST(BalanceteLeitura, LinesAlikeButInOneColumnGiveTheStatementsRows) {
    struct Par {
        const char *conta, *coluna, *a, *b;
    };
    // Each account's sources, in the order of `colunas`: ISF, DIVIDACONSOLIDADA, FONTE_STN, FONINDUSO, FONGRUPO, COMPFR_STN, CODRE,
    // CDCATEC_STN, CDFUNCAO, CDSUBFUNCAO, ANO_DOC.
    const QHash<QString, QStringList> base{
        {QStringLiteral("218810102"),
         {"'F'", "'1'", "'1.500'", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL"}},
        {QStringLiteral("111110100"),
         {"NULL", "NULL", "NULL", "'1'", "'500'", "'1001'", "NULL", "NULL", "NULL", "NULL", "NULL"}},
        {QStringLiteral("522110000"),
         {"NULL", "NULL", "'1.500'", "NULL", "NULL", "'1001'", "'11125011001'", "NULL", "NULL", "NULL",
          "NULL"}},
        {QStringLiteral("631100000"),
         {"NULL", "NULL", "'1.501'", "NULL", "NULL", "'1001'", "NULL", "'31901101'", "'04'", "'122'",
          "2025"}},
    };
    const QStringList colunas{"ISF",      "DIVIDACONSOLIDADA", "FONTE_STN", "FONINDUSO",
                              "FONGRUPO", "COMPFR_STN",        "CODRE",     "CDCATEC_STN",
                              "CDFUNCAO", "CDSUBFUNCAO",       "ANO_DOC"};
    const Par pares[] = {
        {"218810102", "ISF", "'F'", "'P'"},
        {"218810102", "DIVIDACONSOLIDADA", "'1'", "'2'"},
        {"522110000", "FONTE_STN", "'1.500'", "'1.501'"},
        {"111110100", "FONINDUSO", "'1'", "'2'"},
        {"111110100", "FONGRUPO", "'500'", "'501'"},
        {"111110100", "COMPFR_STN", "'1001'", "'1002'"},
        {"522110000", "CODRE", "'11125011001'", "'11125011002'"},
        {"631100000", "CDCATEC_STN", "'31901101'", "'31901102'"},
        {"631100000", "CDFUNCAO", "'04'", "'05'"},
        {"631100000", "CDSUBFUNCAO", "'122'", "'123'"},
        {"631100000", "ANO_DOC", "2025", "2024"},
    };
    QString sql;
    int pk = 500;
    for (const Par &p : pares)
        for (const char *valor : {p.a, p.b}) {
            QStringList valores = base.value(QLatin1String(p.conta));
            valores[colunas.indexOf(QLatin1String(p.coluna))] = QLatin1String(valor);
            sql += QStringLiteral(
                       "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DATAE, IE, DEBIT, CREDI, %1)"
                       " VALUES (%2, '%3', 1, '2025-11-14', 2, %4, 0, %5);\n")
                       .arg(colunas.join(QStringLiteral(", ")))
                       .arg(pk)
                       .arg(QLatin1String(p.conta))
                       .arg(pk % 7 + 1)
                       .arg(valores.join(QStringLiteral(", ")));
            ++pk;
        }
    const Leituras l = le(2025, 6, diarioHostil(2025, 6) + sql);
    ASSERT_GT(l.esperadas.size(), 20);
    EXPECT_EQ(l.lidas.join(u'\n').toStdString(), l.esperadas.join(u'\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(AnosEBimestres, BalanceteLeitura,
                         ::testing::Values(std::pair{2023, 1}, std::pair{2024, 1}, std::pair{2025, 1},
                                           std::pair{2025, 6}, std::pair{2024, 6}));

} // namespace
