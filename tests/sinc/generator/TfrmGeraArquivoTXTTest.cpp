/*
 * Runs the generation windows of 2023, 2024 and 2025 as real Qt widgets and checks that their
 * controls reach the data module and that its commands come back to the widgets. The fixture
 * creates a window through a year's factory, finds controls by object name and works them by
 * clicks, signals and events sent by hand. Closing a window posts its deletion for later, so tests
 * that need it gone dispatch the deferred deletes themselves. Parameter files in the temporary
 * installation carry settings from one window to the next.
 */
#include "sinc/generator/TfrmGeraArquivoTXT.h"

#include "core/modules/FormRegistry.h"
#include "shell/main/RegrasPrincipal.h"
#include "sinc/RegistraSinc.h"
#include "sinc/SincTestSupport.h"
#include "sinc/generator/QtScreen.h"
#include "support/FakeDialogService.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Factory = TfrmGeraArquivoTXT *(*)(QWidget *, SincServices);

struct YearCase {
    const SincYear *year;
    Factory create;
    const char *className;
};

// Tests pick rows by position: 0 is 2023, 1 is 2024 and 2 is 2025, so inserting a row before these
// would change which year they run.
const YearCase kYears[] = {
    {&SincYear::sinc2023(), &CriaFrmGeraArquivoTXT_2023, "TfrmGeraArquivoTXT_2023"},
    {&SincYear::sinc2024(), &CriaFrmGeraArquivoTXT_2024, "TfrmGeraArquivoTXT_2024"},
    {&SincYear::sinc2025(), &CriaFrmGeraArquivoTXT_2025, "TfrmGeraArquivoTXT_2025"},
};

class Form : public sinctest::Installation {
protected:
    // Overwrites form without closing the window it pointed to, so a test that opens a second one
    // closes the first itself. The exercicio lambda copies the row, so the year stays readable
    // after a loop has moved on.
    TfrmGeraArquivoTXT *open(const YearCase &c) {
        SincServices services;
        services.exercicio = [c] { return QString::number(c.year->year); };
        services.executaPrograma = [this](const QString &p, const QStringList &a) {
            started << p + QLatin1Char(' ') + a.join(QLatin1Char(' '));
            return true;
        };
        form = c.create(nullptr, services);
        form->show();
        return form;
    }
    void TearDown() override {
        if (form) {
            form->dm().IniciaExecucao().reset();
            form->close();
        }
        // No event loop runs here, so the deletion posted by close is carried out by hand, before
        // the base class takes down the installation in which the window keeps its files.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sinctest::Installation::TearDown();
    }
    template <typename T> T *child(const QString &name) const { return form->findChild<T *>(name); }
    QCheckBox *box(int n) const { return child<QCheckBox>(QStringLiteral("Ch%1").arg(n)); }
    void pickBimester(int index) {
        auto *combo = child<QComboBox>(QStringLiteral("cboMesSAGRES"));
        combo->setCurrentIndex(index);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal
        // that follows a real choice is sent by hand.
        Q_EMIT combo->activated(index);
    }
    int tickedBoxes() const {
        int n = 0;
        for (const auto &b : form->dm().year().boxes)
            n += box(b.box)->isChecked();
        return n;
    }

    // Turns null by itself once the window is destroyed, which lets tests check the deletion and
    // lets TearDown skip a window already gone.
    QPointer<TfrmGeraArquivoTXT> form;
    QStringList started;
    vesko::test::FakeDialogService dialogs;
};

} // namespace

TEST_F(Form, EachYearsWindowHasItsLayoutBoxes) {
    for (const YearCase &c : kYears) {
        open(c);
        EXPECT_STREQ(form->metaObject()->className(), c.className);
        EXPECT_EQ(child<QLabel>(QStringLiteral("pTitulo"))->text(), c.year->title);

        QStringList names;
        // The prefix is compared with case, so Ch9 is gathered while the option boxes chDados and
        // chConsolidado are not.
        for (QCheckBox *b : form->findChildren<QCheckBox *>())
            if (b->objectName().startsWith(QLatin1String("Ch")))
                names << b->objectName();
        QStringList expected;
        for (const auto &b : c.year->boxes) {
            expected << QStringLiteral("Ch%1").arg(b.box);
            // Stops the test on a missing box, since the next lines, and tickedBoxes later, use
            // the pointer unchecked.
            ASSERT_NE(box(b.box), nullptr) << c.year->year << " Ch" << b.box;
            EXPECT_EQ(box(b.box)->text(), b.caption);
            EXPECT_FALSE(box(b.box)->isChecked());
        }
        names.sort();
        expected.sort();
        EXPECT_EQ(names, expected) << c.year->year;
        // Box 21 is present in 2023 alone and takes number 16 in the captions, which pushes
        // Repasses from 16 to 17 in that year.
        EXPECT_EQ(box(21) != nullptr, c.year->year == 2023);
        EXPECT_EQ(box(20)->text(),
                  c.year->year == 2023 ? QStringLiteral("17. Repasses") : QStringLiteral("16. Repasses"));

        auto *dados = child<QCheckBox>(QStringLiteral("chDados"));
        EXPECT_EQ(dados->text(), c.year->chDadosCaption);
        EXPECT_EQ(dados->isChecked(), c.year->year == 2023);
        EXPECT_EQ(dados->property(vesko::sinc::qt::OtherCheckBoxClass).toBool(), c.year->year == 2023);
        EXPECT_TRUE(child<QCheckBox>(QStringLiteral("chConsolidado"))->isChecked());
        auto *cnpj = child<QLineEdit>(QStringLiteral("edtCNPJEntidade"));
        EXPECT_EQ(cnpj != nullptr, c.year->year != 2023);
        if (cnpj)
            EXPECT_TRUE(cnpj->isHidden());
        EXPECT_TRUE(child<QPushButton>(QStringLiteral("btnVisualizar"))->isHidden());
        EXPECT_EQ(child<QComboBox>(QStringLiteral("cboMesSAGRES"))->currentIndex(), -1);
        auto *tree = child<QTreeWidget>(QStringLiteral("lstStatus"));
        EXPECT_EQ(tree->headerItem()->text(4), QStringLiteral("Arquivo Gerado em..."));
        EXPECT_EQ(form->errorModel()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("CHAVE"));

        // The period ticks the bimester's boxes; "Marcar Todos" and "Desmarcar Todos" leave the
        // option boxes alone.
        pickBimester(0);
        // The first bimester ticks the whole table, 19 boxes in 2023 and 18 in the other years;
        // the sixth leaves out six, giving 13 and 12.
        EXPECT_EQ(tickedBoxes(), c.year->boxes.size());
        pickBimester(5);
        EXPECT_EQ(tickedBoxes(), c.year->boxes.size() - 6);
        const bool dadosBefore = dados->isChecked();
        child<QCheckBox>(QStringLiteral("chConsolidado"))->setChecked(false);
        child<QPushButton>(QStringLiteral("BtnMarcar"))->click();
        EXPECT_EQ(tickedBoxes(), c.year->boxes.size());
        child<QPushButton>(QStringLiteral("BtnDesmarcar"))->click();
        EXPECT_EQ(tickedBoxes(), 0);
        EXPECT_EQ(dados->isChecked(), dadosBefore);
        EXPECT_FALSE(child<QCheckBox>(QStringLiteral("chConsolidado"))->isChecked());

        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull()); // the window is freed on closing
    }
}

TEST_F(Form, ShowPreparesTabsFolderAndSplitter) {
    sinctest::writeAll(veskoParam(), "[GALDE]\r\nCAMINHO=" + outDir.toUtf8() + "\r\nDADOS=S\r\n");
    open(kYears[2]);
    auto *pages = child<QTabWidget>(QStringLiteral("PgGerar"));
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tbGerar"));
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(child<QWidget>(QStringLiteral("tbSelecionar")))));
    EXPECT_EQ(child<QLineEdit>(QStringLiteral("edCaminho"))->text(), outDir);
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("chDados"))->isChecked());
    auto *splitter = child<QSplitter>(QStringLiteral("RzSplitter1"));
    EXPECT_EQ(splitter->sizes().value(1), 0); // the error pane is closed until an error row arrives
    form->dm().TelaSplitter(QStringLiteral("MOSTRAR"), form->dm().Tela.RzSplitter1, 70);
    EXPECT_GT(splitter->sizes().value(1), 0);

    // The two pages exclude one another: opening the selection hides the generation tab, and
    // FechaSelecao goes back to it through the close button's click.
    child<QPushButton>(QStringLiteral("btnselecionaarq"))->click();
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tbSelecionar"));
    EXPECT_FALSE(pages->isTabVisible(pages->indexOf(child<QWidget>(QStringLiteral("tbGerar")))));
    form->dm().FechaSelecao(); // the data module's "CLICK" runs the window's handler
    EXPECT_EQ(pages->currentWidget()->objectName(), QStringLiteral("tbGerar"));

    // A stored folder that no longer exists is cleared when the window shows.
    form->close();
    sinctest::writeAll(veskoParam(), "[GALDE]\r\nCAMINHO=/nao/existe\r\n");
    open(kYears[2]);
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("edCaminho"))->text().isEmpty());
}

TEST_F(Form, FolderPickerAndGroupEdit) {
    open(kYears[1]);
    auto *caminho = child<QLineEdit>(QStringLiteral("edCaminho"));
    // An existing folder is accepted and gets a final slash. The second answer names a missing
    // folder and the third click finds no answer queued; both leave the edit as it was.
    dialogs.answerText(outDir); // the picker's folder, without a final separator
    child<QPushButton>(QStringLiteral("btnAbrir"))->click();
    EXPECT_EQ(caminho->text(), outDir + QLatin1Char('/'));
    dialogs.answerText(QStringLiteral("/nao/existe"));
    child<QPushButton>(QStringLiteral("btnAbrir"))->click();
    child<QPushButton>(QStringLiteral("btnAbrir"))->click(); // cancelled
    EXPECT_EQ(caminho->text(), outDir + QLatin1Char('/'));

    for (const YearCase &c : {kYears[0], kYears[2]}) {
        form->close();
        open(c);
        auto *empresa = child<QLineEdit>(QStringLiteral("edEmpresa"));
        auto *consolidado = child<QCheckBox>(QStringLiteral("chConsolidado"));
        EXPECT_TRUE(empresa->isReadOnly());
        empresa->setText(QStringLiteral("3"));
        // The edit is read-only and filled by code here, so the test sends the loss of focus
        // itself. Leaving it with a code unticks the consolidated box in 2025, and leaving it
        // empty ticks the box again.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(empresa, &out);
        EXPECT_EQ(consolidado->isChecked(), c.year->year == 2023) << c.year->year; // 2023 keeps the box
        empresa->clear();
        QApplication::sendEvent(empresa, &out);
        EXPECT_TRUE(consolidado->isChecked());
    }
}

TEST_F(Form, DuringARunOnlyCancelActsAndTheWindowStays) {
    open(kYears[2]);
    auto *gerar = child<QPushButton>(QStringLiteral("btnGeraArq"));
    auto *parar = child<QPushButton>(QStringLiteral("BitParar"));
    {
        auto running = form->dm().IniciaExecucao();
        // A command that enables a button during the run does not make it usable.
        form->dm().TelaControle(QStringLiteral("ATIVAR"), form->dm().Tela.btnvisualizar, true);
        // The request is held back, not lost: the button stays disabled now and is enabled once
        // the run ends, as checked after the block.
        EXPECT_FALSE(child<QPushButton>(QStringLiteral("btnVisualizar"))->isEnabled());
        EXPECT_FALSE(gerar->isEnabled());
        EXPECT_FALSE(child<QComboBox>(QStringLiteral("cboMesSAGRES"))->isEnabled());
        EXPECT_FALSE(box(9)->isEnabled());
        EXPECT_FALSE(child<QPushButton>(QStringLiteral("BtnSair"))->isEnabled());
        EXPECT_TRUE(parar->isEnabled());
        // A refused close returns false and posts no deletion, so dispatching the deferred deletes
        // has to leave the window alive.
        EXPECT_FALSE(form->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(form.isNull());
        // The main window's navigation may not replace the running window.
        RegistraSinc();
        const auto windowsBefore = QApplication::topLevelWidgets().size();
        EXPECT_TRUE(TDM_GeraArquivoTXT::AlgumaExecucao());
        // Asks for the form of another year while 2025 runs. The 0 and the unchanged count of
        // top-level windows show that nothing was opened, although the form is registered.
        EXPECT_EQ(vesko::forms::openForm(RegrasPrincipal::FormGeradorSinc(2024)), 0);
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
        parar->click();
        EXPECT_TRUE(form->dm().run().cancelado);
    }
    EXPECT_FALSE(TDM_GeraArquivoTXT::AlgumaExecucao());
    EXPECT_TRUE(gerar->isEnabled());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("btnVisualizar"))->isEnabled());
    EXPECT_TRUE(form->close());
}

TEST_F(Form, StatusRowsAndTheEditorOnTheRealWidgets) {
    open(kYears[2]);
    sinctest::MemoryLayout layout;
    layout.rows = {{QStringLiteral("a"), QStringLiteral("1.00"), {}}};
    form->dm().run().caminho = outDir;
    form->dm().run().NOMEARQUIVO = QStringLiteral("2025_03_001_1_");
    // The file name joins the NOMEARQUIVO prefix and the layout's own part, 2025_03_001_1_ and
    // empresa.xml, inside the run's folder. The full path lands in column 4 and is what the editor
    // receives as its argument below.
    form->dm().writer().GeraArquivo(layout);
    auto *tree = child<QTreeWidget>(QStringLiteral("lstStatus"));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *item = tree->topLevelItem(0);
    EXPECT_EQ(item->text(0), QStringLiteral("2025_03_001_1_empresa.xml"));
    EXPECT_EQ(item->text(1), QStringLiteral("8"));
    EXPECT_EQ(item->text(4), outDir + QStringLiteral("/2025_03_001_1_empresa.xml"));
    EXPECT_EQ(item->data(0, vesko::sinc::qt::StatusRole).toInt(), 1);

    const QString editor = exeDir + QStringLiteral("/editor");
    sinctest::writeAll(editor, "");
    sinctest::writeAll(mirvoParam(), "[GALDE]\r\nBLOCO_NOTAS=" + editor.toUtf8() + "\r\n");
    tree->setCurrentItem(item);
    Q_EMIT tree->itemDoubleClicked(item, 0);
    EXPECT_EQ(started, QStringList{editor + QLatin1Char(' ') + item->text(4)});
}

TEST_F(Form, ErrorGridColumnsComeBackWhenTheWindowIsOpenedAgain) {
    open(kYears[2]);
    auto *view = child<QTableView>(QStringLiteral("DBGridLog"));
    view->horizontalHeader()->moveSection(4, 0); // ERRO first
    // moveSection counts visible positions but resizeSection takes the logical index, so the moved
    // column is still addressed as 4 here. In the reopened window visible position 0 therefore has
    // to hold logical column 4.
    view->horizontalHeader()->resizeSection(4, 321);
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QFileInfo(exeDir + QStringLiteral("/VESKO_DBGridLog.GRD")).isFile());

    open(kYears[2]);
    view = child<QTableView>(QStringLiteral("DBGridLog"));
    EXPECT_EQ(view->horizontalHeader()->logicalIndex(0), 4);
    EXPECT_EQ(view->horizontalHeader()->sectionSize(4), 321);
}

// A year past the newest layout falls back to it: 2026 gives the form of 2025, while 2021 to 2025
// have their own. The chosen name must also be registered, and as a child form.
TEST(RegistraSinc, GerarArquivosOpensTheFormOfTheConfigurationYear) {
    RegistraSinc();
    struct Case {
        int ano;
        const char *form;
    };
    for (const Case c : {Case{2021, "TfrmGeraArquivoTXT_2021"}, Case{2022, "TfrmGeraArquivoTXT_2022"},
                         Case{2023, "TfrmGeraArquivoTXT_2023"}, Case{2024, "TfrmGeraArquivoTXT_2024"},
                         Case{2025, "TfrmGeraArquivoTXT_2025"}, Case{2026, "TfrmGeraArquivoTXT_2025"}}) {
        EXPECT_EQ(RegrasPrincipal::FormGeradorSinc(c.ano), QString::fromLatin1(c.form)) << c.ano;
        EXPECT_TRUE(vesko::forms::isRegistered(QString::fromLatin1(c.form)));
        EXPECT_TRUE(vesko::forms::isChildForm(QString::fromLatin1(c.form)));
    }
}

TEST_F(Form, TheErrorGridFollowsTheErrorList) {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(tmp.path());
    open(kYears[2]);
    SincErrorList &erros = form->dm().Erros();
    erros.Recria();
    erros.AdicionaErro(11, "EMPENHOS", "2025001", "SEM CREDOR", QString(300, QLatin1Char('s')));
    // Has the same first three values as the call above, so no second row is made even though the
    // error text differs. Three calls give two rows, and SEM NOTA is at row 1.
    erros.AdicionaErro(11, "EMPENHOS", "2025001", "REPETIDO", "");
    erros.AdicionaErro(12, "LIQUIDAÇÃO", "2025002", "SEM NOTA", "Lance a nota.");
    QStandardItemModel *model = form->errorModel();
    ASSERT_EQ(model->rowCount(), 2);
    for (int c = 0; c < model->columnCount(); ++c) {
        // Columns are found by the field name stored in the header, so the checks do not depend on
        // their order. The 300 characters passed for CORRIGIR arrive cut to 250.
        const QString field = model->headerData(c, Qt::Horizontal, vesko::sinc::qt::FieldRole).toString();
        if (field == u"CORRIGIR")
            EXPECT_EQ(model->item(0, c)->text(), QString(250, QLatin1Char('s')));
        if (field == u"ERRO")
            EXPECT_EQ(model->item(1, c)->text(), QStringLiteral("SEM NOTA"));
    }
    // Recreating the list empties the grid with it, without a refresh by the test.
    erros.Recria();
    EXPECT_EQ(model->rowCount(), 0);
    form->close();
    // Clearing the pointer makes TearDown skip this window, which is deleted on the next line
    // while the temporary folder is still the current one.
    form = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QDir::setCurrent(previous);
}
