/*
 * Drives the entity form against a test installation's database, calling its handlers directly
 * instead of clicking through a shown window. The fixture starts the data module and runs
 * FormShow; tests then edit rows through the form's client dataset, where edits stay pending until
 * btnOKClick sends them to the database. Results are read from three places: the messages caught
 * by fake, the form's tag and modal result, and the stored rows fetched with inst->valor. The last
 * test goes through the form registry and a real modal loop instead.
 */
#include "shell/InstalacaoShell.h"

#include "platform/data/TClientDataSet.h"
#include "platform/ui/DataSetGrid.h"
#include "shell/main/TFrmEntidade.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// The court's codes of an entity that the database refuses (a rule of the
// suite's own triggers).
const char *kRecusa = R"(
CREATE EXCEPTION E_CODIGO_TCE 'Código do TCE não permitido';
SET TERM ^ ;
CREATE TRIGGER BU_TABEMPRESA_TESTE FOR TABEMPRESA ACTIVE BEFORE UPDATE AS
BEGIN
    IF (NEW.CODAUDESP = 999) THEN EXCEPTION E_CODIGO_TCE;
END^
SET TERM ; ^
GRANT USAGE ON EXCEPTION E_CODIGO_TCE TO PUBLIC;
)";

class Entidade : public ::testing::Test {
protected:
    void SetUp() override {
        // The last option adds the trigger that raises an exception for CODAUDESP 999. A row with
        // 101 or NULL in that column passes, so a test picks which row fails by the value it
        // writes.
        inst = std::make_unique<InstalacaoShell>(
            InstalacaoShell::Opcoes{2025, QStringLiteral("2025"), 15400, 1850, QString::fromUtf8(kRecusa)});
        // A fatal failure here ends SetUp and the test body is skipped, so no test runs on a data
        // module that did not start.
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        form = std::make_unique<TFrmEntidade>();
        form->FormShow();
    }
    // The form goes before the installation whose data it shows, the same order the reversed
    // member declarations would give.
    void TearDown() override {
        form.reset();
        inst.reset();
    }
    data::TClientDataSet &cds() { return form->cdsEntidade(); }
    void vaiPara(int empresa) {
        ASSERT_TRUE(cds().Locate(QStringLiteral("EMPRESA"), data::Value(qint64(empresa))));
    }
    // Posts to the client dataset, not to the database: the change counts in ChangeCount until
    // btnOKClick. The cursor stays on the edited entity, so after several calls the last one is
    // the current row.
    void altera(int empresa, const char *campo, qint64 valor) {
        vaiPara(empresa);
        cds().Edit();
        cds().FieldByName(QString::fromLatin1(campo))->setValue(data::Value(valor));
        cds().Post();
    }

    // Declared first, so it exists before SetUp runs and outlives the form that may raise dialogs.
    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    std::unique_ptr<TFrmEntidade> form;
};

} // namespace

TEST_F(Entidade, ListsEveryEntityWithTheCourtCodesEditable) {
    EXPECT_EQ(cds().RecordCount(), 2);
    EXPECT_TRUE(cds().FieldByName(u"EMPRESA")->ReadOnly());
    EXPECT_TRUE(cds().FieldByName(u"NOME")->ReadOnly());
    EXPECT_FALSE(cds().FieldByName(u"CODAUDESP")->ReadOnly());
    EXPECT_FALSE(cds().FieldByName(u"TOKEN_TCE")->ReadOnly());
    EXPECT_FALSE(cds().FieldByName(u"ENDERECO")->Visible());
    EXPECT_EQ(form->DBGrid2->model()->columnCount(), 6);
    EXPECT_EQ(cds().FieldByName(u"COD_SAE_MUN")->DisplayLabel(),
              QStringLiteral("Cód. SAE/SINC do Município"));
}

TEST_F(Entidade, ConfirmingWithoutChangesSaysNothingAndAnswersTheCurrentRow) {
    vaiPara(2);
    form->btnOKClick();
    EXPECT_TRUE(fake.shown.isEmpty());
    EXPECT_EQ(form->tag(), TFrmEntidade::Confirmado);
    EXPECT_EQ(form->modalResult(), TForm::mrOk);
    EXPECT_EQ(cds().FieldByName(u"EMPRESA")->AsString(), QStringLiteral("2"));
    EXPECT_FALSE(DM->Conexao.InTransaction());
}

TEST_F(Entidade, ConfirmingSavesTheCodesOnce) {
    altera(1, "CODAUDESP", 101);
    altera(2, "COD_SAE_MUN", 2199901);
    form->btnOKClick();
    // Comparing the whole list proves that two changed rows give a single message, not one for
    // each row.
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Salvo com sucesso!")});
    EXPECT_EQ(form->tag(), TFrmEntidade::Confirmado);
    // The second edit left the cursor on entity 2, and saving must not move it, since the current
    // row is the form's answer.
    EXPECT_EQ(cds().FieldByName(u"EMPRESA")->AsString(), QStringLiteral("2"));
    EXPECT_EQ(inst->valor("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1"), QStringLiteral("101"));
    EXPECT_EQ(inst->valor("SELECT COD_SAE_MUN FROM TABEMPRESA WHERE EMPRESA = 2"), QStringLiteral("2199901"));
    EXPECT_EQ(cds().ChangeCount(), 0);
    EXPECT_FALSE(DM->Conexao.InTransaction());
}

// Rows are saved independently: 101 for entity 1 reaches the table while 999 for entity 2 is
// refused and its column stays null. Only the refused row remains in the change log.
TEST_F(Entidade, RefusedRowsAreReportedAndTheFormStaysOpenWithThem) {
    altera(1, "CODAUDESP", 101);
    altera(2, "CODAUDESP", 999);
    form->btnOKClick();
    ASSERT_EQ(fake.shown.size(), 1);
    EXPECT_EQ(fake.shown[0].message.icon, ui::Icon::Error);
    EXPECT_TRUE(fake.shown[0].message.text.startsWith(
        QStringLiteral("As alterações destas entidades não foram salvas:\r2 - "
                       "CÂMARA MUNICIPAL: ")))
        << fake.shown[0].message.text.toStdString();
    EXPECT_FALSE(fake.texts().contains(QStringLiteral("Salvo com sucesso!")));
    EXPECT_NE(form->tag(), TFrmEntidade::Confirmado);
    EXPECT_EQ(inst->valor("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1"), QStringLiteral("101"));
    EXPECT_EQ(inst->valor("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), QStringLiteral("<null>"));
    EXPECT_EQ(cds().ChangeCount(), 1); // the refused edit is still there to fix
    EXPECT_FALSE(DM->Conexao.InTransaction());

    // Fixed, it saves.
    fake.shown.clear();
    // Entity 1 is no longer pending, so this second confirmation has just entity 2 to save, now
    // with 102 in place of the refused 999.
    altera(2, "CODAUDESP", 102);
    form->btnOKClick();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Salvo com sucesso!")});
    EXPECT_EQ(form->tag(), TFrmEntidade::Confirmado);
    EXPECT_EQ(inst->valor("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), QStringLiteral("102"));
}

TEST_F(Entidade, AllAndCancelCloseWithoutSaving) {
    altera(1, "CODAUDESP", 555);
    form->BitBtn1Click();
    EXPECT_EQ(form->tag(), TFrmEntidade::Todos);
    EXPECT_EQ(inst->valor("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1"), QStringLiteral("<null>"));
    form->FormShow(); // shown again: the edits are gone
    vaiPara(1);
    EXPECT_TRUE(cds().FieldByName(u"CODAUDESP")->IsNull());
    form->btncancelarClick();
    EXPECT_EQ(form->tag(), TFrmEntidade::Cancelado);
    EXPECT_EQ(form->modalResult(), TForm::mrCancel);
    EXPECT_TRUE(fake.shown.isEmpty());
}

// The registered chooser, shown modally: its answer carries the tag and the
// chosen row.
TEST_F(Entidade, TheRegisteredChooserAnswersTheTagAndTheRow) {
    RegistraTFrmEntidade();
    struct Caso {
        const char *botao;
        int tag;
    };
    // openResultForm blocks in its modal loop, so the click is queued first and fires once that
    // loop runs. Capturing c by reference is sound because the call returns before the pass ends.
    // The row is chosen before the click, and even cancelling hands back entity 2's values.
    for (const Caso c : {Caso{"btnOK", 2}, Caso{"BitBtn1", 3}, Caso{"btncancelar", 4}}) {
        SCOPED_TRACE(c.botao);
        QTimer::singleShot(0, [&c] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *f = qobject_cast<TFrmEntidade *>(w); f && f->isVisible()) {
                    EXPECT_EQ(f->windowTitle(), QStringLiteral("   Selecione a Entidade"));
                    f->cdsEntidade().Locate(QStringLiteral("EMPRESA"), data::Value(qint64(2)));
                    f->findChild<QPushButton *>(QLatin1String(c.botao))->click();
                }
        });
        const forms::FormResult r = forms::openResultForm(QStringLiteral("TFrmEntidade"));
        EXPECT_EQ(r.tag, c.tag);
        EXPECT_EQ(r.values.value("EMPRESA"), QStringLiteral("2"));
        EXPECT_EQ(r.values.value("NOME"), QStringLiteral("CÂMARA MUNICIPAL"));
    }
}
