/*
 * Checks the report that compares planned with collected revenue by bimester, from a small seeded
 * database to the finished PDF. The fixture gives each test its own database and a connection to
 * it; the test then builds a data module over that connection and asks it for the report. One test
 * walks the module's dataset, one reads text and page data back from a saved PDF, and one lays the
 * report out in memory to see how a long name fits. The expected figures derive from the seed
 * rows, so a change to the seed must be carried into them.
 */
#include "shell/reports/TdmAcompMetaArrecadada.h"

#include "platform/data/TFDConnection.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRunner.h"
#include "support/EncaixeRelatorio.h"
#include "support/PdfTools.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vesko;

namespace {

// Collection in January, February (one reversal), March and November; an extra-budget receipt in
// April that must not count; plan in every bimester but the third, which has neither plan nor
// collection.
const char *const kSeed = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, MEXER) VALUES (1, 1, 'PREFEITURA MUNICIPAL DE TESTE', '2025');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 1, 10, 1, 'N');
INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (2, 1, 20, 1, 'S');
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, 1, 10, '2025-01-10', 1000.50);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC) VALUES (2, 1, 2, 10, '2025-02-28', 2000.25);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC) VALUES (3, 1, 3, 10, '2025-02-28', -500.00);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC) VALUES (4, 1, 4, 10, '2025-03-01', 300.00);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC) VALUES (5, 1, 5, 20, '2025-04-01', 9999.99);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC) VALUES (6, 1, 6, 10, '2025-11-30', 1234567.89);
INSERT INTO PREREC (PK_PREREC, DB, FICHA, EMPRESA, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO,
                    VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO)
VALUES (1, 1, 10, 1, 1000, 1500, 200, NULL, 0, 0, 700, 0, 100, 100, 1000000, 500000);
INSERT INTO PREREC (PK_PREREC, DB, FICHA, EMPRESA, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO,
                    VJULHO, VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO)
VALUES (2, 1, 20, 1, 500, 0, 0, 0, NULL, NULL, 0, 0, 0, 0, 0, 0);
)";

class MetaArrecadada : public ::testing::Test {
protected:
    MetaArrecadada() : db(test::TestDatabase::Accounting, QString::fromUtf8(kSeed)) {
        conn.Params() = db.settings();
    }

    // Declared before conn, so the database is built first and destroyed last and outlives the
    // connection that takes its settings.
    test::TestDatabase db;
    data::TFDConnection conn{QStringLiteral("Conexao")};
};

TEST_F(MetaArrecadada, SixBimestersWithPlanCollectionAndDifference) {
    TdmAcompMetaArrecadada dm(&conn);
    std::unique_ptr<report::Report> relatorio = dm.Relatorio();
    struct Esperado {
        int bimestre;
        const char *previsto, *arrecadado, *diferenca;
    };
    // Bimester 1 plans 1000 + 1500 on ficha 10 and 500 on ficha 20, which makes 3000.00: the
    // extra-budget ficha's plan counts although its receipt does not. It collects 1000.50 +
    // 2000.25 - 500.00 = 2500.75, and the difference is collected less planned, -499.25. A NULL
    // month adds nothing, so bimester 2 still plans 200.00 from March alone.
    const Esperado esperados[] = {
        {1, "3000.00", "2500.75", "-499.25"}, {2, "200.00", "300.00", "100.00"},
        {3, "0.00", "0.00", "0.00"},          {4, "700.00", "0.00", "-700.00"},
        {5, "200.00", "0.00", "-200.00"},     {6, "1500000.00", "1234567.89", "-265432.11"},
    };
    dm.cdsBimestral.First();
    for (const Esperado &e : esperados) {
        SCOPED_TRACE(e.bimestre);
        // Fatal, so a dataset with too few rows ends the test here instead of reading fields past
        // the last row.
        ASSERT_FALSE(dm.cdsBimestral.Eof());
        EXPECT_EQ(dm.cdsBimestral.FieldByName(u"BIMESTRE")->AsInteger(), e.bimestre);
        // The amounts are held as text and parsed into Currency, so no binary floating-point
        // literal enters the comparison.
        EXPECT_EQ(dm.cdsBimestral.FieldByName(u"PREVISTO")->AsCurrency(),
                  *Currency::parse(QString::fromLatin1(e.previsto)));
        EXPECT_EQ(dm.cdsBimestral.FieldByName(u"ARRECADADO")->AsCurrency(),
                  *Currency::parse(QString::fromLatin1(e.arrecadado)));
        EXPECT_EQ(dm.cdsBimestral.FieldByName(u"DIFERENCA")->AsCurrency(),
                  *Currency::parse(QString::fromLatin1(e.diferenca)));
        dm.cdsBimestral.Next();
    }
    // With six rows already read, this proves that there is no seventh.
    EXPECT_TRUE(dm.cdsBimestral.Eof());
}

TEST_F(MetaArrecadada, PdfShowsHeadingsLinesAndTotals) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    TdmAcompMetaArrecadada dm(&conn);
    std::unique_ptr<report::Report> relatorio = dm.Relatorio();
    const QString arquivo = tmp.filePath(QStringLiteral("meta.pdf"));
    report::savePdfToFile(*relatorio, arquivo);

    const QString texto =
        test::pdfText(arquivo);
    for (const char *t : {"PREFEITURA MUNICIPAL DE TESTE", "RELATORIO RESUMIDO DA EXECUÇÃO ORÇAMENTÁRIA",
                          "COMPARATIVO CONSOLIDADO DAS METAS BIMESTRAIS DE ARREACADAÇÃO",
                          "(art. 13 - L.C. 101/00)", "Valores em Reais", "BIMESTRE", "META DE ARRECADAÇÃO",
                          "RECEITA ARRECADADA", "DIFERENÇA", "Página 1 de 1"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();

    // MultilineOption lets ^ and $ match at line breaks, so the pattern must begin and end with a
    // line but for blanks. A figure with further digits before or after it does not pass.
    const auto linha = [&](const QString &pattern) {
        return QRegularExpression(QStringLiteral("^\\s*") + pattern + QStringLiteral("\\s*$"),
                                  QRegularExpression::MultilineOption)
            .match(texto)
            .hasMatch();
    };
    EXPECT_TRUE(linha(QStringLiteral("1\\s+3\\.000,00\\s+2\\.500,75\\s+-499,25"))) << texto.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("3\\s+0,00\\s+0,00\\s+0,00"))) << texto.toStdString();
    EXPECT_TRUE(linha(QStringLiteral("6\\s+1\\.500\\.000,00\\s+1\\.234\\.567,89\\s+-265\\.432,11")))
        << texto.toStdString();
    // The totals are the sums of the six rows: 3000 + 200 + 0 + 700 + 200 + 1500000 = 1504100
    // planned, 2500.75 + 300 + 1234567.89 = 1237368.64 collected, and -266731.36 between them.
    EXPECT_TRUE(linha(QStringLiteral("Totais\\s+1\\.504\\.100,00\\s+1\\.237\\.368,64\\s+-266\\.731,36")))
        << texto.toStdString();

    const QString info = test::pdfInfo(arquivo);
    // The line break in the pattern keeps a count such as 12 from passing as 1.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    // Letter, portrait: 612 x 792 points.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+612(\\.\\d+)? x 792"))))
        << info.toStdString();
}

// The installation's name as long as its 80 characters heads the page whole.
TEST_F(MetaArrecadada, ALongEntityNameHeadsThePageWhole) {
    const QString nome = test::nomeLongo(QStringLiteral("PREFEITURA MUNICIPAL DA ESTANCIA TURISTICA"), 80);
    // The name has to be stored before the report is asked for, since the seed holds a short one.
    db.run(QStringLiteral("UPDATE CADCLI SET CLNT1 = '%1';").arg(nome));
    TdmAcompMetaArrecadada dm(&conn);
    // The report is a temporary that is destroyed at the end of this statement; the checks below
    // work on doc alone.
    const report::ReportDocument doc = report::layoutReport(*dm.Relatorio());
    EXPECT_EQ(test::confereNomes(doc, {nome}), QStringList{});
    EXPECT_EQ(test::confereEncaixe(doc), QStringList{});
}

} // namespace
