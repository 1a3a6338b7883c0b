// The test tool gerar_sinc on an installation of its own.
#include "support/Caminhos.h"
#include "platform/sys/IniFile.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// QT_TESTCASE_BUILDDIR is joined to the literal at compile time, so the path is fixed to the build
// tree the test was compiled in.
const QString kTool = QStringLiteral(QT_TESTCASE_BUILDDIR "/tools/gerar_sinc");

// Gives each test its own temporary tree with bin, dados/ARQ2025 and saida, and runs the tool in
// it as a separate process. A test that needs data calls database() first, then run(), and reads
// the exit code together with out and err.
class Tool : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP leaves SetUp and keeps the test body from running, so a build without the
        // tool reports a skip and not a failure.
        if (!QFileInfo(kTool).isExecutable())
            GTEST_SKIP() << "gerar_sinc is not built";
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(tmp.filePath("bin"));
        QDir().mkpath(tmp.filePath("dados/ARQ2025"));
        QDir().mkpath(tmp.filePath("saida"));
        ini = tmp.filePath("bin/QUVA.INI");
        vesko::IniFile f(ini);
        // This year has to agree with the folder ARQ2025 and the file QUVA2025.FDB that database()
        // creates.
        f.writeString("QUVA", "Ano", "2025");
        f.writeString("QUVA", "SO_Servidor", "LINUX");
        f.writeString("QUVA", "Caminho_Base_Dados", tmp.filePath("dados/"));
    }
    void database(const QString &seed, vesko::test::TestDatabase::Schema schema = vesko::test::TestDatabase::Accounting) {
        vesko::test::TestDatabase::Options o;
        o.schema = schema;
        o.path = tmp.filePath("dados/ARQ2025/QUVA2025.FDB");
        o.seedSql = seed;
        // The new database is built before the old pointer is released, so a second call in one
        // test would build at the same path while the first object is still alive.
        db = std::make_unique<vesko::test::TestDatabase>(o);
        // The tool is another process that opens the same file, so the test detaches before any
        // run.
        db->detach();
    }
    // Overwrites out and err each time, so a test must check them before the next run. The
    // two-minute limit is an EXPECT: after a timeout the function still goes on and returns an
    // exit code.
    int run(const QStringList &args) {
        QProcess p;
        p.setWorkingDirectory(tmp.path());
        p.start(kTool, args);
        EXPECT_TRUE(p.waitForFinished(120000));
        out = QString::fromUtf8(p.readAllStandardOutput());
        err = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    }
    QStringList common() const {
        return {"--ini", ini, "--bimestre", "3", "--saida", tmp.filePath("saida"), "--sem-leiautes"};
    }

    // Members are destroyed in reverse order, so db goes before tmp and the database object never
    // outlives its directory.
    QTemporaryDir tmp;
    QString ini, out, err;
    std::unique_ptr<vesko::test::TestDatabase> db;
};

} // namespace

TEST_F(Tool, RunsWithoutLayoutsAndPrintsTheMessages) {
    database("INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, MEXER, CGC) VALUES (1, 1, 'P', '2025', '06.346.178/0001-75');"
             "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TOKEN_TCE) VALUES (1, 'P', 1, '1');");
    EXPECT_EQ(run(common()), 0) << err.toStdString();
    // section with 0, 0 takes only the text before the first line break, so the message has to be
    // the very first line printed.
    EXPECT_EQ(out.section('\n', 0, 0), QStringLiteral("MSG Nenhum Arquivo para Ser Exportado!")) << out.toStdString();
    EXPECT_TRUE(out.contains("AUSENTE GeraEmpenho"));

    // The seed defines no group 5. The refusal is told by the MSG line only, as the exit code is
    // still 0.
    EXPECT_EQ(run(common() + QStringList{"--grupo", "5"}), 0);
    EXPECT_TRUE(out.startsWith(
        QStringLiteral("MSG Nenhuma entidade relacionada ao grupo indicado ! Relacionar Entidades ao Grupo!")));
}

// What the tool prints of a failure is what the window would say: the cause in Portuguese, never
// the engine's English words.
TEST_F(Tool, AnUnexpectedErrorAndAWrongCommandLineExitNonZero) {
    // The comparison ignores case, so "unknown" also catches "Unknown" in the middle of a longer
    // text.
    const auto semIngles = [](const QString &texto) {
        for (const char *palavra : {"Dynamic SQL", "Table unknown", "unknown", "I/O error", "No such file",
                                    "Error while", "cannot open"})
            EXPECT_FALSE(texto.contains(QLatin1String(palavra), Qt::CaseInsensitive)) << texto.toStdString();
    };
    EXPECT_EQ(run(common()), 2) << out.toStdString() << err.toStdString(); // no database yet
    EXPECT_TRUE(err.contains(QStringLiteral("Não foi possível abrir o banco de dados: "))) << err.toStdString();
    semIngles(out + err);

    database({}, vesko::test::TestDatabase::Empty);
    // With a database that opens but has the Empty schema the failure comes during the run: exit
    // code 1 and a FALHA in the output, against 2 when the database could not be opened.
    EXPECT_EQ(run(common()), 1) << out.toStdString() << err.toStdString();
    EXPECT_TRUE(out.contains("FALHA"));
    semIngles(out);
    EXPECT_EQ(run({"--ini", tmp.filePath("nada.ini"), "--bimestre", "3", "--saida", tmp.path()}), 2);
    // A year has six bimesters, so 7 is the first number past the range.
    EXPECT_EQ(run({"--ini", ini, "--bimestre", "7", "--saida", tmp.path()}), 2);
}

// --ano 2022 drives the 2022 generator: its boxes, its group rule (a consolidated run still needs a
// group) and its file names.
TEST_F(Tool, TheYear2022RunsThe2022Generator) {
    QFile f(vesko::test::testsDir("/sinc/fixtures/sinc2022_orcamento.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    database(QString::fromUtf8(f.readAll()));
    // The date is pinned with --hoje so that the result does not depend on the day of the test and
    // can be compared with a stored file.
    const QStringList args = {"--ini",      ini,          "--ano",     "2022",
                              "--bimestre", "1",          "--saida",   tmp.filePath("saida"),
                              "--hoje",     "2022-03-01", "--layouts", "GeraPlanejamento"};
    EXPECT_EQ(run(args + QStringList{"--consolidado"}), 0) << err.toStdString();
    // The doubled backslash makes the test expect a backslash and the letter r, not a carriage
    // return: the tool prints the break as an escape and the message stays on one line.
    EXPECT_TRUE(out.startsWith(QStringLiteral("MSG Grupo de Entidade Contábil,\\rNão Pode Ficar Vázio!")))
        << out.toStdString();
    EXPECT_EQ(run(args + QStringList{"--grupo", "1"}), 0) << err.toStdString();
    EXPECT_TRUE(out.startsWith(QStringLiteral("MSG Arquivos Gerados Com Sucesso!"))) << out.toStdString();
    QFile gerado(tmp.filePath("saida/2022_01_06346178000175_planejamento.xml"));
    QFile esperado(vesko::test::testsDir("/sinc/golden/orcamento_2022_b1_g1/2022_01_06346178000175_planejamento.xml"));
    ASSERT_TRUE(gerado.open(QIODevice::ReadOnly));
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    // Compares whole contents byte for byte, so a change in line endings or encoding fails too.
    EXPECT_EQ(gerado.readAll(), esperado.readAll());
}
