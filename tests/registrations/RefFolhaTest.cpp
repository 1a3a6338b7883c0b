/*
 * Runs the two payroll-reference windows, one over liquidations (TFSincRefFolhaLiq) and one over
 * commitments (TFSincRefFolha), against a database filled from one small seed, and checks both the
 * rows they list and what ends up in the tables. The first fixture holds a window object, calls
 * its click and leave handlers directly and answers dialogs through a fake service. The second
 * registers the program, opens the windows by name, and types and clicks in them with real message
 * boxes. In both, the installation must be up before a window opens. The expected counts and
 * strings are derived from the seed, so changing a seed row changes them.
 */
#include "shell/InstalacaoShell.h"

#include "app/RegistraPrograma.h"
#include "core/components/TEvDateEdit.h"
#include "core/modules/FormRegistry.h"
#include "platform/ui/DataSetGrid.h"
#include "platform/data/TClientDataSet.h"
#include "registrations/grids/CaixaEntidade.h"
#include "registrations/grids/Cadeia.h"
#include "registrations/payroll/TFSincRefFolha.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "support/PasseioTelas.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// Payroll commitments of two units of entity 1 and one of entity 2, a commitment of another
// nature, and their liquidations with and without references.
const char *kSeed = R"(
INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES (1, '02', '01', '001', '0201001', 'GABINETE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES (2, '02', '01', '002', '0201002', 'SAUDE');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES (3, '03', '01', '001', '0301001', 'CAMARA');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (1, 60, 1, 'N', '02', '01', '001', '0201001');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (2, 61, 1, 'N', '02', '01', '002', '0201002');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, CODLO) VALUES (3, 62, 2, 'N', '03', '01', '001', '0301001');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CATEC, VADEM, PRODU, REFFOLHA, FOLHA_ID_UNIDADE)
  VALUES (1, 100, 60, 10, '2019-01-05', '3.1.90.11.01', 1000.00, 'FOLHA JANEIRO', '01/2019', 'F-JAN');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CATEC, VADEM, PRODU, REFFOLHA, FOLHA_ID_UNIDADE)
  VALUES (2, 101, 61, 11, '2019-01-06', '3.1.90.04.01', 300.00, 'CONTRATADOS', NULL, 'F-CT');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CATEC, VADEM, PRODU, REFFOLHA, FOLHA_ID_UNIDADE)
  VALUES (3, 102, 60, 12, '2019-01-07', '3.3.90.30.00', 50.00, 'MATERIAL', '01/2019', 'X');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, CATEC, VADEM, PRODU, REFFOLHA, FOLHA_ID_UNIDADE)
  VALUES (4, 103, 62, 10, '2019-01-08', '3.1.90.11.01', 200.00, 'FOLHA CAMARA', '02/2019', NULL);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM, REFFOLHA, FOLHA_ID_UNIDADE) VALUES (1, 100, 1, 60, '2019-01-31', 500.00, NULL, NULL);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM, REFFOLHA, FOLHA_ID_UNIDADE) VALUES (2, 100, 2, 60, '2019-02-28', 500.00, '12/2018', 'OLD');
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM, REFFOLHA, FOLHA_ID_UNIDADE) VALUES (3, 101, 1, 61, '2019-03-10', 300.00, '03/2019', NULL);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM, REFFOLHA, FOLHA_ID_UNIDADE) VALUES (4, 102, 1, 60, '2019-01-20', 50.00, NULL, NULL);
INSERT INTO VIEWLIQ (PK_VIEWLIQ, PKEMP, NUMSUB, FICHA, DATAE, VADEM, REFFOLHA, FOLHA_ID_UNIDADE) VALUES (5, 103, 1, 62, '2019-02-15', 200.00, NULL, NULL);
)";

// Flattens VIEWLIQ into one string, so a single comparison covers the whole table, including rows
// that must not change. Liquidation 1 of commitment 100 reads "100.1=-|-|500.00|2019-01-31|60".
// The coalesce calls are needed because concatenating a NULL makes the whole entry NULL, and
// list() would then skip the row. The inner order by gives the entries a stable order.
const QString kLiquidacoes = QStringLiteral(
    "select list(pkemp || '.' || numsub || '=' || coalesce(reffolha, '-') || '|' || coalesce(folha_id_unidade, '-') "
    "|| '|' || vadem || '|' || datae || '|' || ficha, ' ') from (select * from VIEWLIQ order by pk_viewliq)");

// Holds an open liquidations window over a freshly seeded installation. Tests that need the
// commitments window create it themselves beside this one.
class RefFolha : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(
            InstalacaoShell::Opcoes{2019, QStringLiteral("2019"), 15400, 1850, QString::fromUtf8(kSeed)});
        // The fatal assertion makes gtest skip the test body if the start fails. TearDown still
        // runs then, with form null, which reset() accepts.
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        form = std::make_unique<TFSincRefFolhaLiq>();
        form->FormShow();
    }
    void TearDown() override {
        // The window goes before the installation whose data it was opened on.
        form.reset();
        inst.reset();
    }
    int linhas() { return form->liquidacao().cds.RecordCount(); }

    // Declared first, so it is constructed before the other two members and destroyed after them.
    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    std::unique_ptr<TFSincRefFolhaLiq> form;
};

} // namespace

// Runs the import twice, first declined and then accepted, and compares the whole liquidation
// table after each run. The copy goes value by value: commitment 100 overwrites both its
// liquidations, even the one holding 12/2018 and OLD, while an empty value on a commitment leaves
// the liquidation's own value in place.
TEST_F(RefFolha, ImportCopiesOnlyTheCommitmentsNonEmptyValuesAndWritesOnlyThem) {
    EXPECT_EQ(linhas(), 4); // the material commitment is no payroll
    // No is the answer Enter gives: nothing happens.
    form->btnImportarClick();
    ASSERT_EQ(fake.shown.size(), 1);
    EXPECT_EQ(fake.shown.at(0).message.text, QStringLiteral("Importar ID Folha das notas de empenho?"));
    const QString antes = inst->valor(kLiquidacoes);
    EXPECT_EQ(antes, QStringLiteral("100.1=-|-|500.00|2019-01-31|60 100.2=12/2018|OLD|500.00|2019-02-28|60 "
                                    "101.1=03/2019|-|300.00|2019-03-10|61 102.1=-|-|50.00|2019-01-20|60 "
                                    "103.1=-|-|200.00|2019-02-15|62"));
    // Drops the declined question, so the texts checked below belong to the second run alone.
    fake.shown.clear();
    fake.answer(ui::Button::Yes);
    form->btnImportarClick();
    EXPECT_EQ(fake.texts(), (QStringList{QStringLiteral("Importar ID Folha das notas de empenho?"),
                                         QStringLiteral("Informações Salvas com Sucesso!")}));
    // 101 has no reference of its own: its liquidation keeps its own; 103 has no ID: none is set.
    EXPECT_EQ(inst->valor(kLiquidacoes),
              QStringLiteral("100.1=01/2019|F-JAN|500.00|2019-01-31|60 100.2=01/2019|F-JAN|500.00|2019-02-28|60 "
                             "101.1=03/2019|F-CT|300.00|2019-03-10|61 102.1=-|-|50.00|2019-01-20|60 "
                             "103.1=02/2019|-|200.00|2019-02-15|62"));
    // Commitments 100 and 102 carried 01/2019 in the seed, so a count of 2 shows the import added
    // or removed none in DESPES.
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from DESPES where reffolha = '01/2019'")), QStringLiteral("2"));
}

TEST_F(RefFolha, FiltersNarrowTheListAndEachReplacesTheOther) {
    // The counts follow from the four payroll liquidations, dated 31/01, 28/02 and 10/03 for
    // entity 1 and 15/02 for entity 2. An end date of 15/02 gives 31/01 and 15/02, so the limit
    // itself is included. A start date of 01/02 within entity 1 gives 28/02 and 10/03.
    const struct {
        const char *entidade, *uo, *de, *ate;
        int linhas;
    } casos[] = {
        {"1", "", "", "", 3},
        {"1", "0201002", "", "", 1},
        {"", "", "", "15/02/2019", 2}, // the end date alone
        {"1", "", "01/02/2019", "", 2},
        {"2", "", "", "", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entidade + std::string("/") + c.uo + "/" + c.de + "/" + c.ate);
        form->caixa->edEntidade->setText(QString::fromLatin1(c.entidade));
        // setText moves no focus, so the leave handlers are called by hand, the box's own first
        // and then the form's. They come before the unit is chosen, because the form's unit list
        // depends on the entity.
        form->caixa->SaiEntidade();
        form->SaiEntidade();
        // isVisibleTo tells whether the combo would show if the form were shown, so the check
        // works without the form being on screen.
        EXPECT_EQ(form->cbUO->isVisibleTo(form.get()), *c.entidade != 0);
        form->cbUO->setCurrentText(QString::fromLatin1(c.uo));
        form->edDe->SetDateText(QString::fromLatin1(c.de));
        form->edAte->SetDateText(QString::fromLatin1(c.ate));
        form->btPesquisarClick();
        EXPECT_EQ(linhas(), c.linhas);
    }
    // The units of entity 1's payroll commitments.
    form->caixa->edEntidade->setText(QStringLiteral("1"));
    form->caixa->SaiEntidade();
    form->SaiEntidade();
    // Entity 1 has payroll commitments in two units, 0201001 and 0201002, so one of the three
    // entries is not a unit.
    EXPECT_EQ(form->cbUO->count(), 3);
    EXPECT_EQ(form->cbUO->itemText(2), QStringLiteral("0201002"));
    // Emptying the entity hides the units, and their filter goes with them.
    form->cbUO->setCurrentText(QStringLiteral("0201002"));
    form->caixa->edEntidade->clear();
    EXPECT_FALSE(form->cbUO->isVisibleTo(form.get()));
    form->edDe->SetDateText(QString());
    form->edAte->SetDateText(QString());
    form->chFiltro->setChecked(true);
    form->chFiltroClick();
    // Here the check box goes by the missing identifier: 100.1, 101.1 and 103.1 have none. Going
    // by the missing reference would give 2, since 101.1 has 03/2019.
    EXPECT_EQ(linhas(), 3); // without an ID
    form->btPesquisarClick();
    // The check box was not cleared by the test, yet the count is back to four, so a search does
    // not add its own filters to the check box's condition.
    EXPECT_EQ(linhas(), 4); // "Filtrar" lists those with an ID again
}

TEST_F(RefFolha, CategoryAndHistoryAreReadOnlyOnBothScreens) {
    TFSincRefFolha empenhos;
    empenhos.FormShow();
    for (data::TClientDataSet *cds : {&form->liquidacao().cds, &empenhos.empenho().cds}) {
        EXPECT_TRUE(cds->FieldByName(u"CATEC")->ReadOnly());
        EXPECT_TRUE(cds->FieldByName(u"PRODU")->ReadOnly());
        EXPECT_FALSE(cds->FieldByName(u"FOLHA_ID_UNIDADE")->ReadOnly());
        // Rows can be edited but not added: these windows work on commitments and liquidations
        // that already exist.
        EXPECT_THROW(cds->Append(), Error);
    }
}

TEST_F(RefFolha, ALiquidationWhoseReferenceChangedMeanwhileIsReportedAndKept) {
    data::TClientDataSet &cds = form->liquidacao().cds;
    // The values match the semicolon-separated fields by position. This is the liquidation holding
    // 12/2018 and OLD.
    ASSERT_TRUE(cds.Locate(QStringLiteral("PKEMP;NUMSUB"), {data::Value(qint64(100)), data::Value(qint64(2))}));
    cds.Edit();
    cds.FieldByName(u"FOLHA_ID_UNIDADE")->setAsString(QStringLiteral("NOVO"));
    cds.Post();
    // Changes the row behind the window's back, in a column the user did not edit. The save must
    // still notice it, so the check covers more than the edited identifier.
    inst->executa(QStringLiteral("update VIEWLIQ set REFFOLHA = '11/2018' where PK_VIEWLIQ = 2"));
    EXPECT_FALSE(form->btnOKClick());
    ASSERT_EQ(fake.texts().size(), 1);
    // The message names the commitment by its number, NEMPG 10, and not by its key, PKEMP 100.
    // Only the beginning is compared, as the detail of the failure follows it.
    EXPECT_TRUE(fake.texts().at(0).startsWith(
        QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\rEmpenho 10, liquidação 2: ")))
        << fake.texts().at(0).toStdString();
    // The failed save keeps the pending change and the typed value, so the user's work is not
    // lost, while the table still holds OLD.
    EXPECT_EQ(cds.ChangeCount(), 1);
    EXPECT_EQ(cds.FieldByName(u"FOLHA_ID_UNIDADE")->AsString(), QStringLiteral("NOVO"));
    EXPECT_EQ(inst->valor(QStringLiteral("select folha_id_unidade from VIEWLIQ where pk_viewliq = 2")),
              QStringLiteral("OLD"));
}

TEST_F(RefFolha, CommitmentReferencesAreSavedAndTheCheckBoxListsThoseWithout) {
    TFSincRefFolha empenhos;
    empenhos.FormShow();
    data::TClientDataSet &cds = empenhos.empenho().cds;
    EXPECT_EQ(cds.RecordCount(), 3);
    empenhos.chFiltro->setChecked(true);
    empenhos.chFiltroClick();
    // In this window the check box goes by the missing reference: 101 is listed although it has
    // the identifier F-CT, and 103 is not although it has no identifier. With one row left, Edit
    // needs no Locate.
    ASSERT_EQ(cds.RecordCount(), 1);
    cds.Edit();
    cds.FieldByName(u"REFFOLHA")->setAsString(QStringLiteral("01/2019"));
    cds.FieldByName(u"FOLHA_ID_UNIDADE")->setAsString(QStringLiteral("F-CT2"));
    cds.Post();
    EXPECT_TRUE(empenhos.btnOKClick());
    // Amount and category are read back too, to show that saving the references left them alone.
    EXPECT_EQ(inst->valor(QStringLiteral("select reffolha || ' ' || folha_id_unidade || ' ' || vadem || ' ' || catec "
                                         "from DESPES where pkemp = 101")),
              QStringLiteral("01/2019 F-CT2 300.00 3.1.90.04.01"));
    empenhos.caixa->edEntidade->setText(QStringLiteral("2"));
    empenhos.btPesquisarClick();
    // Commitment 103 has a reference, so it appears only because the search replaced the check
    // box's condition, which is still ticked.
    EXPECT_EQ(cds.RecordCount(), 1);
}

// --- The two windows as the main window opens them, with their real message boxes ---------------------

namespace {

// Has no fake dialog service and no window of its own: the tests open windows by name and answer
// the real message boxes.
class RefFolhaNaTela : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(
            InstalacaoShell::Opcoes{2019, QStringLiteral("2019"), 15400, 1850, QString::fromUtf8(kSeed)});
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        // Needed before forms::openForm can find the windows by name.
        RegistraPrograma();
    }
    void TearDown() override { inst.reset(); }

    std::unique_ptr<InstalacaoShell> inst;
};

} // namespace

// The court's payroll layout takes the reference as MM/AAAA and the payroll's identifier in ten
// characters: a longer text typed into either window is refused as it is typed, naming that limit,
// and waits in its cell.
TEST_F(RefFolhaNaTela, AReferenceLongerThanTheCourtTakesIsRefusedInItsCellNamingTheLimit) {
    // Pairs each limit with the first length beyond it: 10 characters pass and 11 are refused for
    // the identifier, 7 pass and 8 are refused for the reference.
    const struct {
        const char *janela, *campo, *texto;
        const char *recusa; // empty: taken
    } casos[] = {
        {"TFSincRefFolhaLiq", "FOLHA_ID_UNIDADE", "ABCDE12345", ""},
        {"TFSincRefFolhaLiq", "FOLHA_ID_UNIDADE", "ABCDE123456", "o campo aceita no máximo 10."},
        {"TFSincRefFolha", "FOLHA_ID_UNIDADE", "ABCDE12345", ""},
        {"TFSincRefFolha", "FOLHA_ID_UNIDADE", "ABCDE123456", "o campo aceita no máximo 10."},
        {"TFSincRefFolha", "REFFOLHA", "01/2019", ""},
        {"TFSincRefFolha", "REFFOLHA", "01/20199", "o campo aceita no máximo 7."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.janela) + " " + c.campo + " " + c.texto);
        test::RespondeMensagens respostas;
        // Collects the problem found inside the window, to be reported once the window is done
        // with.
        QString falha;
        test::naJanela(
            c.janela,
            [&](QWidget &w) {
                ui::DataSetGrid *g = w.findChild<ui::DataSetGrid *>(QStringLiteral("DBGrid1"));
                const int coluna = g ? g->dataSetModel()->columnOf(QString::fromLatin1(c.campo)) : -1;
                // A missing grid, an unknown column or an empty list all end as a null editor, so
                // none of them passes as an accepted text.
                QWidget *e = coluna < 0 || g->dataSetModel()->rowCount() == 0 ? nullptr : test::abreCelula(*g, 0, coluna);
                if (!e) {
                    falha = QStringLiteral("no editor on %1").arg(QLatin1String(c.campo));
                    return;
                }
                // The grid may delete the editor once the text is accepted. QPointer turns null
                // then, where a plain pointer would dangle.
                QPointer<QWidget> editor = e;
                test::digita(*e, QString::fromUtf8(c.texto));
                test::tecla(*e, Qt::Key_Return);
                // Lets pending events run, so that a message or the closing of the editor has
                // happened before the state is read.
                QTest::qWait(1);
                const QString dito = respostas.textos.join(u'/');
                // True while the same editor is alive and still sits in its cell, which is what a
                // refused text must do.
                const bool segue = editor && g->indexWidget(g->dataSetModel()->index(0, coluna)) == editor;
                if (*c.recusa == 0 && !dito.isEmpty())
                    falha = QStringLiteral("refused: %1").arg(dito);
                else if (*c.recusa != 0 && (respostas.textos.size() != 1 || !dito.endsWith(QString::fromUtf8(c.recusa))))
                    falha = QStringLiteral("said [%1]").arg(dito);
                else if (*c.recusa != 0 && !segue)
                    falha = QStringLiteral("the refused text left its cell");
                // A refused text is still being edited at this point, so Escape leaves the cell
                // before the step ends.
                if (editor && segue)
                    test::tecla(*editor, Qt::Key_Escape);
            },
            [&] { forms::openForm(QLatin1String(c.janela)); });
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    }
}

// "Empenho" asks before copying the commitments' references over the liquidations', under the title
// the users know; No, preselected, and Escape leave every liquidation as it was.
TEST_F(RefFolhaNaTela, TheImportAsksUnderItsOwnTitleAndNoOrEscapeLeaveTheLiquidations) {
    // Taken once, before either round, so a write in the first round would also fail the second.
    const QString antes = inst->valor(kLiquidacoes);
    for (const char *resposta : {"", "Esc"}) {
        SCOPED_TRACE(resposta);
        test::RespondeMensagens respostas;
        respostas.responde(QString::fromLatin1(resposta));
        test::naJanela(
            "TFSincRefFolhaLiq",
            [&](QWidget &w) {
                auto *importar = w.findChild<QPushButton *>(QStringLiteral("btnImportar"));
                // Inside the lambda a fatal assertion leaves only the lambda. The expectations
                // below still run and fail too, as no question was asked.
                ASSERT_NE(importar, nullptr);
                test::clica(*importar);
                QTest::qWait(1);
            },
            [] { forms::openForm(QStringLiteral("TFSincRefFolhaLiq")); });
        EXPECT_EQ(respostas.textos, QStringList{QStringLiteral("Importar ID Folha das notas de empenho?")});
        EXPECT_EQ(respostas.titulos, QStringList{QStringLiteral("Importar ?")});
        EXPECT_EQ(respostas.escapesRecusados, 0);
        EXPECT_EQ(inst->valor(kLiquidacoes), antes);
    }
}
