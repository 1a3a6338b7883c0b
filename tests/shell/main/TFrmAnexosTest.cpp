/*
 * Drives the annexes window, TFrmAnexos, against a test installation with a database. Each test
 * opens a page by its tag, sets edits and list rows directly and then calls the event handlers
 * itself, as a user's clicks would. Registro notes which target classes get opened and with which
 * fields, and supplies the answers of the dialogs; fake collects the messages. Company, output
 * file and wait window pass through globals such as CodEmpresa, ArquivoCSV and frmAguardeVista, so
 * some checks read those instead of the window.
 */
#include "shell/InstalacaoShell.h"

#include "shell/main/TFrmAnexos.h"
#include "shell/main/TFrmPrincipalMA.h"
#include "shell/main/TfrmAguardeVista.h"
#include "shell/main/Tfrmaguarde.h"
#include "shell/main/Tfrmcal.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;
using vesko::test::InstalacaoShell;
using vesko::test::Registro;

namespace {

// The only rows the look-up checks can find: group 1, code 0001 under it, and source code 500.
// Values such as 9999 and 501 are used as unknown codes because they are absent here, so adding
// them would break those tests.
const char *kVinculosFontes = R"(
INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('1', 'RECURSOS ORDINÁRIOS');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('1', '0001', 'TESOURO');
INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('500', 'NÃO VINCULADOS');
)";

// Holds one installation and one window per test. Members are destroyed in reverse order of
// declaration, so fake outlives the window and the installation that may still show messages.
class Anexos : public ::testing::Test {
protected:
    // The installation is built on the first call of a test only; options given to a later call
    // are ignored. The window is new each time, so nothing typed on one page carries over to the
    // next, while the database and the globals do. The default options include the rows above.
    void abre(int pagina, const InstalacaoShell::Opcoes &o = {2025, QStringLiteral("2025"), 15400, 1850,
                                                              QString::fromUtf8(kVinculosFontes)}) {
        if (!inst) {
            inst = std::make_unique<InstalacaoShell>(o);
            ASSERT_TRUE(inst->iniciaTDM().isEmpty());
        }
        hub = std::make_unique<TFrmAnexos>();
        FrmAnexos = hub.get();
        // The tag selects the page and has to be in place before FormShow, which arranges the tabs
        // by it.
        hub->setTag(pagina);
        hub->FormShow();
    }
    void TearDown() override {
        // The window goes before the installation it was opened on.
        hub.reset();
        inst.reset();
    }
    // Only moves the current row. Tests call the list's click handler separately when they want
    // its effects.
    void seleciona(QTreeWidget *lista, int i) { lista->setCurrentItem(lista->topLevelItem(i)); }
    // Takes a row of the combo, so 0 is January, and then runs the change handler that sets the
    // period.
    void mes(int indice) {
        hub->cboMes->setCurrentIndex(indice);
        hub->cboMesChange();
    }

    test::FakeDialogService fake;
    std::unique_ptr<InstalacaoShell> inst;
    std::unique_ptr<TFrmAnexos> hub;
};

} // namespace

TEST_F(Anexos, EachPageShowsOnlyItsTab) {
    struct Caso {
        int pagina;
        const char *aba;
        const char *interna;
        bool mes, caminho;
        const char *mesMostrado;
    };
    // The tab and month rules of each tag, seen on real widgets. A null interna means the page has
    // no inner tab to check, and an empty month text means the combo has no choice yet.
    const Caso casos[] = {
        {1, "Ts09", "tbMensais", true, false, ""},
        {2, "Ts09", "tbAnuais", false, false, "01 - Janeiro"},
        {3, "Ts46", nullptr, true, false, "01 - Janeiro"},
        {4, "Ts52", nullptr, true, true, "01 - Janeiro"},
        {5, "Ts09", "tbDemonstrativos", true, false, "12 - Dezembro"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pagina);
        abre(c.pagina);
        EXPECT_FALSE(hub->PgPrinc->isHidden());
        // Each visible tab adds one, so a total of 1 shows that the other tabs were hidden and not
        // merely left unselected.
        int visiveis = 0;
        for (int i = 0; i < hub->PgPrinc->count(); ++i)
            visiveis += hub->PgPrinc->isTabVisible(i);
        EXPECT_EQ(visiveis, 1);
        EXPECT_EQ(hub->PgPrinc->currentWidget()->objectName(), QLatin1String(c.aba));
        if (c.interna)
            EXPECT_EQ(hub->PG->currentWidget()->objectName(), QLatin1String(c.interna));
        EXPECT_FALSE(hub->PG->isTabVisible(3)); // the calendars never show
        EXPECT_EQ(!hub->grpMes->isHidden(), c.mes);
        EXPECT_EQ(!hub->PnCaminho->isHidden(), c.caminho);
        EXPECT_TRUE(hub->GrpFonteRecurso->isHidden());
        EXPECT_EQ(hub->cboMes->currentIndex() < 0 ? QString() : hub->cboMes->currentText(),
                  QString::fromUtf8(c.mesMostrado));
    }
    // Page 5 shows December but keeps the whole year until the user changes the month.
    EXPECT_EQ(hub->dtIni, QDate(2025, 1, 1));
    EXPECT_EQ(hub->DtFim, QDate(2025, 12, 31));
    // Tag 0 belongs to no page and hides the whole tab control.
    abre(0);
    EXPECT_TRUE(hub->PgPrinc->isHidden());
}

// Uses 2024 to bring in a leap February. The period is the whole year until a month is chosen.
// From then on each change moves dtIni and DtFim, and also DM->DATACARGO, the date as text.
TEST_F(Anexos, MonthPeriodsAndTheSignatoriesDate) {
    abre(1, {2024, QStringLiteral("2024")});
    EXPECT_EQ(hub->dtIni, QDate(2024, 1, 1));
    EXPECT_EQ(hub->DtFim, QDate(2024, 12, 31));
    mes(0);
    EXPECT_EQ(hub->dtIni, QDate(2024, 1, 2));
    EXPECT_EQ(hub->DtFim, QDate(2024, 1, 31));
    EXPECT_EQ(DM->DATACARGO, QStringLiteral("31/01/2024"));
    mes(1);
    EXPECT_EQ(hub->dtIni, QDate(2024, 2, 1));
    EXPECT_EQ(hub->DtFim, QDate(2024, 2, 29));
    EXPECT_EQ(DM->DATACARGO, QStringLiteral("29/02/2024"));
    mes(11);
    EXPECT_EQ(hub->DtFim, QDate(2024, 12, 31));

    // The IN 46/2017 and IN 52/2017 lists always take the whole year.
    abre(3);
    // Opening page 3 sets no period, although its combo shows January; the click on the list fills
    // in the year.
    EXPECT_FALSE(hub->dtIni.isValid());
    seleciona(hub->List46, 2);
    hub->List46Click();
    EXPECT_EQ(hub->dtIni, QDate(2024, 1, 1));
    EXPECT_EQ(hub->DtFim, QDate(2024, 12, 31));
}

// Follows the filters from the widgets to the target. The group and code are put in their edits
// without running the exit handlers, so the values received show that these annexes read the
// edits' texts, not the hub's checked ving and vinc.
TEST_F(Anexos, FieldsHandedToARegisteredTarget) {
    abre(1);
    Registro registro;
    registro.formulario(QStringLiteral("TFrmAnexo_III"));
    registro.formulario(QStringLiteral("TFrmAnexo_XII"));
    mes(2);
    CodEmpresa = QStringLiteral("2");
    NomeEmpresa = QStringLiteral("CÂMARA MUNICIPAL");
    hub->editvincpre->setText(QStringLiteral("1"));
    hub->editvinccod->setText(QStringLiteral("0001"));
    const QStringList fontes{"0", "1", "500", "1001"};
    for (int i = 0; i < 4; ++i)
        hub->edFontes.at(i)->setText(fontes.at(i));

    seleciona(hub->lstMensais, 2);
    // The click shows the source-of-funds box for Annex III only; the same click on row 11 further
    // down hides it again.
    hub->lstMensaisClick();
    EXPECT_FALSE(hub->GrpFonteRecurso->isHidden());
    hub->btnImprimirClick();
    ASSERT_EQ(registro.abertos.size(), 1);
    EXPECT_EQ(registro.abertos[0].classe, QStringLiteral("TFrmAnexo_III"));
    // Combo row 2 is March, which gives March 1 to March 31 and the month's own text.
    EXPECT_EQ(registro.abertos[0].campos, QVariantMap({{"DtIni", QDate(2025, 3, 1)},
                                                       {"DtFim", QDate(2025, 3, 31)},
                                                       {"Mes", "03 - Março"},
                                                       {"codent", "2"},
                                                       {"vinc", "0001"},
                                                       {"ving", "1"},
                                                       {"indu", "0"},
                                                       {"fong", "1"},
                                                       {"fonc", "500"},
                                                       {"fonr", "1001"}}));

    // Annex XII: the "Calculando" window shows while its dialog runs, and goes afterwards.
    bool calculando = false;
    // The callback runs while a target is being opened, the only moment at which the wait window
    // can be seen. The search starts at the hub because that window is its child.
    registro.aoAbrir = [&](const QString &) {
        for (Tfrmcal *w : hub->findChildren<Tfrmcal *>())
            calculando = calculando || w->isVisible();
    };
    seleciona(hub->lstMensais, 11);
    hub->lstMensaisClick();
    EXPECT_TRUE(hub->GrpFonteRecurso->isHidden());
    hub->btnImprimirClick();
    ASSERT_EQ(registro.abertos.size(), 2);
    EXPECT_TRUE(calculando);
    // No child is left, so the window has been destroyed by the time the print handler returns,
    // not just hidden.
    EXPECT_TRUE(hub->findChildren<Tfrmcal *>().isEmpty());
    EXPECT_EQ(registro.abertos[1].campos.value("Tag"), 2);
    EXPECT_EQ(registro.abertos[1].campos.value("NomeEnt"), QStringLiteral("CÂMARA MUNICIPAL"));
    // The source edits still hold their texts, but Annex XII does not get them.
    EXPECT_FALSE(registro.abertos[1].campos.contains("fonc"));
    EXPECT_TRUE(fake.shown.isEmpty());
}

// Page 1 opens with no month chosen, and both the click on an item and the print button check for
// that. Each gives its own message, hence one and then two in the list.
TEST_F(Anexos, MonthlyItemsWantAMonth) {
    abre(1);
    Registro registro;
    registro.formulario(QStringLiteral("TFrmAnexo_I"));
    seleciona(hub->lstMensais, 0);
    hub->lstMensaisClick();
    ASSERT_EQ(fake.shown.size(), 1);
    EXPECT_EQ(fake.shown[0].message.text,
              QStringLiteral("Informe o Mês de Referência antes de Gerar os Relatórios"));
    EXPECT_EQ(fake.shown[0].message.caption, QStringLiteral("Validação"));
    EXPECT_EQ(fake.shown[0].message.icon, ui::Icon::Warning);
    // Printing without a month is refused too: the annex would silently cover the whole year.
    hub->btnImprimirClick();
    EXPECT_EQ(fake.shown.size(), 2);
    EXPECT_TRUE(registro.abertos.isEmpty());
    // The information items need no month.
    seleciona(hub->lstMensais, 16);
    hub->btnImprimirClick();
    ASSERT_EQ(fake.shown.size(), 3);
    EXPECT_EQ(fake.shown[2].message.caption, QStringLiteral("Anexo XVII"));
    EXPECT_EQ(fake.shown[2].message.text, QStringLiteral("Este Anexo é Emitido junto com o Anexo Seguinte"));

    mes(0);
    seleciona(hub->lstMensais, 0);
    hub->btnImprimirClick();
    ASSERT_EQ(registro.abertos.size(), 1);
    EXPECT_EQ(registro.abertos[0].campos, QVariantMap({{"Mes", "01 - Janeiro"}}));

    // Nothing selected on the monthly page: nothing happens.
    hub->lstMensais->clearSelection();
    fake.shown.clear();
    hub->btnImprimirClick();
    EXPECT_TRUE(fake.shown.isEmpty());
    EXPECT_EQ(registro.abertos.size(), 1);
}

// The steps build on each other through edCaminho and ArquivoCSV, so their order matters: no item,
// no folder, a picked folder, then a typed one.
TEST_F(Anexos, In52ItemsWriteIntoAValidFolder) {
    abre(4);
    QTemporaryDir saida;
    Registro registro;
    registro.formulario(QStringLiteral("TFrmEvoRec52"));
    registro.formulario(QStringLiteral("TLivroDiario"));
    registro.formulario(QStringLiteral("TFrmBO02"));
    // The picker answers with an empty folder, so the edit still has no usable path after it.
    registro.escolha(QStringLiteral("TfrmOpenDiretorio"), {1, 0, {{"DiretorioSelecionado", QString()}}});

    // Nothing selected.
    hub->btnImprimirClick();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Indique uma opção válida!")});

    // No folder: the warning, the picker, and the item is not run.
    fake.shown.clear();
    seleciona(hub->List52, 1);
    hub->List52Click();
    hub->btnImprimirClick();
    EXPECT_EQ(fake.texts(),
              QStringList{QStringLiteral("Escolha um Diretório Válido para Salvar o Arquivo !")});
    // The only class opened is the picker: the item itself did not run, and the user has to press
    // the button again.
    EXPECT_EQ(registro.classes(), QStringList{"TfrmOpenDiretorio"});

    // The journal book checks the folder too.
    fake.shown.clear();
    seleciona(hub->List52, 0);
    hub->btnImprimirClick();
    EXPECT_EQ(fake.texts(),
              QStringList{QStringLiteral("Escolha um Diretório Válido para Salvar o Arquivo !")});
    EXPECT_EQ(registro.classes(), (QStringList{"TfrmOpenDiretorio", "TfrmOpenDiretorio"}));

    // The picker's folder goes into the edit; the item writes <code>.csv there.
    const QString pasta = saida.path() + QStringLiteral("/");
    registro.escolha(QStringLiteral("TfrmOpenDiretorio"), {1, 0, {{"DiretorioSelecionado", pasta}}});
    hub->btnAbrirClick();
    EXPECT_EQ(hub->edCaminho->text(), pasta);
    // The journal book gets the folder itself (it names its files) and the installation's entity.
    seleciona(hub->List52, 0);
    hub->btnImprimirClick();
    EXPECT_EQ(registro.abertos.last().classe, QStringLiteral("TLivroDiario"));
    EXPECT_EQ(registro.abertos.last().campos, QVariantMap({{"UnidadeGestora", "1"}}));
    // Only row 0 gets the bare folder; the other rows run here receive a complete file name.
    EXPECT_EQ(ArquivoCSV, pasta);
    seleciona(hub->List52, 1);
    hub->btnImprimirClick();
    EXPECT_EQ(registro.abertos.last().classe, QStringLiteral("TFrmEvoRec52"));
    EXPECT_EQ(ArquivoCSV, pasta + QStringLiteral("CAM01.csv"));
    // ArquivoCSV ends in CAM01.csv at this point. The new name has to replace that file name, not
    // follow it.
    seleciona(hub->List52, 25);
    hub->btnImprimirClick();
    EXPECT_EQ(ArquivoCSV, pasta + QStringLiteral("BO02.csv")); // the folder of the previous file

    // A folder typed without its final separator is the folder the files go into, not a file name.
    QDir(saida.path()).mkdir(QStringLiteral("saida"));
    hub->edCaminho->setText(saida.path() + QStringLiteral("/saida"));
    seleciona(hub->List52, 1);
    hub->btnImprimirClick();
    EXPECT_EQ(ArquivoCSV, saida.path() + QStringLiteral("/saida/CAM01.csv"));
    seleciona(hub->List52, 25);
    hub->btnImprimirClick();
    EXPECT_EQ(ArquivoCSV, saida.path() + QStringLiteral("/saida/BO02.csv"));
    // Page 4 shows January in its combo, but the item gets the whole year, as everything in this
    // list does.
    EXPECT_EQ(registro.abertos.last().campos,
              QVariantMap({{"dtIni", QDate(2025, 1, 1)}, {"dtfim", QDate(2025, 12, 31)}}));

    // An item whose data module leaves the wait window open gets it freed.
    registro.formulario(QStringLiteral("TDM_CAM02"));
    // Plays the part of a data module that puts up the global wait window and leaves it there. Row
    // 2, CAM02, is one of the items flagged to have it freed; the global must end up null, or
    // later code would use a window that is gone.
    registro.aoAbrir = [this](const QString &) {
        frmAguardeVista = new TfrmAguardeVista(hub.get());
        frmAguardeVista->show();
    };
    seleciona(hub->List52, 2);
    hub->btnImprimirClick();
    EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST_F(Anexos, VinculoGroupAndCodeAreCheckedOnLeaving) {
    abre(1);
    Registro registro;
    // This answer brings no choice, so the look-up changes nothing when a handler opens it.
    registro.escolha(QStringLiteral("TFrmPesquisaVinculo"), {2, 0, {}});
    hub->editvincpre->setText(QStringLiteral("1"));
    // Leaving the edit looks the group up, writes its name in the label and keeps the accepted
    // value in ving. The code edit does the same with vinc.
    hub->editvincpreExit();
    EXPECT_EQ(hub->LGRUPO->text(), QStringLiteral("RECURSOS ORDINÁRIOS"));
    EXPECT_EQ(hub->ving, QStringLiteral("1"));
    hub->editvinccod->setText(QStringLiteral("0001"));
    hub->editvinccodExit();
    EXPECT_EQ(hub->LCODIGO->text(), QStringLiteral("TESOURO"));
    EXPECT_EQ(hub->vinc, QStringLiteral("0001"));
    EXPECT_TRUE(fake.shown.isEmpty());

    // A refused code empties the edit, the label and vinc together, so the earlier 0001 cannot
    // live on behind an empty edit.
    hub->editvinccod->setText(QStringLiteral("9999"));
    hub->editvinccodExit();
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Código inválido! Verifique!")});
    EXPECT_TRUE(hub->LCODIGO->text().isEmpty());
    EXPECT_TRUE(hub->vinc.isEmpty());
    EXPECT_TRUE(hub->editvinccod->text().isEmpty());

    // The edit holds four characters, so the handler sees 7' O. The quote must be taken as part of
    // an ordinary unknown group: the hub's own message appears, and edit, label and ving are
    // emptied.
    hub->editvincpre->setText(QStringLiteral("7' OR '1'='1"));
    hub->editvincpreExit();
    EXPECT_EQ(fake.texts().last(), QStringLiteral("Grupo inválido! Verifique!"));
    EXPECT_TRUE(hub->ving.isEmpty());
    EXPECT_TRUE(hub->LGRUPO->text().isEmpty());
    EXPECT_TRUE(hub->editvincpre->text().isEmpty());
    // Two refusals, the code's and the group's, have opened the look-up just once.
    EXPECT_EQ(registro.classes(), QStringList{"TFrmPesquisaVinculo"}); // the look-up opened

    // The look-up's choice fills both edits and both names.
    registro.escolha(
        QStringLiteral("TFrmPesquisaVinculo"),
        {1, 0, {{"VINGRUPO", "1"}, {"VINCODIGO", "0001"}, {"VINGRUPONOME", "R"}, {"VINCODIGONOME", "T"}}});
    hub->btnconsultaPreClick();
    EXPECT_EQ(hub->editvincpre->text(), QStringLiteral("1"));
    EXPECT_EQ(hub->editvinccod->text(), QStringLiteral("0001"));
    EXPECT_EQ(hub->LGRUPO->text(), QStringLiteral("R"));
    EXPECT_EQ(hub->LCODIGO->text(), QStringLiteral("T"));
    EXPECT_EQ(hub->ving, QStringLiteral("1"));
    EXPECT_EQ(hub->vinc, QStringLiteral("0001"));

    // A blank edit only clears its name.
    hub->editvincpre->clear();
    hub->editvincpreExit();
    EXPECT_TRUE(hub->LGRUPO->text().isEmpty());
    // A blank edit and an empty ving are different things: the last accepted group stays in ving
    // after the edit is cleared.
    EXPECT_EQ(hub->ving, QStringLiteral("1"));
}

// The index picks the edit, its label and its table together; 2 stands for FONCODIGO. Code 500
// exists and 501 does not, so the second exit must wipe the description left by the first.
TEST_F(Anexos, SourceOfFundsDescriptions) {
    abre(1);
    hub->edFontes.at(2)->setText(QStringLiteral("500"));
    hub->EdFonteExit(2);
    EXPECT_EQ(hub->lblFontes.at(2)->text(), QStringLiteral("NÃO VINCULADOS"));
    hub->edFontes.at(2)->setText(QStringLiteral("501"));
    hub->EdFonteExit(2);
    EXPECT_TRUE(hub->lblFontes.at(2)->text().isEmpty());

    Registro registro;
    registro.escolha(QStringLiteral("TFrmPesquisaFon"), {1, 0, {{"FONCODIGO", "500"}}});
    // The look-up is told which table to search and which column describes it, and answers with a
    // field named after the table's code column.
    hub->btnFonteClick(2);
    EXPECT_EQ(hub->edFontes.at(2)->text(), QStringLiteral("500"));
    EXPECT_EQ(registro.abertos[0].campos.value("TABELA"), QStringLiteral("FONCODIGO"));
    EXPECT_EQ(registro.abertos[0].campos.value("CAMPO"), QStringLiteral("FONCODIGODESC"));
}

// Unlike the other lists, this one opens its target straight from the click handler, which takes
// the row as an argument, so no row is selected first.
TEST_F(Anexos, DemonstrativesOpenOnTheirClickBehindTheWaitWindow) {
    abre(5);
    Registro registro;
    registro.formulario(QStringLiteral("TFDMT25Q3"));
    registro.formulario(QStringLiteral("TFDMT06"));
    bool aguarde = false;
    registro.aoAbrir = [&](const QString &) {
        for (Tfrmaguarde *w : hub->findChildren<Tfrmaguarde *>())
            aguarde = aguarde || w->isVisible();
    };
    CodEmpresa = QStringLiteral("1");
    NomeEmpresa = QStringLiteral("PREFEITURA");
    hub->lst092005Click(28);
    EXPECT_TRUE(aguarde);
    // Destroyed, not hidden, once the target has returned.
    EXPECT_TRUE(hub->findChildren<Tfrmaguarde *>().isEmpty());
    ASSERT_EQ(registro.abertos.size(), 1);
    EXPECT_EQ(registro.abertos[0].campos,
              QVariantMap({{"CODENT", "1"}, {"NOMEENT", "PREFEITURA"}, {"Tag", 2}}));
    hub->lst092005Click(6);
    // No month was chosen, so the start date is still January 1 even though the combo shows
    // December.
    EXPECT_EQ(registro.abertos[1].campos, QVariantMap({{"DtIni", QDate(2025, 1, 1)}}));
    hub->lst092005Click(10);
    // Row 10 shows its text and opens nothing, which is why the number of opened targets is still
    // 2 at the end.
    EXPECT_EQ(fake.texts(), QStringList{QStringLiteral("Emitir pelo KVO.")});
    EXPECT_EQ(fake.shown[0].message.kind, ui::MessageKind::Plain);
    // "Dados / Imprimir" does nothing on this tab.
    hub->btnImprimirClick();
    EXPECT_EQ(registro.abertos.size(), 2);
}

TEST_F(Anexos, TheEntityButtonWritesTheMainWindowsLabels) {
    abre(3);
    TFrmPrincipalMA principal({"vesko", "/QUVA"});
    // The hub reaches the main window through this global, so it has to be set before the button
    // is pressed.
    FrmPrincipalMA = &principal;
    Registro registro;
    // The company comes back with a trailing blank, as padded text; the hub trims it, so both
    // CodEmpresa and the label read 2.
    registro.escolha(QStringLiteral("TFrmEntidade"), {1, 2, {{"EMPRESA", "2 "}, {"NOME", "CÂMARA"}}});
    hub->btnEntidadeClick();
    EXPECT_EQ(CodEmpresa, QStringLiteral("2"));
    EXPECT_EQ(principal.LblCodEnt->text(), QStringLiteral("2"));
    EXPECT_EQ(principal.LblNomeEnt->text(), QStringLiteral("CÂMARA"));
    // An answer without a choice does not keep the earlier entity: the code and the name are both
    // cleared.
    registro.escolha(QStringLiteral("TFrmEntidade"), {2, 3, {}});
    hub->btnEntidadeClick();
    EXPECT_TRUE(CodEmpresa.isEmpty());
    EXPECT_TRUE(principal.LblNomeEnt->text().isEmpty());
}

TEST_F(Anexos, FilterEditsTakeNoMoreThanTheirColumnsHold) {
    abre(1);
    // The lengths come from the database's own description of the columns.
    const QList<std::pair<QLineEdit *, int>> casos{
        {hub->editvincpre, 4},     {hub->editvinccod, 4},     {hub->edFontes.at(0), 2},
        {hub->edFontes.at(1), 2}, {hub->edFontes.at(2), 4}, {hub->edFontes.at(3), 6},
    };
    for (const auto &[edit, tamanho] : casos) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->maxLength(), tamanho);
        // The text is far longer than any of the columns, so what remains is exactly the limit:
        // the group edit, for instance, keeps 1111.
        edit->setText(QString(120, QLatin1Char('1')));
        EXPECT_EQ(edit->text().size(), tamanho);
    }
    // A code cut to its column simply exists nowhere: the hub's own message, not the database's.
    hub->editvincpreExit();
    hub->EdFonteExit(0);
    for (const QString &t : fake.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("truncation"), Qt::CaseInsensitive)) << t.toStdString();
    EXPECT_EQ(fake.texts().value(0), QStringLiteral("Grupo inválido! Verifique!"));
}
