/*
 * Drives the demonstrative dialogs through the hub's own item list and checks what they print,
 * which files they write and what they refuse to save. A test seeds the database in SetUp, opens
 * an item by its index and acts on the dialog from a callback while its modal run lasts. Printing
 * ends in a captured preview, whose texts are looked up by component name, and in a PDF in the
 * portal folder. Typed rows live in XML tables in the data folder, shared by successive openings
 * within a test, so the order of opening, filling and deleting matters. The last fixture swaps the
 * patrimony data for stockroom data to reach the other source of VII.
 */
#include "reports_in09/AnexosTestSupport.h"

#include "platform/data/DataSetModel.h"
#include "platform/ui/DataSetGrid.h"
#include "reports_in09/typed/TFDMT24.h"
#include "reports_in09/typed/TFDMTDigitado.h"
#include "reports_in09/typed/TFDMTGrade.h"
#include "shell/main/TFrmAnexos.h"
#include "support/PdfTools.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace vesko;

namespace {

using in09test::portal;

// Goods of the patrimony: two incorporated up to 2024 (V), one on the last day of 2024, a movable
// good incorporated and one disposed of in 2025 and an immovable incorporated in 2025 (VI); a
// disposal before 2025 counts in neither. No requisition: VII types its rows.
const char *const kPatrimonio = R"(
INSERT INTO PT_CADPATS (CODIGO_SET, NOSET_SET) VALUES (1, 'ADMINISTRAÇÃO');
INSERT INTO PT_CADPATS (CODIGO_SET, NOSET_SET) VALUES (2, 'EDUCAÇÃO');
INSERT INTO PT_CADPAT (CODIGO_PAT, LEI_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (1, '101', 'MESA', 1);
INSERT INTO PT_CADPAT (CODIGO_PAT, LEI_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (2, '102', 'COMPUTADOR', 1);
INSERT INTO PT_CADPAT (CODIGO_PAT, LEI_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (3, '215', 'PRÉDIO ESCOLAR', 2);
INSERT INTO PT_CADPAT (CODIGO_PAT, LEI_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (4, '310', 'CADEIRA', 2);
INSERT INTO PT_CADPAT (CODIGO_PAT, LEI_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (5, '311', 'TERRENO', 2);
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (1, 1, 'A', '2023-03-10', 850, '331110100');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (2, 2, 'A', '2024-12-31', 3200, '331110100');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (3, 2, 'B', '2024-10-01', 100, '331110100');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (4, 4, 'A', '2025-02-14', 1200, '331110100');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (5, 1, 'B', '2025-05-02', 850, '331110100');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (6, 5, 'A', '2025-08-30', 98000, '331210100');
INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (7, 3, 'A', '2026-01-10', 500, '331210100');
)";

// The stockroom: paper requisitioned three times by education and once by health in 2025, pens by
// education in 2025 and in 2024, soap only in 2024.
const char *const kAlmoxarifado = R"(
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, QUAN1, VATO1) VALUES (1, 1, 'P1', 'PAPEL A4', 40, 1116);
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, QUAN1, VATO1) VALUES (2, 1, 'P2', 'CANETA', 12, 222);
INSERT INTO CADEST (PK_CADEST, DB, CADPRO, DISC1, QUAN1, VATO1) VALUES (3, 1, 'P3', 'SABÃO', 5, 20);
INSERT INTO DESTINO (COD, DESTI) VALUES (1, 'EDUCAÇÃO');
INSERT INTO DESTINO (COD, DESTI) VALUES (2, 'SAÚDE');
INSERT INTO CENTROCUSTO (CODCCUSTO, DESTINO) VALUES (10, 1);
INSERT INTO CENTROCUSTO (CODCCUSTO, DESTINO) VALUES (20, 2);
INSERT INTO REQUI (REQUI, DATAE) VALUES (1, '2025-02-01');
INSERT INTO REQUI (REQUI, DATAE) VALUES (2, '2025-06-01');
INSERT INTO REQUI (REQUI, DATAE) VALUES (3, '2024-11-01');
INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, CODCCUSTO) VALUES (1, 1, 'P1', 10);
INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, CODCCUSTO) VALUES (2, 1, 'P1', 10);
INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, CODCCUSTO) VALUES (3, 2, 'P1', 10);
INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, CODCCUSTO) VALUES (4, 2, 'P1', 20);
INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, CODCCUSTO) VALUES (5, 2, 'P2', 10);
INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, CODCCUSTO) VALUES (6, 3, 'P2', 10);
INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, CODCCUSTO) VALUES (7, 3, 'P3', 10);
)";

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look the
// same here; tests that care about the difference ask QFile::exists.
QByteArray conteudo(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Joins by plain concatenation, so it relies on RetornaCaminho returning a folder that already
// ends in a separator.
QString dados(const QString &arquivo) {
    return RetornaCaminho(QStringLiteral("D")) + arquivo;
}

// Finds a button by its Qt object name. The check is EXPECT and not ASSERT because gtest's fatal
// assertions can only stand in functions returning void.
QPushButton *botao(QDialog &d, const char *nome) {
    auto *b = d.findChild<QPushButton *>(QString::fromLatin1(nome));
    EXPECT_NE(b, nullptr) << nome;
    return b;
}

// Base fixture for the tests on patrimony data. A subclass that needs other data overrides SetUp
// and calls inicia with its own script instead of calling this one, so only one seed is loaded.
class Digitados : public in09test::Instalacao {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kPatrimonio)); }

    // Opens the hub's demonstrative at `indice` of its own table, with the year's period, and inside
    // its modal run lets `acao` work on the dialog (closing it afterwards when still open).
    void abre(int indice, const std::function<void(QDialog &)> &acao) {
        RegrasAnexos::Filtros f;
        f.dtIni = QDate(2025, 1, 1);
        f.DtFim = QDate(2025, 12, 31);
        // The index is a position in the hub's list, not the demonstrative's number: 25 opens
        // XXIII and 26 opens XXIV.
        in09test::abreItem(RegrasAnexos::ItensDemonstrativos().at(indice), f, acao);
    }
    // Has the shape abre expects of its callback, so a test that only prints passes it by name.
    static void imprime(QDialog &d) { botao(d, "BtnImprimir")->click(); }
    // Writes a member's table with the given rows, as a user's earlier save would.
    static void preenche(const QString &classe, const std::vector<std::vector<data::Value>> &linhas) {
        // Goes through the same table class as the dialogs, so the file has the layout they read.
        // Call it before abre. Rows are appended to whatever the file already holds; delete the
        // file first when a test needs exactly these rows.
        TTabelaDigitada t(MembroDigitadoPorClasse(classe)->tabela);
        t.AbreOuCria();
        for (const auto &l : linhas)
            t.cdsDados.AppendRecord(l);
        // Until this call the rows exist only in memory; the dialog opened later reads the file.
        t.Grava();
    }
};

// Every demonstrative this program types or reads from the patrimony, through the hub's own table:
// the dialog opens, prints, and writes its copy.
TEST_F(Digitados, EveryMemberOpensFromTheHubPrintsAndWritesItsCopy) {
    // The hub is a local object reached through the global FrmAnexos, so the pointer must be
    // cleared before the test ends and the hub is destroyed.
    TFrmAnexos hub;
    FrmAnexos = &hub;
    hub.dtIni = QDate(2025, 1, 1);
    hub.DtFim = QDate(2025, 12, 31);
    struct Caso {
        int indice;
        const char *pdf;
    };
    // Indexes and numbers agree up to 17. XVII-A takes 18, so XVIII to XXI sit one place later (19
    // to 22); XXI-A takes 23, so XXII to XXIV sit two places later (24 to 26), with XXIV-A at 27.
    // A new item inserted in the hub's list shifts the indexes after it, here and in the other
    // tests.
    const QList<Caso> casos = {
        {5, "VESKO_ANX05_ANUAL.PDF"},   {6, "VESKO_ANX06_ANUAL.PDF"},  {7, "VESKO_ANX07_ANUAL.PDF"},
        {11, "VESKO_ANX11_ANUAL.PDF"},  {12, "VESKO_ANX12_ANUAL.PDF"}, {13, "VESKO_ANX13_ANUAL.PDF"},
        {14, "VESKO_ANX14_ANUAL.PDF"},  {15, "VESKO_ANX15_ANUAL.PDF"}, {16, "VESKO_ANX16_ANUAL.PDF"},
        {17, "VESKO_ANX17_ANUAL.PDF"},  {18, "VESKO_ANX17A_ANUAL.PDF"}, {19, "VESKO_ANX18_ANUAL.PDF"},
        {20, "VESKO_ANX19_ANUAL.PDF"},  {21, "VESKO_ANX20_ANUAL.PDF"}, {22, "VESKO_ANX21_ANUAL.PDF"},
        {23, "VESKO_ANX21A_ANUAL.PDF"}, {24, "VESKO_ANX22_ANUAL.PDF"}, {25, "VESKO_ANX23_ANUAL.PDF"},
        {26, "VESKO_ANX24_ANUAL.PDF"},  {27, "VESKO_ANX24A_ANUAL.PDF"},
    };
    for (const Caso &c : casos) {
        // Puts the index in a failure's message, since the same checks run for each case.
        SCOPED_TRACE(c.indice);
        // Counted afresh for each case, so one print must add exactly one document to the preview.
        const size_t antes = preview.documentos.size();
        abre(c.indice, imprime);
        EXPECT_EQ(preview.documentos.size(), antes + 1);
        EXPECT_TRUE(QFile::exists(portal(QString::fromLatin1(c.pdf)))) << c.pdf;
    }
    FrmAnexos = nullptr;
    // Text taken from a PDF may break a phrase across lines; simplified() turns each run of white
    // space into one space so that contains can match the whole phrase.
    const QString xi = test::pdfText(portal(QStringLiteral("VESKO_ANX11_ANUAL.PDF"))).simplified();
    EXPECT_TRUE(xi.contains(QStringLiteral("Contribuição Previdenciária - Parte Patronal"))) << xi.toStdString();
    EXPECT_TRUE(xi.contains(QStringLiteral("Demonstrativo Nº 11")));
}

TEST_F(Digitados, ElevenFirstOpeningCreatesItsThirteenMonthsAndPrintsThem) {
    const QString arquivo = dados(QStringLiteral("VESKOCONTPREPATRONAL.XML"));
    // Guards the premise: with a file already there, the rest would not show what a first opening
    // does.
    ASSERT_FALSE(QFile::exists(arquivo));
    abre(11, [&](QDialog &d) {
        // Checked while the dialog is open and before any button is pressed, so it is the opening
        // that creates the file and not a save.
        EXPECT_TRUE(QFile::exists(arquivo));
        imprime(d);
        // Cancelling must not take back the new table, which is why the file is looked for again
        // after the dialog has closed.
        botao(d, "btncancelar")->click();
    });
    EXPECT_EQ(preview.textos(QStringLiteral("dbMES")),
              (QStringList{"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ",
                           "13º SALÁRIO"}));
    // Empty amounts print empty cells: no text at all.
    EXPECT_TRUE(preview.textos(QStringLiteral("dbTOTAL")).isEmpty());
    EXPECT_EQ(preview.textos(QStringLiteral("Tit1")),
              QStringList{QStringLiteral("Contribuição Previdenciária - Parte Patronal")});
    EXPECT_TRUE(QFile::exists(arquivo));
}

// Groups follow the order of the rows and are not gathered by level: FUNDAMENTAL, INFANTIL,
// FUNDAMENTAL gives three headings, not two. Sorting the rows before printing would break this.
TEST_F(Digitados, FourteenStartsAGroupWheneverTheLevelChanges) {
    preenche(QStringLiteral("TFDMT14"), {{QStringLiteral("FUNDAMENTAL"), QStringLiteral("ESCOLA A")},
                                         {QStringLiteral("INFANTIL"), QStringLiteral("CRECHE B")},
                                         {QStringLiteral("FUNDAMENTAL"), QStringLiteral("ESCOLA C")}});
    abre(14, imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("dbNIVEL")),
              (QStringList{QStringLiteral("FUNDAMENTAL"), QStringLiteral("INFANTIL"), QStringLiteral("FUNDAMENTAL")}));
    EXPECT_EQ(preview.textos(QStringLiteral("lbGrupoNivel")).size(), qsizetype(3));
    // Page sizes are in millimetres: 11 by 8.5 inches at 25.4 each make 279.4 by 215.9.
    EXPECT_EQ(preview.documentos.back().pageSize(0), QSizeF(279.4, 215.9)); // landscape letter
}

TEST_F(Digitados, TwentyThreeTotalsTheTypedAmountsAndPrintsHeadingsWithoutRows) {
    abre(25, imprime);
    EXPECT_TRUE(preview.textos(QStringLiteral("dbCREDOR")).isEmpty());
    EXPECT_EQ(preview.textos(QStringLiteral("lbTitulo0")), QStringList{QStringLiteral("Credor")});

    // The first opening may have left a table behind; without it, preenche starts from nothing and
    // the three rows below are the whole content.
    QFile::remove(dados(QStringLiteral("VESKODIVIDAFUNDADA.XML")));
    // 1234.50 + 765.25 + nothing = 1999.75
    preenche(QStringLiteral("TFDMT23"), {{QStringLiteral("BANCO A"), QDate(2026, 3, 1), 1234.5},
                                         {QStringLiteral("BANCO B"), QDate(2027, 1, 10), 765.25},
                                         {QStringLiteral("BANCO C")}});
    abre(25, imprime);
    // Two amounts against three creditors: the row without an amount prints no text in that
    // column, yet its creditor is printed and the total counts it as nothing.
    EXPECT_EQ(preview.textos(QStringLiteral("dbVALOR")), (QStringList{"1.234,50", "765,25"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbCREDOR")).size(), qsizetype(3));
    EXPECT_EQ(preview.textos(QStringLiteral("ppDBCalcTotal")), QStringList{QStringLiteral("1.999,75")});
    EXPECT_EQ(preview.textos(QStringLiteral("dbDATAV")).first(), QStringLiteral("01/03/2026"));
}

// The law's number and dates come from the dialog's edit boxes and not from the typed table. The
// fixed labels print in either case, while an empty box yields no text.
TEST_F(Digitados, TwentyTwoPrintsTheLawTypedOnTheDialogOrNothingAfterItsLabels) {
    abre(24, imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("lbDescrLei")), QStringList{QStringLiteral("Lei Nº")});
    EXPECT_TRUE(preview.textos(QStringLiteral("DescrLei")).isEmpty());
    EXPECT_EQ(preview.textos(QStringLiteral("lbDescrATE")), QStringList{QStringLiteral("de")});
    abre(24, [](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("EdLei"))->setText(QStringLiteral("1.234"));
        d.findChild<QLineEdit *>(QStringLiteral("Edde1"))->setText(QStringLiteral("10 de março"));
        d.findChild<QLineEdit *>(QStringLiteral("Edde2"))->setText(QStringLiteral("2025"));
        imprime(d);
    });
    EXPECT_EQ(preview.textos(QStringLiteral("DescrLei")), QStringList{QStringLiteral("1.234")});
    EXPECT_EQ(preview.textos(QStringLiteral("DescrDE")), QStringList{QStringLiteral("10 de março")});
    EXPECT_EQ(preview.textos(QStringLiteral("DescrATE")), QStringList{QStringLiteral("2025")});
}

// A row still being typed is printed and kept in every member (XVII's included), and "&Ok" saves it.
TEST_F(Digitados, SeventeenPrintsARowStillBeingTypedAndKeepsItForOk) {
    abre(17, [](QDialog &d) {
        // Casting to a reference throws std::bad_cast if the hub opens another kind of dialog, so
        // a wrong index fails here at once.
        auto &f = dynamic_cast<TFDMTDigitado &>(d);
        data::TClientDataSet &ds = f.Dm_().cdsDados();
        // Typing goes through the grid's model, as a user's would, rather than AppendRecord, which
        // would leave no row in the middle of being inserted.
        auto *modelo = f.DBGrid1->dataSetModel();
        ASSERT_TRUE(modelo->insertRows(0, 1));
        ASSERT_TRUE(modelo->setData(modelo->index(0, modelo->columnOf(u"MODELO")), QStringLiteral("ÔNIBUS")));
        // The row is not posted yet. This is the state the test is about, so printing has to post
        // it before reading the rows.
        ASSERT_EQ(ds.State(), data::DataSetState::Insert);
        imprime(d);
        // Printing has posted the row to the dialog's own dataset, and exactly once: one record,
        // not a second copy.
        EXPECT_EQ(ds.RecordCount(), 1);
        EXPECT_EQ(ds.FieldByName(u"MODELO")->AsString(), QStringLiteral("ÔNIBUS"));
        botao(d, "BtnOk")->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), int(TForm::mrOk));
    });
    EXPECT_EQ(preview.textos(QStringLiteral("dbMODELO")), QStringList{QStringLiteral("ÔNIBUS")});
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Dados Salvos !"));
    EXPECT_EQ(dialogs.shown.last().message.kind, ui::MessageKind::Plain);
    // A separate table object reads the file again, so this proves what was saved and not what the
    // closed dialog had in memory. The cursor stands on the first record after opening, hence no
    // First().
    TTabelaDigitada lida(MembroDigitadoPorClasse(QStringLiteral("TFDMT17_2"))->tabela);
    lida.AbreOuCria();
    EXPECT_EQ(lida.cdsDados.FieldByName(u"MODELO")->AsString(), QStringLiteral("ÔNIBUS"));
}

TEST_F(Digitados, AFailedOkKeepsTheDialogOpenWithItsRows) {
    abre(13, [](QDialog &d) {
        auto &f = dynamic_cast<TFDMTDigitado &>(d);
        f.Dm_().cdsDados().AppendRecord({QStringLiteral("POVOADO ALTO"), 12});
        const QString arquivo = f.Dm_().tabela.Caminho();
        // A folder with the file's name makes the save fail. The file has to go first, because
        // mkpath cannot create a folder where a file stands.
        QFile::remove(arquivo);
        QDir().mkpath(arquivo);
        // The handler is called directly rather than by clicking, so that its exception reaches
        // this check without passing through Qt's signal delivery.
        EXPECT_ANY_THROW(f.BtnOkClick());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(f.Dm_().cdsDados().RecordCount(), 1);
        // With the obstacle gone, the same dialog saves on a second try; the typed row was still
        // there, so nothing has to be entered again.
        QDir(arquivo).removeRecursively();
        f.BtnOkClick();
        EXPECT_FALSE(d.isVisible());
    });
    // Two attempts but a single message: the failed one must not announce a save.
    EXPECT_EQ(dialogs.texts().count(QStringLiteral("Dados Salvos !")), 1);
}

// The first opening has no template to delete, so the dialog stays. The second finds one, deletes
// it and closes.
TEST_F(Digitados, RestoringTheLayoutClosesTheDialogOnlyAfterDeletingATemplate) {
    abre(13, [](QDialog &d) {
        d.findChild<QAction *>(QStringLiteral("RestaurarLayoutPadro1"))->trigger();
        EXPECT_TRUE(d.isVisible());
    });
    const QString modelo = RetornaCaminho(QStringLiteral("RTM")) + QStringLiteral("T13.RTM");
    QFile f(modelo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte will do: the test only needs the template to exist, and prints nothing from it.
    f.write("x");
    f.close();
    abre(13, [](QDialog &d) {
        d.findChild<QAction *>(QStringLiteral("RestaurarLayoutPadro1"))->trigger();
        // Has to be checked inside the callback, since abre closes a dialog that is still open
        // once the callback returns.
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(QFile::exists(modelo));
}

// --- XXIV ----------------------------------------------------------------------------------------

int linhas(int quadro) {
    TTabelaDigitada t(TDm_DMT24::DefinicaoQuadro(quadro));
    t.AbreOuCria();
    return t.cdsDados.RecordCount();
}

// Each quadro has its own file, and a missing one is filled with its starting rows without
// touching the others. The test edits quadro 1, deletes quadro 3's file and opens again: quadro 3
// is back with 11 rows and quadro 1 still holds 1500.
TEST_F(Digitados, TwentyFourSeedsEachMissingQuadroOnItsOwn) {
    abre(26, [](QDialog &d) {
        auto &f = dynamic_cast<TFDMT24 &>(d);
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        // Tabs count from zero and quadros from one, so tab 2 is quadro 3.
        EXPECT_EQ(f.PageControl1->tabText(2), QStringLiteral("Quadro3"));
        data::TClientDataSet &q1 = f.Dm_().Quadro(1).cdsDados;
        q1.First();
        EXPECT_EQ(q1.FieldByName(u"CAMPO")->AsString(), QStringLiteral("RECEITA TRIBUTÁRIA PRÓPRIA"));
        // The stored text is compared to the character, including the blanks before the closing
        // quotes; tidying them changes the data and fails here.
        EXPECT_EQ(q1.FieldByName(u"SQL")->AsString(),
                  QStringLiteral("codre like '111%' and not like '1112.02% ' and not like '1113.05% ' and not like "
                                 "'1112.08% ' "));
        // The dataset must be in edit state before a field is set; the change is left unposted,
        // and Ok has to save it all the same.
        q1.Edit();
        q1.FieldByName(u"VALOR")->setValue(1500.0);
        botao(d, "BtnOk")->click();
    });
    EXPECT_EQ(dialogs.texts().count(QStringLiteral("Dados Salvos !")), 1);
    EXPECT_EQ((QList<int>{linhas(1), linhas(2), linhas(3), linhas(4)}), (QList<int>{15, 3, 11, 9}));
    QFile::remove(dados(QStringLiteral("VESKODESPESLEGISQ3.XML")));
    // Opened this time as XXIV-A, which uses the same dialog class and the same four files
    // although it prints only two quadros.
    abre(27, [](QDialog &d) {
        auto &f = dynamic_cast<TFDMT24 &>(d);
        EXPECT_EQ(f.Dm_().Quadro(3).cdsDados.RecordCount(), 11);
        f.Dm_().Quadro(1).cdsDados.First();
        EXPECT_EQ(f.Dm_().Quadro(1).cdsDados.FieldByName(u"VALOR")->AsFloat(), 1500.0);
    });
}

TEST_F(Digitados, TwentyFourPrintsFourQuadrosAndItsShortFormTwo) {
    struct Caso {
        int indice;
        const char *numero;
        QStringList quadros;
        const char *pdf;
    };
    const QList<Caso> casos = {
        {26, "Demonstrativo Nº 24", {"QUADRO 1", "QUADRO 2", "QUADRO 3", "QUADRO 4"}, "VESKO_ANX24_ANUAL.PDF"},
        {27, "Demonstrativo Nº 24A", {"QUADRO 1", "QUADRO 2"}, "VESKO_ANX24A_ANUAL.PDF"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.numero);
        abre(c.indice, imprime);
        QStringList quadros;
        // A quadro that was not printed gives an empty list and adds nothing, so the loop always
        // asks for four and the short form still ends with two. The second case also relies on
        // textos reading the latest document only, not the first case's four.
        for (int q = 1; q <= 4; ++q)
            quadros << preview.textos(QStringLiteral("lbQuadro%1").arg(q));
        EXPECT_EQ(quadros, c.quadros);
        // The heading stands on every page, with its page number.
        EXPECT_EQ(preview.textos(QStringLiteral("Tit2")),
                  QStringList(qsizetype(c.quadros.size()), QString::fromUtf8(c.numero)));
        // One page for each quadro: four pages for XXIV, two for XXIV-A.
        EXPECT_EQ(preview.documentos.back().pageCount(), c.quadros.size());
        // One amount for each of the 15 starting rows of quadro 1, in both forms.
        EXPECT_EQ(preview.textos(QStringLiteral("dbValor1")).size(), 15);
        EXPECT_TRUE(QFile::exists(portal(QString::fromLatin1(c.pdf))));
    }
}

TEST_F(Digitados, TwentyFourWritesItsFourQuadrosTogetherOrNone) {
    // This opening does nothing but create the four files, whose bytes are then kept for
    // comparison.
    abre(26, [](QDialog &) {});
    QList<QByteArray> antes;
    for (int q = 1; q <= 4; ++q)
        antes << conteudo(dados(QStringLiteral("VESKODESPESLEGISQ%1.XML").arg(q)));
    abre(26, [](QDialog &d) {
        auto &f = dynamic_cast<TFDMT24 &>(d);
        for (int q = 1; q <= 4; ++q) {
            data::TClientDataSet &ds = f.Dm_().Quadro(q).cdsDados;
            ds.First();
            ds.Edit();
            // Gives the quadros 10, 20, 30 and 40, so each one has a change and any file written
            // by the failed save would differ from its earlier bytes.
            ds.FieldByName(u"VALOR")->setValue(10.0 * q);
        }
        // Quadro 3's file cannot be replaced.
        const QString q3 = f.Dm_().Quadro(3).Caminho();
        QFile::remove(q3);
        QDir().mkpath(q3);
        EXPECT_ANY_THROW(f.BtnOkClick());
        EXPECT_TRUE(d.isVisible());
        // The folder is removed before the callback ends, so the listing below finds a normal data
        // folder.
        QDir(q3).removeRecursively();
    });
    EXPECT_EQ(dialogs.texts().count(QStringLiteral("Dados Salvos !")), 0);
    // Quadro 3 is left out because the test itself deleted its file. Quadros 1 and 2 come before
    // the failure and 4 after it; all three must be unchanged, so saving one file after another
    // and stopping at the error would not pass.
    for (int q : {1, 2, 4})
        EXPECT_EQ(conteudo(dados(QStringLiteral("VESKODESPESLEGISQ%1.XML").arg(q))), antes.at(q - 1)) << q;
    const QStringList restos = QDir(RetornaCaminho(QStringLiteral("D"))).entryList(QDir::Files);
    // No temporary file is left beside them.
    for (const QString &r : restos)
        EXPECT_FALSE(r.contains(QLatin1String(".XML."))) << r.toStdString();
}

// A damaged quadro stops the opening there: it and the later ones show no rows, their files stay as
// they are (a missing one is not created), and "&Ok" saves none of the four.
TEST_F(Digitados, TwentyFourStopsOpeningAtAnUnreadableQuadroAndNeverSavesOverIt) {
    // No table has been opened yet in this test, so the data folder may not exist and writing the
    // damaged file would fail.
    QDir().mkpath(RetornaCaminho(QStringLiteral("D")));
    // The XML stops inside METADATA with its tags unclosed, so no parser can accept it as a whole
    // document.
    const QByteArray ruim = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA>";
    QFile f(dados(QStringLiteral("VESKODESPESLEGISQ2.XML")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ruim);
    f.close();
    abre(26, [](QDialog &d) {
        auto &t = dynamic_cast<TFDMT24 &>(d);
        // Quadro 1 is opened before the damaged one, so it has been created with its 15 rows by
        // the time the opening stops.
        EXPECT_EQ(t.Dm_().Quadro(1).cdsDados.RecordCount(), 15);
        for (int q = 2; q <= 4; ++q)
            EXPECT_TRUE(t.Dm_().Quadro(q).cdsDados.IsEmpty()) << q;
        // Quadro 1 could be saved by itself, but Ok refuses as a whole: saving the empty quadros
        // would replace the damaged file, and whatever might be recovered from it, with nothing.
        EXPECT_ANY_THROW(t.BtnOkClick());
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(conteudo(dados(QStringLiteral("VESKODESPESLEGISQ2.XML"))), ruim);
    EXPECT_FALSE(QFile::exists(dados(QStringLiteral("VESKODESPESLEGISQ3.XML"))));
    EXPECT_FALSE(QFile::exists(dados(QStringLiteral("VESKODESPESLEGISQ4.XML"))));
    EXPECT_EQ(dialogs.texts().count(QStringLiteral("Dados Salvos !")), 0);
}

// --- V, VI, VII ----------------------------------------------------------------------------------

TEST_F(Digitados, FiveAndSixPrintTheDatabaseRowsAndLeaveNoTypedFile) {
    abre(5, [](QDialog &d) {
        auto &f = dynamic_cast<TFDMTGrade &>(d);
        // Ok is hidden because rows read from the database are not typed, so there is nothing to
        // save. isVisibleTo asks about the button relative to the dialog, whether or not the
        // dialog itself is on screen.
        EXPECT_FALSE(f.btnOK->isVisibleTo(&d));
        imprime(d);
    });
    EXPECT_EQ(preview.textos(QStringLiteral("dbDISCR_PAT")),
              (QStringList{QStringLiteral("MESA"), QStringLiteral("COMPUTADOR")}));
    // 850 + 3200 = 4050. The disposal of 100 in October 2024 is neither listed nor subtracted.
    EXPECT_EQ(preview.textos(QStringLiteral("ppDBCalcTotal")), QStringList{QStringLiteral("4.050,00")});
    EXPECT_FALSE(QFile::exists(dados(QStringLiteral("VESKOBENSINCORPEXERCANT.XML"))));

    // VI from the hub's period start: movable goods 1200 incorporated, 850 disposed of; the
    // immovable 98000 and 500 (no upper date bound).
    abre(6, imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("dbGRUPO")), (QStringList{QStringLiteral("IMÓVEIS"), QStringLiteral("MÓVEIS")}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbTIPO")), (QStringList{"I", "I", "I", "B"}));
    // The totals add amounts whatever their kind: the movable group is 1200 + 850 = 2050, not the
    // difference of 350, and the immovable one 98000 + 500 = 98500.
    EXPECT_EQ(preview.textos(QStringLiteral("ppDBCalcGrupo")),
              (QStringList{QStringLiteral("98.500,00"), QStringLiteral("2.050,00")}));
    EXPECT_FALSE(QFile::exists(dados(QStringLiteral("VESKOBENSINCORPEXERC.XML"))));
}

// Movements the patrimony holds that V or VI cannot place are named before the preview, the totals
// those of the movements they hold: without date, without kind (NULL or blanks), without account
// (VI), of a good not registered or without one, of a good whose sector is not registered or not
// given. A disposal is no line of V, a movement after V's year end none either.
TEST_F(Digitados, FiveAndSixNameTheMovementsTheyCannotPlace) {
    for (const char *sql : {
             "INSERT INTO PT_CADPAT (CODIGO_PAT, LEI_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (6, '312', 'ARMÁRIO', NULL)",
             "INSERT INTO PT_CADPAT (CODIGO_PAT, LEI_PAT, DISCR_PAT, CODIGO_SET_ATU_PAT) VALUES (7, '313', 'ESTANTE', 9)",
             "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (11, 1, 'A', NULL, 10, '331110100')",
             "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (12, 1, NULL, '2024-02-01', 20, '331110100')",
             "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (13, 1, '  ', '2025-02-01', 30, '331110100')",
             "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (14, 1, 'A', '2025-03-01', 40, '   ')",
             "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (15, 99, 'A', '2024-03-01', 50, '331110100')",
             "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (16, NULL, 'B', '2025-04-01', 60, '331110100')",
             "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (17, 6, 'A', '2024-05-01', 70, '331110100')",
             "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV, BALCO_MOV) VALUES (18, 7, 'A', '2025-06-01', 80, '331210100')",
         })
        inst->executa(QString::fromUtf8(sql));
    abre(5, imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("ppDBCalcTotal")), QStringList{QStringLiteral("4.050,00")});
    // V names what falls within its period up to the end of 2024, plus movement 11, which has no
    // date to exclude it. Movement 17 is reported through its good, 6, because it is the good that
    // lacks a sector.
    esperaNaoInformados({"Movimento 11: data não informada", "Movimento 12: tipo (incorporação ou baixa) não informado",
                         "Movimento 15 (bem 99): bem não cadastrado", "Bem 6: setor não cadastrado"});
    abre(6, imprime);
    EXPECT_EQ(preview.textos(QStringLiteral("ppDBCalcGrupo")),
              (QStringList{QStringLiteral("98.500,00"), QStringLiteral("2.050,00")}));
    // Movement 11 appears again, since without a date it cannot be ruled out of either period.
    // Movement 16 has no good at all, so its message carries no good's number, unlike that of
    // movement 15 in V.
    esperaNaoInformados({"Movimento 11: data não informada", "Movimento 13: tipo (incorporação ou baixa) não informado",
                         "Movimento 14: conta contábil não informada", "Movimento 16: bem não cadastrado",
                         "Bem 7: setor não cadastrado"});
}

// With no requisitions VII falls back to a typed table: Ok and the grid are shown and the file is
// created on opening. The Almoxarifado test below covers the other source.
TEST_F(Digitados, SevenWithoutRequisitionsOpensItsEmptyTypedTable) {
    const QString arquivo = dados(QStringLiteral("VESKOINVBENSCONSUMOALMOXEXERC.XML"));
    abre(7, [&](QDialog &d) {
        auto &f = dynamic_cast<TFDMTGrade &>(d);
        EXPECT_TRUE(f.btnOK->isVisibleTo(&d));
        EXPECT_TRUE(f.DBGrid1->isVisibleTo(&d));
        EXPECT_EQ(d.size(), QSize(950, 530));
        EXPECT_TRUE(QFile::exists(arquivo));
        EXPECT_EQ(f.DBGrid1->columns().first().title, QStringLiteral("Quantidade"));
        // Values follow the order of the table's fields, quantity first and then the item; the
        // fields after them stay empty.
        f.DBGrid1->dataSet()->AppendRecord({3.0, QStringLiteral("CLIPES")});
        // Printed before Ok, so the preview shows the rows in memory and does not depend on a
        // save.
        imprime(d);
        f.btnOKClick();
    });
    EXPECT_EQ(preview.textos(QStringLiteral("dbDISC1")), QStringList{QStringLiteral("CLIPES")});
    EXPECT_TRUE(conteudo(arquivo).contains("CLIPES"));
}

// Keeps abre and imprime but loads the stockroom instead of the patrimony, so VII finds
// requisitions and reads its rows from the database.
class Almoxarifado : public Digitados {
protected:
    void SetUp() override { inicia(QString::fromUtf8(kAlmoxarifado)); }
};

// One row for each pair of item and sector. Paper has three lines from education, which become
// one, and one from health: two rows. The pens' 2025 line gives the third, their 2024 line adds
// nothing, and soap, requisitioned only in 2024, is absent.
TEST_F(Almoxarifado, SevenListsAnItemOncePerSectorThatRequisitionedItInTheYear) {
    abre(7, [](QDialog &d) {
        EXPECT_FALSE(dynamic_cast<TFDMTGrade &>(d).btnOK->isVisibleTo(&d));
        imprime(d);
    });
    EXPECT_EQ(preview.textos(QStringLiteral("dbDISC1")), (QStringList{"CANETA", "PAPEL A4", "PAPEL A4"}));
    EXPECT_EQ(preview.textos(QStringLiteral("dbDESTI")), (QStringList{"EDUCAÇÃO", "EDUCAÇÃO", "SAÚDE"}));
    // The amount belongs to the item and is not divided among sectors, so paper's 1116 stands in
    // full on both of its rows; adding up this column would count it twice.
    EXPECT_EQ(preview.textos(QStringLiteral("dbVATO1")), (QStringList{"222,00", "1.116,00", "1.116,00"}));
}

} // namespace
