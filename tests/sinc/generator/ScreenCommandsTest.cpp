/*
 * Sends text commands through ScreenCommands to the controls of a recording screen and checks what
 * became of them. A call names a command, a control reference taken from the screen's TTela and
 * sometimes a value; the effect is then read from the control itself, looked up by name, or from
 * the returned QVariant. Commands that match no listed word still have a defined result, and null
 * references must leave the screen's log unchanged. The last test checks which references TTela
 * holds for the windows of 2023, 2024 and 2025.
 */
#include "sinc/generator/ScreenCommands.h"

#include "support/RecordingScreen.h"
#include "sinc/generator/SincYear.h"

#include <gtest/gtest.h>

using namespace vesko::sinc;

namespace {

// Shares one 2025 screen and one command object within a test. The reference tela points into
// screen, so screen has to stay declared before it.
class Commands : public ::testing::Test {
protected:
    RecordingScreen screen{SincYear::sinc2025()};
    const TTela &tela = screen.tela();
    ScreenCommands cmd;
};

} // namespace

TEST_F(Commands, ControlCommands) {
    // The same button is reached in two ways: by its name through the screen for checking, and
    // through the TTela field, spelled in lower case, for the command.
    auto *gerar = screen.plain("btnGeraArq");
    cmd.TelaControle(QStringLiteral("HABILITAR"), tela.btngeraarq, false);
    EXPECT_FALSE(gerar->isEnabled());
    EXPECT_TRUE(gerar->isVisible()); // disabled, still shown
    cmd.TelaControle(QStringLiteral("ATIVAR"), tela.btngeraarq, true);
    EXPECT_TRUE(gerar->isEnabled());
    cmd.TelaControle(QStringLiteral("TEXTO"), tela.btngeraarq, QStringLiteral("Gerar"));
    EXPECT_EQ(gerar->text(), QStringLiteral("Gerar"));
    cmd.TelaControle(QStringLiteral("MOSTRAR"), tela.btnvisualizar, true);
    EXPECT_TRUE(screen.plain("btnVisualizar")->isVisible());
    cmd.TelaControle(QStringLiteral("QUALQUER"), tela.btnvisualizar, false); // unlisted: visibility
    EXPECT_FALSE(screen.plain("btnVisualizar")->isVisible());
    int clicked = 0;
    // The handler captures the local counter by reference and is called within this test only,
    // while the counter is alive.
    screen.plain("BtnFecharSelecao")->onClick = [&] { ++clicked; };
    cmd.TelaControle(QStringLiteral("CLICK"), tela.BtnFecharSelecao);
    EXPECT_EQ(clicked, 1);
    // Compared exactly: a lower-case command is an unlisted one.
    cmd.TelaControle(QStringLiteral("habilitar"), tela.btngeraarq, false);
    // The button was enabled and visible before this call. It is now hidden but still enabled,
    // which shows that the lower-case word took the visibility path and not the one of HABILITAR.
    EXPECT_TRUE(gerar->isEnabled());
    EXPECT_FALSE(gerar->isVisible());
}

// The constructor flag changes the meaning of HABILITAR: with true, the value false hides the
// button and leaves it enabled, the reverse of what the fixture's cmd does.
TEST_F(Commands, OlderShellsShowAndHideWithHabilitar) {
    ScreenCommands older(true);
    older.TelaControle(QStringLiteral("HABILITAR"), tela.btngeraarq, false);
    EXPECT_TRUE(screen.plain("btnGeraArq")->isEnabled());
    EXPECT_FALSE(screen.plain("btnGeraArq")->isVisible());
}

// Passes null references to every kind of command. Those that ask for a value must answer with an
// invalid QVariant, which a caller can tell from a real answer such as index -1, and the others
// must do nothing.
TEST_F(Commands, EmptyReferencesChangeNothing) {
    ASSERT_EQ(tela.pTitulo, nullptr); // the window has it but does not hand it over
    // A copy of the log, not a reference, so entries added by the calls below would show up as a
    // difference.
    const QStringList before = screen.log;
    EXPECT_FALSE(cmd.TelaControle(QStringLiteral("TEXTO"), tela.pTitulo, QStringLiteral("x")).isValid());
    EXPECT_FALSE(cmd.TelaCheckBox(QStringLiteral("PEGA_CHECK"), tela.chmarcar).isValid());
    EXPECT_FALSE(cmd.TelaComboBox(QStringLiteral("PEGA_INDEX"), nullptr).isValid());
    cmd.TelaGrid(QStringLiteral("SALVAR"), nullptr, QStringLiteral("/x"));
    cmd.TelaEdit(QStringLiteral("TEXTO"), tela.edDataIni, QStringLiteral("x"));
    cmd.TelaPagina(QStringLiteral("MUDAR_PG"), tela.pgcontrol, 1);
    cmd.TelaTexto(QStringLiteral("TEXTO"), tela.label1, QStringLiteral("x"));
    cmd.TelaLabel(QStringLiteral("MOSTRAR"), tela.lbmarcar, false);
    cmd.TelaLista(QStringLiteral("ADD"), tela.lstArqs);
    cmd.TelaSplitter(QStringLiteral("FECHAR"), nullptr);
    EXPECT_EQ(screen.log, before);
    EXPECT_EQ(screen.plain("pTitulo")->text(), SincYear::sinc2025().title);
}

TEST_F(Commands, CheckBoxComboAndEdit) {
    cmd.TelaCheckBox(QStringLiteral("ACAO"), tela.ch[5], true);
    EXPECT_TRUE(cmd.TelaCheckBox(QStringLiteral("PEGA_CHECK"), tela.ch[5]).toBool());

    // -1 means that no item is selected yet.
    EXPECT_EQ(cmd.TelaComboBox(QStringLiteral("PEGA_INDEX"), tela.cboMesSAGRES).toInt(), -1);
    // A command with nothing to report is expected to answer with an empty string, whereas the
    // null reference in the test above gives an invalid QVariant.
    EXPECT_EQ(cmd.TelaComboBox(QStringLiteral("FOCO"), tela.cboMesSAGRES), QVariant(QString()));
    // The index counts from zero, so 2 selects the third item, the one labelled 03.
    cmd.TelaComboBox(QStringLiteral("MUDA_ITEMINDEX"), tela.cboMesSAGRES, 2);
    EXPECT_EQ(cmd.TelaComboBox(QStringLiteral("PEGA_TEXTO"), tela.cboMesSAGRES).toString(),
              QStringLiteral("03 - 3º Bimestre"));
    cmd.TelaComboBox(QStringLiteral("INICIAR"), tela.cboMesSAGRES);
    EXPECT_EQ(screen.comboBox("cboMesSAGRES")->items, QStringList{QStringLiteral("TODOS")});
    EXPECT_EQ(cmd.TelaComboBox(QStringLiteral("PEGA_INDEX"), tela.cboMesSAGRES).toInt(), 0);
    cmd.TelaComboBox(QStringLiteral("INSERIR_ITEM"), tela.cboMesSAGRES, QStringLiteral("01"));
    EXPECT_EQ(screen.comboBox("cboMesSAGRES")->items.size(), 2);
    cmd.TelaComboBox(QStringLiteral("HABILITAR"), tela.cboMesSAGRES, false);
    EXPECT_FALSE(screen.comboBox("cboMesSAGRES")->isEnabled());
    cmd.TelaComboBox(QStringLiteral("FOCO"), tela.cboMesSAGRES);
    EXPECT_EQ(screen.focused, QStringLiteral("cboMesSAGRES"));

    // The spaces around the path are gone when it is read back with PEGAR_TEXTO.
    cmd.TelaEdit(QStringLiteral("TEXTO"), tela.edcaminho, QStringLiteral("  /saida  "));
    EXPECT_EQ(cmd.TelaEdit(QStringLiteral("PEGAR_TEXTO"), tela.edcaminho).toString(),
              QStringLiteral("/saida"));
    cmd.TelaEdit(QStringLiteral("QUALQUER"), tela.edcaminho, QStringLiteral("x")); // any other: text
    EXPECT_EQ(screen.plain("edCaminho")->text(), QStringLiteral("x"));
    cmd.TelaEdit(QStringLiteral("FOCO"), tela.edcaminho);
    EXPECT_EQ(screen.focused, QStringLiteral("edCaminho"));
}

TEST_F(Commands, LabelListSplitterAndGrid) {
    cmd.TelaLabel(QStringLiteral("TEXTO"), tela.lblstatus, QStringLiteral("1. PLANEJAMENTO"));
    EXPECT_EQ(screen.plain("lblStatus")->text(), QStringLiteral("1. PLANEJAMENTO"));
    cmd.TelaLabel(QStringLiteral("MOSTRAR"), tela.lblstatus, false);
    EXPECT_FALSE(screen.plain("lblStatus")->isVisible());
    cmd.TelaLabel(QStringLiteral("ATIVAR"), tela.lblstatus, false); // a label has no other command
    EXPECT_TRUE(screen.plain("lblStatus")->isEnabled());

    // ADD takes no text here: each call makes one more row, which gives the two counted below.
    cmd.TelaLista(QStringLiteral("ADD"), tela.lststatus);
    cmd.TelaLista(QStringLiteral("ADD"), tela.lststatus);
    EXPECT_EQ(screen.statusList("lstStatus")->rowCount(), 2);
    cmd.TelaLista(QStringLiteral("LIMPAR"), tela.lststatus);
    EXPECT_EQ(screen.statusList("lstStatus")->rowCount(), 0);

    auto *split = screen.splitter("RzSplitter1");
    cmd.TelaSplitter(QStringLiteral("MOSTRAR"), tela.RzSplitter1, 70);
    EXPECT_EQ(cmd.TelaSplitter(QStringLiteral("PEGAR_PORCENTAGEM"), tela.RzSplitter1).toInt(), 70);
    // Closing is reported as 100 percent instead of the 70 set before. A later MOSTRAR both sets
    // the new percentage and opens the splitter again.
    cmd.TelaSplitter(QStringLiteral("FECHAR"), tela.RzSplitter1);
    EXPECT_TRUE(split->collapsed);
    EXPECT_EQ(cmd.TelaSplitter(QStringLiteral("PEGAR_PORCENTAGEM"), tela.RzSplitter1).toInt(), 100);
    cmd.TelaSplitter(QStringLiteral("MOSTRAR"), tela.RzSplitter1, 40);
    EXPECT_FALSE(split->collapsed);

    EXPECT_EQ(cmd.TelaGrid(QStringLiteral("PEGAR_NOME"), tela.dbgridlog).toString(),
              QStringLiteral("DBGridLog"));
}

// Fixes which controls each year's window hands over. Code that uses TTela has to expect null for
// the others, and a reference added to or dropped from one year shows up in the count.
TEST(Tela, HoldsTheReferencesEachYearsWindowHandsOver) {
    for (const SincYear *year : {&SincYear::sinc2023(), &SincYear::sinc2024(), &SincYear::sinc2025()}) {
        // A new screen for each year, so no reference is left over from the year before.
        RecordingScreen screen(*year);
        const TTela &t = screen.tela();
        // Pointers to different control types share one array as const void *, since only null or
        // not null matters here.
        const void *refs[] = {t.cboMesSAGRES,     t.edempresa, t.btnentidade,  t.lblnome,
                              t.chconsolidado,    t.chDados,   t.edcaminho,    t.btnselecionaarq,
                              t.BtnFecharSelecao, t.lblstatus, t.gparte,       t.gtodos,
                              t.lststatus,        t.dbgridlog, t.btngeraarq,   t.btnvisualizar,
                              t.bitparar,         t.btnMarcar, t.BtnDesmarcar, t.RzSplitter1,
                              t.edtCnpjEntidade};
        int filled = 0;
        for (const void *r : refs)
            filled += r != nullptr;
        for (auto *box : t.ch)
            filled += box != nullptr;
        // The total is the same for all three years although the sets differ. With all 21 named
        // references set, 18 boxes make up 39; in 2023 edtCnpjEntidade is null, leaving 20, and
        // box 21 brings the boxes to 19, again 39.
        EXPECT_EQ(filled, 39) << year->year;
        EXPECT_EQ(t.edtCnpjEntidade != nullptr, year->year != 2023);
        EXPECT_EQ(t.ch[21] != nullptr, year->year == 2023);
        EXPECT_EQ(t.ch[10], nullptr); // no such box from 2023
        EXPECT_EQ(t.pTitulo, nullptr);
        EXPECT_EQ(t.pgcontrol, nullptr);
        EXPECT_EQ(t.btnabrir, nullptr);
    }
}
