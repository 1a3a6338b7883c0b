/*
 * Drives two withholding forms the way a user would, on a 2019 installation seeded with SQL, and
 * reads the outcome back from the database. A test types the entity, clicks search, edits rows in
 * the form's client data set and clicks save; it then checks the messages caught by the fake
 * dialog service and the stored rows. One form writes codes on withholding balances, partly from
 * the 2018 database; the other writes adjusted receipt values. Both have to lift an entity's lock
 * dates to write, so the fixture keeps a snapshot of those dates to compare with after a save or a
 * refusal.
 */
#include "shell/InstalacaoShell.h"

#include "platform/data/TClientDataSet.h"
#include "platform/ui/DataSetGrid.h"
#include "registrations/grids/CaixaEntidade.h"
#include "registrations/grids/Cadeia.h"
#include "registrations/withholding/TFSAEConsignacao.h"
#include "registrations/withholding/TFrmArrec.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// Entity 1 holds both locks, entity 2 only the journal's; balances of 2017 and 2018; ISS and IRRF
// receipts of entity 1 before its lock, one with a commitment, one of another code, one of nothing.
const char *kSeed = R"(
UPDATE TABEMPRESA SET TRAVA = '2019-03-31', TRAVADIARIO = '2019-02-28' WHERE EMPRESA = 1;
UPDATE TABEMPRESA SET TRAVADIARIO = '2019-01-31' WHERE EMPRESA = 2;
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'FUNDO SEM TRAVA');
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO, CODIGO_TCE)
  VALUES (1, 1, 1, '0201001', 12, 457, '2018', 3, 100.00, NULL);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO, CODIGO_TCE)
  VALUES (2, 2, 1, '0201001', 7, 123456789, '2018', 1, 20.00, NULL);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO, CODIGO_TCE)
  VALUES (3, 3, 1, '0201001', 12, 458, '2017', 1, 5.00, 'JA-TEM');
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO, CODIGO_TCE)
  VALUES (4, 4, 1, '0201001', 1, 900, '2017', 1, 8.00, '  ');
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO, CODIGO_TCE)
  VALUES (5, 5, 2, '0301001', 3, 457, '2018', 2, 9.00, NULL);
INSERT INTO DESPES_RETENCAO_SALDO (PK_DESPES_RETENCAO_SALDO, CODRETENCAO, EMPRESA, CODLO, FICHA_EXTRA, NEMPG, ANO_EMPENHO, NUMLIQ, VALORRETIDO, CODIGO_TCE)
  VALUES (6, 6, 3, '0401001', 3, 10, '2018', 2, 9.00, NULL);
-- A code the database refuses whatever the locks.
ALTER TABLE DESPES_RETENCAO_SALDO ADD CONSTRAINT CK_TESTE_CODIGO CHECK (CODIGO_TCE IS NULL OR CODIGO_TCE <> 'RECUSADO');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (1, 50, 1, 'N', '1118.02.3.1.01');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (2, 51, 1, 'N', '1113.03.1.1.00');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (3, 52, 1, 'N', '1112.01.0.0.00');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME) VALUES (1, 10, 'PRESTADORA LTDA');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, HISTO, CODIF, CONTA) VALUES (1, 1, 50, '2019-02-10', 100.00, 'ISS RETIDO', 10, '5001');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, HISTO) VALUES (2, 2, 51, '2019-02-11', 50.00, 'IRRF RETIDO');
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, PKEMP) VALUES (3, 3, 50, '2019-02-12', 30.00, 77);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (4, 4, 52, '2019-02-13', 40.00);
INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) VALUES (5, 5, 50, '2019-02-14', 0);
)";

// 2018: commitment 457 of entity 1 under key 2345; 900 only on an extra-budget allocation.
const char *kAnoAnterior = R"(
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (1, 10, 1, 'N');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (2, 11, 1, 'S');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (3, 20, 2, 'N');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE) VALUES (1, 2345, 10, 457, '2018-05-02');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE) VALUES (2, 5555, 11, 900, '2018-06-02');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE) VALUES (3, 777, 20, 457, '2018-06-03');
)";

// Folds the lock dates of all entities into one string, "trava/travadiario" per entity in EMPRESA
// order, so one comparison notices a date lost or moved on any of them. The coalesce matters: a
// null date would make the whole concatenation null, and list leaves nulls out, so entity 3 would
// vanish instead of reading "-/-".
const QString kTravas = QStringLiteral(
    "select list(coalesce(cast(trava as varchar(10)), '-') || '/' || coalesce(cast(travadiario as varchar(10)), '-'), ' ') "
    "from (select trava, travadiario from TABEMPRESA order by EMPRESA)");

// Each test gets a fresh installation and its own snapshot of the locks, so codes and adjustments
// saved by one test are not seen by the next.
class Retencoes : public ::testing::Test {
protected:
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(
            InstalacaoShell::Opcoes{2019, QStringLiteral("2019"), 15400, 1850, QString::fromUtf8(kSeed)});
        // The virtual hook is asked here and not in a constructor, so a derived fixture's answer
        // counts. The 2018 database is created before the data module starts.
        if (comAnoAnterior())
            anterior = inst->inst.contabil(2018, QString::fromUtf8(kAnoAnterior));
        // An empty answer means the start went through; any text is the failure message.
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        travas = inst->valor(kTravas);
        // The snapshot is checked against the seed first. Had the seed's locks not been stored,
        // later comparisons would match empty dates with empty dates and show nothing.
        ASSERT_EQ(travas, QStringLiteral("2019-03-31/2019-02-28 -/2019-01-31 -/-"));
    }
    void TearDown() override { inst.reset(); }
    virtual bool comAnoAnterior() const { return true; }

    // Reads the stored code, not the form's copy, so an edit not yet saved does not show. A null
    // comes back as the text "<null>".
    QString codigo(int pk) {
        return inst->valor(QStringLiteral("select codigo_tce from DESPES_RETENCAO_SALDO "
                                          "where pk_despes_retencao_saldo = %1").arg(pk));
    }
    // Posts one field of one row into the client data set only; the database changes when the form
    // saves. A failed Locate ends this helper, not the test that called it.
    void edita(data::TClientDataSet &cds, const char *chave, int valor, const char *campo, const data::Value &novo) {
        ASSERT_TRUE(cds.Locate(QString::fromLatin1(chave), data::Value(qint64(valor))));
        cds.Edit();
        cds.FieldByName(QString::fromLatin1(campo))->setValue(novo);
        cds.Post();
    }

    // Declared first, so it exists before SetUp starts the installation and is destroyed after the
    // other members.
    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    std::unique_ptr<test::TestDatabase> anterior;
    QString travas;
};

} // namespace

// The code is "CONS", the last two digits of the year, the commitment on 8 digits, the allocation
// on 4 and the liquidation on 3. 2018, 2345, 12 and 3 give 18, 00002345, 0012 and 003. The second
// case fills every width, so nothing is padded.
TEST(CodigoConsignacao, YearDigitsThenCommitmentAllocationAndLiquidationPadded) {
    const struct {
        const char *ano, *empenho, *ficha, *liq, *codigo;
    } casos[] = {
        {"2018", "2345", "12", "3", "CONS18000023450012003"},
        {"2023", "12345678", "1234", "123", "CONS23123456781234123"},
        {"2017", "900", "1", "1", "CONS17000009000001001"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CodigoConsignacao(QString::fromLatin1(c.ano), QString::fromLatin1(c.empenho),
                                    QString::fromLatin1(c.ficha), QString::fromLatin1(c.liq)),
                  QString::fromLatin1(c.codigo));
}

TEST_F(Retencoes, UpdateBuildsTheCodesFromThePreviousYearUnderTheLockedEntity) {
    TFSAEConsignacao form;
    form.caixa->edEntidade->setText(QStringLiteral("1"));
    form.btPesquisarClick();
    // Balances 1 to 4 belong to entity 1; 5 and 6 belong to entities 2 and 3 and must stay out of
    // the list.
    EXPECT_EQ(form.consignacao().cds.RecordCount(), 4);
    EXPECT_TRUE(form.btnAtualizarClick());
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Atualização Registrada com Sucesso!")});
    // Commitment 457 exists twice in 2018, under key 2345 for entity 1 and key 777 for entity 2,
    // so the lookup has to respect the entity. Balance 4 holds two blanks, which count as no code;
    // its commitment 900 is known in 2018 only under key 5555 on an extra-budget allocation, so
    // its own number is used, with the balance's year 17.
    const struct {
        int pk;
        const char *codigo;
    } esperados[] = {
        {1, "CONS18000023450012003"}, // found in 2018 under its key
        {2, "CONS18123456780007001"}, // not found: the first 8 digits of the number
        {3, "JA-TEM"},                // a code already there stays
        {4, "CONS17000009000001001"}, // only on an extra-budget allocation there: not found
        {5, "<null>"},                // another entity's
        {6, "<null>"},
    };
    for (const auto &e : esperados)
        EXPECT_EQ(codigo(e.pk), QString::fromLatin1(e.codigo)) << e.pk;
    EXPECT_EQ(inst->valor(kTravas), travas);
    // A successful update closes the list and empties the entity field, so further work starts
    // with a new search.
    EXPECT_FALSE(form.consignacao().cds.Active());
    EXPECT_TRUE(form.caixa->edEntidade->text().isEmpty());
}

TEST_F(Retencoes, LocksOfEveryKindAreBackAfterASaveAndAfterARefusedOne) {
    const struct {
        int empresa, pk;
        const char *novo;
        bool salvo;
    } casos[] = {
        {1, 1, "DIGITADO-1", true}, // both locks
        {2, 5, "DIGITADO-2", true}, // only the journal's
        {3, 6, "DIGITADO-3", true}, // none
        {1, 2, "RECUSADO", false},  // refused by the database: listed, kept, locks back
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.novo);
        // The fake collects messages across the cases; without clearing, the exact comparisons
        // below would also see those of the case before.
        fake.shown.clear();
        TFSAEConsignacao form;
        form.caixa->edEntidade->setText(QString::number(c.empresa));
        form.btPesquisarClick();
        // The row is located by CODRETENCAO but read back by primary key; one number serves both
        // because the seed gives them equal values.
        edita(form.consignacao().cds, "CODRETENCAO", c.pk, "CODIGO_TCE", data::Value(QString::fromLatin1(c.novo)));
        EXPECT_EQ(form.btnOKClick(), c.salvo);
        EXPECT_EQ(inst->valor(kTravas), travas);
        if (c.salvo) {
            EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Informações Salvas com Sucesso!")});
            EXPECT_EQ(codigo(c.pk), QString::fromLatin1(c.novo));
        } else {
            ASSERT_EQ(fake.texts().size(), 1);
            // Only the start is compared, as the database's own text follows. The row is named by
            // commitment number and year, here those of balance 2.
            EXPECT_TRUE(fake.texts().at(0).startsWith(QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\r"
                                                                     "Empenho 123456789/2018: ")))
                << fake.texts().at(0).toStdString();
            EXPECT_EQ(codigo(c.pk), QStringLiteral("<null>"));
            // The refused edit is still pending in the form, so the user can correct it without
            // typing it again.
            EXPECT_EQ(form.consignacao().cds.ChangeCount(), 1);
        }
    }
}

// Without an entity there are no locks to lift: the save and the update stop, say why, and keep
// what the user typed for when the entity is given.
TEST_F(Retencoes, WithoutAnEntityASaveSaysSoAndKeepsTheEdits) {
    const QString consignacao = QStringLiteral("Não Foi Possivel Salvar o Relacionamento:\rInforme a Entidade.");
    {
        TFSAEConsignacao form;
        // On this form a search without an entity opens no list, unlike the receipts form below,
        // which then lists all entities.
        form.btPesquisarClick();
        EXPECT_FALSE(form.consignacao().cds.Active());
        EXPECT_FALSE(form.btnOKClick());
        EXPECT_FALSE(form.btnAtualizarClick());
        // One message from each button: the update stops at the same check, with the same words,
        // as the save.
        EXPECT_EQ(fake.texts(), (QStringList{consignacao, consignacao}));
        form.caixa->edEntidade->setText(QStringLiteral("1"));
        form.btPesquisarClick();
        edita(form.consignacao().cds, "CODRETENCAO", 1, "CODIGO_TCE", data::Value(QStringLiteral("DIGITADO")));
        // The entity is removed only after the edit, which leaves an open list with a pending
        // change and no entity to lift locks for.
        form.caixa->edEntidade->clear();
        fake.shown.clear();
        EXPECT_FALSE(form.btnOKClick());
        EXPECT_EQ(fake.texts(), QStringList{consignacao});
        EXPECT_EQ(form.consignacao().cds.ChangeCount(), 1);
        EXPECT_EQ(codigo(1), QStringLiteral("<null>"));
    }
    {
        TFrmArrec form;
        form.btPesquisarClick(); // every entity's receipts
        data::TClientDataSet &cds = form.arrec().cds;
        ASSERT_TRUE(cds.Locate(QStringLiteral("NLANC"), data::Value(qint64(1))));
        cds.Edit();
        // The row is left in edit, without a Post, when the save is clicked; the typed value must
        // survive the refusal all the same, as the change count below shows.
        cds.FieldByName(u"VAREC_TCE")->setAsString(QStringLiteral("99,5"));
        fake.shown.clear();
        EXPECT_FALSE(form.btnokClick());
        EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Erro ao gravar atualizações:\rInforme a Entidade.")});
        EXPECT_EQ(cds.ChangeCount(), 1);
        EXPECT_EQ(inst->valor(QStringLiteral("select coalesce(varec_tce, 0) from RECEIT where nlanc = 1")),
                  QStringLiteral("0"));
    }
    EXPECT_EQ(inst->valor(kTravas), travas);
}

// Same seed and locks, but no 2018 database is created, which leaves the update nowhere to look up
// commitments.
class RetencoesSemAnoAnterior : public Retencoes {
protected:
    bool comAnoAnterior() const override { return false; }
};

TEST_F(RetencoesSemAnoAnterior, TheUpdateNeedsThePreviousYearsDatabase) {
    TFSAEConsignacao form;
    form.caixa->edEntidade->setText(QStringLiteral("1"));
    form.btPesquisarClick();
    EXPECT_FALSE(form.btnAtualizarClick());
    EXPECT_EQ(fake.texts(),
              QStringList{QStringLiteral("Para essa Atualização, é necessário a base do exercício anterior!")});
    // The check comes before any code is built: nothing is stored and the list holds no half-made
    // changes, not even for balances that would have fallen back on their own number.
    EXPECT_EQ(codigo(1), QStringLiteral("<null>"));
    EXPECT_EQ(form.consignacao().cds.ChangeCount(), 0);
}

TEST_F(Retencoes, AdjustedValuesAreCheckedAndSavedUnderTheLocks) {
    TFrmArrec form;
    form.caixa->edEntidade->setText(QStringLiteral("1"));
    form.btPesquisarClick();
    // Of the five seeded receipts only 1 and 2 qualify: 3 carries a commitment, 4 sits on an
    // allocation with another revenue code, and 5 has a value of zero.
    data::TClientDataSet &cds = form.arrec().cds;
    // Only the ISS and IRRF receipts without commitment and with a value.
    EXPECT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.FieldByName(u"NOME")->AsString(), QStringLiteral("PRESTADORA LTDA"));
    // The collected value is the ceiling for the adjustment, so the user may not edit it here.
    EXPECT_TRUE(cds.FieldByName(u"VAREC")->ReadOnly());
    // The limit itself is allowed: against a receipt of 100.00, "100" passes and "100,01" does
    // not. An empty text clears the adjustment. Order matters, because the last accepted value,
    // 99,5, is the one saved and read back after the loop.
    const struct {
        const char *valor;
        bool aceito;
    } casos[] = {{"100,01", false}, {"100", true}, {"", true}, {"99,5", true}}; // typed the Brazilian way
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        fake.shown.clear();
        ASSERT_TRUE(cds.Locate(QStringLiteral("NLANC"), data::Value(qint64(1))));
        cds.Edit();
        cds.FieldByName(u"VAREC_TCE")->setAsString(QString::fromLatin1(c.valor));
        if (c.aceito) {
            EXPECT_NO_THROW(cds.Post());
            EXPECT_TRUE(fake.texts().isEmpty());
        } else {
            // The check runs when the row is posted, not when the field is set: it shows its
            // message and then throws, which leaves the row unposted.
            EXPECT_THROW(cds.Post(), Error);
            EXPECT_EQ(fake.texts(), QStringList{QStringLiteral(
                                        "Valor do Ajuste Não Deve ser Maior que o Valor da Arrecadação !")});
            // Drops the refused value, so the next case starts from a row that is no longer in
            // edit.
            cds.Cancel();
        }
    }
    fake.shown.clear();
    EXPECT_TRUE(form.btnokClick());
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Informações Salvas com Sucesso!")});
    // Reading both columns shows that the adjustment was stored with its decimals and that the
    // collected value stayed at 100.00.
    EXPECT_EQ(inst->valor(QStringLiteral("select varec_tce || ' ' || varec from RECEIT where nlanc = 1")),
              QStringLiteral("99.50 100.00"));
    EXPECT_EQ(inst->valor(kTravas), travas);
}

// An entry of two receipt rows (one NLANC): each row's adjusted value goes to that row alone.
TEST_F(Retencoes, EachReceiptRowOfAnEntryKeepsItsOwnAdjustment) {
    // Row 8 shares entry number 1 with the seeded row 1 but has its own key and a value of 60.00.
    inst->executa(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) "
                                 "VALUES (8, 1, 50, '2019-02-10', 60.00)"));
    TFrmArrec form;
    form.caixa->edEntidade->setText(QStringLiteral("1"));
    form.btPesquisarClick();
    data::TClientDataSet &cds = form.arrec().cds;
    // Walks the rows instead of using Locate, since a search by NLANC would stop at one row and
    // could not reach both.
    for (cds.First(); !cds.Eof(); cds.Next()) {
        if (cds.FieldByName(u"NLANC")->AsInteger() != 1)
            continue;
        cds.Edit();
        // The collected value tells the rows apart: the one of 100.00 gets 90, the one of 60.00
        // gets 55,5, each within its own limit. A save keyed by NLANC alone could not leave two
        // different values behind.
        cds.FieldByName(u"VAREC_TCE")->setAsString(cds.FieldByName(u"VAREC")->AsCurrency() > Currency::fromInt(80)
                                                       ? QStringLiteral("90")
                                                       : QStringLiteral("55,5"));
        cds.Post();
    }
    fake.shown.clear();
    EXPECT_TRUE(form.btnokClick());
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Informações Salvas com Sucesso!")});
    EXPECT_EQ(inst->valor(QStringLiteral("select list(pk_receit || '=' || varec_tce, ' ') from "
                                         "(select pk_receit, varec_tce from RECEIT where nlanc = 1 order by 1)")),
              QStringLiteral("1=90.00 8=55.50"));
}

// A row another entity's lock covers is refused by the suite's trigger: the user reads the trigger's
// own words, not the server's wrapping of them.
TEST_F(Retencoes, ATriggersRefusalIsSaidInItsOwnWords) {
    // Gives entity 2 an allocation with the same revenue code as entity 1's allocation 50, so its
    // receipts qualify for the list.
    inst->executa(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) "
                                 "VALUES (9, 60, 2, 'N', '1118.02.3.1.01')"));
    // The date falls before entity 2's journal lock of 2019-01-31, so that lock covers the row.
    inst->executa(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC) "
                                 "VALUES (9, 9, 60, '2019-01-10', 80.00)"));
    TFrmArrec form;
    form.btPesquisarClick(); // every entity's receipts
    data::TClientDataSet &cds = form.arrec().cds;
    ASSERT_TRUE(cds.Locate(QStringLiteral("NLANC"), data::Value(qint64(9))));
    cds.Edit();
    cds.FieldByName(u"VAREC_TCE")->setAsString(QStringLiteral("10"));
    cds.Post();
    // Set after the search, so the list still holds entity 2's receipt while the save lifts the
    // locks of entity 1 only.
    form.caixa->edEntidade->setText(QStringLiteral("1")); // entity 2's lock stays
    EXPECT_FALSE(form.btnokClick());
    // The form puts its heading and the entry number before the trigger's text, so the user knows
    // which row was refused.
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Erro ao gravar atualizações:\rLançamento 9: Não permitido "
                                                       "a gravação do registro! Verifique a trava da entidade !")});
    EXPECT_EQ(inst->valor(kTravas), travas);
}

TEST_F(Retencoes, TheLockGuardRefusesAnAdjustmentMadeWithoutLiftingIt) {
    // What the lifting is for: the suite refuses the change while the lock stands.
    EXPECT_THROW(inst->executa(QStringLiteral("update RECEIT set VAREC_TCE = 1 where NLANC = 1")), Error);
    EXPECT_THROW(inst->executa(QStringLiteral("update DESPES_RETENCAO_SALDO set CODIGO_TCE = 'X' "
                                              "where PK_DESPES_RETENCAO_SALDO = 1")),
                 Error);
}

TEST_F(Retencoes, CtrlDeleteInTheReceiptsGridRemovesNothing) {
    TFrmArrec form;
    form.btPesquisarClick();
    const int linhas = form.arrec().cds.RecordCount();
    // With an empty list the unchanged count below would hold without anything having been tried.
    ASSERT_GT(linhas, 0);
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    // sendEvent delivers the key before it returns, so the counts that follow already reflect the
    // grid's reaction.
    QApplication::sendEvent(form.DBGrid2, &apaga);
    EXPECT_EQ(form.arrec().cds.RecordCount(), linhas);
    // A row deleted from the data set would also stand in its change log and reach the database at
    // the next save.
    EXPECT_EQ(form.arrec().cds.ChangeCount(), 0);
}
