/*
 * Exercises the units form on a 2022 installation with a 2021 database beside it. The form holds
 * two linked lists, the units and the authoriser periods of the current unit; a period is checked
 * when posted, stays in memory until a save, and makes the form ask before the user moves to
 * another unit. The tests call the form's handlers directly, then read its data sets, the messages
 * caught by the fake dialog service, and the stored rows.
 */
#include "shell/InstalacaoShell.h"

#include "platform/data/TClientDataSet.h"
#include "platform/ui/DataSetGrid.h"
#include "registrations/units/TFSAEEntidade.h"

#include <QCheckBox>

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoShell;

namespace {

// Three units, two of them with an entity behind their allocations; one saved authoriser period
// for the first and the authoriser MARIA's term of office.
const char *kUnidades = R"(
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO, LIQUIDANTE_CPF, COD_TESOURO)
VALUES (1, 1, '01', '02', '001', 'GABINETE', '0102001', NULL, '0102001');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO, LIQUIDANTE_CPF)
VALUES (2, 1, '01', '03', '001', 'SAUDE', '0103001', NULL);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO, LIQUIDANTE_CPF)
VALUES (3, 1, '01', '04', '001', 'SEM FICHA', '0104001', NULL);
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (1, 1, 1, 1, 'N', '0102001');
INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, CODLO) VALUES (2, 1, 2, 2, 'N', '0103001');
INSERT INTO TABUNIDADE_LIQUIDANTE (PK_TABUNIDADE_LIQUIDANTE, DB, ID, PODER, ORGAO, UNIDADE, LIQUIDANTE_CPF,
    LIQUIDANTE_NOME, DT_INICIO, DT_FIM)
VALUES (-1, 1, 1, '01', '02', '001', '111.444.777-35', 'MARIA', DATE '2022-01-01', DATE '2022-03-31');
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, DB, CODIGO, CPF, NOME, DTINI, DTFIM)
VALUES (-1, 1, 1, '11144477735', 'MARIA', DATE '2022-01-01', DATE '2022-10-31');
)";

// Keys do not line up between the years: key 2 is unit 0104001 here and 0103001 in 2022, so a unit
// is recognised by its codes, not its key.
const char *kAnoAnterior = R"(
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP, LIQUIDANTE_CPF)
VALUES (1, 1, '01', '02', '001', 'GABINETE', '0102001', 42, '52998224725');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP, LIQUIDANTE_CPF)
VALUES (2, 1, '01', '04', '001', 'SEM FICHA', '0104001', 77, '39053344705');
)";

class Unidade : public ::testing::Test {
protected:
    // The form is created only once the data module has started. FormShow is called by hand and
    // fills the lists that the tests read straight away.
    void SetUp() override {
        inst = std::make_unique<InstalacaoShell>(
            InstalacaoShell::Opcoes{2022, QStringLiteral("2022"), 15400, 1850, QString::fromUtf8(kUnidades)});
        anterior = inst->inst.contabil(2021, QString::fromUtf8(kAnoAnterior));
        ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        form = std::make_unique<TFSAEEntidade>();
        form->FormShow();
    }
    // The form goes before the installation it was opened on.
    void TearDown() override {
        form.reset();
        inst.reset();
    }
    // Types a period into the authoriser list of the current unit and posts it; answers the messages.
    QStringList periodo(const char *cpf, QDate inicio, QDate fim) {
        // Leaves only the messages of this period in the answer.
        fake.shown.clear();
        data::TClientDataSet &cds = form->cdsLiquidante();
        cds.Append();
        cds.FieldByName(u"LIQUIDANTE_CPF")->setAsString(QString::fromLatin1(cpf));
        // A default QDate is invalid and leaves the field unset, which is how the cases express a
        // missing date.
        if (inicio.isValid())
            cds.FieldByName(u"DT_INICIO")->setAsDate(inicio);
        if (fim.isValid())
            cds.FieldByName(u"DT_FIM")->setAsDate(fim);
        try {
            cds.Post();
        } catch (const Error &) {
            // A refused post leaves the new row in edit; cancelling removes it, so refused periods
            // neither add to the count nor get in the way of the next Append.
            cds.Cancel();
        }
        return fake.texts();
    }

    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    std::unique_ptr<test::TestDatabase> anterior;
    std::unique_ptr<TFSAEEntidade> form;
};

} // namespace

TEST_F(Unidade, PeriodsAreCheckedInOrderWithTheirMessages) {
    // The saved period belongs to unit 0102, so the overlap case means something only while that
    // unit is current.
    ASSERT_EQ(form->cdsEntidade().FieldByName(u"PODER")->AsString() + form->cdsEntidade().FieldByName(u"ORGAO")->AsString(),
              QStringLiteral("0102"));
    struct Caso {
        const char *nome;
        const char *cpf;
        QDate inicio, fim;
        const char *mensagem; // empty: accepted
    };
    // The number of exclamation marks tells which check refused. "Other year" also overlaps the
    // saved January to March period, yet gets the single mark, so the year is checked first.
    // Sharing just 31 March is already an overlap. MARIA's term ends on 31 October, and her
    // punctuated CPF must match the one registered with digits only.
    const Caso casos[] = {
        {"no start", "52998224725", {}, QDate(2022, 5, 1), "Data de início inválida!"},
        {"no end", "52998224725", QDate(2022, 5, 1), {}, "Data de fim inválida!"},
        {"start after end", "52998224725", QDate(2022, 6, 1), QDate(2022, 5, 1), "Período inválido!"},
        {"other year", "52998224725", QDate(2021, 12, 1), QDate(2022, 1, 31), "Período inválido!"},
        {"shares a day with the saved one", "52998224725", QDate(2022, 3, 31), QDate(2022, 4, 30),
         "Período inválido !!"},
        {"past the authoriser's term", "111.444.777-35", QDate(2022, 10, 1), QDate(2022, 11, 30),
         "Período inválido !!!"},
        {"authoriser not registered", "52998224725", QDate(2022, 4, 1), QDate(2022, 4, 30), ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList textos = periodo(c.cpf, c.inicio, c.fim);
        if (*c.mensagem)
            EXPECT_EQ(textos, QStringList{QString::fromUtf8(c.mensagem)});
        else
            EXPECT_TRUE(textos.isEmpty()) << textos.join(u'|').toStdString();
    }
    // The saved period plus the one accepted case; the six refused ones left nothing behind.
    EXPECT_EQ(form->cdsLiquidante().RecordCount(), 2);
}

TEST_F(Unidade, TheUnitAndItsPeriodsAreSavedTogether) {
    // Stays in the form, unsaved, until the unit is posted.
    periodo("52998224725", QDate(2022, 4, 1), QDate(2022, 4, 30));
    data::TClientDataSet &unidades = form->cdsEntidade();
    unidades.Edit();
    unidades.FieldByName(u"LIQUIDANTE_CPF")->setAsString(QStringLiteral("11144477735"));
    unidades.Post(); // a post in the unit grid saves both lists
    EXPECT_EQ(fake.texts().last(), QStringLiteral("Informações Salvas com Sucesso!")) << fake.texts().join(u'|').toStdString();
    EXPECT_EQ(inst->valor(QStringLiteral("select liquidante_cpf from TABUNIDADE where codlo = '0102001'")),
              QStringLiteral("11144477735"));
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from TABUNIDADE_LIQUIDANTE where orgao = '02'")),
              QStringLiteral("2"));
    // Two periods are stored now, but the highest ID is still that of the seeded one.
    EXPECT_EQ(inst->valor(QStringLiteral("select max(id) from TABUNIDADE_LIQUIDANTE")), QStringLiteral("1"));
}

TEST_F(Unidade, MovingOnWithUnsavedPeriodsAsksFirst) {
    periodo("52998224725", QDate(2022, 4, 1), QDate(2022, 4, 30));
    // Answers are set before the move, because Next raises the question and needs the reply at
    // once.
    fake.answer(ui::Button::Cancel);
    EXPECT_THROW(form->cdsEntidade().Next(), Error); // the grid takes the refusal quietly
    EXPECT_EQ(form->cdsEntidade().FieldByName(u"ORGAO")->AsString(), QStringLiteral("02"));
    // "No" lets the move go ahead and gives up the typed period: the table still holds only the
    // seeded row.
    fake.answer(ui::Button::No);
    form->cdsEntidade().Next();
    EXPECT_EQ(form->cdsEntidade().FieldByName(u"ORGAO")->AsString(), QStringLiteral("03"));
    EXPECT_EQ(inst->valor(QStringLiteral("select count(*) from TABUNIDADE_LIQUIDANTE")), QStringLiteral("1"));
}

TEST_F(Unidade, TheCheckBoxHidesUnitsWithoutAnEntityAndTheAttesterListGoesFrom2023) {
    // Unit 0104 has no allocation, hence no entity, and the box starts out checked.
    EXPECT_EQ(form->cdsEntidade().RecordCount(), 2);
    form->CkOpcao->setChecked(false);
    // setChecked does not emit clicked, so the handler is called directly.
    form->CkOpcaoClick();
    EXPECT_EQ(form->cdsEntidade().RecordCount(), 3);
    // isHidden looks at the grid's own state; isVisible would also depend on the form being on
    // screen.
    EXPECT_FALSE(form->DBGrid2->isHidden());
    // The year is changed in the database only, so FormShow has to read it again to switch the
    // grids.
    inst->executa(QStringLiteral("UPDATE CADCLI SET MEXER = '2023'"));
    form->FormShow();
    EXPECT_TRUE(form->DBGrid2->isHidden());
    EXPECT_FALSE(form->DBGrid3->isHidden());
}

TEST_F(Unidade, ImportCopiesThePreviousYearsCodesOfTheUnitsShown) {
    form->btnImportarClick();
    // The previous year's last unit is not in the list, so nothing was saved yet: "Salvar" does it.
    EXPECT_EQ(inst->valor(QStringLiteral("select codaudesp from TABUNIDADE where codlo = '0102001'")),
              QStringLiteral("<null>"));
    // The import filled only the list; this save carries the code and the CPF to the table.
    EXPECT_TRUE(form->btnOKClick());
    EXPECT_EQ(inst->valor(QStringLiteral("select codaudesp || ' ' || liquidante_cpf from TABUNIDADE where codlo = '0102001'")),
              QStringLiteral("42 52998224725"));
    // The unit without an entity is not in the list the check box lets through.
    EXPECT_EQ(inst->valor(QStringLiteral("select codaudesp from TABUNIDADE where codlo = '0104001'")),
              QStringLiteral("<null>"));
}
