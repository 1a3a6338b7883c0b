/*
 * Runs the report on the origin of extra payments and the one on creditors' accounts against a
 * seeded accounting database, and checks both the rows they select and the pages they print. The
 * base fixture joins the shared seed kBase with one seed per report and points a connection at the
 * result. A test then builds the data module, calls Relatorio() and looks at cdsDados, at the
 * laid-out document or at text taken from a PDF. Rows to be left out are seeded beside the
 * expected ones, so a lost filter shows up as an extra row.
 */
#include "core/modules/PrincipalMA.h"
#include "platform/data/TFDConnection.h"
#include "platform/report/Paginator.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRunner.h"
#include "platform/sys/Errors.h"
#include "shell/reports/TDM_RelContaCredor.h"
#include "shell/reports/TDM_RelOrigemExtra.h"
#include "support/EncaixeRelatorio.h"
#include "support/PdfTools.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vesko;

namespace {

// Text and properties of one printed report, held as strings because the PDF itself is gone by the
// time a test reads them.
struct Pdf {
    QString texto;
    QString info;
};

// Saves the report into a temporary folder and extracts both strings in the return statement,
// before the folder is removed with the file at the end of the function.
Pdf imprimePdf(report::Report &relatorio) {
    QTemporaryDir tmp;
    const QString arquivo = tmp.filePath(QStringLiteral("r.pdf"));
    report::savePdfToFile(relatorio, arquivo);
    return {test::pdfText(arquivo),
            test::pdfInfo(arquivo)};
}

// Looks for a line that holds nothing but the pattern, apart from blanks around it:
// MultilineOption makes ^ and $ match at each line break. The pattern is a regular expression, so
// literal dots need escaping, as in 1\.234,56.
bool temLinha(const QString &texto, const QString &pattern) {
    return QRegularExpression(QStringLiteral("^\\s*") + pattern + QStringLiteral("\\s*$"),
                              QRegularExpression::MultilineOption)
        .match(texto)
        .hasMatch();
}

// Entity 1 and, to be left out, entity 2. Creditors of every type: 1 a person ("01"), 2 a company
// ("02"), 3 a state body ("10", by its SAE code), 4 an entity of the municipality ("11", by the
// entity's court code), 5 anyone else ("03", no document).
const char *const kBase = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, MEXER) VALUES (1, 1, 'PREFEITURA MUNICIPAL DE TESTE', '2025');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, EMPRESA, NOME, CODAUDESP) VALUES (1, 1, 'PREFEITURA', 203);
INSERT INTO TABEMPRESA (PK_TABEMPRESA, EMPRESA, NOME, CODAUDESP) VALUES (2, 2, 'CAMARA', 204);
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF, CODTIP, CODIGO_SAE) VALUES (1, 1, 'JOSE DA SILVA', '111.222.333-44', '01', 'X1');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF, CODTIP, CODIGO_SAE) VALUES (2, 2, 'CONSTRUTORA ALFA', '12.345.678/0001-99', '02', 'X2');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF, CODTIP, CODIGO_SAE) VALUES (3, 3, 'RECEITA ESTADUAL', '999', '10', 'SAE-77');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF, CODTIP, CODIGO_SAE) VALUES (4, 4, 'INSTITUTO PREVIDENCIA', '999', '11', 'X4');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF, CODTIP, CODIGO_SAE) VALUES (5, 5, 'OUTRO CREDOR', '999', '03', 'X5');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME) VALUES (1, '0201', 'SECRETARIA');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 100, 1, 'N', '0201');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 200, 2, 'N', '0201');
)";

// Budget commitments 15, 16 and 40 withheld for the extra-budget commitments 501 (creditor type
// "10") and 502 ("11"), paid by the orders 7 (two withholdings) and 8 in April; order 9 is paid in
// May, order 10 belongs to entity 2, and order 11 pays a sub-commitment not marked paid.
const char *const kOrigem = R"(
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (10, 900, 1, 'S', '218810101');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (11, 901, 1, 'S', '218810102');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO_TCE) VALUES (12, 950, 2, 'S', '218810103');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF) VALUES (1, 10, 100, 15, '2025-03-01', 1);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF) VALUES (2, 11, 100, 16, '2025-03-01', 2);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF) VALUES (3, 12, 100, 40, '2025-03-01', 5);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF) VALUES (4, 20, 900, 501, '2025-04-01', 3);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF) VALUES (5, 21, 901, 502, '2025-04-01', 4);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF) VALUES (6, 22, 950, 503, '2025-04-01', 3);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, PKEMP) VALUES (1, 1001, 1, '2025-03-20', 0, 10);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, PKEMP) VALUES (2, 1002, 1, '2025-03-20', 0, 11);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, PKEMP) VALUES (3, 1003, 1, '2025-03-20', 0, 12);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, PKEMP) VALUES (4, 1004, 1, '2025-03-20', 0, 10);
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, DATAE) VALUES (1, 1, 7, '2025-04-10');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, DATAE) VALUES (2, 2, 8, '2025-04-30');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, DATAE) VALUES (3, 3, 9, '2025-05-02');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, DATAE) VALUES (4, 4, 10, '2025-04-15');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, DATAE) VALUES (5, 5, 11, '2025-04-25');
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (1, 20, 1, 1, 'S');
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (2, 21, 1, 2, 'S');
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (3, 20, 2, 3, 'S');
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (4, 22, 1, 4, 'S');
INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (5, 21, 2, 5, 'N');
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, RECEIT, VALOR) VALUES (1, 20, 1, 1001, 1234.56);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, RECEIT, VALOR) VALUES (2, 20, 1, 1002, 1000000.00);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, RECEIT, VALOR) VALUES (3, 21, 1, 1003, 99.90);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, RECEIT, VALOR) VALUES (4, 20, 2, 1004, 50.00);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, RECEIT, VALOR) VALUES (5, 22, 1, 1001, 70.00);
INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, RECEIT, VALOR) VALUES (6, 21, 2, 1004, 80.00);
)";

// Names as long as their columns hold (100 characters): every creditor's, and the entity's, chosen in
// the main window to head the page.
QStringList nomesLongos(test::TestDatabase &db) {
    // The result lists the creditors' names in the order of CODIF and then the entity's. The
    // letter differs per creditor, 'B' for 1 up to 'F' for 5, so one name can't pass for another
    // in the check. Call this before the report is run, because it changes the rows and the global
    // that the report takes its names from.
    QStringList nomes;
    for (int codif = 1; codif <= 5; ++codif) {
        nomes << test::nomeLongo(
            QStringLiteral("ASSOCIACAO %1 DOS PRODUTORES RURAIS").arg(QChar(u'A' + codif)));
        db.run(
            QStringLiteral("UPDATE DESFOR SET NOME = '%1' WHERE CODIF = %2;").arg(nomes.last()).arg(codif));
    }
    NomeEmpresa = test::nomeLongo(QStringLiteral("CONSORCIO INTERMUNICIPAL DE SAUDE"));
    nomes << NomeEmpresa;
    return nomes;
}

// Common base of the two report fixtures. The derived class passes its own rows, which are
// appended to kBase and so can refer to its creditors, entities and budget lines. Their keys have
// to stay clear of kBase's: it uses DESDIS 1 and 2, and kOrigem goes on from 10.
class Relatorios : public ::testing::Test {
protected:
    explicit Relatorios(const char *seed)
        : db(test::TestDatabase::Accounting, QString::fromUtf8(kBase) + QString::fromUtf8(seed)) {
        conn.Params() = db.settings();
    }
    // Some tests assign the global NomeEmpresa. Without this reset, an entity chosen in one test
    // could head the pages of the next, which expects CLNT1 from kBase there.
    ~Relatorios() override { LimpaSelecaoPrincipal(); }

    // Declared before conn, so the connection is destroyed first and the database it points at
    // afterwards.
    test::TestDatabase db;
    data::TFDConnection conn{QStringLiteral("Conexao")};
};

// Fixture for the origin report. A row is put together by following the order to its
// sub-commitment, the withholding on that, the receipt of the withholding and the budget
// commitment behind the receipt. ORDPAG key 1, number 7, leads to SUBORD 20/1, its first
// withholding to receipt 1001, and that to PKEMP 10, which is commitment 15.
class OrigemExtra : public Relatorios {
protected:
    OrigemExtra() : Relatorios(kOrigem) {}

    // "OP/EMP" of every row.
    QStringList linhas(TDM_RelOrigemExtra &dm) {
        QStringList out;
        // The loop leaves the dataset at its end, so a caller that wants to read the rows again
        // has to call First().
        for (dm.cdsDados.First(); !dm.cdsDados.Eof(); dm.cdsDados.Next())
            out << dm.cdsDados.FieldByName(u"OP")->AsString() + u'/' +
                       dm.cdsDados.FieldByName(u"EMP")->AsString();
        return out;
    }
};

// OP is the number ORDPGSEQ and EMP is NEMPG, not the keys: order key 1 shows as 7. Both ends of a
// range count, as 8 to 8 finds order 8 and 16 to 40 finds both commitments. So does the last day
// of the period, because order 8 is dated 30/04/2025. The two ranges apply together: 7 to 7 with
// 16 to 16 leaves 7/16 alone.
TEST_F(OrigemExtra, PeriodEntityPaidMarkAndRangesChooseTheRows) {
    const struct {
        const char *opIni, *opFim, *empIni, *empFim;
        QStringList esperado;
    } casos[] = {
        {"", "", "", "", {"7/15", "7/16", "8/40"}},   {"8", "8", "", "", {"8/40"}},
        {"8", "", "", "", {"7/15", "7/16", "8/40"}}, // one bound alone filters nothing
        {"", "7", "", "", {"7/15", "7/16", "8/40"}},  {"", "", "16", "40", {"7/16", "8/40"}},
        {"", "", "15", "", {"7/15", "7/16", "8/40"}}, {"7", "7", "16", "16", {"7/16"}},
    };
    for (const auto &c : casos) {
        // Starting from a std::string makes the plus signs join text; two plain char pointers
        // can't be added.
        SCOPED_TRACE(std::string(c.opIni) + "-" + c.opFim + " / " + c.empIni + "-" + c.empFim);
        // A new module per case, so no filter of the previous case can remain in its query.
        TDM_RelOrigemExtra dm(&conn);
        auto r = dm.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"),
                              QString::fromLatin1(c.opIni), QString::fromLatin1(c.opFim),
                              QString::fromLatin1(c.empIni), QString::fromLatin1(c.empFim));
        EXPECT_EQ(linhas(dm), c.esperado);
    }
}

// CODTIP decides which column identifies a creditor. Creditors 1 and 2, types "01" and "02", show
// INSMF. Creditor 3, type "10", shows CODIGO_SAE although its INSMF is '999'. Creditor 4, type
// "11", shows 203, the CODAUDESP of entity 1. Creditor 5, type "03", shows nothing despite its
// '999'.
TEST_F(OrigemExtra, CreditorDocumentsFollowTheCreditorType) {
    TDM_RelOrigemExtra dm(&conn);
    // The four empty arguments are the bounds of the order and commitment ranges, so neither range
    // filters.
    auto r = dm.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"), {},
                          {}, {}, {});
    // The expected values follow the row order 7/15, 7/16, 8/40.
    const struct {
        const char *credorEmpenho, *credorExtra;
    } esperado[] = {{"111.222.333-44", "SAE-77"}, {"12.345.678/0001-99", "SAE-77"}, {"", "203"}};
    dm.cdsDados.First();
    for (const auto &e : esperado) {
        // Stops the test before it reads past the last row when there are too few.
        ASSERT_FALSE(dm.cdsDados.Eof());
        EXPECT_EQ(dm.cdsDados.FieldByName(u"CREDOR_EMPENHO")->AsString(),
                  QString::fromLatin1(e.credorEmpenho));
        EXPECT_EQ(dm.cdsDados.FieldByName(u"CREDOR_EXTRA")->AsString(), QString::fromLatin1(e.credorExtra));
        dm.cdsDados.Next();
    }
}

TEST_F(OrigemExtra, PdfGroupsByOrderWithItsTotalOnLandscapeLetter) {
    TDM_RelOrigemExtra dm(&conn);
    auto r = dm.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"), {},
                          {}, {}, {});
    // The report object carries its own output defaults, so they can be checked before anything is
    // printed.
    EXPECT_TRUE(r->output.preview.maximised);
    EXPECT_TRUE(r->output.allowPrintToFile);
    EXPECT_EQ(r->output.defaultFileDevice, report::DeviceType::Pdf);
    const Pdf pdf = imprimePdf(*r);
    // Kept as a std::string so that a failed check can show the complete page text.
    const std::string t = pdf.texto.toStdString();
    for (const char *s : {"PREFEITURA MUNICIPAL DE TESTE", "Origem dos Pagamentos Extras",
                          "(Período de Pagamento: 01/04/2025 até 30/04/2025)", "Página 1 de 1"})
        EXPECT_TRUE(pdf.texto.contains(QString::fromUtf8(s))) << s << "\n" << t;
    EXPECT_TRUE(
        temLinha(pdf.texto, QStringLiteral("Empenho\\s+Credor\\s+Nome Credor\\s+Extra\\s+Credor Extra\\s+"
                                           "Nome Credor Extra\\s+Categoria\\s+Valor da Retenção")))
        << t;
    EXPECT_TRUE(temLinha(pdf.texto, QStringLiteral("OP:\\s+7\\s+Data de Pagamento:\\s+10/04/2025"))) << t;
    EXPECT_TRUE(
        temLinha(pdf.texto, QStringLiteral("15\\s+111\\.222\\.333-44\\s+JOSE DA SILVA\\s+501\\s+SAE-77\\s+"
                                           "RECEITA ESTADUAL\\s+218810101\\s+1\\.234,56")))
        << t;
    // The second withholding of order 7. The middle columns are left open, since this line is here
    // for the amount with two thousands separators.
    EXPECT_TRUE(temLinha(pdf.texto, QStringLiteral("16\\s+.*\\s+1\\.000\\.000,00"))) << t;
    // 1.234,56 + 1.000.000,00, the two withholdings of order 7.
    EXPECT_TRUE(temLinha(pdf.texto, QStringLiteral("Total da OP:\\s+1\\.001\\.234,56"))) << t;
    EXPECT_TRUE(temLinha(pdf.texto, QStringLiteral("OP:\\s+8\\s+Data de Pagamento:\\s+30/04/2025"))) << t;
    // Creditor 5 has no document, so in the extracted text the commitment number 40 is followed
    // directly by the name.
    EXPECT_TRUE(
        temLinha(pdf.texto, QStringLiteral("40\\s+OUTRO CREDOR\\s+502\\s+203\\s+INSTITUTO PREVIDENCIA\\s+"
                                           "218810102\\s+99,90")))
        << t;
    // Order 8 has a single withholding. Its total equals that row, which shows that the sum starts
    // again at each order and doesn't carry on from order 7.
    EXPECT_TRUE(temLinha(pdf.texto, QStringLiteral("Total da OP:\\s+99,90"))) << t;
    // The line break after the digit keeps 10 or 12 pages from passing as 1.
    EXPECT_TRUE(pdf.info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << pdf.info.toStdString();
    // Landscape Letter in points: 11 x 72 = 792 wide and 8.5 x 72 = 612 high. Decimals after the
    // 792 are accepted.
    EXPECT_TRUE(pdf.info.contains(QRegularExpression(QStringLiteral("Page size:\\s+792(\\.\\d+)? x 612"))))
        << pdf.info.toStdString();
}

TEST_F(OrigemExtra, AnOrderTooLongForOnePageGoesOnWithTheHeaderAndOneTotal) {
    // Forty more withholdings of 1.00 on sub-commitment 20/1, which order 7 pays. With the two
    // seeded ones the order has 42 rows, enough to run past the first page. The keys 100 to 139
    // stay clear of the seeded 1 to 6.
    for (int i = 0; i < 40; ++i)
        db.run(QStringLiteral("INSERT INTO DESSUB_RETENCAO (PK_DESSUB_RETENCAO, PKEMP, NUMSUB, RECEIT, VALOR) "
                              "VALUES (%1, 20, 1, 1001, 1.00);")
                   .arg(100 + i));
    TDM_RelOrigemExtra dm(&conn);
    auto r = dm.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"), {}, {},
                          {}, {});
    const Pdf pdf = imprimePdf(*r);
    const std::string t = pdf.texto.toStdString();
    EXPECT_TRUE(pdf.info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << pdf.info.toStdString();
    EXPECT_TRUE(pdf.texto.contains(QStringLiteral("Página 1 de 2"))) << t;
    EXPECT_TRUE(pdf.texto.contains(QStringLiteral("Página 2 de 2"))) << t;
    // The title appears once on each of the two pages, so the header is repeated where the order
    // continues.
    EXPECT_EQ(pdf.texto.count(QStringLiteral("Origem dos Pagamentos Extras")), 2) << t;
    // One total for order 7 and one for order 8; a total repeated at the page break would make
    // three.
    EXPECT_EQ(pdf.texto.count(QStringLiteral("Total da OP:")), 2) << t;
    // 1.001.234,56 + 40 x 1,00: the total covers the rows of both pages.
    EXPECT_TRUE(temLinha(pdf.texto, QStringLiteral("Total da OP:\\s+1\\.001\\.274,56"))) << t;
}

// With no entity chosen the heading is CLNT1 of CADCLI, as the PDF test above expects; a filled
// NomeEmpresa takes its place. The component's text already shows this, so the report needn't be
// laid out or printed.
TEST_F(OrigemExtra, TheEntityChosenInTheMainWindowHeadsThePage) {
    NomeEmpresa = QStringLiteral("CÂMARA DE VEREADORES");
    TDM_RelOrigemExtra dm(&conn);
    auto r = dm.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"), {},
                          {}, {}, {});
    EXPECT_EQ(r->component(QStringLiteral("lblCliente")).text, QStringLiteral("CÂMARA DE VEREADORES"));
}

// The creditors' names on both sides of a withholding and the entity's heading, as long as they may
// be: set smaller, grown or wrapped, never cut.
TEST_F(OrigemExtra, LongNamesOfTheEntityAndTheCreditorsPrintWhole) {
    // Each creditor has a place in this report's rows: 1, 2 and 5 on the commitment side, 3 and 4
    // on the extra-budget side. The names are changed before the query runs.
    const QStringList nomes = nomesLongos(db);
    TDM_RelOrigemExtra dm(&conn);
    auto r = dm.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"), {},
                          {}, {}, {});
    // The layout alone is enough for these checks, so no PDF is written. Both helpers answer with
    // a list that has to be empty.
    const report::ReportDocument doc = report::layoutReport(*r);
    EXPECT_EQ(test::confereNomes(doc, nomes), QStringList{});
    EXPECT_EQ(test::confereEncaixe(doc), QStringList{});
}

// The text has the shape of a date, but February has no 31st. The exception has to come out of
// Relatorio() itself: a date silently turned into a filter that matches nothing would look like a
// month without payments.
TEST_F(OrigemExtra, AMalformedDateIsAnErrorNotAnEmptyReport) {
    TDM_RelOrigemExtra dm(&conn);
    EXPECT_THROW(dm.Relatorio(QStringLiteral("31/02/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"),
                              {}, {}, {}, {}),
                 vesko::Error);
}

// Orders 21 to 23 are paid in April to creditors 1 (registered account), 2 (account typed on the
// cheque order, twice) and 5 (none). Left out: an extra-budget commitment (24), an order paid only by
// a "DESCON" cheque row (25), an order of no value (26), one without payment date (27), one paid in
// May (28) and one of entity 2 (29).
const char *const kConta = R"(
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA) VALUES (1, 5, 1);
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, CODIF, BANCO, AGENCIA, CONTA) VALUES (1, 1, '001', '0001', '12345-6');
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, CODIF, BANCO, AGENCIA, CONTA) VALUES (2, 5, '', NULL, ' ');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF, TPEM) VALUES (1, 31, 100, 1, '2025-03-01', 1, 'OR');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF, TPEM) VALUES (2, 32, 100, 2, '2025-03-01', 2, NULL);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF, TPEM) VALUES (3, 33, 100, 3, '2025-03-01', 5, 'GL');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF, TPEM) VALUES (4, 34, 100, 4, '2025-03-01', 1, 'EX');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF, TPEM) VALUES (5, 35, 100, 5, '2025-03-01', 1, 'OR');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF, TPEM) VALUES (6, 36, 100, 6, '2025-03-01', 1, 'OR');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF, TPEM) VALUES (7, 37, 100, 7, '2025-03-01', 1, 'OR');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF, TPEM) VALUES (8, 38, 100, 8, '2025-03-01', 1, 'OR');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CODIF, TPEM) VALUES (9, 39, 200, 9, '2025-03-01', 1, 'OR');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, VALOR, DTPAG) VALUES (1, 1, 21, 500, '2025-04-05');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, VALOR, DTPAG) VALUES (2, 2, 22, 800, '2025-04-06');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, VALOR, DTPAG) VALUES (3, 3, 23, 10, '2025-04-30');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, VALOR, DTPAG) VALUES (4, 4, 24, 10, '2025-04-07');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, VALOR, DTPAG) VALUES (5, 5, 25, 10, '2025-04-07');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, VALOR, DTPAG) VALUES (6, 6, 26, 0, '2025-04-07');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, VALOR, DTPAG) VALUES (7, 7, 27, 10, NULL);
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, VALOR, DTPAG) VALUES (8, 8, 28, 10, '2025-05-01');
INSERT INTO ORDPAG (PK_ORDPAG, ORDPG, ORDPGSEQ, VALOR, DTPAG) VALUES (9, 9, 29, 10, '2025-04-07');
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CHEQN, BANCO_CREDOR, AGENCIA_CREDOR, CONTA_CREDOR) VALUES (1, 1, 5, '000101', '237', '9999', '55555-5');
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CHEQN, BANCO_CREDOR, AGENCIA_CREDOR, CONTA_CREDOR) VALUES (2, 2, 5, '000102', '104', '0123', '77777-7');
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CHEQN, BANCO_CREDOR, AGENCIA_CREDOR, CONTA_CREDOR) VALUES (3, 2, 5, NULL, '104', '0123', '77777-7');
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CHEQN, BANCO_CREDOR, AGENCIA_CREDOR, CONTA_CREDOR) VALUES (4, 3, 5, '000103', NULL, '', NULL);
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CHEQN) VALUES (5, 4, 5, '000104');
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CHEQN) VALUES (6, 5, 5, 'DESCON');
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CHEQN) VALUES (7, 6, 5, '000106');
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CHEQN) VALUES (8, 7, 5, '000107');
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CHEQN) VALUES (9, 8, 5, '000108');
INSERT INTO CHEQORD (PK_CHEQORD, ORDPG, CONTA, CHEQN) VALUES (10, 9, 5, '000109');
)";

// Fixture for the creditor-account report. The constructor body runs after the base class has
// created the database, and gives the nine commitments the same liquidation, sub-commitment and
// 'S' mark. An order therefore drops out because of what kConta says of it: the commitment's type
// or entity, the cheque row, the value or the payment date.
class ContaCredor : public Relatorios {
protected:
    // arg() replaces each occurrence of a marker: for i = 1, %1 becomes 1 and %2 becomes 31, which
    // ties PKEMP 31 to ORDPAG key 1, order 21. FICHA is 100 for the ninth liquidation as well, so
    // order 29 belongs to entity 2 through its commitment's own FICHA 200.
    ContaCredor() : Relatorios(kConta) {
        // Each commitment liquidated once, its sub-commitment 1 on the order of the same number.
        for (int i = 1; i <= 9; ++i)
            db.run(
                QStringLiteral(
                    "INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM) VALUES "
                    "(%1, %2, 1, 100, '2025-03-10', 10);"
                    "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB) VALUES (%1, %2, 1);"
                    "INSERT INTO SUBORD (PK_SUBORD, PKEMP, NUMSUB, ORDPG, COMP) VALUES (%1, %2, 1, %1, 'S');")
                    .arg(i)
                    .arg(30 + i));
    }
};

// The registered account wins: order 21's cheque row names 55555-5, yet 12345-6 is expected.
// Creditor 2 has no registered account and two cheque rows with the same one, which must merge
// into a single row. Creditor 5 has both a registered row and a cheque row, but their bank fields
// are NULL, empty or blank; these count as missing and give "0".
TEST_F(ContaCredor, PaidOrdersWithTheAccountTheCreditorWasPaidInto) {
    TDM_RelContaCredor dm(&conn);
    // The period applies to DTPAG here; this seed doesn't fill ORDPAG.DATAE. Commitment 2 has a
    // NULL TPEM and must still come in, though a bare SQL comparison with 'EX' would drop it,
    // because comparing with NULL gives unknown.
    auto r = dm.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"));
    const struct {
        int op, codif;
        const char *documento, *banco, *agencia, *conta;
    } esperado[] = {
        {21, 1, "111.222.333-44", "001", "0001", "12345-6"},     // the registered account
        {22, 2, "12.345.678/0001-99", "104", "0123", "77777-7"}, // the cheque order's, once
        {23, 5, "", "0", "0", "0"},                              // neither
    };
    dm.cdsDados.First();
    for (const auto &e : esperado) {
        SCOPED_TRACE(e.op);
        ASSERT_FALSE(dm.cdsDados.Eof());
        EXPECT_EQ(dm.cdsDados.FieldByName(u"OP")->AsInteger(), e.op);
        EXPECT_EQ(dm.cdsDados.FieldByName(u"CODIF")->AsInteger(), e.codif);
        EXPECT_EQ(dm.cdsDados.FieldByName(u"CREDOR_EXTRA")->AsString(), QString::fromLatin1(e.documento));
        EXPECT_EQ(dm.cdsDados.FieldByName(u"BANCO_CREDOR")->AsString(), QString::fromLatin1(e.banco));
        EXPECT_EQ(dm.cdsDados.FieldByName(u"AGENCIA_CREDOR")->AsString(), QString::fromLatin1(e.agencia));
        EXPECT_EQ(dm.cdsDados.FieldByName(u"CONTA_CREDOR")->AsString(), QString::fromLatin1(e.conta));
        dm.cdsDados.Next();
    }
    // The dataset must end after order 23. A lost filter would leave one of the orders 24 to 29 in
    // it.
    EXPECT_TRUE(dm.cdsDados.Eof());
}

TEST_F(ContaCredor, PdfListsTheColumnsOnLandscapeLetter) {
    TDM_RelContaCredor dm(&conn);
    auto r = dm.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"));
    const Pdf pdf = imprimePdf(*r);
    const std::string t = pdf.texto.toStdString();
    for (const char *s : {"PREFEITURA MUNICIPAL DE TESTE", "Conta Credor",
                          "(Período de Pagamento: 01/04/2025 até 30/04/2025)", "Página 1 de 1"})
        EXPECT_TRUE(pdf.texto.contains(QString::fromUtf8(s))) << s << "\n" << t;
    EXPECT_TRUE(
        temLinha(pdf.texto, QStringLiteral("O\\.P\\.\\s+Data Pagto\\s+Codif\\s+Credor Extra\\s+Nome Credor "
                                           "Extra\\s+Banco Credor\\s+Agência Credor\\s+Conta Credor")))
        << t;
    // The date printed is DTPAG, 2025-04-05 in the seed, in day/month/year form.
    EXPECT_TRUE(
        temLinha(pdf.texto, QStringLiteral("21\\s+05/04/2025\\s+1\\s+111\\.222\\.333-44\\s+JOSE DA SILVA\\s+"
                                           "001\\s+0001\\s+12345-6")))
        << t;
    // The document column is empty for creditor 5, so the name follows the code directly. The
    // three zeros fill the bank, branch and account columns.
    EXPECT_TRUE(temLinha(pdf.texto, QStringLiteral("23\\s+30/04/2025\\s+5\\s+OUTRO CREDOR\\s+0\\s+0\\s+0")))
        << t;
    // The report is a plain list, so a total line has no place in it.
    EXPECT_FALSE(pdf.texto.contains(QStringLiteral("Total"))) << t;
    EXPECT_TRUE(pdf.info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << pdf.info.toStdString();
    EXPECT_TRUE(pdf.info.contains(QRegularExpression(QStringLiteral("Page size:\\s+792(\\.\\d+)? x 612"))))
        << pdf.info.toStdString();
}

// The creditor's name beside the account it was paid into, and the entity's heading, as long as they
// may be: never cut.
TEST_F(ContaCredor, LongNamesOfTheEntityAndTheCreditorsPrintWhole) {
    // Orders 21 to 23 pay creditors 1, 2 and 5. Creditors 3 and 4 are renamed too, but have no
    // orders in this seed.
    const QStringList nomes = nomesLongos(db);
    TDM_RelContaCredor dm(&conn);
    auto r = dm.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"));
    const report::ReportDocument doc = report::layoutReport(*r);
    EXPECT_EQ(test::confereNomes(doc, nomes), QStringList{});
    EXPECT_EQ(test::confereEncaixe(doc), QStringList{});
}

// The demonstration database: April's payments of entity 1 fill both reports.
TEST(RelatoriosDemo, BothReportsPrintTheDemonstrationPayments) {
    // A plain TEST instead of the fixture, because the demonstration scripts take the place of
    // kBase and need a database of their own.
    QString sql;
    const QDir dir(test::dbScriptsDir() + QStringLiteral("/demo/accounting"));
    // Sorting by name gives the scripts a fixed order, so a later one can build on rows of an
    // earlier one.
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile arquivo(dir.filePath(f));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        // Each script is committed before the next begins. The line break in front keeps COMMIT
        // off the script's last line, where a trailing comment would swallow it.
        sql += QString::fromUtf8(arquivo.readAll()) + QStringLiteral("\nCOMMIT;\n");
    }
    test::TestDatabase db(test::TestDatabase::Accounting, sql);
    data::TFDConnection conn{QStringLiteral("Conexao")};
    conn.Params() = db.settings();

    TDM_RelOrigemExtra origem(&conn);
    auto r1 = origem.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"),
                               QStringLiteral("1"), {}, {}, {}, {});
    // The count depends on the demonstration scripts: a change to entity 1's payments in April
    // 2025 can change it, as well as the total and the second count below.
    EXPECT_EQ(origem.cdsDados.RecordCount(), 2);
    EXPECT_TRUE(temLinha(imprimePdf(*r1).texto, QStringLiteral("Total da OP:\\s+638,00")));

    TDM_RelContaCredor conta(&conn);
    auto r2 =
        conta.Relatorio(QStringLiteral("01/04/2025"), QStringLiteral("30/04/2025"), QStringLiteral("1"));
    EXPECT_EQ(conta.cdsDados.RecordCount(), 2);
}

} // namespace
