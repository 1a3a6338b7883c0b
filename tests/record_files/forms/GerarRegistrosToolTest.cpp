// The test tool gerar_registros runs the form's checks of the registrations before the run, and stops
// where the form stops, with the form's message, leaving no file.
#include "platform/sys/IniFile.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the command-line tool as a process of its own against a database built for each case, and
// checks that a faulty registration stops it. The shared rows and the case's seed make the
// database, an ini file leads the tool to it, and the exit code, the first printed line and the
// missing output file tell the result. The tool is taken from the build folder, so the test
// depends on its having been built.
const QString kTool = QStringLiteral(QT_TESTCASE_BUILDDIR "/tools/gerar_registros");

// One entity of each type, a budget allocation of nature 3.3.90.30 and a revenue allocation.
const char *kBase = R"(
INSERT INTO CADCLI (PK_CADCLI, DB, CLNT1, MEXER, CGC, EST) VALUES (1, 1, 'PREFEITURA', '2019', '06.346.178/0001-75', 'MA');
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA MUNICIPAL', 2);
INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CÂMARA MUNICIPAL', 1);
INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (1, 'MUNICÍPIO');
INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (1, 1);
INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO)
VALUES (9, 1, 'N', '3', '3', '90', '30', '00');
INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE) VALUES (90301, 1, 'N', '9112.50.0.1');
)";

// The seed runs after kBase and may change its rows. It plants one fault and fills in the rest, so
// that no other check can stop the run first.
struct Caso {
    const char *nome;
    const char *seed;
    const char *mensagem; // the first line the tool prints
};

// The tool prints a carriage return as a backslash and an r, which keeps a message on one line;
// hence the doubled backslashes. In the first case the update gives both entities type 2 while
// both correlations are complete.
const Caso kCasos[] = {
    {"two town halls",
     "UPDATE TABEMPRESA SET TIPO = 2;"
     "INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE) "
     "VALUES ('3.3.90.30.00', 'MATERIAL', '3', '3', '90', '30', '00', '33903000');"
     "INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('9112.50.0.1', 'IPTU', '11125001');",
     "MSG Existe mais de uma entidade cadastrada incorretamente com o tipo \"1 - Câmara\" ou \"2 - Prefeitura\". "
     "\\r\\rVerifique no cadastro de entidades e faça a correção."},
    {"a nature without the court's code",
     "INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
     "VALUES ('3.3.90.30.00', 'MATERIAL', '3', '3', '90', '30', '00');"
     "INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('9112.50.0.1', 'IPTU', '11125001');",
     "MSG É obrigatório fazer o correlacionamento das naturezas de despesa de acordo com a tabela do TCE. "
     "\\rClique na opção \"Correlação Despesa\" no grupo \"Outros\" do menu lateral e faça as configurações."},
    {"a revenue code without the court's code",
     "INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE) "
     "VALUES ('3.3.90.30.00', 'MATERIAL', '3', '3', '90', '30', '00', '33903000');"
     "INSERT INTO RECTAB (CODRE, NOME, COD_TCE) VALUES ('9112.50.0.1', 'IPTU', '');",
     "MSG É obrigatório fazer o correlacionamento dos códigos de receita de acordo com a tabela do TCE. "
     "\\rClique na opção \"Correlação Receita\" no grupo \"Outros\" do menu lateral e faça as configurações."},
};

} // namespace

TEST(GerarRegistrosTool, StopsWhereTheFormsChecksStopWithTheirMessage) {
    // A build without the tool skips the test instead of failing it.
    if (!QFileInfo(kTool).isExecutable())
        GTEST_SKIP() << "gerar_registros is not built";
    for (const Caso &c : kCasos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        QDir().mkpath(tmp.filePath("bin"));
        QDir().mkpath(tmp.filePath("dados/ARQ2019"));
        const QString ini = tmp.filePath("bin/QUVA.INI");
        {
            // The inner block ends this object's life before the tool opens the same ini file.
            vesko::IniFile f(ini);
            f.writeString("QUVA", "Ano", "2019");
            f.writeString("QUVA", "SO_Servidor", "LINUX");
            f.writeString("QUVA", "Caminho_Base_Dados", tmp.filePath("dados/"));
        }
        vesko::test::TestDatabase::Options o;
        // The ini names only the year and the base folder, so the folder ARQ2019 and the file name
        // must agree with the year 2019 written above.
        o.path = tmp.filePath("dados/ARQ2019/QUVA2019.FDB");
        o.seedSql = QString::fromUtf8(kBase) + QString::fromUtf8(c.seed);
        vesko::test::TestDatabase db(o);
        // Lets go of the database before another process opens its file.
        db.detach();

        QProcess p;
        p.setWorkingDirectory(tmp.path());
        const QString saida = tmp.filePath("registros.csv");
        p.start(kTool, {"--ini", ini, "--grupo", "1", "--saida", saida});
        // Two minutes bound the wait, so a tool that hangs fails the case and does not hold up the
        // suite.
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        // Exit code 3 goes with a run stopped by a check. Both outputs are added to the failure
        // text, as the tool's own words tell why it ended otherwise.
        EXPECT_EQ(p.exitCode(), 3) << out.toStdString() << p.readAllStandardError().toStdString();
        EXPECT_EQ(out.section(u'\n', 0, 0), QString::fromUtf8(c.mensagem)) << out.toStdString();
        EXPECT_FALSE(out.contains(QStringLiteral("Geração Finalizada!")));
        // Not even an empty file may be left: the checks come before the output is created.
        EXPECT_FALSE(QFileInfo::exists(saida));
    }
}
