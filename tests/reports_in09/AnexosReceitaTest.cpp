/*
 * Prints the monthly annexes against a seeded local installation and checks the outcome three
 * ways: the texts of the previewed pages, the PDF copy in the portal folder and the dialogs shown.
 * The fixture seeds the database before each test; a test then prints through a data module, a
 * form or the hub's table and reads the last document that FakePreview recorded. Expected amounts
 * are worked out by hand from the seed, so a change to a seed row moves the totals in several
 * tests at once. CodEmpresa, NomeEmpresa and ArquivoPDF are globals shared with the code under
 * test, and tests that switch the entity between printings set or clear them in between. Dialog
 * answers have to be queued before the call that asks the question.
 */
#include "shell/InstalacaoShell.h"
#include "reports_in09/AnexosTestSupport.h"

#include "core/components/TEvCriptografa.h"
#include "core/errors/TrataErros.h"
#include "core/modules/FormRegistry.h"
#include "platform/db/Statement.h"
#include "platform/db/StatementRecorder.h"
#include "platform/db/Transaction.h"
#include "platform/report/PreviewService.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/report/ReportTemplate.h"
#include "platform/ui/ReportDesigner.h"
#include "reports_in09/RegistraRelatoriosIN09.h"
#include "reports_in09/common/FiltroRelatorio.h"
#include "reports_in09/monthly/TDM_Anexo_I.h"
#include "reports_in09/monthly/TDm_Anexo_III.h"
#include "reports_in09/monthly/TFrmAnexo_I.h"
#include "shell/main/RegrasAnexos.h"
#include "support/PdfTools.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vesko;

namespace {

using in09test::FakePreview;
using in09test::imprime;
using in09test::portal;

// Revenue items of the entities 1 and 2, two vínculos, two sources of funds; receipts of February,
// March (one on the 31st at 15:00) and one at midnight of 1 April. Sums of March by hand:
//   101 (1.1.1.2.50.0.1, entity 1, forecast 1000): month 250 + 50 = 300, up to March 100 + 300 = 400
//   102 (1.7.1.1.51.1.1, entity 1, forecast 5000): month 1200, up to March 1200
//   103 (1.3.1.0.01.1.1, entity 2, forecast  200): month 30, up to March 30
//   104 (1.9, entity 1, no forecast, a class two levels deep): month 10, up to March 10
// Forecast 6200, month 1540, up to March 1640, still to collect 4560.
const char *const kReceitas = R"(
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOME) VALUES (1, '1', 'RECEITAS CORRENTES');
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOME) VALUES (2, '1.1', 'IMPOSTOS, TAXAS E CONTRIBUIÇÕES');
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOME) VALUES (3, '1.7', 'TRANSFERÊNCIAS CORRENTES');
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOME) VALUES (4, '1.3', 'RECEITA PATRIMONIAL');
INSERT INTO RECTAB (PK_RECTAB, CODRE, NOME) VALUES (5, '1.1.1.2.50.0.1', 'IPTU');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
VALUES (101, 101, 1, 'N', '1.1.1.2.50.0.1', 1000, '01', '0001', '1', '500', '0000', '000001');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO)
VALUES (102, 102, 1, 'N', '1.7.1.1.51.1.1', 5000, '02', '0002', '2', '600', '0001', '000002');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA) VALUES (103, 103, 2, 'N', '1.3.1.0.01.1.1', 200);
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA) VALUES (104, 104, 1, 'N', '1.9', 0);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (1, 1, 101, '2025-02-10 09:00', 100);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (2, 2, 101, '2025-03-05 10:00', 250);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (3, 3, 101, '2025-03-31 15:00', 50);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (4, 4, 101, '2025-04-01 00:00', 70);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (5, 5, 102, '2025-03-10', 1200);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (6, 6, 103, '2025-03-15', 30);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (7, 7, 104, '2025-03-20', 10);
)";

// The two leading digits matter: abreDoHub turns them into the month's index (3 - 1 = 2) and the
// copies of March end in _03. Titles show the name alone, in capitals.
const QString kMarco = QStringLiteral("03 - Março");

// GoogleTest builds a new fixture object for each test, so the recorded documents, the dialogs and
// the database rows of one test are not seen by the next.
class AnexosMensais : public in09test::Instalacao {
protected:
    // inicia has to run before any printing, since it creates the main data module and registers
    // the reports. If one of its assertions fails, GoogleTest skips the test body. The seed is
    // decoded as UTF-8 because the names in it have accents.
    void SetUp() override { inicia(QString::fromUtf8(kReceitas)); }

    // The file name is appended directly, so the folder must come back with its closing separator,
    // as portal() also expects.
    QString modelo(const QString &arquivo) const { return RetornaCaminho(QStringLiteral("RTM")) + arquivo; }

    // An empty filter restricts nothing. The month comes last because nearly all the callers keep
    // March; printing another month means passing the seven filters too.
    void imprimeIII(const QString &codent = {}, const QString &ving = {}, const QString &vinc = {},
                    const QString &indu = {}, const QString &fong = {}, const QString &fonc = {},
                    const QString &fonr = {}, const QString &mes = kMarco) {
        // The year is fixed because the seed's receipts are all of 2025.
        const auto p = RegrasAnexos::PeriodoDoMes(mes, 2025);
        // A new data module for each call, so a saved template has to come from the file and not
        // from an earlier printing.
        TDm_Anexo_III dm;
        dm.Imprimir(p.dtIni, p.DtFim, mes, codent, ving, vinc, indu, fong, fonc, fonr);
    }

    static void abreDoHub(int i, const QString &mes, std::function<void(QDialog &)> acao) {
        // The qualification is needed: an unqualified call would find this member first and
        // recurse.
        in09test::abreDoHub(i, mes, acao);
    }

};

// Without filters the whole seed is printed, so the lines, the four totals and the PDF can all be
// checked against the sums above.
TEST_F(AnexosMensais, AnexoIIIListsEveryLevelInCodeOrderWithTotalsByHand) {
    imprimeIII();
    // A full code gives seven levels and 1.9 gives two, with the shared "1" listed once: 1 + 6 + 6
    // + 6 + 1 = 20 lines. The order is that of text, not of numbers: "111250" follows "1112" and
    // comes before "13".
    EXPECT_EQ(preview.textos(QStringLiteral("dbNIVEL")),
              (QStringList{"1", "11", "111", "1112", "111250", "1112500", "11125001", "13", "131", "1310", "131001",
                           "1310011", "13100111", "17", "171", "1711", "171151", "1711511", "17115111", "19"}));
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")),
              QStringList{QStringLiteral("BALANCETE ORÇAMENTÁRIO DAS RECEITAS - MARÇO DE 2025")});
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotPrevisto")), QStringList{QStringLiteral("6.200,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("1.540,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotAtual")), QStringList{QStringLiteral("1.640,00")});
    // Item 104 has no forecast, and its 10 still lowers the result: 600 + 3800 + 170 - 10 = 4560,
    // the same as 6200 - 1640. Cutting negative items to zero would give 4570.
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotArrecadar")), QStringList{QStringLiteral("4.560,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("cli")), QStringList{QStringLiteral("PREFEITURA")});

    const QString pdf = portal(QStringLiteral("VESKO_ANX03_03.PDF"));
    ASSERT_TRUE(QFile::exists(pdf));
    // The copy is read back as text, so this checks what was written to the file and not just what
    // the preview received.
    const QString texto = test::pdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("BALANCETE ORÇAMENTÁRIO DAS RECEITAS - MARÇO DE 2025")));
    EXPECT_TRUE(texto.contains(QStringLiteral("4.560,00")));
    EXPECT_TRUE(texto.contains(QStringLiteral("IMPOSTOS, TAXAS E CONTRIBUIÇÕES")));
    // The level-one line of the whole class: every item of March, 1540 in the month.
    EXPECT_EQ(preview.textos(QStringLiteral("dbMES")).value(0), QStringLiteral("1.540,00"));
    EXPECT_EQ(preview.textos(QStringLiteral("dbARRECADAR")).value(0), QStringLiteral("4.560,00"));
}

// Runs one filter at a time, then two that contradict each other, and looks at both the total and
// the SQL sent.
TEST_F(AnexosMensais, FiltersChooseTheRowsAndEveryValueIsBound) {
    // Sums by hand: entity 1 is 300 + 1200 + 10 = 1510. Group 01 belongs to item 101 and code 0002
    // to item 102; the two conditions must hold together, so the pair finds nothing. Items 103 and
    // 104 have no vínculo or source stored and drop out as soon as one of those filters is filled.
    const struct {
        const char *nome, *codent, *ving, *vinc, *indu, *fong, *fonc, *fonr;
        const char *mes; // lbTotMes
    } casos[] = {
        {"nothing", "", "", "", "", "", "", "", "1.540,00"},
        {"entity 1", "1", "", "", "", "", "", "", "1.510,00"},
        {"entity 2", "2", "", "", "", "", "", "", "30,00"},
        {"group only", "", "01", "", "", "", "", "", "300,00"},
        {"code only", "", "", "0002", "", "", "", "", "1.200,00"},
        {"group and code apart", "", "01", "0002", "", "", "", "", "0,00"},
        {"blanks add nothing", "", "  ", "   ", " ", " ", " ", " ", "1.540,00"},
        {"use", "", "", "", "2", "", "", "", "1.200,00"},
        {"source group", "", "", "", "", "500", "", "", "300,00"},
        {"source code", "", "", "", "", "", "0001", "", "1.200,00"},
        {"source detail", "", "", "", "", "", "", "000001", "300,00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Declared inside the loop and before the printing, so the statements examined below are
        // those of this case.
        db::StatementRecorder recorder;
        imprimeIII(QString::fromLatin1(c.codent), QString::fromLatin1(c.ving), QString::fromLatin1(c.vinc),
                   QString::fromLatin1(c.indu), QString::fromLatin1(c.fong), QString::fromLatin1(c.fonc),
                   QString::fromLatin1(c.fonr));
        EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QString::fromLatin1(c.mes)});
        for (const auto &st : recorder.statements()) {
            if (!st.sql.contains(QStringLiteral("RECEITA_NIVEL")))
                continue;
            // A filter value between quotes in the SQL means it was pasted into the text instead
            // of bound as a parameter. Empty and blank values are passed over, as they add no
            // condition to look for.
            for (const char *v : {c.codent, c.ving, c.vinc, c.indu, c.fong, c.fonc, c.fonr})
                if (*v && QString::fromLatin1(v).trimmed().size())
                    EXPECT_FALSE(st.sql.contains(QStringLiteral("'%1'").arg(QString::fromLatin1(v))))
                        << st.sql.toStdString();
        }
    }
}

// Tests the shared period condition by itself, without a report. Item 101 has a receipt on each
// side of the month's two limits.
TEST_F(AnexosMensais, PeriodConditionCountsTheLastDayWhateverTheHour) {
    data::TFDQuery q(QStringLiteral("q"), &DM->Conexao);
    // CondicaoPeriodo supplies the condition's text and VinculaPeriodo the values of its
    // parameters, so the two go together, and the values must be bound after the SQL is set and
    // before the query opens.
    q.setSQL(QStringLiteral("SELECT NLANC FROM RECEIT WHERE FICHA = 101 AND ") + CondicaoPeriodo(QStringLiteral("DTLAN")) +
             QStringLiteral(" ORDER BY NLANC"));
    VinculaPeriodo(q, QDate(2025, 3, 1), QDate(2025, 3, 31));
    q.Open();
    QStringList lancamentos;
    for (; !q.Eof(); q.Next())
        lancamentos << q.Fields(0)->AsString();
    EXPECT_EQ(lancamentos, (QStringList{"2", "3"})); // 31 March at 15:00 in, 1 April at 00:00 out
}

// Annex IV takes no entity among its arguments; the entity comes from the globals, which the
// second half changes. With none chosen all entities count.
TEST_F(AnexosMensais, AnexoIVKeepsClassesElevenToSixteenAndFollowsTheChosenEntity) {
    const auto p = RegrasAnexos::PeriodoDoMes(kMarco, 2025);
    {
        TDm_Anexo_IV dm;
        dm.Imprimir(p.dtIni, p.DtFim, kMarco, {}, {});
    }
    const QStringList niveis = preview.textos(QStringLiteral("dbNIVEL"));
    // Classes 17 and 19 are gone while their parent "1" stays, which leaves 1 + 6 + 6 = 13 lines.
    EXPECT_EQ(niveis, (QStringList{"1", "11", "111", "1112", "111250", "1112500", "11125001", "13", "131", "1310",
                                   "131001", "1310011", "13100111"}));
    // Items 101 and 103 remain: 300 + 30 = 330 in the month, and 400 + 30 = 430 up to March.
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("330,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotAtual")), QStringList{QStringLiteral("430,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")), QStringList{QStringLiteral("QUADRO DAS RENDAS LOCAIS - MARÇO DE 2025")});
    // This component carries the notice of a month without movement, so it must have no box when
    // there are lines.
    EXPECT_TRUE(preview.textos(QStringLiteral("ppVariable1")).isEmpty());

    // The code selects the rows and the name goes to the heading, so both are changed together.
    // Entity 2 has just item 103, hence 30.
    CodEmpresa = QStringLiteral("2");
    NomeEmpresa = QStringLiteral("CÂMARA MUNICIPAL");
    {
        TDm_Anexo_IV dm;
        dm.Imprimir(p.dtIni, p.DtFim, kMarco, {}, {});
    }
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("30,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("cli")), QStringList{QStringLiteral("CÂMARA MUNICIPAL")});
}

// Revenue items of entity 1 whose nature code is missing (NULL, blanks, dots only) have no class, so
// annex IV cannot list them: each with receipts up to the month is named before the preview, the
// totals those of the classes; an item without receipts, or one of another entity than the chosen,
// is not named.
TEST_F(AnexosMensais, AnexoIVNamesTheItemsWithReceiptsAndNoNatureCode) {
    inst->executa(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA) VALUES (105, 105, 1, 'N', NULL, 0)"));
    inst->executa(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA) VALUES (106, 106, 1, 'N', '   ', 0)"));
    inst->executa(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA) VALUES (107, 107, 1, 'N', '..', 0)"));
    // Item 108 has a forecast of 80 and no receipt; the list expected below leaves it out, so a
    // forecast alone does not get an item named here.
    inst->executa(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA) VALUES (108, 108, 1, 'N', NULL, 80)"));
    inst->executa(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (11, 11, 105, '2025-03-12', 40)"));
    // A receipt of February: outside the month but inside the sum up to March, which is enough for
    // item 106 to be named.
    inst->executa(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (12, 12, 106, '2025-02-12', 5)"));
    inst->executa(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (13, 13, 107, '2025-03-01', 7)"));
    const auto p = RegrasAnexos::PeriodoDoMes(kMarco, 2025);
    {
        TDm_Anexo_IV dm;
        dm.Imprimir(p.dtIni, p.DtFim, kMarco, {}, {});
    }
    // The 40, 5 and 7 received by the items without a code must not leak into the totals, which
    // stay at 330 and 430.
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("330,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotAtual")), QStringList{QStringLiteral("430,00")});
    esperaNaoInformados({"Receita da ficha 105: natureza da receita não informada",
                         "Receita da ficha 106: natureza da receita não informada",
                         "Receita da ficha 107: natureza da receita não informada"});
    // Taken after the helper has cleared the dialogs, so a difference further down can come just
    // from the second printing.
    const qsizetype avisos = dialogs.texts().size();
    // Items 105 to 107 belong to entity 1, so a printing for entity 2 has nothing to warn about.
    CodEmpresa = QStringLiteral("2");
    {
        TDm_Anexo_IV dm;
        dm.Imprimir(p.dtIni, p.DtFim, kMarco, {}, {});
    }
    // The global outlives the data module, so it is cleared here and not left to the scope above.
    CodEmpresa.clear();
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("30,00")});
    EXPECT_EQ(dialogs.texts().size(), avisos) << dialogs.texts().join(u'\n').toStdString();
}

// A revenue item stored without entity (tax of 15 in March, forecast 90) counts in the annexes of no
// entity chosen and is named in those of one entity, which cannot hold it; an item without entity
// and without receipts or forecast is not named.
TEST_F(AnexosMensais, TheAnnexesOfOneEntityNameTheItemsWithoutEntity) {
    // Item 109 has both a forecast and a receipt, while 110 has neither and must never be named.
    inst->executa(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA) VALUES (109, 109, NULL, 'N', '1.1.1.2.50.0.1', 90)"));
    inst->executa(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA) VALUES (110, 110, NULL, 'N', '1.1.1.2.50.0.1', 0)"));
    inst->executa(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (21, 21, 109, '2025-03-18', 15)"));
    const auto p = RegrasAnexos::PeriodoDoMes(kMarco, 2025);
    const QString linha = QStringLiteral("Receita da ficha 109: entidade não informada");
    // With no entity chosen the 15 is added: 1540 + 15 = 1555 in annex III and 330 + 15 = 345 in
    // annex IV. For entity 1 it is left out, giving 1510 and 300, and the warning accounts for the
    // difference.
    const struct {
        bool anexoIV;
        const char *entidade, *totalMes;
        bool nomeia;
    } casos[] = {
        {false, "", "1.555,00", false}, {false, "1", "1.510,00", true},
        {true, "", "345,00", false},    {true, "1", "300,00", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.anexoIV ? "IV " : "III ") + c.entidade);
        // The annexes receive the entity by different ways: IV through the global, which is
        // cleared right after, and III as an argument.
        if (c.anexoIV) {
            CodEmpresa = QString::fromLatin1(c.entidade);
            TDm_Anexo_IV dm;
            dm.Imprimir(p.dtIni, p.DtFim, kMarco, {}, {});
            CodEmpresa.clear();
        } else {
            imprimeIII(QString::fromLatin1(c.entidade));
        }
        EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QString::fromLatin1(c.totalMes)});
        if (c.nomeia)
            esperaNaoInformados({linha});
        else
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'\n').toStdString();
        // Without this a dialog of one case would be counted in the next, as the fixture's dialog
        // service lives through the whole loop.
        dialogs.shown.clear();
    }
}

// Every revenue item stored a second time, alike (a merge of two copies of the budget): each counts
// once in the lines and the totals, and the entity's filter still finds it.
TEST_F(AnexosMensais, AnItemStoredTwiceCountsOnce) {
    // The copies get keys of their own (101 becomes 1101) but keep FICHA, the number the receipts
    // refer to. Counting both would double the figures to 12.400,00 of forecast and 3.080,00 in
    // the month.
    inst->executa(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, ORCADA, VINGRUPO, VINCODIGO, "
                                 "FONINDUSO, FONGRUPO, FONCODIGO, FONRO) SELECT PK_RECDIS + 1000, FICHA, EMPRESA, EXTRA, "
                                 "CODRE, ORCADA, VINGRUPO, VINCODIGO, FONINDUSO, FONGRUPO, FONCODIGO, FONRO FROM RECDIS"));
    imprimeIII();
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotPrevisto")), QStringList{QStringLiteral("6.200,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("1.540,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotAtual")), QStringList{QStringLiteral("1.640,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotArrecadar")), QStringList{QStringLiteral("4.560,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("dbMES")).value(0), QStringLiteral("1.540,00"));
    // The same 20 lines as with single items: a copy must not add a line of its own either.
    EXPECT_EQ(preview.textos(QStringLiteral("dbNIVEL")).size(), 20);
    const auto p = RegrasAnexos::PeriodoDoMes(kMarco, 2025);
    // Item 103 now exists twice in entity 2; the total must be 30 and not 60.
    CodEmpresa = QStringLiteral("2");
    {
        TDm_Anexo_IV dm;
        dm.Imprimir(p.dtIni, p.DtFim, kMarco, {}, {});
    }
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("30,00")});
    CodEmpresa.clear();
    {
        TDm_Anexo_IV dm;
        dm.Imprimir(p.dtIni, p.DtFim, kMarco, {}, {});
    }
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("330,00")});
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotAtual")), QStringList{QStringLiteral("430,00")});
}

TEST_F(AnexosMensais, AnEmptyMonthStillPrintsAndWritesItsCopy) {
    // No revenue item at all: the procedure returns no row.
    inst->executa(QStringLiteral("DELETE FROM RECDIS"));
    // The "06" of the label ends up in the names of both copies checked below.
    const QString junho = QStringLiteral("06 - Junho");
    const auto p = RegrasAnexos::PeriodoDoMes(junho, 2025);
    {
        TDm_Anexo_IV dm;
        dm.Imprimir(p.dtIni, p.DtFim, junho, {}, {});
    }
    // The two annexes treat an empty month differently: IV prints a notice in place of the lines,
    // while III keeps its column headings and prints zeros as totals.
    EXPECT_EQ(preview.textos(QStringLiteral("ppVariable1")), QStringList{QStringLiteral("Sem Movimento no Período")});
    EXPECT_TRUE(preview.textos(QStringLiteral("dbNIVEL")).isEmpty());
    EXPECT_TRUE(QFile::exists(portal(QStringLiteral("VESKO_ANX04_06.PDF"))));

    imprimeIII({}, {}, {}, {}, {}, {}, {}, junho);
    EXPECT_TRUE(preview.textos(QStringLiteral("dbNIVEL")).isEmpty());
    EXPECT_TRUE(preview.tudo().contains(QStringLiteral("\"Arrecadação\"")));
    for (const char *t : {"lbTotPrevisto", "lbTotMes", "lbTotAtual", "lbTotArrecadar"})
        EXPECT_EQ(preview.textos(QString::fromLatin1(t)), QStringList{QStringLiteral("0,00")}) << t;
    EXPECT_TRUE(QFile::exists(portal(QStringLiteral("VESKO_ANX03_06.PDF"))));
}

// Takes one template file through its states in order: saved by the designer, restored, replaced
// by a file of the older designer, then damaged. Each step starts from the file the previous one
// left.
TEST_F(AnexosMensais, TemplateDesignerRestoreAndLegacyFiles) {
    const QString arquivo = modelo(QStringLiteral("MANEXO_III.RTM"));
    // The designer of "Alterar Layout", driven as the user would: the totals' caption retyped, saved.
    {
        TDm_Anexo_III dm;
        // Must be queued before AlterarLayout, which does not return while the dialog is open; the
        // timer fires inside the dialog's own event loop, when the designer is the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<ui::ReportDesigner *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            ASSERT_TRUE(d->select(QStringLiteral("lbTotais")));
            auto *texto = d->findChild<QLineEdit *>(QStringLiteral("edTexto"));
            // Selecting first makes the typed text replace the old caption instead of being added
            // to it.
            texto->selectAll();
            QTest::keyClicks(texto, QStringLiteral("SOMAS DO MÊS"));
            // Saving writes the file; accept then ends the modal run, so that AlterarLayout
            // returns.
            d->findChild<QPushButton *>(QStringLiteral("btnSalvar"))->click();
            d->accept();
        });
        dm.AlterarLayout();
    }
    ASSERT_EQ(report::templateKind(arquivo), report::TemplateKind::Ours);
    imprimeIII(); // a fresh data module: the saved layout, with this printing's texts
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotais")), QStringList{QStringLiteral("SOMAS DO MÊS")});
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("1.540,00")});

    // Restore: No keeps the file; Yes deletes it and says so; with no file it says nothing.
    {
        TDm_Anexo_III dm;
        dialogs.answer(ui::Button::No);
        dm.RestaurarLayout();
        EXPECT_TRUE(QFile::exists(arquivo));
        // Cleared so that the positions below start at this question: 0 is the question and 1 the
        // notice that follows a Yes.
        dialogs.shown.clear();
        dialogs.answer(ui::Button::Yes);
        dm.RestaurarLayout();
        EXPECT_FALSE(QFile::exists(arquivo));
        EXPECT_EQ(dialogs.texts().value(1), QStringLiteral("Layout Padrão Restaurado!"));
        dialogs.shown.clear();
        dialogs.answer(ui::Button::Yes);
        dm.RestaurarLayout();
        EXPECT_EQ(dialogs.texts().size(), 1); // the question only
    }
    imprimeIII();
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotais")), QStringList{QStringLiteral("TOTAIS")});

    // A file of the designer used before: the built-in layout prints, the user is told once.
    const QByteArray antigo("TPF0\x09TppReport\x09relatorio", 24);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(antigo);
    }
    dialogs.shown.clear();
    imprimeIII();
    // A second data module prints the same old file, so what remembers that the user was told must
    // outlive a data module.
    imprimeIII();
    int avisos = 0;
    for (const QString &t : dialogs.texts())
        avisos += t.contains(arquivo) ? 1 : 0;
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotais")), QStringList{QStringLiteral("TOTAIS")});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Printing with the built-in layout must leave the user's old file as it was, byte for byte.
    EXPECT_EQ(f.readAll(), antigo);
    f.close();

    // A damaged file of ours stops the printing with an error that names it.
    {
        QFile d(arquivo);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // Begins like a template of this program but stops with its elements still open, so it
        // cannot be read to the end.
        d.write("<?xml version=\"1.0\"?>\n<vesko-report version=\"1\"><layout>");
    }
    const size_t antes = preview.documentos.size();
    try {
        imprimeIII();
        // Reached just when no exception was thrown, which would mean that the damaged file was
        // accepted.
        ADD_FAILURE() << "printed";
    } catch (const report::ReportError &e) {
        EXPECT_TRUE(e.message().contains(arquivo));
    }
    // The error must come before the preview, so no document may have been added.
    EXPECT_EQ(preview.documentos.size(), antes);
}

// One dialog printing again and again (its data module kept): a good template, then a file of random
// bytes under its name, refused as damaged (not as a layout of an older version), then a file of the
// designer used before, printed with the built-in layout: never with the template read before.
TEST_F(AnexosMensais, ARefusedTemplateLeavesNoLayoutOfAnEarlierPrintBehind) {
    const QString arquivo = modelo(QStringLiteral("MANEXO_III.RTM"));
    const auto p = RegrasAnexos::PeriodoDoMes(kMarco, 2025);
    // Kept through all the printings below, unlike in imprimeIII, because a layout left over in
    // the data module is what this test looks for.
    TDm_Anexo_III dm;
    auto imprime = [&] { dm.Imprimir(p.dtIni, p.DtFim, kMarco, {}, {}, {}, {}, {}, {}, {}); };
    auto escreve = [&](const QByteArray &bytes) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    report::ReportLayout meu = dm.relatorio.layout;
    meu.find(QStringLiteral("lbTotais"))->text = QStringLiteral("SOMAS DO MÊS");
    // Writes the template directly, without going through the designer dialog.
    report::saveTemplate(meu, arquivo);
    imprime();
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotais")), QStringList{QStringLiteral("SOMAS DO MÊS")});

    QByteArray aleatorio;
    // The bytes look random but are the same in each run: 13, 151, 38 and so on, with values from
    // 0 to 250.
    for (int i = 0; i < 600; ++i)
        aleatorio += char((i * 7919 + 13) % 251);
    escreve(aleatorio);
    EXPECT_EQ(report::templateKind(arquivo), report::TemplateKind::Damaged);
    dialogs.shown.clear();
    const size_t antes = preview.documentos.size();
    try {
        imprime();
        ADD_FAILURE() << "printed";
    } catch (const report::ReportError &e) {
        EXPECT_TRUE(e.message().contains(arquivo));
        EXPECT_TRUE(e.message().contains(QStringLiteral("danificado"))) << e.message().toStdString();
    }
    EXPECT_EQ(preview.documentos.size(), antes);
    for (const QString &t : dialogs.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("versão anterior"))) << t.toStdString();

    // The text form of the older designer's file; the test above uses the binary form. Both must
    // be taken as Legacy.
    escreve(QByteArray("object ppReport1: TppReport\r\n  AutoStop = False\r\nend\r\n"));
    EXPECT_EQ(report::templateKind(arquivo), report::TemplateKind::Legacy);
    imprime();
    // "SOMAS DO MÊS" here would mean that the first template was still in the data module.
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotais")), QStringList{QStringLiteral("TOTAIS")});
    QFile::remove(arquivo);
    imprime();
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotais")), QStringList{QStringLiteral("TOTAIS")});
}

// Prints twice under the same name: the first time the offer to publish is declined, the second
// time it is accepted.
TEST_F(AnexosMensais, CopyIsReplacedOnReprintAndPublishingStoresIt) {
    // Has to come before the first printing: it sets the cipher key, stores a user with the right
    // to publish and makes that user the login.
    in09test::publicadorDeTeste();
    imprimeIII();
    const QString pdf = portal(QStringLiteral("VESKO_ANX03_03.PDF"));
    const QDateTime primeira = QFileInfo(pdf).lastModified();
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(ArquivoPDF, pdf);
    EXPECT_EQ(inst->valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TRANSP_WEB")), QStringLiteral("0")); // No

    dialogs.answer(ui::Button::Yes);
    // Receipt 7 goes from 10 to 999, so the month becomes 1540 - 10 + 999 = 2529, a figure the
    // first copy cannot contain.
    inst->executa(QStringLiteral("UPDATE RECEIT SET VAREC = 999 WHERE NLANC = 7"));
    imprimeIII();
    EXPECT_TRUE(test::pdfText(pdf).contains(QStringLiteral("2.529,00"))); // the reprint replaced the copy
    // Equal times are accepted because both printings may fall within one tick of the file
    // system's clock; the new total above is what proves the replacement.
    EXPECT_GE(QFileInfo(pdf).lastModified(), primeira);
    // The three columns are joined into one value so that a single comparison covers the whole
    // row.
    EXPECT_EQ(inst->valor(QStringLiteral("SELECT CODIGOREL || '|' || RELATORIO || '|' || PERIODO FROM TAB_TRANSP_WEB")),
              QStringLiteral("ANX3|VID-UZ Anx3 Mensal - Balancete Orçamentário da Receita|03 - Março"));
    // publicadorDeTeste changed the key for the whole process, and TearDown resets the login but
    // not the key.
    TEvCriptografa::SetStandardKey(QString());
}

TEST_F(AnexosMensais, AnexoITextsAndItsDateCheck) {
    // The number and dash before the month are dropped in the letter: "12 - Dezembro" becomes
    // "Dezembro de 2025".
    EXPECT_EQ(TDM_Anexo_I::Corpo(QStringLiteral("12 - Dezembro"), QStringLiteral("2025")),
              QStringLiteral("          Estamos encaminhando A V.Exa., os Balancetes Mensais acompanhados da "
                             "Documentação comprobatória de receita e despesa, relativo ao mês de Dezembro de 2025, "
                             "para exame e parecer técnico."));
    TFrmAnexo_I form;
    // The fields are handed over before the form is shown, the order the hub's opening also needs.
    form.DefineCampos({{QStringLiteral("Mes"), kMarco}});
    form.show();
    EXPECT_EQ(form.EdData->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    form.EdNumOficio->setText(QStringLiteral("012/2025"));
    form.EdNome->setText(QStringLiteral("JOSÉ RIBAMAR"));
    form.EdData->setText(QStringLiteral("31/03/2025"));
    form.BtnImprimirClick();
    // An ASSERT because textos() reads the last document, and there is none to read if nothing was
    // printed.
    ASSERT_EQ(preview.documentos.size(), 1u);
    // The weekday is worked out from the typed date: 31 March 2025 was a Monday.
    EXPECT_EQ(preview.textos(QStringLiteral("ppLabel5")),
              QStringList{QStringLiteral("VILA NOVA, segunda-feira, 31 de março de 2025")});
    EXPECT_EQ(preview.textos(QStringLiteral("Tit2")), QStringList{QStringLiteral("Ofício Nº 012/2025")});
    EXPECT_EQ(preview.textos(QStringLiteral("ppLabel2")), QStringList{QStringLiteral("JOSÉ RIBAMAR")});
    EXPECT_EQ(form.btncancelar->text(), QStringLiteral("&Fechar"));
    EXPECT_TRUE(QFile::exists(portal(QStringLiteral("VESKO_ANX01_03.PDF"))));

    // Has the right shape but is no day of the calendar, so the check must go beyond the mask.
    form.EdData->setText(QStringLiteral("31/02/2025"));
    dialogs.shown.clear();
    form.BtnImprimirClick();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Data inválida!")});
    EXPECT_EQ(preview.documentos.size(), 1u); // nothing printed
}

// Goes the way a user goes, from the hub's table to the registered form and its print button,
// instead of creating data modules directly.
TEST_F(AnexosMensais, TheHubOpensAndPrintsEachAnnexThroughTheRegistration) {
    EXPECT_TRUE(forms::isRegistered(QStringLiteral("TFrmAnexo_I")));
    // The numbers are positions in the hub's monthly table, counted from zero: 0 opens annex I, 2
    // annex III and 3 annex IV.
    abreDoHub(0, kMarco, [](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("EdNumOficio"))->setText(QStringLiteral("7"));
        imprime(d);
    });
    EXPECT_TRUE(preview.tudo().contains(QStringLiteral("Ofício Nº 7")));
    abreDoHub(2, kMarco, imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("1.540,00")});
    abreDoHub(3, kMarco, imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("lbTotMes")), QStringList{QStringLiteral("330,00")});
    // One document for each dialog opened: the button was clicked once in each and printed once.
    EXPECT_EQ(preview.documentos.size(), 3u);
    for (const char *f : {"VESKO_ANX01_03.PDF", "VESKO_ANX03_03.PDF", "VESKO_ANX04_03.PDF"})
        EXPECT_TRUE(QFile::exists(portal(QString::fromLatin1(f)))) << f;
    for (const QString &t : dialogs.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("disponível"))) << t.toStdString();
}

// Checks the columns the database procedures give back, since a renamed or dropped one would break
// the reports that read it by name.
TEST_F(AnexosMensais, StandInProceduresReturnTheirColumns) {
    inst->executa(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CATEC, DOTAC) VALUES (1, 900, 1, 'N', '4.4.90.51', 100)"));
    inst->executa(QStringLiteral("INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM) VALUES (1, 1, 900, 5, '2025-03-02', 80)"));
    const struct {
        const char *sql;
        const char *colunas;
    } casos[] = {
        {"SELECT * FROM RECEITA_NIVEL('2025-03-01', '2025-03-31')",
         "FICHA N1 N2 N3 N4 N5 N6 N7 NOME1 NOME2 NOME3 NOME4 NOME5 NOME6 NOME7 ORCADA_ATUAL MES TOTOR ATUAL DIF_MAIS DIF_MENOS"},
        {"SELECT * FROM SUMARIO_INVESTIMENTOS('2025-03-31')",
         "EMPRESA VINGRUPO VINCODIGO CATEC CFPRO CODLO NEMPG DATAE INCORPORAVEL USOCOMUM VADEM APAGAR PRODU"},
        {"SELECT * FROM CALCULA_SITUACAO('2025-03-31')", "PKEMP VADEM VAPAG DATAE FICHA VINGRUPO VINCODIGO"},
        {"SELECT * FROM CONCILIA('2025-03-31')", "CONTA GRUPO NOMEGRUPO NOME DEBIT CREDI SALDO"},
        {"SELECT * FROM CONCILIACAO('2025-03-31')", "CONTA GRUPO SALDO CREDIT DEBIT CHEQUE"},
        {"SELECT * FROM CALCULA_APAGAR('2025-03-31')", "PKEMP NEMPG APAGAR PROCESSADO NPROCESSADO"},
        {"SELECT * FROM CALCULA_SITUACAO_COM_ANULACAO('2025-03-31')", "PKEMP VAPAG VAPAGANULA VALIQANULA VADEMANULA"},
        {"SELECT * FROM DESPESA_NIVEL('2025-03-01', '2025-03-31')", "FICHA DOTAC ALTDO EMPATUAL LIQATUAL"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sql);
        data::TFDQuery q(QStringLiteral("q"), &DM->Conexao);
        q.setSQL(QString::fromLatin1(c.sql));
        q.Open();
        // Looks up each name by itself, so an extra column or another order does not fail the
        // test.
        for (const QString &col : QString::fromLatin1(c.colunas).split(u' '))
            EXPECT_NE(q.FindField(col), nullptr) << col.toStdString();
        // RECEITA_NIVEL must return rows, as the seed has revenue items; the others may come back
        // empty and are checked for their columns alone.
        EXPECT_FALSE(q.IsEmpty() && QString::fromLatin1(c.sql).contains(QStringLiteral("RECEITA_NIVEL")));
    }
    // The levels are the code's digits without the dots, cut at a growing length: N5 is 111250 and
    // N7 the full 11125001. MES and ATUAL are the 300 and 400 of item 101.
    EXPECT_EQ(inst->valor(QStringLiteral("SELECT N5 || '|' || N7 || '|' || NOME7 || '|' || MES || '|' || ATUAL "
                                         "FROM RECEITA_NIVEL('2025-03-01', '2025-03-31') WHERE FICHA = 101")),
              QStringLiteral("111250|11125001|IPTU|300.00|400.00"));
}

} // namespace
