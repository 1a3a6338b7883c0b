/*
 * Checks what the session logger sends to the server for a connection, in which order, and how it
 * fails. Tests chain calls on the object that GetInstance() returns for a connection; procedures
 * in the accounting database record each call in TESTE_ tables, which are then read back. Values
 * held by the server session are visible only to that session, so sessionValue() and
 * connectionId() ask through cnx itself. Machine facts, paths and QUVA.INI are supplied by the
 * fixture, which keeps the results independent of the host.
 */
#include "core/modules/TLogDB.h"
#include "core/modules/RetornaVersao.h"
#include "platform/data/TFDConnection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Paths.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace db = vesko::db;
using vesko::test::TestDatabase;

namespace {

// Returns "key|value" rows in the order they were sent, from all sessions together, so a test
// using two connections sees the calls of both.
QStringList context(TestDatabase &database) {
    return database.rows(QStringLiteral("SELECT CHAVE, VALOR FROM TESTE_CONTEXTO ORDER BY SEQ"));
}

// A machine of the test's own: an executable folder with its QUVA.INI, the facts the system reports,
// a database with the stand-in procedures and a connection to it.
class TLogDBTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(exe.isValid());
        vesko::paths::setExecutableFolderForTests(exe.path());
        vesko::paths::setExecutableFileNameForTests(QStringLiteral("vesko"));
        // The spaces around REMOTO are deliberate: the value has to reach the server trimmed.
        writeIni(QStringLiteral("[QUVA]\r\nAno=2025\r\nTipo=  REMOTO  \r\n"));
        facts = {QStringLiteral("ESTACAO-01"), QStringLiteral("10.0.0.7"), QStringLiteral("d'Ávila"),
                 QStringLiteral("Debian GNU/Linux 12 (bookworm)")};
        // The lambda reads the member at each call, so a test may change facts after SetUp(). It
        // holds a pointer to this fixture, which is why TearDown() must remove it.
        TLogDB::setFatosDoSistemaForTests([this] { return facts; });
        // Only sets the parameters. The connection stays closed until a test opens it or
        // GetInstance() does.
        cnx.Params() = database.settings();
    }
    void TearDown() override {
        cnx.Close();
        TLogDB::setFatosDoSistemaForTests({});
        vesko::paths::setExecutableFolderForTests({});
        vesko::paths::setExecutableFileNameForTests({});
    }
    // Replaces the whole file, so a test can drop a key by writing the text without it. Returns
    // void because ASSERT_TRUE needs that.
    void writeIni(const QString &text) {
        QFile f(exe.path() + QStringLiteral("/QUVA.INI"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toLatin1());
    }
    // The server's number for the session behind cnx, used to prove that the recorded calls came
    // from that session.
    qint64 connectionId() {
        db::Transaction tr(cnx.attachment(), db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        st.execute();
        st.fetch();
        return st.value(0).toInt64();
    }
    // Reads the USER_SESSION context, which Firebird keeps per attachment; asked from another
    // connection it would not show these values.
    QString sessionValue(const QString &key) {
        db::Transaction tr(cnx.attachment(), db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', :K) FROM RDB$DATABASE"));
        st.bind(QStringLiteral("K"), key);
        st.execute();
        st.fetch();
        return st.value(0).toString();
    }

    QTemporaryDir exe;
    TLogDB::FatosDoSistema facts;
    // Declared before cnx, so that cnx is destroyed first and the database outlives its
    // connection.
    TestDatabase database{TestDatabase::Accounting};
    vesko::data::TFDConnection cnx{QStringLiteral("FDCnx")};
};

TEST_F(TLogDBTest, PushesTheWholeContextInOrderThenTheUserName) {
    cnx.Open();
    TLogDB::GetInstance(&cnx)->iniciaLog()->logNomeUsuarioQUVA(QStringLiteral("  O'Brien  "));
    const QStringList pushed = context(database);
    // Nine entries come from iniciaLog() and the tenth is the user name. The later tests that
    // expect ten or eight entries build on this count and order.
    ASSERT_EQ(pushed.size(), 10) << pushed.join(u'\n').toStdString();
    EXPECT_EQ(pushed[0], QStringLiteral("SESSION_WEB|N"));
    EXPECT_EQ(pushed[1], QStringLiteral("SESSION_PROCESSO_CAM|") + exe.path() + QStringLiteral("/vesko"));
    EXPECT_EQ(pushed[2], QStringLiteral("SESSION_PROCESSO_NOME|vesko"));
    EXPECT_EQ(pushed[3], QStringLiteral("SESSION_PROCESSO_VRS|") + RetornaVersao());
    EXPECT_EQ(pushed[4], QStringLiteral("SESSION_COMPUTADOR|ESTACAO-01 (10.0.0.7)"));
    EXPECT_EQ(pushed[5], QStringLiteral("SESSION_TIPOCNX|REMOTO"));
    EXPECT_EQ(pushed[6], QStringLiteral("SESSION_USER_SO|d'Ávila"));
    // Only the end of the text is checked, since the build number depends on the installed server.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^SESSION_CONECTADO_FB\\|.*Firebird \\d\\.\\d$"))
                    .match(pushed[7])
                    .hasMatch())
        << pushed[7].toStdString();
    EXPECT_EQ(pushed[8], QStringLiteral("SESSION_ADD_HEADER_LOG|Versão SO: Debian GNU/Linux 12 (bookworm)"));
    // Outer spaces are trimmed and the apostrophe arrives as a single one.
    EXPECT_EQ(pushed[9], QStringLiteral("SESSION_USER|O'Brien"));
    // Every call went to the session of the bound connection, and the server holds the values.
    const QStringList sessions =
        database.rows(QStringLiteral("SELECT DISTINCT CONEXAO FROM TESTE_CONTEXTO"));
    EXPECT_EQ(sessions, QStringList{QString::number(connectionId())});
    EXPECT_EQ(sessionValue(QStringLiteral("SESSION_USER")), QStringLiteral("O'Brien"));
}

// The server version has to be read before the first value is sent, otherwise a failure would
// leave a half-filled context.
TEST_F(TLogDBTest, NothingIsPushedWhenTheServerVersionCannotBeRead) {
    cnx.Open();
    // The version is asked of the server the connection names, which does not answer.
    cnx.Params().database = QStringLiteral("127.0.0.1/1:") + database.path();
    auto log = TLogDB::GetInstance(&cnx);
    EXPECT_THROW(log->iniciaLog(), db::DatabaseError);
    EXPECT_TRUE(context(database).isEmpty());
    // The connection is still usable for what does not need the version.
    log->logNomeUsuarioQUVA(QStringLiteral("ANA"));
    EXPECT_EQ(context(database), QStringList{QStringLiteral("SESSION_USER|ANA")});
}

TEST_F(TLogDBTest, AClosedConnectionOpensAndPushesAtOnceOnlyWhenItNamesADatabase) {
    // GetInstance() opens the closed connection and sends the context itself, without a call to
    // iniciaLog(). The count of 1 below shows that it is sent once only.
    TLogDB::GetInstance(&cnx);
    EXPECT_TRUE(cnx.Connected());
    EXPECT_EQ(
        database.rows(QStringLiteral("SELECT COUNT(*) FROM TESTE_CONTEXTO WHERE CHAVE = 'SESSION_WEB'")),
        QStringList{QStringLiteral("1")});

    vesko::data::TFDConnection blank(QStringLiteral("sem base"));
    // A name of spaces counts as no database, so the connection stays closed and the chained calls
    // pass without effect or error.
    blank.setDatabaseName(QStringLiteral("   "));
    auto log = TLogDB::GetInstance(&blank);
    EXPECT_FALSE(blank.Connected());
    EXPECT_NO_THROW(log->logNomeUsuarioQUVA(QStringLiteral("ANA"))->logLigado()->addTabelaIgnoraLog("X"));
    EXPECT_EQ(context(database).size(), 9); // only the first connection's context
}

// The objects hold no competing state: the values live in the server session, so the last call
// wins whichever object makes it.
TEST_F(TLogDBTest, TwoInstancesAreDistinctAndTheLaterValueWins) {
    cnx.Open();
    auto first = TLogDB::GetInstance(&cnx);
    auto second = TLogDB::GetInstance(&cnx);
    EXPECT_NE(first.get(), second.get());
    first->logNomeUsuarioQUVA(QStringLiteral("ANA"))->logLigado();
    second->logNomeUsuarioQUVA(QStringLiteral("BETO"))->logDesligado();
    EXPECT_EQ(sessionValue(QStringLiteral("SESSION_USER")), QStringLiteral("BETO"));
    EXPECT_EQ(sessionValue(QStringLiteral("SESSION_LOG")), QStringLiteral("N"));
    first->logCpfUsuarioQUVA(QStringLiteral("123.456.789-09"));
    EXPECT_EQ(context(database).last(), QStringLiteral("SESSION_CPF|123.456.789-09"));
}

TEST_F(TLogDBTest, RefusesToBeBuiltWithoutAConnectionOrDirectly) {
    try {
        TLogDB::GetInstance(nullptr);
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const vesko::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Obrigado informar a conexão!!!"));
    }
    try {
        // The constructor can be called from outside but throws, which points callers to
        // GetInstance().
        TLogDB direct;
        FAIL();
    } catch (const vesko::Error &e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Não use o constructor da classe diretamente, recupere a instância "
                                 "ativa com TLogDB.GetInstance"));
    }
}

TEST_F(TLogDBTest, MachineFactsTakeTheirForms) {
    EXPECT_EQ(TLogDB::ValorComputador("PC", "10.1.1.1"), QStringLiteral("PC (10.1.1.1)"));
    EXPECT_EQ(TLogDB::ValorComputador("PC", ""), QStringLiteral("PC"));
    EXPECT_EQ(TLogDB::ValorComputador("", "10.1.1.1"), QStringLiteral("10.1.1.1"));
    EXPECT_EQ(TLogDB::ValorUsuarioSO(QString(19, u'u')), QString(19, u'u'));
    // The limit is 19 characters. A longer user name is replaced as a whole, not shortened.
    EXPECT_EQ(TLogDB::ValorUsuarioSO(QString(20, u'u')), QStringLiteral("Unknown"));
    EXPECT_EQ(TLogDB::ValorUsuarioSO(""), QStringLiteral("Unknown"));
    // Each apostrophe is doubled and the result is wrapped in a pair: the two before x become
    // four.
    EXPECT_EQ(TLogDB::LiteralSQL("d'Ávila ''x"), QStringLiteral("'d''Ávila ''''x'"));

    // Neither name nor address: the empty literal, not NULL; a long description is cut at 255.
    facts = {QString(), QString(), QString(25, u'x'), QString(300, u'd')};
    cnx.Open();
    TLogDB::GetInstance(&cnx)->iniciaLog()->logAddHeaderLog(QString(300, u'h'));
    const QStringList pushed = context(database);
    ASSERT_EQ(pushed.size(), 10);
    EXPECT_EQ(pushed[4], QStringLiteral("SESSION_COMPUTADOR|"));
    EXPECT_EQ(pushed[6], QStringLiteral("SESSION_USER_SO|Unknown"));
    // The cut counts the prefix: 11 characters of "Versão SO: " leave room for 244 of the 300.
    EXPECT_EQ(pushed[8], QStringLiteral("SESSION_ADD_HEADER_LOG|") +
                             (QStringLiteral("Versão SO: ") + QString(300, u'd')).left(255));
    // A header given by the caller is not cut and arrives with all 300 characters.
    EXPECT_EQ(pushed[9], QStringLiteral("SESSION_ADD_HEADER_LOG|") + QString(300, u'h'));
}

TEST_F(TLogDBTest, NoDescriptionNoHeaderAndTheDefaultConnectionKind) {
    // Without a description the header entry is left out rather than sent empty, so iniciaLog()
    // sends eight entries instead of nine.
    facts.descricaoSO.clear();
    writeIni(QStringLiteral("[QUVA]\r\nAno=2025\r\n"));
    cnx.Open();
    TLogDB::GetInstance(&cnx)->iniciaLog();
    const QStringList pushed = context(database);
    ASSERT_EQ(pushed.size(), 8);
    EXPECT_EQ(pushed[5], QStringLiteral("SESSION_TIPOCNX|TERMINAL"));
}

TEST_F(TLogDBTest, ALibraryOrANetworkPathIsAWebSession) {
    struct Case {
        QString folder;
        QString file;
        QString web;
    };
    // Either sign is enough for "S": a file name ending in .dll, or a folder that starts with two
    // slashes of either kind.
    const QList<Case> cases = {
        {exe.path(), QStringLiteral("vesko"), QStringLiteral("N")},
        {exe.path(), QStringLiteral("Quva8Web.dll"), QStringLiteral("S")},
        {QStringLiteral("//servidor/quva/bin"), QStringLiteral("vesko"), QStringLiteral("S")},
        {QStringLiteral("\\\\servidor\\quva"), QStringLiteral("vesko"), QStringLiteral("S")},
    };
    cnx.Open();
    for (const Case &c : cases) {
        vesko::paths::setExecutableFolderForTests(c.folder);
        vesko::paths::setExecutableFileNameForTests(c.file);
        // The same session is reused, so each round overwrites the SESSION_WEB value of the one
        // before.
        TLogDB::GetInstance(&cnx)->iniciaLog();
        EXPECT_EQ(sessionValue(QStringLiteral("SESSION_WEB")), c.web) << c.folder.toStdString();
    }
}

TEST_F(TLogDBTest, TablesOutOfTheSessionLog) {
    cnx.Open();
    // Removals are recorded in the same table as additions, told apart by a leading minus. Names
    // are trimmed, and an apostrophe passes unchanged.
    TLogDB::GetInstance(&cnx)
        ->addTabelaIgnoraLog(QStringLiteral("  CADCLI "))
        ->removeTabelaIgnoraLog(QStringLiteral("  CADCLI "))
        ->removeTabelaIgnoraLog(QStringLiteral("-CADCLI"))
        ->addTabelaIgnoraLog(QString())
        ->removeTabelaIgnoraLog(QStringLiteral("   "))
        ->addTabelaIgnoraLog(QStringLiteral("O'BRIEN"));
    EXPECT_EQ(database.rows(QStringLiteral("SELECT TABELA FROM TESTE_EXCEPT_TABLES ORDER BY SEQ")),
              (QStringList{"CADCLI", "-CADCLI", "", "", "O'BRIEN"}));
}

TEST_F(TLogDBTest, FreeLogTexts) {
    cnx.Open();
    // The first call leaves no row, because its text is blank. Without an action the entry is a
    // MSG, a blank table name is stored as NULL, and " cadcli " is trimmed and put in upper case.
    TLogDB::GetInstance(&cnx)
        ->addTextoLog(QStringLiteral("   "), TAcaoLogDB::ERRO, QStringLiteral("cadcli"), -1)
        ->addTextoLog(QStringLiteral(" it's done "), -1)
        ->addTextoLog(QStringLiteral("falhou"), TAcaoLogDB::ERRO, -1)
        ->addTextoLog(QStringLiteral("falhou"), TAcaoLogDB::ERRO, QStringLiteral("  "), -1)
        ->addTextoLog(QStringLiteral("gravou"), TAcaoLogDB::PRONEL, QStringLiteral(" cadcli "), 7);
    EXPECT_EQ(database.rows(QStringLiteral("SELECT TEXTO, ACAO, TABELA, DB FROM TESTE_ADDLOG ORDER BY SEQ")),
              (QStringList{"it's done|MSG|<null>|-1", "falhou|ERRO|<null>|-1", "falhou|ERRO|<null>|-1",
                           "gravou|PRONEL|CADCLI|7"}));
    EXPECT_EQ(NomeAcaoLogDB(TAcaoLogDB::INCLUIU), QStringLiteral("INCLUIU"));
    EXPECT_EQ(NomeAcaoLogDB(TAcaoLogDB::DESINCLE), QStringLiteral("DESINCLE"));
}

TEST_F(TLogDBTest, ADatabaseWithoutTheProceduresFailsAsTheServerSays) {
    TestDatabase bare(TestDatabase::Empty);
    vesko::data::TFDConnection other(QStringLiteral("sem procedimentos"));
    other.Params() = bare.settings();
    other.Open();
    // Only the call about ignored tables may fail silently. Switching the log, sending the context
    // and adding a text must all pass the server's error on to the caller.
    auto log = TLogDB::GetInstance(&other);
    EXPECT_NO_THROW(log->addTabelaIgnoraLog(QStringLiteral("CADCLI"))); // swallowed
    EXPECT_THROW(log->logLigado(), db::DatabaseError);
    EXPECT_THROW(log->iniciaLog(), db::DatabaseError);
    EXPECT_THROW(log->addTextoLog(QStringLiteral("x"), -1), db::DatabaseError);
}

} // namespace
