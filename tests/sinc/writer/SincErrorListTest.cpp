/*
 * Runs the error list of a generation through its calls and reads back its rows, its data set, the
 * two LOG_ERROS.XML files and the screen. Each test calls Recria() before it adds rows, since that
 * call starts the list anew and writes the empty log. The full log comes later, when the list is
 * destroyed or Recria() is called again, so the tests use inner scopes to decide that moment. The
 * last two tests reach the list through TDM_GeraArquivoTXT, where a new row also moves the
 * splitter and marks the run as having errors.
 */
#include "sinc/writer/SincErrorList.h"

#include "sinc/SincTestSupport.h"
#include "platform/data/DataPacketXml.h"
#include "platform/sys/IniFile.h"
#include "support/RecordingScreen.h"
#include "sinc/generator/SincParameters.h"
#include "sinc/generator/TDM_GeraArquivoTXT.h"
#include "support/FakeDialogService.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vesko::sinc;

namespace {

// Both logs have the same file name, so the process is moved to a folder apart from exeDir;
// otherwise one log would overwrite the other and the tests could not tell them apart.
class ErrorList : public sinctest::Installation {
protected:
    void SetUp() override {
        sinctest::Installation::SetUp();
        // Must be read before setCurrent() below, or the way back would be lost.
        previousDir = QDir::currentPath();
        cwd = tmp.filePath(QStringLiteral("cwd"));
        QDir().mkpath(cwd);
        QDir::setCurrent(cwd);
    }
    void TearDown() override {
        // The current folder belongs to the whole process, so it is put back for whatever test
        // runs next.
        QDir::setCurrent(previousDir);
        sinctest::Installation::TearDown();
    }
    QString previousDir, cwd;
};

} // namespace

// Seven calls leave three rows: calls 1 to 3 share one key, 4 and 5 another, 6 and 7 the third. An
// empty ID is a key like any other. The pair LIQUIDAÇÃO and liquidação shows that case is ignored
// for accented letters too.
TEST_F(ErrorList, RowsAreUniqueOnTipoAndIdWithoutRegardToCaseAndTheFirstTextStays) {
    SincErrorList list;
    int added = 0;
    // The callback counts rows that entered the list, not calls: a refused duplicate must not fire
    // it, so the count ends at 3 and not at 7.
    list.onRowAdded = [&] { ++added; };
    list.Recria();
    list.AdicionaErro(11, "EMPENHOS", "2025001", "SEM CREDOR", "Cadastre o credor.");
    list.AdicionaErro(11, "EMPENHOS", "2025001", "OUTRO ERRO", "Outra solução.");
    list.AdicionaErro(11, "Empenhos", "2025001", "MAIS UM", "");
    list.AdicionaErro(11, "EMPENHOS", "", "SEM DADOS", "");
    list.AdicionaErro(11, "EMPENHOS", "", "SEM DADOS DE NOVO", "");
    list.AdicionaErro(12, "LIQUIDAÇÃO", "2025001", "SEM NOTA", "");
    list.AdicionaErro(12, "liquidação", "2025001", "SEM NOTA", "");
    ASSERT_EQ(list.RecordCount(), 3);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(list.rows()[0].ERRO, QStringLiteral("SEM CREDOR"));
    // AdicionaErro is given no status here; the list fills in E by itself.
    EXPECT_EQ(list.rows()[0].STATUS, QStringLiteral("E"));
    EXPECT_EQ(list.rows()[1].ERRO, QStringLiteral("SEM DADOS"));
    EXPECT_EQ(list.rows()[2].SEQ, 12);
}

// TIPO and ID keep 60 characters and ERRO keeps 256, while SOLUCAO keeps all its 300. The 250
// character limit applies to the separate CORRIGIR column only, so the full solution is still
// there for other uses.
TEST_F(ErrorList, LongTextsAreCutAndTheGridShowsTheFirst250CharactersOfTheSolution) {
    SincErrorList list;
    list.Recria();
    const QString solucao = QString(300, QLatin1Char('s'));
    list.AdicionaErro(1, QString(70, 'T'), QString(61, 'I'), QString(300, 'E'), solucao);
    ASSERT_EQ(list.rows().size(), 1);
    EXPECT_EQ(list.rows()[0].TIPO.size(), 60);
    EXPECT_EQ(list.rows()[0].ID.size(), 60);
    EXPECT_EQ(list.rows()[0].ERRO.size(), 256);
    EXPECT_EQ(list.rows()[0].SOLUCAO, solucao);
    // FieldByName() answers for the current row, so the data set is placed on a row first.
    list.cdsXML_Erros.First();
    EXPECT_EQ(list.cdsXML_Erros.FieldByName(u"CORRIGIR")->AsString(), QString(250, 's'));
    EXPECT_EQ(list.cdsXML_Erros.FieldByName(u"SOLUCAO")->AsString().size(), 300);
    // The order of these six columns is part of what is checked; mid(0, 6) leaves the columns
    // after them, CORRIGIR among them, out of the comparison.
    EXPECT_EQ(list.cdsXML_Erros.fieldNames().mid(0, 6),
              (QStringList{"SEQ", "STATUS", "TIPO", "ID", "ERRO", "SOLUCAO"}));
}

TEST_F(ErrorList, LogFilesEmptyAtTheStartAndFullWhenTheListCloses) {
    const QString vazio = exeDir + QStringLiteral("/LOG_ERROS.XML");
    const QString completo = cwd + QStringLiteral("/LOG_ERROS.XML");
    // Leftover text from an earlier run: the zero rows read below show that Recria() replaced the
    // file.
    sinctest::writeAll(vazio, "old");
    {
        // The inner scope ends the list's life before the last checks, because its destructor
        // writes the full log.
        SincErrorList list;
        list.Recria();
        EXPECT_EQ(vesko::data::DataPacketXml::readFile(vazio).rows.size(), 0u);
        list.AdicionaErro(11, "EMPENHOS", "1", "SEM DADOS", "Corrija.");
        list.AdicionaErro(11, "EMPENHOS", "2", "SEM DADOS", "Corrija.");
        // Adding rows alone does not create the full log.
        EXPECT_FALSE(QFileInfo::exists(completo));
        // The next run closes the previous list first.
        list.Recria();
        // Closing writes the two rows and the list then starts empty, which is why the row added
        // next is alone in the final log: 1 row, not 3.
        EXPECT_EQ(vesko::data::DataPacketXml::readFile(completo).rows.size(), 2u);
        list.AdicionaErro(13, "PAGAMENTOS", "9", "SEM CONTA", "Corrija.");
    } // the window closes
    EXPECT_EQ(vesko::data::DataPacketXml::readFile(completo).rows.size(), 1u);
    EXPECT_EQ(vesko::data::DataPacketXml::readFile(vazio).rows.size(), 0u);
}

TEST_F(ErrorList, AnUnwritableCurrentFolderSendsTheFullListToTheExecutablesFolder) {
    // A current folder that was removed meanwhile cannot be written, whatever the user's rights.
    const QString gone = tmp.filePath(QStringLiteral("gone"));
    QDir().mkpath(gone);
    QDir::setCurrent(gone);
    // The process now stands in a folder that no longer exists, so creating a file there fails
    // when the list closes.
    ASSERT_TRUE(QDir().rmdir(gone));
    {
        SincErrorList list;
        list.Recria();
        list.AdicionaErro(11, "EMPENHOS", "1", "SEM DADOS", "Corrija.");
    } // no error escapes the closing
    QDir::setCurrent(cwd);
    // This is the path where Recria() had put the empty log; the full list takes its place there,
    // hence one row.
    EXPECT_EQ(vesko::data::DataPacketXml::readFile(exeDir + QStringLiteral("/LOG_ERROS.XML")).rows.size(), 1u);
}

// A stored 40 is used as it is. The values 0, 99 and 100, a missing key, an empty text and "4O",
// which ends in the letter O and is no number, all give 70.
TEST_F(ErrorList, TheFirstRowOpensTheErrorPaneAtTheStoredShare) {
    struct Case {
        const char *pnlerro; // nullptr: no key
        int share;
    };
    for (const Case c : {Case{"40", 40}, Case{"99", 70}, Case{nullptr, 70}, Case{"", 70}, Case{"4O", 70},
                         Case{"0", 70}, Case{"100", 70}}) {
        SCOPED_TRACE(c.pnlerro ? c.pnlerro : "none");
        // Each case starts without the file, so the case with no key cannot find the value written
        // by the case before.
        QFile::remove(veskoParam());
        if (c.pnlerro)
            vesko::IniFile(veskoParam()).writeString("VESKO", "PNLERRO", QString::fromLatin1(c.pnlerro));
        RecordingScreen screen(SincYear::sinc2025());
        TDM_GeraArquivoTXT dm(SincYear::sinc2025(), SincServices{[] { return QStringLiteral("2025"); }});
        // The screen has to be connected before the first row is added, because that row is what
        // moves the splitter.
        dm.LigaTela(&screen, screen.tela());
        dm.Erros().Recria();
        // The upper part takes everything at first, so a share of 40 or 70 read afterwards can
        // only come from the added row.
        screen.splitter("RzSplitter1")->setUpperShare(100);
        dm.Erros().AdicionaErro(1, "PLANEJAMENTO", "", "SEM DADOS", "");
        EXPECT_EQ(screen.splitter("RzSplitter1")->upperShare(), c.share);
        EXPECT_TRUE(dm.run().comErro);
    }
}

TEST_F(ErrorList, PrintingAnEmptyListOnlySaysSo) {
    vesko::test::FakeDialogService dialogs;
    int shown = 0;
    SincServices s;
    s.exercicio = [] { return QStringLiteral("2025"); };
    // Counts the reports handed over for viewing; it must stay 0, which shows that printing
    // stopped at the message.
    s.visualizaRelatorio = [&](vesko::report::Report &) { ++shown; };
    TDM_GeraArquivoTXT dm(SincYear::sinc2025(), s);
    dm.Erros().Recria();
    dm._Imprimir();
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Nenhuma informação para imprimir!")});
    EXPECT_EQ(shown, 0);
}
