/*
 * Uses the lookup forms as a user would, with typed text, keys, clicks and double clicks, and
 * checks the rows listed, the closing result and the values handed back. A test builds a form on
 * the fixture's seeded database, shows it, searches if needed and then chooses a row. The value
 * accessors are read after the form has closed, since that is how a caller gets its choice. Most
 * expected lists can be traced to rows in kSeed, including their order where the insert order
 * differs from the sorted one.
 */
#include "PesquisaTeste.h"

#include "core/lookups/TFLocalizaEmpGrupo.h"
#include "core/lookups/TFLocalizaOrdenador.h"
#include "core/lookups/TFrmPesqUnidadeOrc.h"
#include "core/lookups/TFrmPesquisaEmpresa.h"
#include "core/lookups/TFrmPesquisaFon.h"
#include "core/lookups/TFrmPesquisaVinculo.h"
#include "core/lookups/TFrmPsqEntidade.h"
#include "core/lookups/TfrmPsqFornecedor.h"
#include "platform/sys/Errors.h"
#include "platform/ui/MaskedEdit.h"

#include <QStatusBar>

using pesquisa::BaseDePesquisa;
using vesko::data::Value;

namespace {

class Pesquisas : public BaseDePesquisa {};

} // namespace

// Each way of closing gets its own form, so a result left by one cannot satisfy the check for the
// next.
TEST_F(Pesquisas, GrupoConfirmsWithEnterAndDoubleClickAndNovoReturnsTheFirstGroup) {
    {
        TFLocalizaEmpGrupo f;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Entidades Contábeis Grupo"));
        f.show();
        // The seed inserts group 2 before group 1, so this order shows that the list is sorted by
        // GRUPO and is not in insert order.
        EXPECT_EQ(coluna(f.cdsLocGrupo, "GRUPO"), (QStringList{"1", "2"}));
        escolheComEnter(f.DBGrid1, "GRUPO", QStringLiteral("2"));
        EXPECT_EQ(f.result(), TForm::mrOk);
        EXPECT_EQ(f.grupo(), QStringLiteral("2"));
        EXPECT_EQ(f.descricao(), QStringLiteral("GRUPO B"));
    }
    {
        TFLocalizaEmpGrupo f;
        f.show();
        escolheComDuploClique(f.DBGrid1, "GRUPO", QStringLiteral("2"));
        EXPECT_EQ(f.result(), TForm::mrOk);
        EXPECT_EQ(f.grupo(), QStringLiteral("2"));
    }
    {
        TFLocalizaEmpGrupo f;
        f.show();
        ASSERT_TRUE(f.cdsLocGrupo.Locate(QStringLiteral("GRUPO"), Value(QStringLiteral("2"))));
        // The cursor was put on group 2 just before. Getting group 1 back shows that the button
        // goes to the first row and does not return the current one.
        f.btnNovo->click();
        EXPECT_EQ(f.result(), TForm::mrOk);
        EXPECT_EQ(f.grupo(), QStringLiteral("1"));
        EXPECT_EQ(f.descricao(), QStringLiteral("GRUPO A"));
    }
    {
        TFLocalizaEmpGrupo f;
        f.show();
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(f.result(), TForm::mrCancel);
    }
}

TEST_F(Pesquisas, EntidadeHandsItsRowBackHoweverItIsClosed) {
    {
        TFrmPsqEntidade f;
        EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        f.show();
        // Closing without a choice gives mrCancel, yet the accessors still return the current row,
        // here entity 1. A caller therefore has to look at result() and cannot take empty values
        // as the sign of a cancel.
        f.close(); // the window's close box
        EXPECT_EQ(f.result(), TForm::mrCancel);
        EXPECT_EQ(f.EMPRESA(), QStringLiteral("1"));
        EXPECT_EQ(f.NOME(), QStringLiteral("PREFEITURA"));
    }
    {
        TFrmPsqEntidade f;
        f.show();
        escolheComDuploClique(f.DBGrid1, "EMPRESA", QStringLiteral("2"));
        EXPECT_EQ(f.result(), TForm::mrOk);
        EXPECT_EQ(f.NOME(), QStringLiteral("CAMARA"));
    }
    {
        TFrmPsqEntidade f;
        f.show();
        escolheComEnter(f.DBGrid1, "EMPRESA", QStringLiteral("2"));
        EXPECT_EQ(f.result(), TForm::mrOk);
        EXPECT_EQ(f.EMPRESA(), QStringLiteral("2"));
    }
}

TEST_F(Pesquisas, EmpresaLeavesOutUnitsOfNineAndPaintsTheTreasuryRed) {
    TFrmPesquisaEmpresa f;
    f.show();
    // Six units are seeded and five listed: 990101 is the one left out.
    EXPECT_EQ(coluna(f.cdsLocEmpresa, "CODLO"),
              (QStringList{"010101", "020101", "020201", "030101", "050101"}));
    auto *model = f.DBGrid1->dataSetModel();
    const int col = model->columnOf(u"NOME");
    for (int r = 0; r < model->rowCount(); ++r) {
        // The expectation comes from the row's CODLO while the colour is read from its NOME cell,
        // so the colour must depend on the unit and not on the cell's own text. Only 020201 is
        // seeded with a COD_TESOURO.
        const bool tesouro =
            model->index(r, model->columnOf(u"CODLO")).data().toString() == QLatin1String("020201");
        const vesko::ui::CellColours c = f.DBGrid1->cellColours(model->index(r, col));
        EXPECT_EQ(c.text, tesouro ? QColor(Qt::red) : QColor(Qt::black)) << r;
        EXPECT_EQ(c.background, QColor(Qt::white));
    }
    EXPECT_TRUE(f.btnOk->isDefault());
    escolheComEnter(f.DBGrid1, "CODLO", QStringLiteral("020201"));
    EXPECT_EQ(f.result(), TForm::mrOk);
    EXPECT_EQ(f.CODAUDESP(), QStringLiteral("202"));
    EXPECT_EQ(f.NOME(), QStringLiteral("SECRETARIA DE SAUDE"));
}

TEST_F(Pesquisas, OrdenadorListsByNameAndConfirms) {
    TFLocalizaOrdenador f;
    f.show();
    // ZELIA is inserted first and has the lower code, so ANA in first place can only come from
    // sorting by name.
    EXPECT_EQ(coluna(f.cdsLocOrd, "NOME"), (QStringList{"ANA ORDENADORA", "ZELIA ORDENADORA"}));
    escolheComDuploClique(f.DBGrid1, "NOME", QStringLiteral("ZELIA ORDENADORA"));
    EXPECT_EQ(f.result(), TForm::mrOk);
    EXPECT_EQ(f.CPF(), QStringLiteral("11144477735"));
    TFLocalizaOrdenador g;
    g.show();
    escolheComEnter(g.DBGrid1, "NOME", QStringLiteral("ANA ORDENADORA"));
    EXPECT_EQ(g.CPF(), QStringLiteral("33366699957"));
    // The form was already confirmed by Enter. Cancelling afterwards must replace mrOk, so the
    // last action decides the result.
    g.btnCancelar->click();
    EXPECT_EQ(g.result(), TForm::mrCancel);
}

TEST_F(Pesquisas, FornecedorMatchesTheTypedTextLiterally) {
    // The empty search lists all creditors by name, which gives codes 3, 1, 2, 4. "100%" must find
    // only code 2: as a wildcard the percent sign would also let in POSTO 1000 GASOLINA, code 4.
    // "_" must find nothing, though as a wildcard it would match every name. "ouro" shows that
    // case is ignored and that a match may start inside the name.
    struct Caso {
        const char *texto;
        QStringList codigos;
    } casos[] = {
        {"", {"3", "1", "2", "4"}}, {"ouro", {"1"}},          {"D'OURO", {"1"}}, {"100%", {"2"}},
        {"POSTO 100", {"2", "4"}},  {"GASOLINA", {"2", "4"}}, {"_", {}},
    };
    TfrmPsqFornecedor f;
    f.show();
    EXPECT_EQ(f.cdsFornecedor.RecordCount(), 4);
    for (const Caso &c : casos) {
        // keyClicks types into whatever text is there, so the box is emptied first to keep the
        // previous case out of the search.
        f.edNome->clear();
        QTest::keyClicks(f.edNome, QString::fromUtf8(c.texto));
        QTest::keyClick(f.edNome, Qt::Key_Return); // Enter in the box searches
        // Enter in the search box must not confirm the form as it does in the grid. mrNone shows
        // that the form is still waiting for a choice.
        EXPECT_EQ(f.result(), TForm::mrNone) << c.texto;
        EXPECT_EQ(coluna(f.cdsFornecedor, "CODIF"), c.codigos) << c.texto;
    }
    // The last case, "_", left the list empty. Searching for "posto" brings back codes 2 and 4 so
    // that a row can be chosen.
    f.edNome->clear();
    QTest::keyClicks(f.edNome, QStringLiteral("posto"));
    f.btnPesquisar->click();
    escolheComEnter(f.DBGrid1, "CODIF", QStringLiteral("2"));
    EXPECT_EQ(f.result(), TForm::mrOk);
    EXPECT_EQ(f.CODIF(), QStringLiteral("2"));
    EXPECT_EQ(f.campo(QStringLiteral("INSMF")), QStringLiteral("22.222.222/0001-22"));

    // A title click sorts by that column and goes to the first row.
    ASSERT_TRUE(f.cdsFornecedor.Locate(QStringLiteral("CODIF"), Value(QStringLiteral("4"))));
    // Calls the grid's title signal directly, so no header position is needed. The cursor stands
    // on code 4 before it; sorted by INSMF, 22.222.222/0001-22 precedes 44.444.444/0001-44, so the
    // first row is code 2.
    f.DBGrid1->titleClicked(QStringLiteral("INSMF"));
    EXPECT_EQ(f.cdsFornecedor.IndexFieldNames(), QStringLiteral("INSMF"));
    EXPECT_EQ(f.cdsFornecedor.RecNo(), 1);
    EXPECT_EQ(f.CODIF(), QStringLiteral("2"));
}

TEST_F(Pesquisas, UnidadeOrcListsTheFourSelectionsAndFiltersTheFirstThree) {
    // The entities' units 010101 and 020101 appear in every expected list because the text does
    // not filter that selection. "SAUDE" adds 020201 only under rbContem, as its name begins with
    // SECRETARIA. Under rbCodigo, "202" equals that unit's CODAUDESP, while "20" is only part of
    // it and adds nothing. Seeded units 050101 and 080101 must not appear: the first has only an
    // allocation with EXTRA 'S', the second only a 2025 commitment and no unit record.
    struct Caso {
        const char *opcao;
        const char *texto;
        QStringList unidades;
    } casos[] = {
        // Allocations (020101, 020201), previous-year units of commitments (030101), remainders
        // payable at 1 January without a unit record (070101), the entities' court units (010101, 020101).
        {"rbComecaCom", "", {"010101", "020101", "020201", "030101", "070101"}},
        {"rbComecaCom", "secretaria", {"010101", "020101", "020201"}},
        {"rbComecaCom", "SAUDE", {"010101", "020101"}},
        {"rbContem", "SAUDE", {"010101", "020101", "020201"}},
        {"rbContem", "SECRETARIA;SAUDE", {"010101", "020101", "020201"}},
        {"rbComecaCom", "ORÇAMENTARIA", {"010101", "020101"}},
        {"rbCodigo", "202", {"010101", "020101", "020201"}},
        {"rbCodigo", "20", {"010101", "020101"}},
        {"rbCodigo", "2'02", {"010101", "020101"}},
    };
    TFrmPesqUnidadeOrc f;
    f.show();
    EXPECT_TRUE(f.rbComecaCom->isChecked());
    for (const Caso &c : casos) {
        // The option is found by its object name, so the strings in the table must match the names
        // of the form's radio buttons.
        f.findChild<QRadioButton *>(QString::fromLatin1(c.opcao))->click();
        // Decoded as UTF-8 because one case holds a "Ç", which would turn into two wrong
        // characters if read as Latin-1.
        f.edPesquisa->setText(QString::fromUtf8(c.texto));
        QTest::keyClick(f.edPesquisa, Qt::Key_Return);
        EXPECT_EQ(coluna(f.cdsUnidade, "UNIDADE"), c.unidades) << c.opcao << " " << c.texto;
    }
    // The last case left rbCodigo chosen with a text that matches no code. Resetting both brings
    // back the five units that the following checks count on.
    f.rbComecaCom->click();
    f.edPesquisa->clear();
    f.btnPesquisar->click();
    ASSERT_TRUE(f.cdsUnidade.Locate(QStringLiteral("UNIDADE"), Value(QStringLiteral("070101"))));
    // 070101 has no TABUNIDADE row, so the name shown is the form's substitute text.
    EXPECT_EQ(f.NOME(), QStringLiteral("UNIDADE ORÇAMENTARIA"));
    // In unit order 070101 comes last, hence record 5 of 5. The message begins with a space, which
    // the comparison includes.
    EXPECT_EQ(f.StatusBar1->currentMessage(), QStringLiteral(" Registro 5 de 5"));
    f.btnPrimeiro->click();
    EXPECT_EQ(f.StatusBar1->currentMessage(), QStringLiteral(" Registro 1 de 5"));

    // Title clicks sort through OrdenaGrid: ascending, then descending.
    f.DBGrid1->titleClicked(QStringLiteral("NOME"));
    // NOME() reads the current row, so these two checks need the cursor on the first row after
    // each sort as well as the right order.
    EXPECT_EQ(f.NOME(), QStringLiteral("CAMARA MUNICIPAL"));
    f.DBGrid1->titleClicked(QStringLiteral("NOME"));
    EXPECT_EQ(f.NOME(), QStringLiteral("UNIDADE ORÇAMENTARIA"));

    // The list is still sorted by name in descending order. The helper looks the row up by value,
    // so the choice does not depend on its position.
    escolheComDuploClique(f.DBGrid1, "UNIDADE", QStringLiteral("030101"));
    EXPECT_EQ(f.result(), TForm::mrOk);
    EXPECT_EQ(f.UNIDADE(), QStringLiteral("030101"));
    EXPECT_EQ(f.NOME(), QStringLiteral("FUNDO ANTIGO"));

    TFrmPesqUnidadeOrc g;
    g.show();
    g.btnPesquisar->click();
    escolheComEnter(g.DBGrid1, "UNIDADE", QStringLiteral("020201"));
    EXPECT_EQ(g.result(), TForm::mrOk);
    EXPECT_EQ(g.NOME(), QStringLiteral("SECRETARIA DE SAUDE"));
    EXPECT_TRUE(DM->qrCliente.Active() == false); // left as it was found
}

TEST_F(Pesquisas, VinculoTreeListsUsedCodesAndAGroupChoosesItsFirstCode) {
    TFrmPesquisaVinculo f;
    f.show();
    ASSERT_EQ(f.TreeView1->topLevelItemCount(), 2); // group 003 has no allocation, revenue or account
    EXPECT_EQ(f.TreeView1->topLevelItem(0)->text(0), QStringLiteral("001   RECURSOS ORDINARIOS"));
    // The two codes of group 001 are in use for different reasons: 001 by an allocation and 002
    // only by a bank account. Group 002 is listed because of a revenue.
    ASSERT_EQ(f.TreeView1->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(f.TreeView1->topLevelItem(0)->child(1)->text(0), QStringLiteral("001 002   COTA DO FPM"));
    EXPECT_TRUE(f.TreeView1->topLevelItem(0)->isExpanded());

    // Making a group current must move on at once to its first code, so vingrupo() and vincodigo()
    // both have a value when Enter confirms.
    f.TreeView1->setCurrentItem(f.itemDoGrupo(QStringLiteral("002")));
    EXPECT_EQ(f.TreeView1->currentItem(), f.itemDoCodigo(QStringLiteral("002"), QStringLiteral("001")));
    EXPECT_EQ(f.vingrupo(), QStringLiteral("002"));
    EXPECT_EQ(f.vincodigo(), QStringLiteral("001"));
    f.TreeView1->setFocus();
    QTest::keyClick(f.TreeView1, Qt::Key_Return);
    EXPECT_EQ(f.result(), TForm::mrOk);
    EXPECT_EQ(f.vinGRUPONOME(), QStringLiteral("SAUDE"));
    EXPECT_EQ(f.vinCODIGONOME(), QStringLiteral("ATENCAO BASICA"));
    EXPECT_TRUE(dialogs.shown.isEmpty());

    // The same form is shown again after being confirmed. The box starts ticked, so this click
    // unticks it and group 003 joins the tree.
    f.show();
    f.chkSomenteUsados->click(); // all codes
    EXPECT_EQ(f.TreeView1->topLevelItemCount(), 3);
    QTreeWidgetItem *semFicha = f.itemDoCodigo(QStringLiteral("003"), QStringLiteral("001"));
    ASSERT_NE(semFicha, nullptr);
    // visualItemRect gives viewport coordinates, so the mouse events go to the viewport. The
    // single click makes the code current before the double click confirms it.
    const QRect rect = f.TreeView1->visualItemRect(semFicha);
    QTest::mouseClick(f.TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(f.TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(f.result(), TForm::mrOk);
    EXPECT_EQ(f.vinCODIGONOME(), QStringLiteral("SEM FICHA"));

    f.show();
    f.edPesquisa->setText(QStringLiteral("atencao"));
    QTest::keyClick(f.edPesquisa, Qt::Key_Return);
    // The search drops groups without a matching code. "atencao" in lower case leaves only group
    // 002 with its code 001.
    ASSERT_EQ(f.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(f.TreeView1->topLevelItem(0)->child(0)->text(0), QStringLiteral("002 001   ATENCAO BASICA"));

    f.TreeView1->setCurrentItem(f.itemDoCodigo(QStringLiteral("002"), QStringLiteral("001")));
    // dialogs is not cleared anywhere in this test, so it must still be empty here for the next
    // comparison to prove that clearing the selection alone raised the single warning.
    EXPECT_TRUE(dialogs.shown.isEmpty());
    f.TreeView1->clearSelection();
    EXPECT_EQ(dialogs.texts(),
              QStringList(QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!")));
    EXPECT_EQ(dialogs.shown.value(0).message.caption, QStringLiteral("Atenção"));
    f.btnCancelar->click();
    EXPECT_EQ(f.result(), TForm::mrCancel);
}

TEST_F(Pesquisas, FonSearchesTheCallersTableAndRefusesNamesOutsideTheList) {
    {
        TFrmPesquisaFon f;
        // The form takes the statement apart: "*" becomes MostraCampos with a space on each side,
        // and the table name is kept in the caller's lower case.
        f.setCommandText(QStringLiteral("select * from foninduso"));
        f.CAMPO = QStringLiteral("DESCRICAO");
        f.setTag(8); // searches at once
        f.show();
        EXPECT_EQ(f.MostraCampos, QStringLiteral(" * "));
        EXPECT_EQ(f.TABELA, QStringLiteral("foninduso"));
        // The rows are in DESCRICAO order: CONTRAPARTIDA, NAO, OUTRAS, which gives codes 1, 0, 2.
        EXPECT_EQ(coluna(f.cdsFon, "FONINDUSO"), (QStringList{"1", "0", "2"}));
        // A leading semicolon makes the search look anywhere in the text, and all three
        // descriptions contain the word. Without it, "contra" below finds only code 1, whose
        // description begins with it.
        f.edPesquisa->setText(QStringLiteral(";contrapartida"));
        QTest::keyClick(f.edPesquisa, Qt::Key_Return);
        EXPECT_EQ(coluna(f.cdsFon, "FONINDUSO"), (QStringList{"1", "0", "2"}));
        f.edPesquisa->setText(QStringLiteral("contra"));
        f.btnPesquisar->click();
        EXPECT_EQ(coluna(f.cdsFon, "FONINDUSO"), (QStringList{"1"}));
        f.edPesquisa->setText(QStringLiteral("'"));
        f.btnPesquisar->click();
        EXPECT_TRUE(coluna(f.cdsFon, "FONINDUSO").isEmpty());
        f.edPesquisa->clear();
        f.btnPesquisar->click();
        escolheComEnter(f.DBGrid1, "FONINDUSO", QStringLiteral("2"));
        EXPECT_EQ(f.result(), TForm::mrOk);
        EXPECT_EQ(f.valor(QStringLiteral("FONINDUSO")), QStringLiteral("2"));
        EXPECT_EQ(f.valor(QStringLiteral("DESCRICAO")), QStringLiteral("OUTRAS CONTRAPARTIDAS"));
    }
    {
        // Without CAMPO the first name or description field of the open list is searched.
        TFrmPesquisaFon f;
        f.setCommandText(QStringLiteral("select * from FONINDUSO"));
        f.show();
        // Without the tag, show() does not search, so the list is opened by hand. The search field
        // is picked from the open list's fields, and CAMPO reports the choice afterwards.
        f.cdsFon.Open();
        f.MostraCampos = QStringLiteral("FONINDUSO, descricao");
        f.edPesquisa->setText(QStringLiteral("outras"));
        f.btnPesquisar->click();
        EXPECT_EQ(f.CAMPO, QStringLiteral("DESCRICAO"));
        EXPECT_EQ(coluna(f.cdsFon, "FONINDUSO"), (QStringList{"2"}));
        escolheComDuploClique(f.DBGrid1, "FONINDUSO", QStringLiteral("2"));
        EXPECT_EQ(f.result(), TForm::mrOk);
    }
    // The bad part sits in the table name, the search field or the column list: a table outside
    // the list, a second statement, an extra condition, a field refused for this table and a
    // nested select.
    struct Recusa {
        const char *tabela, *campo, *mostra;
    } recusas[] = {
        {"CADCLI", "NOME", ""},
        {"FONINDUSO; DELETE FROM FONINDUSO", "DESCRICAO", ""},
        {"FONINDUSO", "DESCRICAO) OR (1=1", ""},
        {"FONINDUSO", "FONGRUPODESC", ""},
        {"FONINDUSO", "DESCRICAO", "FONINDUSO, (select first 1 SENHA from SENHA)"},
    };
    for (const Recusa &r : recusas) {
        TFrmPesquisaFon f;
        f.setCommandText(QStringLiteral("select * from foninduso"));
        // Set after setCommandText, which fills in TABELA and MostraCampos from the statement and
        // would otherwise overwrite the names under test.
        f.TABELA = QString::fromLatin1(r.tabela);
        f.CAMPO = QString::fromLatin1(r.campo);
        f.MostraCampos = QString::fromLatin1(r.mostra);
        f.show();
        // The handler is called directly so that the exception reaches EXPECT_THROW. Qt does not
        // support exceptions that leave a slot called through a signal.
        EXPECT_THROW(f.btnPesquisarClick(), vesko::Error) << r.tabela << " " << r.campo << " " << r.mostra;
        // The refusal has to come before the dataset is opened, so no statement built from the
        // names has produced a list.
        EXPECT_FALSE(f.cdsFon.Active());
    }
    // The three seeded rows must still be there, which shows that the DELETE in the second case
    // did not run.
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from FONINDUSO")).toInt64(), 3);
}

TEST_F(Pesquisas, TheEntityLookupSendsAPageViewAndTheUnitLookupNone) {
    QStringList enviados;
    // The hook is static on TForm, so it sees every form shown from here on. It holds a reference
    // to enviados, which must outlive it.
    TForm::setPageViewHook([&](const QString &nome) { enviados << nome; });
    {
        TFrmPsqEntidade entidade;
        entidade.show();
        TFrmPesquisaEmpresa unidade;
        unidade.show();
    }
    // Removed before enviados goes out of scope; otherwise a form shown in a later test would call
    // a lambda whose reference is dead.
    TForm::setPageViewHook({});
    // Both forms were shown, so a single entry proves that TFrmPesquisaEmpresa sent nothing. The
    // name reported is the form's class name.
    EXPECT_EQ(enviados, QStringList(QStringLiteral("TFrmPsqEntidade")));
}
