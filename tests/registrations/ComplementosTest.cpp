/*
 * Exercises the complement screens on a small seeded installation, comparing the grid, the dialogs
 * and the database after each save. The seed decides which rows a screen shows and which writes
 * fail, through a locked entity and a check constraint. A change goes through edita, which posts
 * one field; some screens save at that moment, the others when btnOKClick is called. The messages
 * in fake tell a save from a refusal, and inst reads the tables past the forms. The last tests
 * cover the form registry, the main window's buttons and the entity box.
 */
#include "shell/InstalacaoShell.h"

#include "platform/data/TClientDataSet.h"
#include "platform/ui/DataSetGrid.h"
#include "registrations/RegistraCadastros.h"
#include "registrations/grids/CaixaEntidade.h"
#include "registrations/grids/TFComplemento.h"

#include "shell/main/RegrasPrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// Creditors, accounts, commitments, receipts, agreements and organs of one municipality; entity 2's
// organs (database number 2) are locked.
const char *kSeed = R"(
UPDATE TABEMPRESA SET DB = EMPRESA;
UPDATE TABEMPRESA SET BLOQUEADA = 'S' WHERE EMPRESA = 2;
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, NOME, CODIGO_SAE) VALUES (1, 1, 10, '03', 'FORNECEDOR A', NULL);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, NOME, CODIGO_SAE) VALUES (2, 1, 11, '01', 'SERVIDOR', NULL);
INSERT INTO DESFOR (PK_DESFOR, DB, CODIF, CODTIP, NOME, CODIGO_SAE) VALUES (3, 1, 12, '04', 'FORNECEDOR B', 'X1');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO) VALUES (1, 1, 5001, 1, '001');
INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, BANCO) VALUES (2, 1, 5002, 1, '104');
INSERT INTO DESFOR_BANCO (PK_DESFOR_BANCO, DB, CODIF, BANCO, AGENCIA, CONTA) VALUES (1, 1, 12, '001', '1234', '998877');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA) VALUES (1, 1, 1, 1, 'N');
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, ELEMENTO, PRECATORIO, REFORCO,
                    BALCO_CREDITO, CONVENIO, PARC_CONVENIO)
            VALUES (1, 1, 100, 1, 7, '2025-02-01', 500.00, 'EX', 12, '91', 'o', 'N', '2189103001', 5, 1);
INSERT INTO DESPES (PK_DESPES, DB, PKEMP, FICHA, NEMPG, DATAE, VADEM, TPEM, CODIF, ELEMENTO, PRECATORIO, CONVENIO)
            VALUES (2, 1, 101, 1, 8, '2025-02-02', 90.00, 'OR', 10, '39', NULL, 0);
INSERT INTO RECEIT (PK_RECEIT, DB, NLANC, FICHA, DTLAN, VAREC, CONVENIO, PARC_CONVENIO)
            VALUES (1, 1, 1, 3, '2025-02-03', 1000.00, 5, NULL);
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NUMCONV, VALOR) VALUES (1, 1, 5, 1, '12/2024', 25000.00);
INSERT INTO CADCONV (PK_CADCONV, DB, CONVENIO, EMPRESA, NUMCONV, VALOR) VALUES (2, 1, 6, 1, '13/2024', 100.00);
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODAUDESP) VALUES (1, 1, '01', '01', 'CAMARA', NULL);
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODAUDESP) VALUES (2, 2, '02', '02', 'PREFEITURA', NULL);
INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, NOME, CODAUDESP) VALUES (3, 1, '99', '99', 'EXTRA', NULL);
-- A code the database refuses whatever the lock.
ALTER TABLE TABORGAO ADD CONSTRAINT CK_TESTE_CODAUDESP CHECK (CODAUDESP IS NULL OR CODAUDESP < 1000);
)";

class Complementos : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(
            InstalacaoShell::Opcoes{2020, QStringLiteral("2020"), 15400, 1850, QString::fromUtf8(kSeed)});
        // An assertion that fails in SetUp keeps the test body from running, so no form is opened
        // on an installation that did not start.
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
    }
    void TearDown() override { inst.reset(); }

    // Changes one field of the row found by chave and posts it. On the screens that save on
    // posting, the database is already written when this returns and the row may have left the
    // grid; on the others the change stays pending until btnOKClick. The assertion ends only this
    // helper, so after a failed Locate the calling test still goes on.
    void edita(TFComplemento &form, const char *chave, const data::Value &valor, const char *campo,
               const data::Value &novo) {
        data::TClientDataSet &cds = form.cds();
        ASSERT_TRUE(cds.Locate(QString::fromLatin1(chave), valor)) << chave;
        cds.Edit();
        cds.FieldByName(QString::fromLatin1(campo))->setValue(novo);
        cds.Post();
    }

    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
};

const QString kSucesso = QStringLiteral("Informações Salvas com Sucesso!");

} // namespace

TEST_F(Complementos, EachScreenWritesOnlyTheCourtColumnsOfTheRowsItShows) {
    // linhas is the row count before the edit. esperado is compared with the text that inst->valor
    // returns, so numbers are written as text too: an instalment saved as 3 is expected as "3".
    struct Caso {
        const char *classe;
        int linhas;
        const char *chave;
        data::Value valorChave;
        const char *campo;
        data::Value novo;
        const char *consulta; // what the database holds after the save
        const char *esperado;
    };
    // The counts follow from the seed. Of three creditors, 11 is left out, which leaves 2; both
    // accounts are shown. Of the two agreements only 5 is, the one that commitment 100 and receipt
    // 1 refer to. Commitment 101 has neither a PRECATORIO value nor an agreement, so both
    // commitment screens show just commitment 100.
    const Caso casos[] = {
        {"TFSAEFornecedor", 2, "CODIF", data::Value(qint64(10)), "CODIGO_SAE", data::Value(QStringLiteral("SAE-10")),
         "select codigo_sae from DESFOR where codif = 10", "SAE-10"},
        {"TFSAEBanco", 2, "CONTA", data::Value(qint64(5002)), "AGENCIA_XML", data::Value(QStringLiteral("0042")),
         "select agencia_xml from DESCON where conta = 5002", "0042"},
        {"TFSAEBancoCredor", 1, "CODIF", data::Value(qint64(12)), "TIPOCONTABANCARIA_MA", data::Value(qint64(2)),
         "select tipocontabancaria_ma from DESFOR_BANCO where codif = 12", "2"},
        {"TFSAEPrecatorio", 1, "PKEMP", data::Value(qint64(100)), "PRECATORIO", data::Value(QStringLiteral("E")),
         "select precatorio from DESPES where pkemp = 100", "E"},
        {"TFSAEConvenio", 1, "CONVENIO", data::Value(qint64(5)), "NUMCONV_PADRAOTCE",
         data::Value(QStringLiteral("TCE-5")), "select numconv_padraotce from CADCONV where convenio = 5", "TCE-5"},
        {"TFSAEConvenioParc", 1, "PKEMP", data::Value(qint64(100)), "PARC_CONVENIO", data::Value(qint64(3)),
         "select parc_convenio from DESPES where pkemp = 100", "3"},
        {"TFSAEConvenioReceitParc", 1, "NLANC", data::Value(qint64(1)), "PARC_CONVENIO", data::Value(qint64(2)),
         "select parc_convenio from RECEIT where nlanc = 1", "2"},
    };
    // The cases share one database and run in order: commitment 100 already has its new PRECATORIO
    // when the instalment screen opens. Each case writes a different column or table, so none
    // undoes an earlier result.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        // Emptied for each case because the check below compares the whole list with a single
        // success message.
        fake.shown.clear();
        auto form = std::make_unique<TFComplemento>(*MembroComplementoDe(QString::fromLatin1(c.classe)));
        form->FormShow();
        EXPECT_EQ(form->cds().RecordCount(), c.linhas);
        edita(*form, c.chave, c.valorChave, c.campo, c.novo);
        // The instalment screens save every posted row at once; the others on "Salvar"/"OK".
        if (!form->membro().salvaAoGravar)
            EXPECT_TRUE(form->btnOKClick());
        // Exactly one message is expected on either path, so a screen that saved on posting and
        // then again on a button would fail here.
        EXPECT_EQ(fake.texts(), QStringList{kSucesso});
        EXPECT_EQ(inst->valor(QString::fromLatin1(c.consulta)), QString::fromLatin1(c.esperado));
        // No pending change may remain: the saved row has to count as unmodified afterwards.
        EXPECT_EQ(form->cds().ChangeCount(), 0);
    }
    // What the screens show but never write stayed as it was.
    EXPECT_EQ(inst->valor(QStringLiteral("select nome from DESFOR where codif = 12")), QStringLiteral("FORNECEDOR B"));
    // The seed stores 500.00; valor returns it as text without the trailing zeros.
    EXPECT_EQ(inst->valor(QStringLiteral("select vadem from DESPES where pkemp = 100")), QStringLiteral("500"));
}

TEST_F(Complementos, RowsAreNeitherAddedNorRemovedAndTheAccountNumberStays) {
    TFSAEBanco form;
    form.FormShow();
    data::TClientDataSet &cds = form.cds();
    EXPECT_THROW(cds.Append(), Error);
    EXPECT_THROW(cds.Delete(), Error);
    EXPECT_EQ(cds.RecordCount(), 2);
    EXPECT_TRUE(cds.FieldByName(u"CONTA")->ReadOnly());
    EXPECT_FALSE(cds.FieldByName(u"CONTA_XML")->ReadOnly());
    // Saving with nothing changed also counts as success.
    EXPECT_TRUE(form.btnOKClick());
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from DESCON")), QStringLiteral("2"));
}

TEST_F(Complementos, ARowChangedMeanwhileIsReportedWithItsReasonAndKept) {
    // Where-all finds the row by every column it read: another session's change makes it refuse.
    TFSAEFornecedor form;
    form.FormShow();
    // Both edits stay in the dataset until btnOKClick, which lets the direct UPDATE below fall
    // between the reading of the rows and their saving.
    edita(form, "CODIF", data::Value(qint64(10)), "CODIGO_SAE", data::Value(QStringLiteral("NOVO")));
    edita(form, "CODIF", data::Value(qint64(12)), "CODIGO_SAE", data::Value(QStringLiteral("X2")));
    // NOME is not the column being edited, yet changing it is enough: the save still looks for
    // creditor 10 under the old name and finds no row.
    inst->executa(QStringLiteral("UPDATE DESFOR SET NOME = 'OUTRO NOME' WHERE CODIF = 10"));
    EXPECT_FALSE(form.btnOKClick());
    const QStringList textos = fake.texts();
    // One message in all: the refusal of creditor 10, with no success message for creditor 12. The
    // assertion also guards the access to textos[0].
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\rCódigo 10")))
        << textos[0].toStdString();
    // The other row was saved; the refused one waits in the grid with its edit.
    EXPECT_EQ(inst->valor(QStringLiteral("select codigo_sae from DESFOR where codif = 12")), QStringLiteral("X2"));
    EXPECT_EQ(inst->valor(QStringLiteral("select codigo_sae from DESFOR where codif = 10")), QStringLiteral("<null>"));
    // Two edits were pending and one was applied, so one is left.
    EXPECT_EQ(form.cds().ChangeCount(), 1);
}

TEST_F(Complementos, TheCheckBoxAndTheAgreementFilterChooseTheRows) {
    TFSAEFornecedor fornecedor;
    fornecedor.FormShow();
    EXPECT_EQ(fornecedor.cds().RecordCount(), 2);
    fornecedor.CkOpcao->setChecked(true);
    // setChecked does not emit Qt's clicked signal, so the handler is called by hand.
    fornecedor.CkOpcaoClick();
    EXPECT_EQ(fornecedor.cds().RecordCount(), 1); // only creditor 12 has an extra-budget commitment

    TFSAEConvenioParc parcelas;
    parcelas.FormShow();
    EXPECT_EQ(parcelas.cds().RecordCount(), 1); // the commitment of agreement 0 is not shown
    // This screen saves on posting, so btnOKClick is not needed. Agreement 0 takes the commitment
    // out of the screen's selection and the count falls from 1 to 0; the query then shows that the
    // row was saved and not merely hidden.
    edita(parcelas, "PKEMP", data::Value(qint64(100)), "CONVENIO", data::Value(qint64(0)));
    EXPECT_EQ(parcelas.cds().RecordCount(), 0);
    EXPECT_EQ(inst->valor(QStringLiteral("select convenio from DESPES where pkemp = 100")), QStringLiteral("0"));
}

TEST_F(Complementos, OrgansOfALockedEntityAreSavedAndTheGuardComesBack) {
    TFSINCOrgao form;
    form.FormShow();
    // The list spans both databases: organ 1 of database 1 and organ 2 of database 2. Organ 99 is
    // left out.
    EXPECT_EQ(form.cds().RecordCount(), 2);
    // Organ 2 belongs to the locked entity, whose trigger refuses ordinary updates, as the last
    // check of this test shows.
    edita(form, "PK_TABORGAO", data::Value(qint64(2)), "CODAUDESP", data::Value(qint64(77)));
    EXPECT_EQ(fake.texts(), QStringList{kSucesso});
    EXPECT_EQ(inst->valor(QStringLiteral("select codaudesp from TABORGAO where pk_taborgao = 2")), QStringLiteral("77"));
    // Firebird keeps 1 here for a switched-off trigger and 0 or null for an active one; coalesce
    // folds the null into 0.
    const QString inativo =
        QStringLiteral("select coalesce(rdb$trigger_inactive, 0) from rdb$triggers "
                       "where rdb$trigger_name = 'TU_TABORGAO_BLOQUEIO_ENTIDADE'");
    EXPECT_EQ(inst->valor(inativo), QStringLiteral("0"));
    // The guard stands again for every other change of the locked entity.
    EXPECT_THROW(inst->executa(QStringLiteral("UPDATE TABORGAO SET NOME = 'X' WHERE PK_TABORGAO = 2")), Error);
}

TEST_F(Complementos, AnOrganRowTheDatabaseRefusesRollsTheSaveBack) {
    // A code the database refuses whatever the lock: the save rolls back with the lock message.
    TFSINCOrgao form;
    form.FormShow();
    // 5000 breaks the seeded constraint, which accepts only codes below 1000. Organ 1 belongs to
    // the entity that is not locked, so the lock cannot be what stops this save.
    edita(form, "PK_TABORGAO", data::Value(qint64(1)), "CODAUDESP", data::Value(qint64(5000)));
    EXPECT_EQ(fake.texts(),
              QStringList{QStringLiteral("Erro ao Gravar o Registro!!!\rNão permitido a gravação do registro! "
                                         "Verifique a trava da entidade !")});
    EXPECT_EQ(inst->valor(QStringLiteral("select codaudesp from TABORGAO where pk_taborgao = 1")),
              QStringLiteral("<null>"));
    // The trigger has to be active after a failed save as well, not only after a successful one.
    EXPECT_EQ(inst->valor(QStringLiteral("select coalesce(rdb$trigger_inactive, 0) from rdb$triggers "
                                         "where rdb$trigger_name = 'TU_TABORGAO_BLOQUEIO_ENTIDADE'")),
              QStringLiteral("0"));
}

TEST_F(Complementos, TheMainWindowsRegistrationOpensEveryScreen) {
    // This test only asks whether each class is registered; the next one opens the screens.
    RegistraCadastros();
    for (const MembroComplemento &m : MembrosComplemento())
        EXPECT_TRUE(forms::isRegistered(QString::fromLatin1(m.classe))) << m.classe;
}

TEST_F(Complementos, TheMainWindowsButtonsOpenTheRealScreensByYear) {
    RegistraCadastros();
    // The buttons of the "Cadastros" group and the relationship menu name these classes.
    QStringList pedidos;
    // A button may name a different class depending on the year, so the classes of both years are
    // gathered. Buttons that lead to other kinds of screen are passed over.
    for (const char *ano : {"2020", "2024"})
        for (const RegrasPrincipal::Grupo &g : RegrasPrincipal::GruposNavegacao())
            for (const RegrasPrincipal::Botao &b : g.botoes) {
                const QString classe = RegrasPrincipal::FormDoBotao(b, QString::fromLatin1(ano));
                if (MembroComplementoDe(classe) || classe == u"TFrmOrdenador")
                    pedidos << classe;
            }
    pedidos << QStringLiteral("TFSINCOrgao") << QStringLiteral("TFSAEEntidade");
    // A class that comes up in both years, or is both on a button and added by hand, must be
    // opened and counted once.
    pedidos.removeDuplicates();
    EXPECT_EQ(pedidos.size(), 10) << pedidos.join(u',').toStdString();
    for (const QString &classe : pedidos) {
        SCOPED_TRACE(classe.toStdString());
        QString aberto;
        // The relationship screens come over a dimmed backdrop, itself modal: wait for the screen.
        std::function<void()> fecha = [&] {
            // Runs inside the event loop of the modal window. While there is no modal window yet,
            // or only the backdrop, it tries again 10 ms later; otherwise it notes the class name
            // and closes the window, which lets openForm return.
            QWidget *w = QApplication::activeModalWidget();
            if (!w || QLatin1String(w->metaObject()->className()) == QLatin1String("TFrmFundo")) {
                QTimer::singleShot(10, fecha);
                return;
            }
            aberto = QString::fromLatin1(w->metaObject()->className());
            w->close();
        };
        // Queued before openForm, which blocks until the screen closes; nothing after that call
        // could close it. fecha and aberto are captured by reference and must live until then.
        QTimer::singleShot(0, fecha);
        forms::openForm(classe);
        EXPECT_EQ(aberto, classe);
    }
}

TEST_F(Complementos, TheEntityBoxLooksTheCodeUpOrOpensTheLookup) {
    RegistraCadastros();
    CaixaEntidade caixa;
    // The blanks around the code are dropped: " 2 " is looked up, and given back, as "2".
    caixa.edEntidade->setText(QStringLiteral(" 2 "));
    caixa.SaiEntidade();
    EXPECT_EQ(caixa.entidade(), QStringLiteral("2"));
    EXPECT_EQ(caixa.nome(), QStringLiteral("CÂMARA MUNICIPAL"));
    // A code of no entity: cleared, and the lookup's current row is taken however it closes.
    QTimer::singleShot(0, [] {
        // SaiEntidade does not return while the lookup is open, so the closing is queued
        // beforehand and runs in the lookup's own event loop.
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    caixa.edEntidade->setText(QStringLiteral("99"));
    caixa.SaiEntidade();
    // Nothing was picked in the lookup; its current row was entity 1, so 99 gives way to 1.
    EXPECT_EQ(caixa.entidade(), QStringLiteral("1"));
    // The comparison is exact: the label carries the name followed by four blanks.
    EXPECT_EQ(caixa.lblEntidade->text(), QStringLiteral("PREFEITURA MUNICIPAL    "));
}
