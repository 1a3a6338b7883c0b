/*
 * Supplies the seed rows and the fixture that the lookup tests share. SetUp builds the database,
 * creates the data module, publishes it through the global DM and opens its connection, so a test
 * body can construct forms without passing them a module. The helpers then act on a form's dataset
 * and grid: one reads a column, the others choose a row by key or by mouse. Expected lists in the
 * tests follow from the seed rows, so a row added or changed here can alter the results of several
 * tests.
 */
#pragma once

#include "core/modules/TDM.h"
#include "platform/ui/DataSetGrid.h"
#include "support/FakeDialogService.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pesquisa {

// The registrations the lookups read: two groups, two entities with their court units, budget
// units used (or not) by allocations, commitments and remainders, authorisers, creditors whose names
// hold a quote and a percent sign, vínculos used by an allocation, a revenue and a bank account, and
// the source-of-funds tables.
inline const char *kSeed = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, MEXER, EST) VALUES (1, 1, 'PREFEITURA', '2025', 'MA');
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (1, 1, 2, 'GRUPO B');
INSERT INTO TABEMPGRUPO (PK_TABEMPGRUPO, DB, GRUPO, DESCRICAO) VALUES (2, 1, 1, 'GRUPO A');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODLO_TCE) VALUES (1, 1, 1, 'PREFEITURA', '020101');
INSERT INTO TABEMPRESA (PK_TABEMPRESA, DB, EMPRESA, NOME, CODLO_TCE) VALUES (2, 1, 2, 'CAMARA', '010101');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME, CODAUDESP) VALUES (1, '020101', 'SECRETARIA DE ADMINISTRACAO', 101);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME, CODAUDESP, COD_TESOURO) VALUES (2, '020201', 'SECRETARIA DE SAUDE', 202, '020201');
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME, CODAUDESP) VALUES (3, '990101', 'RESERVA', 991);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME, CODAUDESP) VALUES (4, '010101', 'CAMARA MUNICIPAL', 11);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME, CODAUDESP) VALUES (5, '030101', 'FUNDO ANTIGO', 301);
INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, NOME, CODAUDESP) VALUES (6, '050101', 'SEM USO', 501);
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO, BALCO, CATEC, VINGRUPO, VINCODIGO)
    VALUES (1, 1, 1, 'N', '020101', '32110101', '3.3.90.30', '001', '001');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO, BALCO, CATEC) VALUES (2, 2, 1, 'N', '020201', '32110102', '3.1.90.11');
INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, CODLO, BALCO, CATEC) VALUES (3, 3, 1, 'S', '050101', '21880101', 'EXTRA');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT) VALUES (1, 10, 1, 1, '2025-02-01', 100, '030101');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT) VALUES (2, 11, 2, 2, '2024-05-01', 500, '070101');
INSERT INTO DESPES (PK_DESPES, PKEMP, FICHA, NEMPG, DATAE, VADEM, CODLO_ANT) VALUES (3, 12, 2, 3, '2025-03-01', 50, '080101');
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, CODIGO, CPF, NOME) VALUES (1, 1, '11144477735', 'ZELIA ORDENADORA');
INSERT INTO VESKO_ORDENADOR (PK_VESKO_ORDENADOR, CODIGO, CPF, NOME) VALUES (2, 2, '33366699957', 'ANA ORDENADORA');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (1, 1, 'PAPELARIA D''OURO LTDA', '11.111.111/0001-11');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (2, 2, 'POSTO 100% GASOLINA', '22.222.222/0001-22');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (3, 3, 'FARMACIA CENTRAL', '33.333.333/0001-33');
INSERT INTO DESFOR (PK_DESFOR, CODIF, NOME, INSMF) VALUES (4, 4, 'POSTO 1000 GASOLINA', '44.444.444/0001-44');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'RECURSOS ORDINARIOS');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('002', 'SAUDE');
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('003', 'NAO USADO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'TESOURO');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '002', 'COTA DO FPM');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '001', 'ATENCAO BASICA');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('003', '001', 'SEM FICHA');
INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, VINGRUPO, VINCODIGO) VALUES (1, 1, 1, 'N', '002', '001');
INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (1, 1, 1, '001', '002');
INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES ('0', 'NAO DESTINADOS A CONTRAPARTIDA');
INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES ('1', 'CONTRAPARTIDA DE CONVENIOS');
INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES ('2', 'OUTRAS CONTRAPARTIDAS');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (1, '0001', 'GESTAO ADMINISTRATIVA');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (2, 'X''1', 'PROGRAMA COM ASPAS');
INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (3, 'X1', 'PROGRAMA SEM ASPAS');
INSERT INTO PPATABPROGRAMAS (PK_PPATABPROGRAMAS, PROGRAMA, OBJETIVOS) VALUES (1, '0001', 'MANTER A GESTAO');
INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME) VALUES (1, '2001', 'MANUTENCAO DA SECRETARIA');
)";

// The fiscal year's database and the main data module connected to it.
class BaseDePesquisa : public ::testing::Test {
protected:
    // The order matters: the settings come from db, DM must point at the module before a form uses
    // it, and the connection is opened last. A derived fixture that needs tdm has to call this
    // first.
    void SetUp() override {
        // The doubled quotes in the seed are SQL escapes, so 'X''1' is stored as X'1 and 'D''OURO'
        // as D'OURO. Near twins such as X'1 and X1, or POSTO 100% and POSTO 1000, show whether a
        // search takes quotes and percent signs literally.
        db = std::make_unique<vesko::test::TestDatabase>(vesko::test::TestDatabase::Accounting,
                                                         QString::fromUtf8(kSeed));
        // Done before the data module connects to the same database. db can still be queried
        // afterwards, and tests use its scalar() to check what a form stored.
        db->detach();
        tdm = std::make_unique<TDM>();
        // DM only borrows the module; tdm owns it. TearDown must therefore clear DM when the
        // module goes.
        DM = tdm.get();
        // Emptied before Open(), so that no handler runs between setting the test parameters and
        // connecting.
        tdm->Conexao.BeforeConnect = {};
        tdm->Conexao.Params() = db->settings();
        tdm->Conexao.Open();
    }
    // The module is destroyed while DM still points at it, and DM is cleared straight after so
    // that it does not dangle into the next test. db is left to its own destructor, so the
    // database object outlives the module connected to it.
    void TearDown() override {
        tdm.reset();
        DM = nullptr;
    }

    // The values of one field over the dataset's rows, in its current order.
    static QStringList coluna(vesko::data::TDataSet &ds, const char *campo) {
        QStringList out;
        // Walking the rows moves the dataset's cursor, which is also the form's current row. The
        // position is saved so that reading a column between two steps does not change which row a
        // test then confirms.
        const auto pos = ds.GetBookmark();
        // On an empty dataset the loop body does not run and the result is an empty list, which
        // tests compare with {} or isEmpty().
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QString::fromLatin1(campo))->AsString();
        // The position is restored only if the bookmark is still valid.
        if (ds.BookmarkValid(pos))
            ds.GotoBookmark(pos);
        return out;
    }

    // Puts the grid's selection on the row with the value and presses Enter in the grid.
    static void escolheComEnter(vesko::ui::DataSetGrid *grade, const char *campo, const QString &valor) {
        // Locating the value moves the dataset's cursor, which is how the row gets chosen before
        // the key press. A failed ASSERT leaves only this helper; the calling test goes on to its
        // own checks.
        ASSERT_TRUE(grade->dataSet()->Locate(QString::fromLatin1(campo), vesko::data::Value(valor)));
        grade->setFocus();
        QTest::keyClick(grade, Qt::Key_Return);
    }
    // Double-clicks the row with the value.
    static void escolheComDuploClique(vesko::ui::DataSetGrid *grade, const char *campo,
                                      const QString &valor) {
        auto *model = grade->dataSetModel();
        int linha = -1;
        // Compares the field value held by the model instead of the displayed text, so display
        // formatting does not matter. The loop does not stop at a match, so with duplicates the
        // last row wins.
        for (int r = 0; r < model->rowCount(); ++r) {
            const int c = model->columnOf(QString::fromLatin1(campo));
            if (model->index(r, c).data(vesko::data::DataSetModel::FieldValueRole).toString() == valor)
                linha = r;
        }
        // linha stays -1 when no row holds the value. Stopping here avoids clicking at the
        // rectangle of an invalid index, and the message names the value that was sought.
        ASSERT_GE(linha, 0) << valor.toStdString();
        // Asks the header which logical column is displayed first, so the click lands on the
        // leftmost column even if the columns were reordered.
        int coluna = grade->horizontalHeader()->logicalIndex(0);
        // visualRect gives viewport coordinates, which is why both mouse events below go to
        // viewport() and not to the grid itself.
        const QRect rect = grade->visualRect(model->index(linha, coluna));
        // The single click comes first, as it does for a user, and makes the row current before
        // the double click confirms it.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Declared before tdm, so it is destroyed after it even if TearDown did not release the
    // module.
    std::unique_ptr<vesko::test::TestDatabase> db;
    std::unique_ptr<TDM> tdm;
    // Records the dialogs that forms raise. Each test gets a fresh fixture object, so the record
    // starts empty, but within one test it keeps growing until the test clears it.
    vesko::test::FakeDialogService dialogs;
};

} // namespace pesquisa
