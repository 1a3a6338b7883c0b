/*
 * Exercises the maintenance class end to end: address parsing, version classification, script
 * execution, backup, restore, index statistics and sweep. Each test follows the same path: fields
 * go into _paramsConfig, setParamsConfig() applies them, an operation runs, and the outcome is
 * read from the object's accessors, from _getParams or from the database itself. TestDatabase
 * supplies the databases and reads rows back without going through the object under test. Two
 * styles of failure are pinned down: a failing script returns false and leaves a text, while a
 * failing service throws and leaves a text as well.
 */
#include "core/modules/TFDScripts.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Paths.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace db = vesko::db;
using vesko::test::TestDatabase;

namespace {

// An executable folder of the test's own (the maintenance class and the session context read
// QUVA.INI there) and an accounting database.
class TFDScriptsTest : public ::testing::Test {
protected:
    // The folder has to be in place before a TFDScripts is built, because its constructor derives
    // the ClientLib path from it.
    void SetUp() override {
        ASSERT_TRUE(exe.isValid());
        vesko::paths::setExecutableFolderForTests(exe.path());
        vesko::paths::setExecutableFileNameForTests(QStringLiteral("vesko"));
    }
    // Empty values clear both overrides, so a later test in the same process does not keep
    // pointing at a folder that QTemporaryDir has deleted.
    void TearDown() override {
        vesko::paths::setExecutableFolderForTests({});
        vesko::paths::setExecutableFileNameForTests({});
    }
    // A maintenance object on `address`, logged in as SYSDBA.
    std::unique_ptr<TFDScripts> scripts(const QString &address) {
        auto s = std::make_unique<TFDScripts>(nullptr);
        s->_paramsConfig.Server_Port_Database = address;
        s->_paramsConfig.User_Name = QStringLiteral("SYSDBA");
        // The address takes effect here: it is split into server, port and database and handed to
        // the connection. A test that changes a field afterwards has to call this again, as the
        // restore test does for the page size.
        s->setParamsConfig();
        return s;
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with an empty
    // folder. Creating it can fail, hence the isValid() check in SetUp().
    QTemporaryDir exe;
};

TEST_F(TFDScriptsTest, CreateSetsTheDefaults) {
    // Built directly, because scripts() would already overwrite the address and the user name.
    TFDScripts s(nullptr);
    EXPECT_EQ(s._paramsConfig.PageSize, QStringLiteral("8192"));
    EXPECT_EQ(s._paramsConfig.DefaultCharacter, QStringLiteral("WIN1252"));
    EXPECT_EQ(s._paramsConfig.Default_User_Name, QStringLiteral("SYSDBA"));
    EXPECT_TRUE(s._paramsConfig.Default_Password.isEmpty()); // no built-in administrator password
    EXPECT_EQ(s._paramsConfig.ClientLib, exe.path() + QStringLiteral("/fbclient.dll"));
    EXPECT_EQ(s.pServer(), QStringLiteral("localhost"));
    EXPECT_EQ(s.pPort(), QStringLiteral("3050"));
    // -1 means that no script has run yet; execScripts() replaces it with the number it is given.
    EXPECT_EQ(s.pNroScript(), -1);
}

TEST_F(TFDScriptsTest, AddressForms) {
    struct Case {
        const char *address;
        const char *server;
        const char *port;
        const char *database;
    };
    // The colon is the difficult part, since it ends the server part and also follows a drive
    // letter. "C:\dados\base.fdb" is a path as a whole, while "srv:C:\dados\base.fdb" splits at
    // its first colon only. A local path leaves the defaults localhost and 3050, but a server
    // named without a port gives an empty port, not 3050. Spaces around each part are dropped.
    const Case cases[] = {
        {"srv/3050:C:\\dados\\base.fdb", "srv", "3050", "C:\\dados\\base.fdb"},
        {"srv/3050:/dados/base.fdb", "srv", "3050", "/dados/base.fdb"},
        {"C:\\dados\\base.fdb", "localhost", "3050", "C:\\dados\\base.fdb"},
        {"/dados/base.fdb", "localhost", "3050", "/dados/base.fdb"},
        // Without a port, as the second data module writes its connections.
        {"srv:/dados/ARQ2025/QUVA2025.FDB", "srv", "", "/dados/ARQ2025/QUVA2025.FDB"},
        {"srv:C:\\dados\\base.fdb", "srv", "", "C:\\dados\\base.fdb"},
        {"  srv / 3051 : /dados/base.fdb  ", "srv", "3051", "/dados/base.fdb"},
    };
    for (const Case &c : cases) {
        // A new object for each case matters: a local path keeps the previous server and port, so
        // a shared object would carry "srv" into the cases that expect localhost.
        auto s = scripts(QString::fromUtf8(c.address));
        EXPECT_EQ(s->pServer(), QString::fromUtf8(c.server)) << c.address;
        EXPECT_EQ(s->pPort(), QString::fromUtf8(c.port)) << c.address;
        EXPECT_EQ(s->pDatabase(), QString::fromUtf8(c.database)) << c.address;
    }
    // A local path keeps the server and port an earlier address gave.
    auto s = scripts(QStringLiteral("srv/3051:/a.fdb"));
    s->_paramsConfig.Server_Port_Database = QStringLiteral("C:\\b.fdb");
    s->setParamsConfig();
    EXPECT_EQ(s->pServer(), QStringLiteral("srv"));
    EXPECT_EQ(s->pPort(), QStringLiteral("3051"));
    EXPECT_EQ(s->pDatabase(), QStringLiteral("C:\\b.fdb"));
    // The connection gets the whole address.
    EXPECT_EQ(s->connection().Params().database, QStringLiteral("C:\\b.fdb"));
    // No test code sets this; it follows from the default character set text, WIN1252.
    EXPECT_EQ(s->connection().Params().charset, db::Charset::Win1252);
}

// Checks the two classifiers as pure functions on a TGetParams, without a server: one works from
// the version text, the other from the on-disk structure number.
TEST_F(TFDScriptsTest, ServerVersionTexts) {
    struct Case {
        const char *text;
        const char *description;
        const char *code;
        const char *client;
    };
    // The platform prefix and letter case do not matter, as "li-v3.0.4 FIREBIRD 3.0" shows. A
    // required client version is filled in only for the 2.5 and 5.0 rows, and is the text after
    // "WI-V" up to the space. The 6.0 row is unknown and falls back to the on-disk structure
    // number for both description and code.
    const Case cases[] = {
        {"WI-V1.0.3.972 Firebird 1.0", "FireBird 1.0", "FB10", ""},
        {"WI-V1.5.6.5026 Firebird 1.5", "FireBird 1.5", "FB15", ""},
        {"WI-V2.0.7.13318 Firebird 2.0", "FireBird 2.0", "FB20", ""},
        {"WI-V2.1.7.18553 Firebird 2.1", "FireBird 2.1", "FB21", ""},
        {"WI-V2.5.9.27139 Firebird 2.5", "FireBird 2.5", "FB25", "2.5.9.27139"},
        {"LI-V3.0.11.33637 Firebird 3.0", "FireBird 3.0", "FB30", ""},
        {"li-v3.0.4 FIREBIRD 3.0", "FireBird 3.0", "FB30", ""},
        {"WI-V4.0.4.3010 Firebird 4.0", "FireBird 4.0", "FB40", ""},
        {"WI-V5.0.1.1469 Firebird 5.0", "FireBird 5.0", "FB50", "5.0.1.1469"},
        {"LI-V6.0.0.1 Firebird 6.0", "13.1", "13.1", ""},
    };
    for (const Case &c : cases) {
        TGetParams p;
        // Set for every case, so the known rows also prove that a recognised version text wins
        // over this fallback.
        p.GetODS = QStringLiteral("13.1");
        TFDScripts::classificaVersaoFD(QString::fromUtf8(c.text), p);
        EXPECT_EQ(p.GetDescFD, QString::fromUtf8(c.description)) << c.text;
        EXPECT_EQ(p.GetSiglaFD, QString::fromUtf8(c.code)) << c.text;
        EXPECT_EQ(p.GetVrsFBClientRequired, QString::fromUtf8(c.client)) << c.text;
    }
    // Without an on-disk structure read first, an unknown server is empty.
    TGetParams none;
    TFDScripts::classificaVersaoFD(QStringLiteral("InterBase XE"), none);
    EXPECT_TRUE(none.GetDescFD.isEmpty());
    EXPECT_TRUE(none.GetSiglaFD.isEmpty());

    // Each entry reads number, description, code. The minor number decides within a major one:
    // 13.0 is FB40 but 13.1 is FB50. An unlisted 14.0 is kept visible, with the number itself as
    // its code.
    const QStringList ods = {"10.0|FireBird 1.0|FB10",     "10.1|FireBird 1.5|FB15", "11.0|FireBird 2.0|FB20",
                             "11.1|FireBird 2.1|FB21",     "11.2|FireBird 2.5|FB25", "12.0|FireBird 3.0|FB30",
                             "12.2|FireBird 3.0|FB30",     "13.0|FireBird 4.0|FB40", "13.1|FireBird 5.0|FB50",
                             "14.0|FireBird OSD 14.0|14.0"};
    for (const QString &line : ods) {
        const QStringList c = line.split(u'|');
        TGetParams p;
        TFDScripts::classificaODS(c[0], p);
        EXPECT_EQ(p.GetDescODS, c[1]);
        EXPECT_EQ(p.GetSiglaODS, c[2]);
    }
}

TEST_F(TFDScriptsTest, ReadsTheServerAndDatabaseVersionsOfAnEmbeddedDatabase) {
    TestDatabase database(TestDatabase::Empty);
    auto s = scripts(database.path());
    const QString text = s->getVrsFD();
    // Two platform letters, then a 3.0 version with any build numbers, so the test accepts any 3.0
    // engine but no other release.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{2}-V3\\.0\\.\\d+\\.\\d+ Firebird 3\\.0$"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    // The call both returns the text and stores it in _getParams, already classified.
    EXPECT_EQ(s->_getParams.GetFD, text);
    EXPECT_EQ(s->_getParams.GetSiglaFD, QStringLiteral("FB30"));

    // Unlike the server version above, this describes the database file: structure 12.0 is
    // classified as FireBird 3.0.
    EXPECT_EQ(s->getVrsDB(), QStringLiteral("FireBird 3.0"));
    EXPECT_EQ(s->_getParams.GetODS, QStringLiteral("12.0"));
    EXPECT_EQ(s->_getParams.GetDescPageSize, QStringLiteral("Pag. 8192"));
    EXPECT_TRUE(s->testCnx(false));
    EXPECT_EQ(s->getListaProcessosConectados(), QString()); // nobody else, and no remote address here
    s->closeCnx();
    EXPECT_FALSE(s->connection().Connected());
    EXPECT_FALSE(s->getCaminhoFD().isEmpty());
}

TEST_F(TFDScriptsTest, ConnectionTestAndListLines) {
    auto s = scripts(exe.path() + QStringLiteral("/NAO_EXISTE.FDB"));
    // The argument chooses how a failed connection is reported: false gives a plain false result,
    // true lets the DatabaseError through.
    EXPECT_FALSE(s->testCnx(false));
    EXPECT_THROW(s->testCnx(true), db::DatabaseError);
    EXPECT_THROW(s->getVrsDB(), db::DatabaseError);
    EXPECT_EQ(TFDScripts::linhaProcesso("192.168.0.5/51234", "C:\\QUVA\\QUVA8.EXE"),
              QStringLiteral("192.168.0.5/ C:\\QUVA\\QUVA8.EXE"));
    EXPECT_EQ(TFDScripts::linhaProcesso("srv", "vesko"), QStringLiteral("srv vesko"));
}

TEST_F(TFDScriptsTest, AnEmptyScriptSucceedsWithoutConnecting) {
    // Nothing is expected to answer on port 1, so an attempt to connect would fail. Success
    // therefore shows that a script of white space alone returns before connecting.
    auto s = scripts(QStringLiteral("127.0.0.1/1:/nada.fdb"));
    EXPECT_TRUE(s->execScripts(QStringLiteral("  \r\n "), 3, true, true, QString()));
    EXPECT_FALSE(s->connection().Connected());
}

TEST_F(TFDScriptsTest, AScriptWithTerminatorsCommitsAndMacroMarks) {
    TestDatabase database(TestDatabase::Accounting);
    auto s = scripts(database.path());
    // SET TERM lets the semicolons inside the procedure body pass without ending the statement.
    // The :S and :T there belong to the procedure and must not be taken for parameters of the
    // script, just as & and ! must not be expanded as macros.
    const QString script =
        QStringLiteral("SET SQL DIALECT 3;\n"
                       "CREATE TABLE TX (SEQ INTEGER, TRANSACAO BIGINT, TEXTO VARCHAR(40));\n"
                       "COMMIT WORK;\n"
                       "SET TERM ^ ;\n"
                       "CREATE PROCEDURE GRAVA_TX (S INTEGER, T VARCHAR(40)) AS\n"
                       "BEGIN\n"
                       "  INSERT INTO TX VALUES (:S, CURRENT_TRANSACTION, :T);\n"
                       "END^\n"
                       "SET TERM ; ^\n"
                       "COMMIT;\n"
                       "EXECUTE PROCEDURE GRAVA_TX(1, 'Preço & prazo!');\n"
                       "INSERT INTO TX VALUES (2, CURRENT_TRANSACTION, 'd''Ávila');\n"
                       "COMMIT;\n"
                       "INSERT INTO TX VALUES (3, CURRENT_TRANSACTION, '!!&&');\n");
    ASSERT_TRUE(s->execScripts(script, 12, false, true, QString())) << s->pErrorScriptExec().toStdString();
    EXPECT_EQ(s->pNroScript(), 12);
    EXPECT_TRUE(s->pErrorScriptExec().isEmpty());
    // execScripts() opens the connection by itself and closes it when done, even though no
    // transaction was asked for.
    EXPECT_FALSE(s->connection().Connected());
    // The TRANSACAO column holds the transaction that wrote each row, which makes the commit
    // boundaries visible after the script has ended.
    const QStringList tx =
        database.rows(QStringLiteral("SELECT SEQ, TRANSACAO, TEXTO FROM TX ORDER BY SEQ"));
    // Has to stop the test on failure, since the lines below index three rows.
    ASSERT_EQ(tx.size(), 3);
    EXPECT_TRUE(tx[0].endsWith(u"|Preço & prazo!"));
    EXPECT_TRUE(tx[1].endsWith(u"|d'Ávila"));
    EXPECT_TRUE(tx[2].endsWith(u"|!!&&"));
    // A script holding COMMIT runs without automatic commit: the statements up to it share one
    // transaction, the rest run in the next.
    EXPECT_EQ(tx[0].section(u'|', 1, 1), tx[1].section(u'|', 1, 1));
    // Row 3 comes after the last COMMIT, so its transaction number must differ from that of rows 1
    // and 2.
    EXPECT_NE(tx[1].section(u'|', 1, 1), tx[2].section(u'|', 1, 1));
}

TEST_F(TFDScriptsTest, WithoutCommitEachStatementCommitsAlone) {
    TestDatabase database(TestDatabase::Accounting, "CREATE TABLE TX (SEQ INTEGER, TRANSACAO BIGINT);");
    auto s = scripts(database.path());
    ASSERT_TRUE(s->execScripts(QStringLiteral("INSERT INTO TX VALUES (1, CURRENT_TRANSACTION);\n"
                                              "INSERT INTO TX VALUES (2, CURRENT_TRANSACTION);"),
                               1, false, true, QString()));
    // DISTINCT would give a single row if both inserts had shared a transaction.
    const QStringList tx = database.rows(QStringLiteral("SELECT DISTINCT TRANSACAO FROM TX"));
    EXPECT_EQ(tx.size(), 2);
}

// With the third argument true the whole script is one transaction, so the valid insert before the
// error must vanish too.
TEST_F(TFDScriptsTest, AFailingStatementInATransactionCancelsTheScript) {
    TestDatabase database(TestDatabase::Accounting, "CREATE TABLE TX (SEQ INTEGER);");
    auto s = scripts(database.path());
    EXPECT_FALSE(s->execScripts(QStringLiteral("INSERT INTO TX VALUES (1);\n"
                                               "INSERT INTO NAO_EXISTE VALUES (2);\n"
                                               "INSERT INTO TX VALUES (3);"),
                                7, true, true, QString()));
    EXPECT_TRUE(s->pErrorScriptExec().contains(u"NAO_EXISTE")) << s->pErrorScriptExec().toStdString();
    // The error text ends with a carriage return and the script number given to the call, which
    // tells the user which script failed.
    EXPECT_TRUE(s->pErrorScriptExec().endsWith(u"\rErro script 7")) << s->pErrorScriptExec().toStdString();
    EXPECT_TRUE(database.rows(QStringLiteral("SELECT SEQ FROM TX")).isEmpty());
}

// The same script as in the previous test, with the third argument false. The error no longer
// stops the run: statement 3 is still executed, yet the overall result has to be false.
TEST_F(TFDScriptsTest, AFailingStatementWithoutATransactionIsReportedAsAFailure) {
    TestDatabase database(TestDatabase::Accounting, "CREATE TABLE TX (SEQ INTEGER);");
    auto s = scripts(database.path());
    EXPECT_FALSE(s->execScripts(QStringLiteral("INSERT INTO TX VALUES (1);\n"
                                               "INSERT INTO NAO_EXISTE VALUES (2);\n"
                                               "INSERT INTO TX VALUES (3);"),
                                8, false, true, QString()));
    EXPECT_TRUE(s->pErrorScriptExec().contains(u"NAO_EXISTE"));
    // Statements outside a transaction are committed one by one: the others stay.
    EXPECT_EQ(database.rows(QStringLiteral("SELECT SEQ FROM TX ORDER BY SEQ")), (QStringList{"1", "3"}));
}

TEST_F(TFDScriptsTest, AScriptOfAUserPushesTheSessionContextFirst) {
    TestDatabase database(TestDatabase::Accounting, "CREATE TABLE TX (SEQ INTEGER);");
    auto s = scripts(database.path());
    // Here the fourth argument is false and a user is named, and the session context is sent
    // before the script's own statements.
    ASSERT_TRUE(
        s->execScripts(QStringLiteral("INSERT INTO TX VALUES (1);"), 2, true, false, QStringLiteral("ANA")));
    const QStringList keys =
        database.rows(QStringLiteral("SELECT CHAVE, VALOR FROM TESTE_CONTEXTO ORDER BY SEQ"));
    // A lower bound, because the number of machine facts sent can vary; only the first entry, the
    // last one and the user are fixed.
    ASSERT_GE(keys.size(), 3);
    EXPECT_EQ(keys.first(), QStringLiteral("SESSION_WEB|N"));
    EXPECT_TRUE(keys.contains(QStringLiteral("SESSION_USER|ANA")));
    EXPECT_EQ(keys.last(), QStringLiteral("SESSION_LOG|N"));
}

TEST_F(TFDScriptsTest, BackupAndRestoreThroughTheServices) {
    // The table name contains SYSDBA on purpose: the service output names each table, which gives
    // the masking something to hide.
    TestDatabase database(TestDatabase::Empty, "CREATE TABLE SYSDBA_DADOS (ID INTEGER, NOME VARCHAR(20));"
                                               "CREATE INDEX IX_SYSDBA_DADOS ON SYSDBA_DADOS (ID);"
                                               "INSERT INTO SYSDBA_DADOS VALUES (1, 'Conceição');");
    // Lets go of the helper's own attachment before the services work on the file.
    database.detach();
    const QString backup = database.folder() + QStringLiteral("/QUVA2025.FBK");
    auto s = scripts(database.path());

    // An empty path needs no server at all.
    auto nowhere = scripts(QStringLiteral("127.0.0.1/1:/nada.fdb"));
    // Both calls must return false rather than throw, which they could not do if they tried to
    // reach this address.
    EXPECT_FALSE(nowhere->execBackup(QStringLiteral("  "), false, nullptr));
    EXPECT_FALSE(nowhere->execRestore(QString(), false, nullptr));

    QStringList lines;
    ASSERT_TRUE(s->execBackup(backup, false, &lines));
    EXPECT_TRUE(QFileInfo(backup).size() > 0);
    EXPECT_TRUE(s->pErrorBackupExec().isEmpty());
    const QString text = lines.join(u'\n');
    // With the second argument false the user name is masked wherever it occurs, even inside a
    // table name: SYSDBA_DADOS becomes *****_DADOS.
    EXPECT_TRUE(text.contains(u"*****_DADOS")) << text.toStdString();
    EXPECT_FALSE(text.contains(u"SYSDBA", Qt::CaseInsensitive));
    for (const QString &line : lines)
        EXPECT_FALSE(line.trimmed().isEmpty());

    QStringList shown;
    // With the second argument true the lines come through unmasked. The result goes to a second
    // file, leaving the first backup for the restore below.
    ASSERT_TRUE(s->execBackup(backup + QStringLiteral("2"), true, &shown));
    EXPECT_TRUE(shown.join(u'\n').contains(u"SYSDBA_DADOS"));

    const QString copy = database.folder() + QStringLiteral("/RESTAURADA.FDB");
    auto target = scripts(copy);
    // Differs from the default of 8192, so the check below proves that the restore takes the page
    // size from the target's parameters.
    target->_paramsConfig.PageSize = QStringLiteral("16384");
    target->setParamsConfig();
    QStringList restoreLines;
    ASSERT_TRUE(target->execRestore(backup, false, &restoreLines));
    EXPECT_FALSE(restoreLines.isEmpty());
    TestDatabase::Options reopen;
    reopen.path = copy;
    EXPECT_EQ(target->getVrsDB(), QStringLiteral("FireBird 3.0"));
    EXPECT_EQ(target->_getParams.GetPageSize, QStringLiteral("16384"));
    // Closed before the next restore, which has to replace this very file.
    target->closeCnx();

    // Restoring again replaces the copy.
    EXPECT_TRUE(target->execRestore(backup, false, nullptr));
    db::ConnectionSettings settings = database.settings();
    settings.database = copy;
    // Attaches through the database layer directly, so the restored data is verified without the
    // class under test. The accented name shows that the text survived the round trip.
    db::Attachment restored = db::Attachment::attach(settings);
    db::Transaction tr(restored, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, QStringLiteral("SELECT NOME FROM SYSDBA_DADOS"));
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("Conceição"));
}

// A service error must do both: throw to the caller and leave its text in the matching accessor. A
// sweep has no accessor of its own here and reports through pErrorValidateExec().
TEST_F(TFDScriptsTest, ServiceFailuresKeepTheirTextAndReachTheCaller) {
    auto s = scripts(exe.path() + QStringLiteral("/NAO_EXISTE.FDB"));
    EXPECT_THROW(s->execBackup(exe.path() + QStringLiteral("/x.fbk"), false, nullptr), db::DatabaseError);
    EXPECT_FALSE(s->pErrorBackupExec().isEmpty());
    EXPECT_THROW(s->execRestore(exe.path() + QStringLiteral("/nao_existe.fbk"), false, nullptr),
                 db::DatabaseError);
    EXPECT_FALSE(s->pErrorRestoreExec().isEmpty());
    EXPECT_THROW(s->execSweep(false, nullptr), db::DatabaseError);
    EXPECT_FALSE(s->pErrorValidateExec().isEmpty());
}

TEST_F(TFDScriptsTest, AnalyseAndSweep) {
    TestDatabase database(TestDatabase::Empty, "CREATE TABLE T (ID INTEGER);"
                                               "CREATE INDEX IX_T_ID ON T (ID);"
                                               "INSERT INTO T VALUES (1);");
    auto s = scripts(database.path());
    QStringList lines;
    ASSERT_TRUE(s->execAnalyze(false, &lines));
    // Comparing the whole list also proves that system indexes are not reported, only the one
    // created above.
    EXPECT_EQ(lines, QStringList{QStringLiteral("Recalculando estatísticas do índice IX_T_ID")});
    database.detach();
    EXPECT_TRUE(s->execSweep(false, &lines));
    EXPECT_TRUE(s->pErrorValidateExec().isEmpty());
}

} // namespace
