/*
 * Runs GeraArquivo against an in-memory layout, a recording screen and a temporary folder, then
 * checks what the run leaves behind: bytes on disk, status row, progress bars and error list. The
 * fixture prepares two records; a test alters the layout, the run or the disk, makes the call and
 * reads the results back. The layout's check callback runs once per record written, which lets a
 * test add lines, reject the file, throw or start a second writer in mid-run. An interrupted file
 * is found under the suffix .incompleto, and only a completed one under its final name.
 */
#include "sinc/writer/SincWriterShell.h"

#include "sinc/SincTestSupport.h"
#include "platform/sys/Errors.h"
#include "support/RecordingScreen.h"
#include "sinc/generator/SilentAbort.h"
#include "sinc/writer/SincHelpers.h"
#include "support/DiscoPequeno.h"

#include "platform/sys/FileErrors.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace vesko::sinc;
using sinctest::MemoryLayout;

namespace {

class Sink final : public SincErrorSink {
public:
    void AdicionaErro(const SincErrorRow &row) override { rows.append(row); }
    QList<SincErrorRow> rows;
};

class WriterShell : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on to write
        // into a folder that could not be made.
        ASSERT_TRUE(tmp.isValid());
        run.caminho = tmp.path(); // no final separator
        run.NOMEARQUIVO = QStringLiteral("2025_03_001_12345678000195_");
        run.entidades = {{QStringLiteral("1"), QStringLiteral("1")},
                         {QStringLiteral("2"), QStringLiteral("2")}};
        shell.setPorts({&screen, list(), screen.progressBar("GParte"), screen.progressBar("GTodos"),
                        screen.plain("lblStatus")});
        // A fixed day keeps the date column of the status row at 15/03/2025 whenever the tests
        // run.
        shell.setToday([] { return QDate(2025, 3, 15); });
        // An advance stops at the bar's total, so GTodos needs room before GeraArquivo can be seen
        // to move it by one.
        screen.progressBar("GTodos")->setTotalParts(5);
        // The first record holds XML specials, a control character and accented letters. The
        // second is ten UTF-16 units, with a tab, U+001F, a surrogate pair, a lone surrogate and
        // U+FFFF among them; the length is passed explicitly. Several tests compare the result
        // with escaping.xml, so a change to these rows needs a matching golden file.
        layout.rows = {
            {QStringLiteral("Ação & Cia <Ltda>\x01 São Luís"),
             TrocaVirgulaPorPonto(QStringLiteral("1234,56")),
             {}},
            {QString(reinterpret_cast<const QChar *>(u"x\ty\u001F\U0001F600\xD800 \uFFFF\u00E9"), 10),
             QStringLiteral("0.50"),
             {}}};
    }
    RecordingStatusList *list() { return screen.statusList("lstStatus"); }
    // The name a finished file gets: the folder, the prefix in NOMEARQUIVO and the layout's own
    // name. Adding .incompleto to it gives the name of an interrupted file.
    QString path(const char *name = "empresa.xml") const {
        return tmp.filePath(run.NOMEARQUIVO + QString::fromLatin1(name));
    }

    QTemporaryDir tmp;
    RecordingScreen screen{SincYear::sinc2025()};
    // run and sink are declared before shell because members are built in this order and destroyed
    // in reverse. Tests change run after the shell exists, cancelado and entidades for example,
    // and the next GeraArquivo works with the changed values.
    SincRun run;
    Sink sink;
    SincWriterShell shell{run, SincYear::sinc2025(), sink};
    MemoryLayout layout;
};

} // namespace

TEST_F(WriterShell, WritesTheFileBytesAndFillsItsStatusRow) {
    shell.GeraArquivo(layout);

    EXPECT_EQ(sinctest::readAll(path()), sinctest::golden("escaping.xml"));
    ASSERT_EQ(list()->rowCount(), 1);
    const auto &row = list()->rows.at(0);
    EXPECT_EQ(row.caption, QStringLiteral("2025_03_001_12345678000195_empresa.xml"));
    EXPECT_EQ(row.status, int(StatusArquivo::Gerado));
    // Thirteen lines: three of framing (the declaration and the root's two tags) and five for each
    // of the two records.
    EXPECT_EQ(row.subItems, (QStringList{QStringLiteral("13"), QStringLiteral("15/03/2025"),
                                         QStringLiteral("0,34 Kb"), path()}));
    EXPECT_TRUE(run.gerouArquivo);
    EXPECT_EQ(screen.plain("lblStatus")->text(), QStringLiteral("1. EMPRESAS"));
    EXPECT_EQ(screen.progressBar("GParte")->totalParts(), 2);
    EXPECT_EQ(screen.progressBar("GParte")->partsComplete(), 2);
    // GParte counts the records of one file and GTodos the files of the run, so a whole file moves
    // GTodos by one step.
    EXPECT_EQ(screen.progressBar("GTodos")->partsComplete(), 1);
    EXPECT_EQ(screen.focused, QStringLiteral("lstStatus"));
    EXPECT_EQ(list()->scrolledTo, 0);
    // Window messages are served when the row is added and when the file is finished.
    EXPECT_EQ(screen.eventPasses, 2);
}

TEST_F(WriterShell, ReplacesAnExistingFileAndLeavesOutRowsTheLayoutSkips) {
    // The old file is far longer than the new one, so writing over it without truncating would
    // leave a tail of z behind the closing tag.
    sinctest::writeAll(path(), QByteArray(5000, 'z'));
    layout.skip(0);
    shell.GeraArquivo(layout);
    const QByteArray bytes = sinctest::readAll(path());
    EXPECT_TRUE(bytes.startsWith("<?xml"));
    EXPECT_EQ(bytes.count("<empresa>"), 1);
    // One record fewer than the usual two: 3 framing lines + 5 = 8.
    EXPECT_EQ(list()->rows.at(0).subItems.value(0), QStringLiteral("8"));
}

TEST_F(WriterShell, TheRowCountsTheLinesAsAReaderOfTheFileDoes) {
    // Lines a layout writes as given may carry breaks of their own: each LF, each lone CR and each
    // CR LF is one more line to whoever reads the file, and the row says what the file holds.
    const std::vector<std::pair<QString, int>> casos = {
        {QStringLiteral("<a>plain</a>"), 1},       {QStringLiteral("<a>x\r\ny</a>"), 2},
        {QStringLiteral("<a>x\ry</a>"), 2},        {QStringLiteral("<a>x\ny\n</a>"), 3},
        {QStringLiteral("<a>x\r"), 2},             {QStringLiteral("\r\n\r\n"), 3},
        {QStringLiteral("\n\r"), 3},
    };
    for (const auto &[linha, somadas] : casos) {
        layout.check = [&, linha = linha](SincWriterShell &s, int) { s.GravaLinha(8, linha); };
        list()->rows.clear();
        // The list was emptied behind the shell's back. It has to forget the row it was filling,
        // so that the next run adds a fresh one at index 0.
        shell.esqueceLinhaStatus();
        shell.GeraArquivo(layout);
        ASSERT_EQ(list()->rowCount(), 1);
        // This ties the row to ContaLinhasArquivo; the next check pins the number itself, so a
        // miscount shared by both would still show.
        EXPECT_EQ(list()->rows.at(0).subItems.value(0), QString::number(ContaLinhasArquivo(path())))
            << linha.toStdString();
        // check runs for both records, on top of the 13 lines the file has anyway. For "\n\r" the
        // 3 is the LF, the CR and the CR LF that ends the written line, giving 13 + 2 * 3 = 19.
        EXPECT_EQ(list()->rows.at(0).subItems.value(0), QString::number(13 + 2 * somadas)) << linha.toStdString();
    }
}

TEST_F(WriterShell, EmptySelectionLeavesNoFileAndARowAtCodeThree) {
    layout.rows.clear();
    sinctest::writeAll(path(), "old");
    shell.GeraArquivo(layout);
    EXPECT_FALSE(QFileInfo::exists(path())); // the stale file of an earlier run is gone too
    ASSERT_EQ(list()->rowCount(), 1);
    EXPECT_EQ(list()->rows.at(0).status, int(StatusArquivo::SemDados));
    EXPECT_TRUE(list()->rows.at(0).subItems.isEmpty());
    EXPECT_EQ(layout.emptyCalls, 1);
    EXPECT_FALSE(run.gerouArquivo);
    // A file without data still counts as a finished step, or the overall bar would stop short of
    // its end.
    EXPECT_EQ(screen.progressBar("GTodos")->partsComplete(), 1);
}

TEST_F(WriterShell, RejectedFileIsCountedListedAndDeleted) {
    layout.check = [](SincWriterShell &s, int row) {
        if (row == 1) {
            s.AdicionaErro(11, QStringLiteral("EMPRESAS"), QStringLiteral("2"), QStringLiteral("SEM NOME"),
                           QStringLiteral("Informe o nome"));
            // Rejecting does not stop the writing: the record is completed and counted, and the
            // file is deleted when its row gets the final status.
            s.RejeitaArquivo();
        }
    };
    shell.GeraArquivo(layout);
    EXPECT_FALSE(QFileInfo::exists(path()));
    const auto &row = list()->rows.at(0);
    EXPECT_EQ(row.status, int(StatusArquivo::Rejeitado));
    EXPECT_EQ(row.subItems.value(0), QStringLiteral("13")); // the record was written all the same
    ASSERT_EQ(sink.rows.size(), 1);
    // The caller passes no status; the shell fills in "E" itself.
    EXPECT_EQ(sink.rows.at(0).STATUS, QStringLiteral("E"));
    EXPECT_EQ(sink.rows.at(0).SEQ, 11);
    EXPECT_EQ(sink.rows.at(0).SOLUCAO, QStringLiteral("Informe o nome"));
}

TEST_F(WriterShell, StatusCodesOfAtualizaStatusArquivo) {
    const QString name = run.NOMEARQUIVO + QStringLiteral("x.xml");
    struct Case {
        QByteArray contents; // null: no file
        StatusArquivo code;
        int status;
        bool subItems;
        bool fileStays;
    } cases[] = {
        {"a\r\nb\r\n", StatusArquivo::Gerado, 1, true, true},
        {"", StatusArquivo::Gerado, 3, false, true}, // a file without lines counts as no data
        {"a\r\n", StatusArquivo::Rejeitado, 0, true, false},
        {"a\r\n", StatusArquivo::SemDados, 3, false, true},
    };
    for (const auto &c : cases) {
        list()->clearRows();
        shell.esqueceLinhaStatus();
        sinctest::writeAll(tmp.filePath(name), c.contents);
        // The row is first brought to code 2, as in a real run, and the second call must then
        // change that same row.
        shell.AtualizaStatusArquivo(name, StatusArquivo::Preenchendo);
        EXPECT_EQ(list()->rows.at(0).status, 2);
        shell.AtualizaStatusArquivo(name, c.code);
        const auto &row = list()->rows.at(0);
        EXPECT_EQ(row.status, c.status) << int(c.code);
        EXPECT_EQ(!row.subItems.isEmpty(), c.subItems) << int(c.code);
        // Only the rejected file is deleted here. With SemDados the file stays, so the removal of
        // a stale file for an empty selection is done by GeraArquivo and not by this method.
        EXPECT_EQ(QFileInfo::exists(tmp.filePath(name)), c.fileStays) << int(c.code);
    }
    // The line count and the size come from the file on disk, so a generated status for a file
    // that is not there cannot be filled in.
    EXPECT_THROW(shell.AtualizaStatusArquivo(QStringLiteral("never-written.xml"), StatusArquivo::Gerado),
                 vesko::Error);
}

TEST_F(WriterShell, PlanningLayoutIsLeftOutForOneEntityThatIsNotOfTypeOne) {
    layout.planning = true;
    struct Case {
        QList<SincEntity> entities;
        bool written;
    } cases[] = {
        {{{QStringLiteral("7"), QStringLiteral("2")}}, false},
        {{{QStringLiteral("7"), QStringLiteral("1")}}, true},
        {{{QStringLiteral("7"), QStringLiteral("2")}, {QStringLiteral("8"), QStringLiteral("2")}}, true},
    };
    for (const auto &c : cases) {
        list()->clearRows();
        shell.esqueceLinhaStatus();
        QFile::remove(path());
        screen.progressBar("GTodos")->setPartsComplete(0);
        run.entidades = c.entities;
        // With the run cancelled beforehand, a layout that is written ends in SilentAbort, while a
        // skipped one returns normally. That tells the two paths apart even before the folder is
        // looked at.
        run.cancelado = true; // the skipped layout makes no cancel test either
        if (c.written) {
            EXPECT_THROW(shell.GeraArquivo(layout), SilentAbort);
        } else {
            EXPECT_NO_THROW(shell.GeraArquivo(layout));
        }
        run.cancelado = false;
        EXPECT_EQ(QFileInfo::exists(path()), c.written);
        EXPECT_EQ(list()->rowCount(), c.written ? 1 : 0);
        // Skipped or written, the layout takes its one step on the overall bar.
        EXPECT_EQ(screen.progressBar("GTodos")->partsComplete(), 1);
    }
}

TEST_F(WriterShell, CancelTakesEffectAfterTheFileIsFinished) {
    // "Cancelar" pressed while the row is added: the file is still written and its row made final.
    screen.onProcessEvents = [&] { run.cancelado = true; };
    EXPECT_THROW(shell.GeraArquivo(layout), SilentAbort);
    EXPECT_EQ(sinctest::readAll(path()), sinctest::golden("escaping.xml"));
    EXPECT_EQ(list()->rows.at(0).status, int(StatusArquivo::Gerado));
}

TEST_F(WriterShell, AnErrorLeavesTheFileAsFarAsWrittenWithItsRowAtCodeTwo) {
    layout.check = [](SincWriterShell &s, int row) {
        if (row == 1) {
            s.AbreRegistro(u"empresa"); // half a record that never reaches the disk
            throw vesko::Error(QStringLiteral("conversion failed"));
        }
    };
    EXPECT_THROW(shell.GeraArquivo(layout), vesko::Error);
    // Kept, but never under the court's name: the user sees how far it went and cannot send it.
    EXPECT_FALSE(QFileInfo::exists(path()));
    const QByteArray bytes = sinctest::readAll(path() + QStringLiteral(".incompleto"));
    // Cutting the golden file to the same length makes this a prefix test: what was kept must
    // match the start of a good file. The next two checks place the cut right after the first
    // record.
    EXPECT_EQ(bytes, sinctest::golden("escaping.xml").left(bytes.size()));
    EXPECT_TRUE(bytes.endsWith("    </empresa>\r\n"));
    EXPECT_EQ(bytes.count("<empresa>"), 1);
    EXPECT_EQ(list()->rows.at(0).status, int(StatusArquivo::Preenchendo));
    EXPECT_EQ(shell.CdsAux(), nullptr);
}

TEST_F(WriterShell, AFolderThatCannotTakeTheFileRaisesAndKeepsTheRowAtCodeTwo) {
    run.caminho = tmp.filePath(QStringLiteral("no/such/folder"));
    EXPECT_THROW(shell.GeraArquivo(layout), vesko::Error);
    // The row is present although no file could be opened, so it is added before the folder is
    // tried.
    EXPECT_EQ(list()->rows.at(0).status, int(StatusArquivo::Preenchendo));
}

// A file of `rows` records, each about 130 bytes.
static std::vector<QStringList> muitasLinhas(int rows) {
    std::vector<QStringList> out;
    // The amounts grow with i, as in 3000.50 for i = 3. The product is an int, so rows has to stay
    // below about two million.
    for (int i = 0; i < rows; ++i)
        out.push_back({QStringLiteral("EMPRESA MUNICIPAL DE SANEAMENTO Nº %1 | São Luís").arg(i),
                       QStringLiteral("%1.50").arg(i * 1000), {}});
    return out;
}

TEST_F(WriterShell, AFullDiskLeavesNothingUnderTheCourtsNameAndSaysWhy) {
    struct Case {
        const char *what;
        int rows;
        bool fill; // the disk full before the file starts, or filled by the file itself
    } cases[] = {
        {"a small file on a full disk (its bytes never leave the buffers until the end)", 2, true},
        {"a file larger than the free space", 4000, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        vesko::test::DiscoPequeno disco(128 * 1024);
        VESKO_EXIGE_DISCO(disco);
        run.caminho = disco.path();
        list()->clearRows();
        shell.esqueceLinhaStatus();
        const QString final = disco.filePath(run.NOMEARQUIVO + QStringLiteral("empresa.xml"));
        // The larger rows stay in layout for later passes, so the case that relies on the
        // fixture's two records has to come first.
        if (c.rows > 2)
            layout.rows = muitasLinhas(c.rows);
        if (c.fill)
            disco.enche();
        try {
            shell.GeraArquivo(layout);
            ADD_FAILURE() << "no error";
        } catch (const vesko::FileError &e) {
            // The message carries the final name, which the user knows, although the bytes went to
            // the .incompleto file.
            EXPECT_EQ(e.message(),
                      QStringLiteral("Não foi possível gravar o arquivo \"%1\": não há espaço livre no disco.").arg(final));
        }
        EXPECT_FALSE(QFileInfo::exists(final));
        // What did reach the disk stays as far as written, under a name the court's system refuses.
        EXPECT_EQ(vesko::test::arquivosDe(disco.path()), QStringList{run.NOMEARQUIVO + QStringLiteral("empresa.xml.incompleto")});
        const QByteArray parcial = vesko::test::conteudo(final + QStringLiteral(".incompleto"));
        // Without the closing root tag the remainder cannot pass for a complete document.
        EXPECT_FALSE(parcial.contains("</empresas>"));
        EXPECT_EQ(list()->rows.at(0).status, int(StatusArquivo::Preenchendo));
        EXPECT_FALSE(screen.plain("lblStatus")->text().contains(QStringLiteral("Sucesso")));
    }
}

TEST_F(WriterShell, TheNextRunReplacesAnIncompleteFileAndWritesTheWholeOne) {
    // The leftover stops in the middle of a tag. Appending to it would spoil the new file, so the
    // run has to start it afresh.
    sinctest::writeAll(path() + QStringLiteral(".incompleto"), "<?xml version=\"1.0\"?>\r\n<empresas>\r\n    <emp");
    shell.GeraArquivo(layout);
    EXPECT_EQ(sinctest::readAll(path()), sinctest::golden("escaping.xml"));
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral(".incompleto")));
}

// The program killed half-way through a file (a child process running the writer is killed while it
// writes record 1500 of 3000): nothing under the court's name, the complete records under the
// incomplete name.
TEST_F(WriterShell, AKilledRunLeavesTheFileOnlyUnderItsIncompleteName) {
    layout.rows = muitasLinhas(3000);
    ASSERT_TRUE(vesko::test::mataNoMeio([&](const std::function<void()> &pronto) {
        layout.check = [&](SincWriterShell &, int row) {
            if (row == 1500)
                pronto();
        };
        shell.GeraArquivo(layout);
    }));

    EXPECT_FALSE(QFileInfo::exists(path()));
    const QByteArray parcial = sinctest::readAll(path() + QStringLiteral(".incompleto"));
    EXPECT_TRUE(parcial.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<empresas>\r\n"));
    EXPECT_TRUE(parcial.endsWith("    </empresa>\r\n")); // complete records only
    EXPECT_GT(parcial.count("<empresa>"), 0);
    // Records 0 to 1499 were complete at the kill, but the latest of them were still in memory, so
    // fewer than 1500 are on disk.
    EXPECT_LT(parcial.count("<empresa>"), 1500);
}

// Two stations writing the same bimester into one shared folder: another station's run writes the
// whole file while this one is half-way through it. This run's end leaves that station's file whole
// under the court's name, drops its own, and says another station wrote it (never that the folder
// does not exist); no temporary or incomplete file stays behind.
TEST_F(WriterShell, TwoStationsWritingOneFileAtOnceLeaveOneWholeFileAndTheSecondIsTold) {
    RecordingScreen outraTela{SincYear::sinc2025()};
    Sink outroSink;
    // A copy has the same folder and file name but its own flags, as a second station would.
    SincRun outraExecucao = run;
    SincWriterShell outra{outraExecucao, SincYear::sinc2025(), outroSink};
    // The null ports are allowed: this shell works with a status list alone.
    outra.setPorts({&outraTela, outraTela.statusList("lstStatus"), nullptr, nullptr, nullptr});
    outra.setToday([] { return QDate(2025, 3, 15); });
    MemoryLayout outroLeiaute;
    outroLeiaute.rows = layout.rows;
    bool escreveu = false;
    layout.check = [&](SincWriterShell &, int row) {
        // The second writer runs once, while the first is at its second record. The nested call
        // returns only when its file is finished, so the order of events is the same on each
        // execution.
        if (row != 1 || escreveu)
            return;
        escreveu = true;
        outra.GeraArquivo(outroLeiaute);
    };
    try {
        shell.GeraArquivo(layout);
        ADD_FAILURE() << "the run replaced the other station's file";
    } catch (const vesko::FileError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("foi gravado por outra estação"))) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(QStringLiteral("pasta não existe"))) << e.message().toStdString();
    }
    ASSERT_TRUE(escreveu);
    EXPECT_EQ(sinctest::readAll(path()), sinctest::golden("escaping.xml"));
    EXPECT_EQ(outraTela.statusList("lstStatus")->rows.at(0).status, int(StatusArquivo::Gerado));
    // Exactly one file remains, so the losing run has removed its own .incompleto file as well.
    EXPECT_EQ(vesko::test::arquivosDe(tmp.path()), QStringList{run.NOMEARQUIVO + QStringLiteral("empresa.xml")});
}

TEST_F(WriterShell, YearWithByteOrderMarkStartsEachFileWithIt) {
    SincYear withBom = SincYear::sinc2025();
    withBom.byteOrderMark = true;
    SincWriterShell bomShell{run, withBom, sink};
    // This shell was given no ports, so the file must come out whole without a list, bars or label
    // to report to.
    bomShell.GeraArquivo(layout);
    EXPECT_EQ(sinctest::readAll(path()), "\xEF\xBB\xBF" + sinctest::golden("escaping.xml"));
}

TEST(AjustaBarra, PartsAndTotalsFollowTheirRules) {
    RecordingScreen screen;
    auto &bar = screen.add(QStringLiteral("bar"), new RecordingProgressBar(screen, QStringLiteral("bar")));
    // The arguments are parts done, total, and whether to advance by one step instead of setting
    // values. Here 0 of 3 is set.
    SincWriterShell::AjustaBarra(&bar, 0, 3, false);
    EXPECT_EQ(bar.totalParts(), 3);
    // When advancing, the two zeros are not taken as values: the total stays 3, and five steps
    // stop at it.
    for (int i = 0; i < 5; ++i)
        SincWriterShell::AjustaBarra(&bar, 0, 0, true);
    EXPECT_EQ(bar.partsComplete(), 3); // never past the total
    // -99 leaves its value as it is, so this sets the parts to 1 and keeps the total of 3.
    SincWriterShell::AjustaBarra(&bar, 1, -99, false);
    EXPECT_EQ(bar.partsComplete(), 1);
    EXPECT_EQ(bar.totalParts(), 3);
    SincWriterShell::AjustaBarra(&bar, -1, -99, false); // fill
    EXPECT_EQ(bar.partsComplete(), 3);
    // The same mark in the first place keeps the 3 parts while the total rises to 7.
    SincWriterShell::AjustaBarra(&bar, -99, 7, false);
    EXPECT_EQ(bar.partsComplete(), 3);
    EXPECT_EQ(bar.totalParts(), 7);
    SincWriterShell::AjustaBarra(nullptr, 0, 0, true); // an empty reference does nothing
}
