/*
 * Checks the data module behind the generation window against a recording screen, so no widgets
 * are built. A test calls open for a year, sets controls or parameter files, calls a command of
 * the module directly and then reads the screen, the run's fields or the files on disk. The group
 * lookup and the program launcher are lambdas of the fixture, which feed answers in and log what
 * was started. Opening again gives a new screen and module over the same installation folder, so
 * settings that come back afterwards came from disk.
 */
#include "sinc/generator/TDM_GeraArquivoTXT.h"

#include "sinc/SincTestSupport.h"
#include "platform/sys/IniFile.h"
#include "support/RecordingScreen.h"
#include "sinc/generator/SincParameters.h"
#include "support/FakeDialogService.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vesko::sinc;

namespace {

struct Started {
    QString program;
    QStringList arguments;
};

// A data module of a year on a recording screen of the same year, in an installation of its own.
class Shell : public sinctest::Installation {
protected:
    // The exercicio text is copied into its lambda and stays fixed for this module, while group is
    // read when the lookup runs, so a test may change it after open. The launcher reports success
    // without starting a process, and entries in started survive a second open.
    void open(const SincYear &year, const QString &exercicio = QStringLiteral("2025")) {
        screen = std::make_unique<RecordingScreen>(year);
        SincServices services;
        services.exercicio = [exercicio] { return exercicio; };
        services.hoje = [] { return QDate(2025, 7, 1); };
        services.localizaGrupo = [this] { return group; };
        services.executaPrograma = [this](const QString &p, const QStringList &a) {
            started.append({p, a});
            return true;
        };
        dm = std::make_unique<TDM_GeraArquivoTXT>(year, services);
        dm->LigaTela(screen.get(), screen->tela());
    }
    bool ticked(int box) const { return screen->checkBox(QStringLiteral("Ch%1").arg(box))->isChecked(); }
    // Walks the box table of the year instead of the screen, so option boxes such as chDados are
    // left out; sorting makes the result independent of the table's order.
    QList<int> tickedBoxes() const {
        QList<int> out;
        for (const auto &b : dm->year().boxes)
            if (ticked(b.box))
                out << b.box;
        std::sort(out.begin(), out.end());
        return out;
    }

    // Declared before dm, so on destruction the module goes first and the screen it was linked to
    // outlives it.
    std::unique_ptr<RecordingScreen> screen;
    std::unique_ptr<TDM_GeraArquivoTXT> dm;
    std::optional<SincGroupChoice> group;
    QList<Started> started;
    vesko::test::FakeDialogService dialogs;
};

} // namespace

TEST_F(Shell, BoxCommandsActOnTheLayoutBoxesOnly) {
    for (const SincYear *year : {&SincYear::sinc2023(), &SincYear::sinc2024(), &SincYear::sinc2025()}) {
        open(*year);
        auto *consolidado = screen->checkBox("chConsolidado");
        auto *dados = screen->checkBox("chDados");
        const bool dadosBefore = dados->isChecked();
        // Set to the opposite of what the next command would give: unticked before marking, ticked
        // before clearing. A command that touched this option box would therefore show in the
        // checks.
        consolidado->setChecked(false);
        dm->_Marcar_todos();
        // Mode 0 returns the count of ticked layout boxes, which after marking equals the size of
        // the table; mode 2 below unticks them and returns 0.
        EXPECT_EQ(dm->_CHECKBOX(0), year->boxes.size()) << year->year;
        EXPECT_FALSE(consolidado->isChecked());
        EXPECT_EQ(dados->isChecked(), dadosBefore) << year->year;
        consolidado->setChecked(true);
        EXPECT_EQ(dm->_CHECKBOX(2), 0);
        EXPECT_EQ(dm->_CHECKBOX(0), 0);
        EXPECT_TRUE(consolidado->isChecked());
        EXPECT_EQ(dados->isChecked(), dadosBefore) << year->year;
    }
}

// Index i of the combo covers months 2i+1 and 2i+2, so index 2 gives 1 May to 30 June. The end is
// the real last day of the month: index 0 ends on 29 February in 2024 and on 28 February in 2025.
TEST_F(Shell, PeriodComboSetsThePeriodAndTicksTheBimestersBoxes) {
    struct Case {
        const SincYear *year;
        const char *exercicio;
        int index;
        QDate inicio, fim;
        // Expected number of ticked boxes. Boxes 0 to 5 make the difference between index 0 and
        // the later rows: 18 against 12 in 2024 and 2025, 19 against 13 in 2023.
        int boxes;
    } cases[] = {
        {&SincYear::sinc2024(), "2024", 0, QDate(2024, 1, 1), QDate(2024, 2, 29), 18},
        {&SincYear::sinc2024(), "2024", 5, QDate(2024, 11, 1), QDate(2024, 12, 31), 12},
        {&SincYear::sinc2025(), "2025", 2, QDate(2025, 5, 1), QDate(2025, 6, 30), 12},
        {&SincYear::sinc2025(), "2025", 0, QDate(2025, 1, 1), QDate(2025, 2, 28), 18},
        {&SincYear::sinc2023(), "2023", 0, QDate(2023, 1, 1), QDate(2023, 2, 28), 19},
        {&SincYear::sinc2023(), "2023", 3, QDate(2023, 7, 1), QDate(2023, 8, 31), 13},
    };
    // The last row has to be a later bimester of 2023, because the check after the loop reads the
    // screen which that row leaves behind.
    for (const auto &c : cases) {
        open(*c.year, QString::fromLatin1(c.exercicio));
        auto *combo = screen->comboBox("cboMesSAGRES");
        combo->setCurrentIndex(c.index);
        dm->_CboMesChange(combo->text());
        EXPECT_EQ(dm->run().periodo.inicio, c.inicio) << c.exercicio << " " << c.index;
        EXPECT_EQ(dm->run().periodo.fim, c.fim) << c.exercicio << " " << c.index;
        EXPECT_EQ(tickedBoxes().size(), c.boxes) << c.exercicio << " " << c.index;
        for (int box = 0; box <= 5; ++box)
            EXPECT_EQ(ticked(box), c.index == 0) << box;
    }
    // 2023 also ticks "16. Cadastro de Convênios" in every bimester.
    EXPECT_TRUE(ticked(21));
}

// A change of bimester rebuilds the ticks from its own set and does not merge them with the old
// state. Box 3 belongs to the first bimester and goes off again; box 9 belongs to the new one and
// comes back on.
TEST_F(Shell, ChoosingAnotherBimesterForgetsHandTicks) {
    open(SincYear::sinc2025());
    auto *combo = screen->comboBox("cboMesSAGRES");
    combo->setCurrentIndex(2);
    dm->_CboMesChange(combo->text());
    screen->checkBox("Ch3")->setChecked(true);
    screen->checkBox("Ch9")->setChecked(false);
    combo->setCurrentIndex(3);
    dm->_CboMesChange(combo->text());
    EXPECT_FALSE(ticked(3));
    EXPECT_TRUE(ticked(9));
    EXPECT_EQ(dm->run().periodo.fim, QDate(2025, 8, 31));
}

TEST_F(Shell, ScreenParametersGroupLookupAndSelection) {
    open(SincYear::sinc2025());
    screen->plain("edEmpresa")->setText(QStringLiteral(" 12 "));
    screen->plain("edCaminho")->setText(QStringLiteral(" /saida "));
    screen->checkBox("chDados")->setChecked(true);
    dm->LeParametrosTela();
    EXPECT_EQ(dm->run().grupo, QStringLiteral("12"));
    EXPECT_EQ(dm->run().caminho, QStringLiteral("/saida"));
    EXPECT_TRUE(dm->run().consolidado);
    EXPECT_TRUE(dm->run().dados);

    group = SincGroupChoice{QStringLiteral("3"), QStringLiteral("Prefeitura e Câmara")};
    dm->_Procurar_Entidade();
    EXPECT_EQ(screen->plain("edEmpresa")->text(), QStringLiteral("3"));
    EXPECT_EQ(screen->plain("lblNome")->text(), QStringLiteral("Prefeitura e Câmara"));
    EXPECT_EQ(screen->focused, QStringLiteral("edEmpresa"));
    group.reset(); // the user cancels the lookup: the edits stay
    // Emptied first, otherwise the focus left by the previous lookup would satisfy the check below
    // even if a cancelled lookup did not set it.
    screen->focused.clear();
    dm->_Procurar_Entidade();
    EXPECT_EQ(screen->plain("edEmpresa")->text(), QStringLiteral("3"));
    EXPECT_EQ(screen->focused, QStringLiteral("edEmpresa"));

    int closed = 0;
    screen->plain("BtnFecharSelecao")->onClick = [&] { ++closed; };
    dm->FechaSelecao();
    EXPECT_EQ(closed, 1);
}

TEST_F(Shell, ShowReadsTheParametersAndPreparesTheScreen) {
    sinctest::writeAll(veskoParam(), "[GALDE]\r\nCAMINHO=/saida/sinc/\r\nDADOS=S\r\n");
    for (const SincYear *year : {&SincYear::sinc2023(), &SincYear::sinc2025()}) {
        open(*year);
        // Starts unticked so that a tick after _Show has to come from DADOS=S in the file. In 2025
        // the key is read; in 2023 it is ignored and the box stays off.
        screen->checkBox("chDados")->setChecked(false);
        int closed = 0;
        screen->plain("BtnFecharSelecao")->onClick = [&] { ++closed; };
        dm->_Show();
        EXPECT_EQ(screen->plain("edCaminho")->text(), QStringLiteral("/saida/sinc/"));
        // 2023 does not keep the box between sessions.
        EXPECT_EQ(screen->checkBox("chDados")->isChecked(), year->keepsDados) << year->year;
        EXPECT_TRUE(screen->splitter("RzSplitter1")->collapsed);
        EXPECT_EQ(closed, 1);
    }
    // Without the key the box keeps its state.
    sinctest::writeAll(veskoParam(), "[GALDE]\r\nCAMINHO=\r\n");
    open(SincYear::sinc2025());
    screen->checkBox("chDados")->setChecked(true);
    dm->_Show();
    EXPECT_TRUE(screen->checkBox("chDados")->isChecked());
    EXPECT_TRUE(screen->plain("edCaminho")->text().isEmpty());
}

TEST_F(Shell, GridColumnsComeBackAndTheSplitterIsRemembered) {
    open(SincYear::sinc2025());
    const QString layoutFile = exeDir + QStringLiteral("/VESKO_DBGridLog.GRD");
    EXPECT_EQ(SincParameters::gridLayoutPath(QStringLiteral("DBGridLog")), layoutFile);
    auto *grid = screen->grid("DBGridLog");
    grid->columns[4].width = 333;
    // Moves ERRO to the front; the columns before it shift by one and SOLUÇÃO stays last at index
    // 5, as checked on the reopened grid.
    grid->columns.move(4, 0);
    screen->splitter("RzSplitter1")->setUpperShare(55);
    dm->_SalvarParametros();
    EXPECT_TRUE(QFileInfo(layoutFile).isFile());
    EXPECT_EQ(vesko::IniFile(veskoParam()).readString(QStringLiteral("VESKO"), QStringLiteral("PNLERRO"), {}),
              QStringLiteral("55"));
    EXPECT_EQ(SincParameters::errorPaneShare(), 55);

    open(SincYear::sinc2025());
    dm->_Show();
    const auto &cols = screen->grid("DBGridLog")->columns;
    ASSERT_EQ(cols.size(), 6);
    EXPECT_EQ(cols[0].field, QStringLiteral("ERRO"));
    EXPECT_EQ(cols[0].width, 333);
    EXPECT_EQ(cols[5].title, QStringLiteral("SOLUÇÃO"));

    // Closed with the error pane hidden: the last position stays.
    dm->_SalvarParametros();
    EXPECT_EQ(SincParameters::errorPaneShare(), 55);
}

// 70 is the fallback for a missing file, an empty or non-numeric value and a number out of range:
// 40 is accepted, while 0, 99 and 100 are not. PNLERRO under another section name does not count.
TEST_F(Shell, ErrorPaneShareFromTheParameterFile) {
    struct Case {
        const char *file;
        int share;
    } cases[] = {
        {nullptr, 70},
        {"[VESKO]\r\nPNLERRO=40\r\n", 40},
        {"[VESKO]\r\nPNLERRO=99\r\n", 70},
        {"[VESKO]\r\nPNLERRO=\r\n", 70},
        {"[VESKO]\r\nPNLERRO=quarenta\r\n", 70},
        {"[VESKO]\r\nPNLERRO=100\r\n", 70},
        {"[VESKO]\r\nPNLERRO=0\r\n", 70},
        {"[VESKO_2014]\r\nPNLERRO=40\r\n", 70},
    };
    for (const auto &c : cases) {
        QFile::remove(veskoParam());
        if (c.file)
            sinctest::writeAll(veskoParam(), c.file);
        EXPECT_EQ(SincParameters::errorPaneShare(), c.share) << (c.file ? c.file : "no file");
    }
}

// Compares the file byte for byte, so key order and CRLF line ends count too. The 2023 row sets
// dados to true and still expects no DADOS line, because that year does not store the option.
TEST_F(Shell, ParametersOfARunInVeskoParam) {
    struct Case {
        const SincYear *year;
        bool dados;
        QByteArray expected;
    } cases[] = {
        {&SincYear::sinc2025(), true, "[GALDE]\r\nCAMINHO=/saida/sinc\r\nUNIDADE=\r\nDADOS=S\r\n"},
        {&SincYear::sinc2024(), false, "[GALDE]\r\nCAMINHO=/saida/sinc\r\nUNIDADE=\r\nDADOS=N\r\n"},
        {&SincYear::sinc2023(), true, "[GALDE]\r\nCAMINHO=/saida/sinc\r\nUNIDADE=\r\n"},
    };
    for (const auto &c : cases) {
        QFile::remove(veskoParam());
        open(*c.year);
        dm->run().caminho = QStringLiteral("/saida/sinc");
        dm->run().dados = c.dados;
        dm->GravaParametrosGeracao();
        EXPECT_EQ(sinctest::readAll(veskoParam()), c.expected) << c.year->year;
    }
    // Other sections and keys of the file stay as they were.
    sinctest::writeAll(veskoParam(), "[VESKO]\r\nPNLERRO=40\r\n[GALDE]\r\nCAMINHO=/antigo\r\nOUTRA=1\r\n");
    // CAMINHO is replaced where it stands, OUTRA is untouched, and the keys not yet there, UNIDADE
    // and DADOS, are added at the end of [GALDE].
    open(SincYear::sinc2025());
    dm->run().caminho = QStringLiteral("/novo");
    dm->GravaParametrosGeracao();
    EXPECT_EQ(sinctest::readAll(veskoParam()),
              "[VESKO]\r\nPNLERRO=40\r\n[GALDE]\r\nCAMINHO=/novo\r\nOUTRA=1\r\nUNIDADE=\r\nDADOS=N\r\n");
    open(SincYear::sinc2025());
    dm->_Show();
    EXPECT_EQ(screen->plain("edCaminho")->text(), QStringLiteral("/novo"));
}

TEST_F(Shell, DoubleClickOpensTheFileInTheConfiguredEditor) {
    open(SincYear::sinc2025());
    const QString file = outDir + QStringLiteral("/2025_03_001_1_empenho.xml");
    const QString editor = exeDir + QStringLiteral("/editor");
    sinctest::writeAll(file, "<x/>\r\n");
    sinctest::writeAll(editor, "");
    auto *list = screen->statusList("lstStatus");
    // Fills the list with one row and selects it. The fourth entry of sub holds the full path that
    // is handed to the editor, and the status decides whether the row can be opened: 1 can, 2 and
    // 3 cannot.
    auto row = [&](int status, QStringList sub) {
        list->clearRows();
        list->rows.append({QStringLiteral("2025_03_001_1_empenho.xml"), sub, status});
        list->selected = 0;
    };
    const QStringList done{QStringLiteral("1"), QStringLiteral("01/07/2025"), QStringLiteral("0 Kb"), file};

    sinctest::writeAll(mirvoParam(), "[GALDE]\r\nBLOCO_NOTAS=" + editor.toUtf8() + "\r\n");
    row(1, done);
    list->selected = -1; // nothing selected
    dm->AbreArquivoSelecionado();
    row(3, done); // no data
    dm->AbreArquivoSelecionado();
    row(2, {}); // still being filled
    dm->AbreArquivoSelecionado();
    EXPECT_TRUE(started.isEmpty());

    row(1, done);
    dm->AbreArquivoSelecionado();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].program, editor);
    EXPECT_EQ(started[0].arguments, QStringList{file}); // an argument vector: no quoting, no shell

    // The row is still selected from before. An editor that is configured but absent on disk gives
    // neither a launch nor a message, unlike the missing setting below, which warns the user.
    sinctest::writeAll(mirvoParam(), "[GALDE]\r\nBLOCO_NOTAS=" + exeDir.toUtf8() + "/nao-existe\r\n");
    dm->AbreArquivoSelecionado();
    EXPECT_EQ(started.size(), 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    QFile::remove(mirvoParam());
    dm->AbreArquivoSelecionado();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0],
              QStringLiteral(
                  "Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para Defini-lo entre no "
                  "menu \"Utilitários\" e escolha a opção \r\"Caminho do Editor de Textos\"."));
    EXPECT_EQ(dialogs.shown[0].message.icon, vesko::ui::Icon::Warning);
}

TEST_F(Shell, WhileARunIsInProgressOnlyCancelActs) {
    open(SincYear::sinc2025());
    auto *combo = screen->comboBox("cboMesSAGRES");
    combo->setCurrentIndex(2);
    dm->_CboMesChange(combo->text());
    group = SincGroupChoice{QStringLiteral("3"), QStringLiteral("Grupo")};
    {
        // The run lasts as long as this object lives; leaving the block ends it, which the two
        // checks after the block rely on.
        auto running = dm->IniciaExecucao();
        EXPECT_TRUE(screen->running);
        EXPECT_TRUE(dm->EmExecucao());
        // The log is compared from this point on. Its one new entry comes from the test's own
        // setCurrentIndex; the commands after it add nothing, so the period still starts on 1 May
        // and twelve boxes stay ticked.
        const QStringList before = screen->log;
        combo->setCurrentIndex(0);
        dm->_CboMesChange(combo->text());
        dm->_Marcar_todos();
        dm->_CHECKBOX(2);
        dm->_Procurar_Entidade();
        dm->_Show();
        dm->AbreArquivoSelecionado();
        EXPECT_EQ(screen->log.mid(before.size()), QStringList{QStringLiteral("cboMesSAGRES index=0")});
        EXPECT_EQ(dm->run().periodo.inicio, QDate(2025, 5, 1));
        EXPECT_EQ(dm->_CHECKBOX(0), 12); // counting is what the run itself does
        dm->Cancela();
        EXPECT_TRUE(dm->run().cancelado);
    }
    EXPECT_FALSE(screen->running);
    EXPECT_FALSE(dm->EmExecucao());
}
