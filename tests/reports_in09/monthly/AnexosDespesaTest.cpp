/*
 * Checks the monthly expense annexes VIII to XI by printing them from one small hand-made database
 * and reading back the texts that reach the preview. The fixture loads the rows of kDespesa and
 * fixes the period to March 2025; a test then adds rows of its own where it needs odd cases, runs
 * an annex directly or through the hub dialog, and compares the texts of named components in print
 * order. The expected figures are summed by hand from the shared rows, so changing one amount
 * there moves results in several tests. Where a dialog will ask something, its answer is set
 * before the annex is opened.
 */
#include "reports_in09/AnexosTestSupport.h"
#include "reports_in09/common/ConsultaAnexo.h"

#include "reports_in09/monthly/expense/TDM_ANEXO_IX.h"
#include "reports_in09/monthly/expense/TDM_ANEXO_VIII.h"
#include "reports_in09/monthly/expense/TDM_ANEXO_X.h"
#include "reports_in09/monthly/expense/TDM_ANEXO_XI.h"
#include "platform/report/ReportTemplate.h"
#include "support/PdfTools.h"

#include <QCheckBox>
#include <QDate>

using namespace vesko;

namespace {

// Budget lines of two powers (by hand, up to 31 March):
//   303 power 01 unit 01 local 010101, DOTAC 0 credit "OR", +7 (15 Mar)              ordinary 7
//   302 power 02 unit 01 local 000501 (not beginning with its unit), DOTAC 0 "ES",
//       +50 (20 Jan), -10 (12 Mar), action 0007 in its code, committed 5 (Mar)        extra 40
//   305 power 02 unit 01 local 020101, DOTAC 0 no credit kind, no EXTRA mark, +3 (20 Mar),
//       committed 4 (Mar)                                                             extra 3
//   301 power 02 unit 01 local 020101, DOTAC 100 "OR", +20 (10 Feb), -5 (5 Mar), +9 (2 Apr),
//       committed 15 (12 Jan) + 10 (30 Mar), 8 on 1 Apr                               ordinary 115
//   304 extra-budget, no functional code, committed 99 (Mar)
// Investments (elements 51, 52 and 61, the last without a name), on extra-budget lines so that the
// other annexes leave them out: 11 on 5 Mar 1000 with 400 paid, 12 on 10 Feb 300, 13 on 20 Mar 50,
// 14 on 25 Mar 0.
const char *const kDespesa = R"(
INSERT INTO PARAMORC (PK_PARAMORC, LEI, DTLEI) VALUES (1, '123/2024', '2024-12-20');
INSERT INTO TABPODER (PK_TABPODER, PODER, NOME) VALUES (1, '01', 'PODER LEGISLATIVO');
INSERT INTO TABPODER (PK_TABPODER, PODER, NOME) VALUES (2, '02', 'PODER EXECUTIVO');
INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, NOME) VALUES (1, '01', '01', 'CÂMARA MUNICIPAL');
INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, NOME) VALUES (2, '02', '01', 'GABINETE DO PREFEITO');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME) VALUES (1, '010101', 'SECRETARIA DA CÂMARA');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME) VALUES (2, '000501', 'FUNDO DE SAÚDE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME) VALUES (3, '020101', 'GABINETE');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME) VALUES (1, '2002', 'MANUTENÇÃO DA CÂMARA');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME) VALUES (2, '1001', 'CONSTRUÇÃO DE UNIDADES');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME) VALUES (3, '0001', 'OPERAÇÃO ESPECIAL');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME) VALUES (4, '2001', 'ADMINISTRAÇÃO GERAL');
INSERT INTO TABACAO (PK_TABACAO, ACAO, PROJATIV, NOME) VALUES (1, '0007', '1001', 'CONSTRUÇÃO DA UBS');
INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME) VALUES (1, '3.3.90.30.00', 'MATERIAL DE CONSUMO');
INSERT INTO TABELEMENTO (PK_TABELEMENTO, ELEMENTO, NOME) VALUES (1, '51', 'OBRAS E INSTALAÇÕES');
INSERT INTO TABELEMENTO (PK_TABELEMENTO, ELEMENTO, NOME) VALUES (2, '52', 'EQUIPAMENTOS E MATERIAL PERMANENTE');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, CODLO, CFPRO, PROJATIV, ACAO, CATEC, DOTAC, CREDITO) VALUES (301, 301, 1, 'N', '02', '01', '020101', '04.122.0002.2001.0000', '2001', NULL, '3.3.90.30.00', 100, 'OR');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, CODLO, CFPRO, PROJATIV, ACAO, CATEC, DOTAC, CREDITO, VINGRUPO) VALUES (302, 302, 1, 'N', '02', '01', '000501', '10.301.0005.1001.0007', '1001', '0007', '3.3.90.39.00', 0, 'ES', '002');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, CODLO, CFPRO, PROJATIV, CATEC, DOTAC, CREDITO) VALUES (303, 303, 2, 'N', '01', '01', '010101', '01.031.0001.2002.0000', '2002', '3.3.90.30.00', 0, 'OR');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO, PROJATIV, DOTAC) VALUES (304, 304, 1, 'S', '020101', '2001', 0);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, CODLO, CFPRO, PROJATIV, CATEC, DOTAC) VALUES (305, 305, 1, NULL, '02', '01', '020101', '04.122.0002.0001.0000', '0001', '3.3.90.30.00', 0);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CATEC) VALUES (310, 310, 1, 'S', '4.4.90.51.00');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CATEC) VALUES (311, 311, 1, 'S', '4.4.90.52.00');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CATEC) VALUES (312, 312, 1, 'S', '4.4.90.61.00');
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (1, 301, '2025-02-10', '10/2025', 1, 20);
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (2, 301, '2025-03-05', '12/2025', 1, -5);
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (3, 302, '2025-01-20', '02/2025', 2, 50);
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (4, 302, '2025-03-12', '13/2025', 1, -10);
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (5, 303, '2025-03-15', '15/2025', 1, 7);
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (6, 305, '2025-03-20', '16/2025', 1, 3);
INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, DECRETO, IE, VALOR) VALUES (7, 301, '2025-04-02', '20/2025', 1, 9);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (1, 1, 301, 1, '2025-01-12', 15);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (2, 2, 301, 2, '2025-03-30', 10);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (3, 3, 301, 3, '2025-04-01', 8);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (4, 4, 302, 4, '2025-03-02', 5);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (5, 5, 304, 5, '2025-03-03', 99);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (6, 6, 305, 6, '2025-03-04', 4);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (11, 11, 310, 11, '2025-03-05', 1000);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (12, 12, 311, 12, '2025-02-10', 300);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (13, 13, 312, 13, '2025-03-20', 50);
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (14, 14, 310, 14, '2025-03-25', 0);
INSERT INTO RATEIO_PAGAMENTO (PK_RATEIO_PAGAMENTO, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 11, 1, '2025-03-15', 400);
)";

// One label both selects the period and goes to the annexes as the month to print: the titles read
// MARÇO DE 2025 and the file names end in _03, in step with this text.
const QString kMarco = QStringLiteral("03 - Março");

// GoogleTest makes a new fixture for each test and runs SetUp first, so every test begins by
// loading kDespesa. The tests depend on that: two of them insert PK_DESDIS 306 and 307 with
// different contents, and the sums expected elsewhere hold only without such extra rows.
class Despesa : public in09test::Instalacao {
protected:
    // The literal holds accented names such as CÂMARA, so it is decoded as UTF-8; the plain ASCII
    // strings in the tests go through fromLatin1 instead.
    void SetUp() override { inicia(QString::fromUtf8(kDespesa)); }
    RegrasAnexos::Periodo marco = RegrasAnexos::PeriodoDoMes(kMarco, 2025);
};

// The amount lists run over the same four lines in the same order, so one position read across
// them gives one budget line. The last position is 301: ordinary 100 + 20 - 5 = 115, extra 0,
// committed 15 + 10 = 25, difference 115 - 25 = 90.
TEST_F(Despesa, AnexoVIIIAuthorisedCommittedAndGroupedByPowerUnitLocal) {
    TDM_ANEXO_VIII dm;
    dm.Imprimir(marco.dtIni, marco.DtFim, kMarco, {}, {}, {});
    // Lines under power, unit, local and code: 303 (power 01), then 302, 305, 301 (power 02).
    EXPECT_EQ(preview.textos(QStringLiteral("dbOrcamentario")), (QStringList{"7,00", "0,00", "0,00", "115,00"}));
    // An appropriation of zero does not by itself make a line extra: 303 has DOTAC 0 too, but its
    // credit "OR" keeps its 7 ordinary. 302 with "ES" gives 50 - 10 = 40, and 305 with no credit
    // kind gives 3.
    EXPECT_EQ(preview.textos(QStringLiteral("dbExtraorcamentario")), (QStringList{"0,00", "40,00", "3,00", "0,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbRealizada")), (QStringList{"0,00", "5,00", "4,00", "25,00"}));
    // The difference is ordinary plus extra less committed, and it may fall below zero: 305 has 0
    // + 3 - 4 = -1.
    EXPECT_EQ(preview.textos(QStringLiteral("dbDiferenca")), (QStringList{"7,00", "35,00", "-1,00", "90,00"}));
    // One footer per power, even though the local 000501 sorts before the power 01's local.
    EXPECT_EQ(preview.textos(QStringLiteral("ppGroupOrgSomaOrcamentario")), (QStringList{"7,00", "115,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppGroupOrgSomaExtraorcamentario")), (QStringList{"0,00", "43,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppGroupLocalTotal")).size(), 3);
    EXPECT_EQ(preview.textos(QStringLiteral("ppGroupOrgORGAO")),
              (QStringList{"PODER LEGISLATIVO", "PODER EXECUTIVO"}));
    // The action's name where the code has one, else the project's or activity's.
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable1")),
              (QStringList{"MANUTENÇÃO DA CÂMARA", "CONSTRUÇÃO DA UBS", "OPERAÇÃO ESPECIAL", "ADMINISTRAÇÃO GERAL"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalOrcamentario")), QStringList{QStringLiteral("122,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalExtraorcamentario")), QStringList{QStringLiteral("43,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalTotal")), QStringList{QStringLiteral("165,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalRealizada")), QStringList{QStringLiteral("34,00")});
    // The file is read back as text, so the title and the total's label are checked in the written
    // PDF and not just in the preview.
    const QString pdf = test::pdfText(in09test::portal(QStringLiteral("VESKO_ANX08_03.PDF")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Total Orçamentário")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("BALANCETE ORÇAMENTÁRIO DE DESPESA - MARÇO DE 2025")));
}

// Every register the lines take their names from keeps its codes a second time (each entity its own
// row, another name): the lines, their names and the totals stay those of one register.
TEST_F(Despesa, AnexoVIIIPrintsEachLineOnceWhereARegisterKeepsItsCodeTwice) {
    // Each entry is the beginning of an INSERT ... SELECT. Adding 100 to the key keeps it clear of
    // the present keys and places the copy after its original, 1 becoming 101, so the original
    // remains the first registered row.
    for (const char *r : {"TABPODER (PK_TABPODER, PODER, NOME) SELECT PK_TABPODER + 100, PODER",
                          "TABORGAO (PK_TABORGAO, PODER, ORGAO, NOME) SELECT PK_TABORGAO + 100, PODER, ORGAO",
                          "TABUNIDADE (PK_TABUNIDADE, CODLO, NOME) SELECT PK_TABUNIDADE + 100, CODLO",
                          "TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME) SELECT PK_TABPROJATIV + 100, PROJATIV",
                          "TABACAO (PK_TABACAO, ACAO, PROJATIV, NOME) SELECT PK_TABACAO + 100, ACAO, PROJATIV",
                          "TABCATEC (PK_TABCATEC, CATEC, NOME) SELECT PK_TABCATEC + 100, CATEC"}) {
        const QString r2 = QString::fromLatin1(r);
        // The first word of the entry is the table name, used again after FROM. For TABPODER the
        // statement ends in SELECT PK_TABPODER + 100, PODER, 'OUTRO' FROM TABPODER, which copies
        // all its rows under the new name.
        inst->executa(QStringLiteral("INSERT INTO ") + r2 + QStringLiteral(", 'OUTRO' FROM ") + r2.section(u' ', 0, 0));
    }
    // A plain join would multiply the lines here: 301 finds two rows each for PODER, ORGAO, CODLO,
    // PROJATIV and CATEC, which makes 2 x 2 x 2 x 2 x 2 = 32 copies, with its 115 summed as many
    // times.
    TDM_ANEXO_VIII dm;
    dm.Imprimir(marco.dtIni, marco.DtFim, kMarco, {}, {}, {});
    EXPECT_EQ(preview.textos(QStringLiteral("dbOrcamentario")), (QStringList{"7,00", "0,00", "0,00", "115,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbRealizada")), (QStringList{"0,00", "5,00", "4,00", "25,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppGroupOrgORGAO")), (QStringList{"PODER LEGISLATIVO", "PODER EXECUTIVO"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable1")),
              (QStringList{"MANUTENÇÃO DA CÂMARA", "CONSTRUÇÃO DA UBS", "OPERAÇÃO ESPECIAL", "ADMINISTRAÇÃO GERAL"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalTotal")), QStringList{QStringLiteral("165,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalRealizada")), QStringList{QStringLiteral("34,00")});
}

TEST_F(Despesa, AnexoVIIIFiltersTheBudgetAndTheCommitments) {
    const struct {
        const char *codEnt, *ving;
        QStringList orcamentario;
    } casos[] = {
        {"2", "", {"7,00"}},
        {"", "002", {"0,00"}},
        {"", "  ", {"7,00", "0,00", "0,00", "115,00"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.codEnt) + "/" + c.ving);
        TDM_ANEXO_VIII dm;
        // The group goes before the entity in the arguments, the reverse of their order in the
        // table above. Both are strings, so a swap would still compile and merely select other
        // lines.
        dm.Imprimir(marco.dtIni, marco.DtFim, kMarco, {}, QString::fromLatin1(c.ving), QString::fromLatin1(c.codEnt));
        EXPECT_EQ(preview.textos(QStringLiteral("dbOrcamentario")), c.orcamentario);
    }
    // The code ends in 0000, which stands for no action, so the project's name comes back even
    // though an action name is passed as well.
    EXPECT_EQ(TDM_ANEXO_VIII::NomeFuncional(QStringLiteral("04.122.0002.2001.0000"), QStringLiteral("A"),
                                            QStringLiteral("P")),
              QStringLiteral("P"));
}

// The four kinds of budget change read in one grouped statement give every line's amounts of the
// statement of each kind, with changes of nothing and of no amount, a line of no appropriation (its
// kind unknown), a line number listed twice, under the filters and at two end dates.
TEST_F(Despesa, AnexoVIIIChangesInOneReadGiveEachKindsOwnStatement) {
    // The rows are picked to strain the sums: a null appropriation with 11 changed on it (306),
    // changes of 0 and of null on 301 and 302, and FICHA 303 listed again under key 307 with an
    // appropriation of 5 that must not be added.
    for (const char *sql :
         {"INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, CODLO, CFPRO, PROJATIV, CATEC, DOTAC, CREDITO) "
          "VALUES (306, 306, 1, 'N', '02', '01', '020101', '04.122.0002.2001.0000', '2001', '3.3.90.30.00', NULL, 'ES')",
          "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, CODLO, CFPRO, PROJATIV, CATEC, DOTAC, CREDITO) "
          "VALUES (307, 303, 1, 'N', '01', '01', '010101', '01.031.0001.2002.0000', '2002', '3.3.90.30.00', 5, NULL)",
          "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (8, 306, '2025-03-01', 1, 11)",
          "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (9, 301, '2025-03-01', 1, 0)",
          "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (10, 302, '2025-03-01', 1, NULL)",
          "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (11, 303, '2025-02-01', 1, -2)"})
        inst->executa(QString::fromLatin1(sql));
    // Turns each row into one string, so that a failed comparison shows which rows differ. It
    // walks the data set itself and leaves its cursor past the last row, which is why the
    // parameter is a non-const reference.
    auto linhas = [](report::MemoryDataSource &t) {
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList v;
            // Null gets a mark of its own because toString() of a null QVariant is an empty
            // string; without the mark, a null on one side and an empty text on the other would
            // pass as equal.
            for (const QVariant &x : t.row())
                v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
            out << v.join(u'|');
        }
        return out;
    };
    // The 30 April cases bring in the +9 of 2 April and the 8 committed on 1 April, so the two
    // ways of reading are compared on other sums than March's too.
    const struct {
        const char *codEnt, *ving, *vinc;
        QDate fim;
    } casos[] = {
        {"", "", "", QDate(2025, 3, 31)}, {"", "", "", QDate(2025, 4, 30)}, {"1", "", "", QDate(2025, 3, 31)},
        {"2", "", "", QDate(2025, 4, 30)}, {"", "002", "", QDate(2025, 3, 31)}, {"", "", "9", QDate(2025, 3, 31)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.codEnt << "/" << c.ving << "/" << c.vinc << " "
                                        << c.fim.toString(Qt::ISODate).toStdString());
        // Both objects load the same selection into their own cdsAnalitico. The trailing true
        // makes the second one read each kind of change with its own statement, which serves as
        // the reference for the single grouped read.
        TDM_ANEXO_VIII lido, porTipo;
        lido.Carrega(c.fim, QString::fromLatin1(c.vinc), QString::fromLatin1(c.ving), QString::fromLatin1(c.codEnt));
        porTipo.Carrega(c.fim, QString::fromLatin1(c.vinc), QString::fromLatin1(c.ving), QString::fromLatin1(c.codEnt),
                        true);
        // Whole rows are compared in sequence, so the order of the lines has to agree as well as
        // the amounts.
        EXPECT_EQ(linhas(lido.cdsAnalitico), linhas(porTipo.cdsAnalitico));
    }
    // The line of no appropriation (306) counts its change in neither kind; the line listed twice
    // (303) is its first registered row, its changes (7 - 2) counted once: a second listing of the
    // FICHA is the register stored twice, not a second line.
    TDM_ANEXO_VIII dm;
    // Two equal reads could still be equally wrong, so one load without filters is also checked
    // against sums made by hand.
    dm.Carrega(QDate(2025, 3, 31), {}, {}, {});
    QStringList fichas, orcamentario, extra;
    for (dm.cdsAnalitico.first(); !dm.cdsAnalitico.eof(); dm.cdsAnalitico.next()) {
        fichas << dm.cdsAnalitico.value(QStringLiteral("FICHA")).toString();
        // These values come from the data set and not from the printed page, so they are written
        // here with two places and a point: 5.00, where the annex prints 5,00.
        orcamentario << ::Valor(dm.cdsAnalitico.value(QStringLiteral("Orcamentario"))).toString(2);
        extra << ::Valor(dm.cdsAnalitico.value(QStringLiteral("Extraorcamentario"))).toString(2);
    }
    // 301 and 306 share the local 020101 and the code 04.122.0002.2001.0000, so they stand side by
    // side, after 305 with its lower code.
    EXPECT_EQ(fichas, (QStringList{"303", "302", "305", "301", "306"}));
    // 303 gives 0 + 7 - 2 = 5. Had the appropriation of 5 from its second listing been added, it
    // would show 10.
    EXPECT_EQ(orcamentario, (QStringList{"5.00", "0.00", "0.00", "115.00", "0.00"}));
    EXPECT_EQ(extra, (QStringList{"0.00", "40.00", "3.00", "0.00", "0.00"}));
}

// The register of elements keeps each element a second time, under another name: every commitment
// prints once, under the first registered name.
TEST_F(Despesa, AnexoIXPrintsEachCommitmentOnceWhereTheElementIsRegisteredTwice) {
    // The copies get keys 101 and 102, after the originals 1 and 2, which is what makes the
    // original names the first registered ones.
    inst->executa(QStringLiteral("INSERT INTO TABELEMENTO (PK_TABELEMENTO, ELEMENTO, NOME) "
                                 "SELECT PK_TABELEMENTO + 100, ELEMENTO, 'OUTRO' FROM TABELEMENTO"));
    // Yes picks the accumulated mode. It is set beforehand because the question comes up during
    // the call below.
    dialogs.answer(ui::Button::Yes);
    // Index 8 opens annex IX, the index being one less than the annex number. The callback
    // receives the open dialog and has to tick the grouping before it calls imprime.
    in09test::abreDoHub(8, kMarco, [](QDialog &d) {
        d.findChild<QCheckBox *>(QStringLiteral("CkGrup"))->setChecked(true);
        in09test::imprime(d);
    });
    EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")), (QStringList{"11", "12", "13"}));
    // Element 61 is not in TABELEMENTO and prints no name, so three groups give two names.
    EXPECT_EQ(preview.textos(QStringLiteral("dbELEMENTONOME")),
              (QStringList{"OBRAS E INSTALAÇÕES", "EQUIPAMENTOS E MATERIAL PERMANENTE"}));
    // Joining both names of an element would double its sum, to 2.000,00 for element 51. Counted
    // once, 1000 + 300 + 50 = 1350, and less the 400 paid on commitment 11 it leaves 950.
    EXPECT_EQ(preview.textos(QStringLiteral("ppElementoVADEM")), (QStringList{"1.000,00", "300,00", "50,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalVADEM")), QStringList{QStringLiteral("1.350,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalAPAGAR")), QStringList{QStringLiteral("950,00")});
}

// One test with three runs, one for each button of the question on the mode. The preview's texts
// are those of the latest document, so the checks of a run must come before the next run prints.
TEST_F(Despesa, AnexoIXBothModesGroupingAndCancel) {
    // Accumulated, grouped by element: 51 (11, and 14 hidden for its zero amounts), 52 (12), 61 (13).
    dialogs.answer(ui::Button::Yes);
    in09test::abreDoHub(8, kMarco, [](QDialog &d) {
        d.findChild<QCheckBox *>(QStringLiteral("CkGrup"))->setChecked(true);
        in09test::imprime(d);
    });
    EXPECT_EQ(preview.textos(QStringLiteral("dbNEMPG")), (QStringList{"11", "12", "13"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbELEMENTO")), (QStringList{"51", "52", "61"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbELEMENTONOME")),
              (QStringList{"OBRAS E INSTALAÇÕES", "EQUIPAMENTOS E MATERIAL PERMANENTE"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppElementoVADEM")), (QStringList{"1.000,00", "300,00", "50,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalVADEM")), QStringList{QStringLiteral("1.350,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalAPAGAR")), QStringList{QStringLiteral("950,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")),
              QStringList{QStringLiteral("SUMÁRIO DE INVESTIMENTOS - ACUMULADO ATÉ MARÇO DE 2025")});
    EXPECT_TRUE(preview.textos(QStringLiteral("ppVariable1")).isEmpty());
    const auto escolha = std::find_if(dialogs.shown.begin(), dialogs.shown.end(), [](const auto &s) {
                             return s.message.caption == QLatin1String("TCE/MA");
                         })->message;
    EXPECT_EQ(escolha.caption, QStringLiteral("TCE/MA"));
    // These captions belong to Yes, No and Cancel in that order: answering Yes gives the
    // accumulated title, No the title of the month alone, and Cancel prints nothing.
    EXPECT_EQ(escolha.buttonTexts, (QStringList{"&Acumulado", "Apenas do &Mês", "&Cancelar"}));

    // The month alone, ungrouped: no element footers.
    dialogs.answer(ui::Button::No);
    // Here imprime is the whole callback, so CkGrup keeps its initial state, which is ungrouped.
    in09test::abreDoHub(8, kMarco, in09test::imprime);
    QStringList nempg = preview.textos(QStringLiteral("dbNEMPG"));
    // Sorting first keeps the check free of the line order, which is not what is tested without
    // grouping. Commitment 12 is of 10 February and drops out, and 14 has no amount, which leaves
    // 1000 + 50 = 1050.
    nempg.sort();
    EXPECT_EQ(nempg, (QStringList{"11", "13"}));
    EXPECT_TRUE(preview.textos(QStringLiteral("lbElemento")).isEmpty());
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalVADEM")), QStringList{QStringLiteral("1.050,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")),
              QStringList{QStringLiteral("SUMÁRIO DE INVESTIMENTOS - MÊS DE MARÇO DE 2025")});
    // The stacked column's three titles stand between the header's two rules, above the first line.
    const auto onde = [this](const char *componente) {
        // Finds the first box of the component on the first page of the latest document. For a
        // rule the place is taken from its end points and not from rect; a level line gives a
        // rectangle of no height, whose top equals its bottom.
        for (const auto &b : preview.documentos.back().page(0).boxes)
            if (b.component == QLatin1String(componente))
                return b.kind == report::BoxKind::Line ? QRectF(b.line.p1(), b.line.p2()) : b.rect;
        // A fatal assertion needs a function that returns void, so inside this lambda a missing
        // component is recorded as a failure and an empty rectangle lets the remaining checks run.
        ADD_FAILURE() << componente;
        return QRectF();
    };
    // Vertical positions grow down the page, so lying below the upper rule means a greater top.
    // Touching either rule is allowed.
    for (const char *titulo : {"lbCol0a", "lbCol0b", "lbLocal"}) {
        EXPECT_GE(onde(titulo).top(), onde("lnTopo").top()) << titulo;
        EXPECT_LE(onde(titulo).bottom(), onde("lnColunas").top()) << titulo;
    }
    EXPECT_LE(onde("lnColunas").top(), onde("dbNEMPG").top());

    // The earlier runs write their PDF under this same name, so the file is removed first;
    // otherwise the last check would find the old one and say nothing about the cancelled run.
    const size_t antes = preview.documentos.size();
    QFile::remove(in09test::portal(QStringLiteral("VESKO_ANX09_03.PDF")));
    dialogs.answer(ui::Button::Cancel);
    in09test::abreDoHub(8, kMarco, in09test::imprime);
    EXPECT_EQ(preview.documentos.size(), antes);
    EXPECT_FALSE(QFile::exists(in09test::portal(QStringLiteral("VESKO_ANX09_03.PDF"))));
}

TEST_F(Despesa, AnexoXOneLinePerMonthAndSourceIncreasesOnly) {
    // With DOTAC zero, "OR" gives true, while "ES", a null or blank credit gives false. With DOTAC
    // null a filled-in credit gives true, be it "XX" or an "OR" with blanks around it, and with
    // both null the answer is false.
    const struct {
        QVariant dotac, credito;
        bool suplementar;
    } casos[] = {{100, "OR", true}, {0, "ES", false},        {0, "OR", true},
                 {0, QVariant(), false}, {QVariant(), "XX", true}, {QVariant(), QVariant(), false},
                 {0, "  ", false},       {0, "", false},           {QVariant(), " OR ", true}};
    for (const auto &c : casos)
        EXPECT_EQ(TDM_ANEXO_X::Suplementar(c.dotac, c.credito), c.suplementar) << c.dotac.toString().toStdString();

    TDM_ANEXO_X dm;
    // The month label is the fifth argument here but the third in annexes VIII and IX, so a call
    // copied from one of those tests needs its arguments reordered.
    dm.Imprimir(marco.dtIni, marco.DtFim, {}, {}, kMarco, {});
    // January source 2 (302, special 50), February source 1 (301, 20), March source 1 (303 and 305).
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable3")), (QStringList{"Excesso", "Anulação", "Anulação"}));
    // The March group joins two decrees, 15/2025 for 303 and 16/2025 for 305, but has room for one
    // and shows the later.
    EXPECT_EQ(preview.textos(QStringLiteral("dbDECRETOGrupo")), (QStringList{"02/2025", "10/2025", "16/2025"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbVALORGrupo")), (QStringList{"50,00", "20,00", "10,00"}));
    // Each group amount is split between the two kinds of credit. March's 10 is 7 supplementary
    // from 303, with "OR", and 3 special from 305, which has no kind.
    EXPECT_EQ(preview.textos(QStringLiteral("dbSUPLEMENTARGrupo")), (QStringList{"0,00", "20,00", "7,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbESPECIALGrupo")), (QStringList{"50,00", "0,00", "3,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbLEIGrupo")), (QStringList{"123/2024", "123/2024", "123/2024"}));
    // 50 + 20 + 10 = 80. The decreases of 5 on 301 and 10 on 302 are left out; counting them would
    // give 65.
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalVALOR")), QStringList{QStringLiteral("80,00")});
    EXPECT_TRUE(preview.textos(QStringLiteral("dbVALOR")).isEmpty());
    // Turns the source code kept in IE into its name. The printed rows above already show 1 as
    // Anulação and 2 as Excesso; a null code gives an empty text.
    EXPECT_EQ(TDM_ANEXO_X::Especie(5), QStringLiteral("Superávit de Previsão"));
    EXPECT_EQ(TDM_ANEXO_X::Especie(QVariant()), QString());
    // 305 has no appropriation and no kind of credit: its special credit is named.
    esperaNaoInformados({"Crédito adicional da ficha 305 de 20/03/2025: tipo de crédito da ficha não informado, contado como "
                         "crédito especial"});
}

TEST_F(Despesa, AnexoXIProjectsActivitiesAndLocals) {
    // The first character decides, and it must be an odd digit: 1001 and 9 are projects, while
    // 2001 and 0001 are not, although they end in 1 as well. "A1" shows that the character has to
    // be a digit, since the character code of A is itself odd, and an empty code is no project.
    for (const auto &[codigo, projeto] : std::vector<std::pair<const char *, bool>>{
             {"1001", true}, {"2001", false}, {"0001", false}, {"9", true}, {"A1", false}, {"", false}})
        EXPECT_EQ(TDM_ANEXO_XI::Projeto(QString::fromLatin1(codigo)), projeto) << codigo;

    TDM_ANEXO_XI dm;
    dm.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, QStringLiteral("PREFEITURA DE TESTE"));
    // 302 (project, local 000501); 305 (no EXTRA mark) and 301 (activities, local 020101); 304 is
    // extra-budget, 1 April is out.
    EXPECT_EQ(preview.textos(QStringLiteral("dbCFPRO")),
              (QStringList{"10.301.0005.1001.0007", "04.122.0002.0001.0000", "04.122.0002.2001.0000"}));
    // An amount goes into one of the two columns and the other stays blank, so three lines give
    // two activity texts and one project text, with no zeros between them.
    EXPECT_EQ(preview.textos(QStringLiteral("dbATIVIDADE")), (QStringList{"4,00", "25,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbPROJETO")), (QStringList{"5,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppGroup1SomaVADEM")), (QStringList{"5,00", "29,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalPROJETO")), QStringList{QStringLiteral("5,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalVADEM")), QStringList{QStringLiteral("34,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("cli")), QStringList{QStringLiteral("PREFEITURA DE TESTE")});
    EXPECT_TRUE(test::pdfText(in09test::portal(QStringLiteral("VESKO_ANX11_03.PDF"))).contains(QStringLiteral("TOTAL GERAL")));
}

// The registers of locals and projects keep each code a second time, under another name: every
// commitment counts once.
TEST_F(Despesa, AnexoXICountsEachCommitmentOnceWhereALocalOrProjectIsRegisteredTwice) {
    for (const char *r : {"TABUNIDADE (PK_TABUNIDADE, CODLO, NOME) SELECT PK_TABUNIDADE + 100, CODLO",
                          "TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME) SELECT PK_TABPROJATIV + 100, PROJATIV"}) {
        const QString r2 = QString::fromLatin1(r);
        inst->executa(QStringLiteral("INSERT INTO ") + r2 + QStringLiteral(", 'OUTRO' FROM ") + r2.section(u' ', 0, 0));
    }
    // In a plain join each commitment would match two locals and two projects, four rows in all,
    // and the total of 34 would become 136.
    TDM_ANEXO_XI dm;
    dm.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, QStringLiteral("PREFEITURA DE TESTE"));
    EXPECT_EQ(preview.textos(QStringLiteral("dbCFPRO")),
              (QStringList{"10.301.0005.1001.0007", "04.122.0002.0001.0000", "04.122.0002.2001.0000"}));
    EXPECT_FALSE(preview.textos(QStringLiteral("dbNOME")).contains(QStringLiteral("OUTRO")));
    EXPECT_EQ(preview.textos(QStringLiteral("ppGroup1SomaVADEM")), (QStringList{"5,00", "29,00"}));
    EXPECT_EQ(preview.textos(QStringLiteral("ppTotalVADEM")), QStringList{QStringLiteral("34,00")});
}

// The budget lines annex VIII leaves out (no functional programme, its own condition) or cannot group
// (no power, unit or local), and the commitments of a line not registered, are named in one warning
// before the preview; the lines of remainders without programme (304, 310 to 312) are none of them.
TEST_F(Despesa, AnexoVIIINamesTheLinesItCannotList) {
    // Two blanks in CFPRO and an empty CODLO are used on purpose: both have to count as not
    // informed, just as the null ORGAO does. Commitment 30 points to a FICHA found nowhere in
    // DESDIS.
    for (const char *sql : {
             "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, CODLO, CFPRO, CATEC, DOTAC) VALUES (320, 320, 1, 'N', '02', '01', '020101', '  ', '3.3.90.30.00', 7)",
             "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, CODLO, CFPRO, CATEC, DOTAC) VALUES (321, 321, 1, NULL, '02', NULL, '', '04.122.0002.2001.0000', '3.3.90.30.00', 8)",
             "INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (30, 30, 399, 30, '2025-03-06', 1)",
         })
        inst->executa(QString::fromLatin1(sql));
    TDM_ANEXO_VIII dm;
    dm.Imprimir(marco.dtIni, marco.DtFim, kMarco, {}, {}, {});
    // Each budget line gets a single text here. 321 lacks two things, and they are joined in one
    // sentence.
    esperaNaoInformados({"Ficha 320: funcional programática não informada",
                         "Ficha 321: órgão, local não informado(s)",
                         "Ficha 399: não cadastrada"});
}

// The commitments annex XI cannot place are named in one warning before the preview: a line not
// registered, one without budget unit or with one not registered, a project/activity not registered,
// a line without extra-budget mark (305, counted as a budget line), a commitment without amount.
TEST_F(Despesa, AnexoXINamesTheCommitmentsItCannotPlace) {
    // Each row is wrong in its own way, and 307 in two: neither its local 090909 nor its project
    // 2999 is registered. The new commitments are dated 6 March, inside the period.
    for (const char *sql : {
             "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO, CFPRO, PROJATIV) VALUES (306, 306, 1, 'N', '  ', '04.122.0002.2001.0000', '2001')",
             "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO, CFPRO, PROJATIV) VALUES (307, 307, 1, 'N', '090909', '04.122.0002.2999.0000', '2999')",
             "INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (20, 20, 398, 20, '2025-03-06', 1)",
             "INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (21, 21, 306, 21, '2025-03-06', 2)",
             "INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (22, 22, 307, 22, '2025-03-06', 3)",
             "INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (23, 23, 301, 23, '2025-03-06', NULL)",
         })
        inst->executa(QString::fromLatin1(sql));
    TDM_ANEXO_XI dm;
    dm.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, QStringLiteral("PREFEITURA DE TESTE"));
    esperaNaoInformados({"Empenho 20 (ficha 398): ficha não cadastrada",
                         "Empenho 21 (ficha 306): unidade orçamentária da ficha não informada",
                         "Empenho 22 (ficha 307): unidade orçamentária 090909 não cadastrada",
                         "Empenho 22 (ficha 307): projeto/atividade 2999 não cadastrado",
                         "Empenho 6 (ficha 305): marca de extraorçamentária da ficha não informada, somado como orçamentário",
                         "Empenho 23 (ficha 301): valor não informado"});
    // The entity's annex names only the entity's lines (a line not registered has no entity).
    TDM_ANEXO_XI daEntidade;
    daEntidade.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, QStringLiteral("2"), QStringLiteral("CÂMARA"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
}

// A layout saved by the designer and read back at the next printing prints the same pages.
TEST_F(Despesa, EachBuiltInLayoutSurvivesItsTemplate) {
    // Each function prints its annex and returns a new object, which the unique_ptr in the loop
    // then owns. Using the same function for both printings keeps their arguments equal, so that
    // the layout is the one thing that can differ.
    const std::vector<std::function<TDmRelatorioIN09 *()>> anexos{
        [&] {
            auto *dm = new TDM_ANEXO_VIII;
            dm->Imprimir(marco.dtIni, marco.DtFim, kMarco, {}, {}, {});
            return dm;
        },
        [&] {
            auto *dm = new TDM_ANEXO_IX;
            // The mode and the grouping are passed directly here, where the dialog takes them from
            // its question and from CkGrup.
            dm->Imprimir(marco.dtIni, marco.DtFim, kMarco, {}, {}, {}, QStringLiteral("Acumulado"), true);
            return dm;
        },
        [&] {
            auto *dm = new TDM_ANEXO_X;
            dm->Imprimir(marco.dtIni, marco.DtFim, {}, {}, kMarco, {});
            return dm;
        },
        [&] {
            auto *dm = new TDM_ANEXO_XI;
            dm->Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, {}, {});
            return dm;
        },
    };
    for (const auto &imprime : anexos) {
        std::unique_ptr<TDmRelatorioIN09> padrao(imprime());
        SCOPED_TRACE(padrao->membro().modelo.toStdString());
        // The pages of the first printing are kept now, because the preview is read again after
        // the second one.
        const QString antes = preview.tudo();
        report::saveTemplate(padrao->relatorio.layout, padrao->CaminhoModelo());
        // Comparing the layouts first tells a loss in saving or loading apart from a difference in
        // printing.
        EXPECT_TRUE(report::layoutsEqual(report::loadTemplate(padrao->CaminhoModelo()), padrao->relatorio.layout));
        std::unique_ptr<TDmRelatorioIN09> doModelo(imprime());
        // A template name shows that the second printing did take its layout from the saved file.
        // Without this check, equal pages could come from the built-in layout used twice.
        EXPECT_FALSE(doModelo->relatorio.templateFileName.isEmpty());
        EXPECT_EQ(preview.tudo(), antes);
        // A template left behind would be taken up by the next printing of the same annex in place
        // of the built-in layout.
        QFile::remove(padrao->CaminhoModelo());
    }
}

TEST_F(Despesa, TheHubOpensVIIIToXIAndEmptySelectionsSaySo) {
    // Annex IX asks for its mode when the loop reaches it, and this answer makes it print
    // accumulated.
    dialogs.answer(ui::Button::Yes);
    for (int indice : {7, 8, 9, 10})
        in09test::abreDoHub(indice, kMarco, in09test::imprime);
    // A fatal check, so that if one annex did not reach the preview the test ends here.
    ASSERT_EQ(preview.documentos.size(), 4u);
    for (const char *f : {"VESKO_ANX08_03.PDF", "VESKO_ANX09_03.PDF", "VESKO_ANX10_03.PDF", "VESKO_ANX11_03.PDF"})
        EXPECT_TRUE(QFile::exists(in09test::portal(QString::fromLatin1(f)))) << f;

    {
        // No budget line belongs to entity 9, so nothing is selected, yet the annex still prints
        // and says so. The report object is gone by the time the preview is read.
        TDM_ANEXO_X dm;
        dm.Imprimir(marco.dtIni, marco.DtFim, {}, {}, kMarco, QStringLiteral("9"));
    }
    // Component names belong to their own annex: the message is in ppVariable2 here and in
    // ppVariable1 for annex XI, while in annex VIII ppVariable1 holds the names of actions and
    // projects.
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable2")), QStringList{QStringLiteral("Sem Movimento no Período")});
    {
        TDM_ANEXO_XI dm;
        dm.Imprime(marco.dtIni, marco.DtFim, {}, {}, kMarco, QStringLiteral("9"), {});
    }
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable1")), QStringList{QStringLiteral("Sem Movimento no Período")});
}

} // namespace
