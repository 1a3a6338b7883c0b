#include "support/QtPrinters.h"
#include "support/TestDatabase.h"
#include "support/TestServer.h"

#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/LockWait.h"
#include "platform/db/ServiceManager.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/LockWaitScreen.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace vesko;

namespace {

test::TestServer *serverOrSkip() {
    return test::TestServer::instance();
}

} // namespace

// What only a running Firebird server shows; never skipped: ./test.sh installs the server program.
TEST(Server, AttachesThroughTheServerWithTheRightLogin) {
    test::TestServer *server = serverOrSkip();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    test::TestDatabase db(test::TestDatabase::Accounting,
                          "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'CÂMARA MUNICIPAL');");
    db.detach(); // the server opens the file now: never two engines on one file
    db::ConnectionSettings settings;
    settings.database = server->database(db.path());
    settings.user = server->user();
    settings.password = server->password();
    db::Attachment attachment = db::Attachment::attach(settings);
    db::Transaction tr(attachment, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "SELECT NOME, RDB$GET_CONTEXT('SYSTEM', 'NETWORK_PROTOCOL') FROM TABEMPRESA");
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toString(), u"CÂMARA MUNICIPAL");
    EXPECT_EQ(st.value(1).toString(), u"TCPv4");
}

TEST(Server, AWrongPasswordIsAClearDatabaseError) {
    test::TestServer *server = serverOrSkip();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    test::TestDatabase db(test::TestDatabase::Empty);
    db::ConnectionSettings settings;
    settings.database = server->database(db.path());
    settings.user = server->user();
    settings.password = QStringLiteral("senha-errada");
    try {
        db::Attachment::attach(settings);
        FAIL() << "attached with a wrong password";
    } catch (const db::DatabaseError &e) {
        EXPECT_EQ(e.primaryCode(), 335544472); // isc_login
        EXPECT_EQ(e.sqlState(), u"28000");
        EXPECT_TRUE(e.message().contains(u"Your user name and password are not defined"))
            << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(u"senha-errada")); // the password never reaches the text
    }
}

TEST(Server, ServicesGiveTheVersionToTheRightLoginOnly) {
    test::TestServer *server = serverOrSkip();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    db::ServiceSettings settings;
    settings.server = server->host();
    settings.user = server->user();
    settings.password = server->password();
    EXPECT_EQ(db::serverVersion(settings), db::serverVersion({})); // the same engine as embedded
    settings.password = QStringLiteral("senha-errada");
    EXPECT_THROW(db::serverVersion(settings), db::DatabaseError);
}

namespace {

// A table of one row, on the test server, and the settings of a station that opens it.
struct DuasEstacoes {
    explicit DuasEstacoes(test::TestServer &server)
        : db(test::TestDatabase::Empty, "CREATE TABLE CONTA (ID INTEGER NOT NULL PRIMARY KEY, SALDO INTEGER);"
                                        "INSERT INTO CONTA VALUES (1, 10);"
                                        "GRANT ALL ON CONTA TO PUBLIC;") {
        db.detach();
        settings.database = server.database(db.path());
        settings.user = server.user();
        settings.password = server.password();
    }
    test::TestDatabase db;
    db::ConnectionSettings settings;
};

} // namespace

// A row another station holds: the waiting write ends after the lock timeout with a lock conflict
// that names the table, and succeeds once the other station is done.
TEST(Server, AWriteWaitsForAHeldRowAtMostTheLockTimeout) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    DuasEstacoes estacoes(*server);
    db::Attachment primeira = db::Attachment::attach(estacoes.settings);
    db::Attachment segunda = db::Attachment::attach(estacoes.settings);
    auto segura = std::make_unique<db::Transaction>(primeira);
    db::Statement(*segura, "UPDATE CONTA SET SALDO = 20 WHERE ID = 1").execute();

    for (int segundos : {1, 2}) {
        SCOPED_TRACE(segundos);
        db::setLockTimeout(segundos);
        db::Transaction tr(segunda);
        QElapsedTimer relogio;
        relogio.start();
        try {
            db::Statement(tr, "update conta set SALDO = 30 where ID = 1").execute();
            FAIL() << "wrote a row another station holds";
        } catch (const db::DatabaseError &e) {
            EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
            EXPECT_FALSE(e.isConnectionLost());
            EXPECT_EQ(e.table(), QStringLiteral("CONTA"));
        }
        // The server counts its lock timeout in whole seconds of its own clock, so the first second
        // may be cut short by the part of it already gone.
        EXPECT_GE(relogio.elapsed(), (segundos - 1) * 1000);
        EXPECT_LT(relogio.elapsed(), segundos * 1000 + 3000);
    }
    db::setLockTimeout(db::kDefaultLockTimeout);

    // A station that does not wait is told at once, as before.
    {
        db::Transaction tr(segunda, db::Transaction::Mode::ReadWrite, db::Transaction::LockWait::NoWait);
        EXPECT_THROW(db::Statement(tr, "DELETE FROM CONTA WHERE ID = 1").execute(), db::DatabaseError);
    }
    segura->commit();
    db::Transaction tr(segunda);
    db::Statement st(tr, "UPDATE CONTA SET SALDO = 30 WHERE ID = 1");
    st.execute();
    EXPECT_EQ(st.rowsAffected(), 1);
    tr.commit();
}

// A write waiting for a row another station holds, stopped from the screen (the lock timeout far
// longer than the test may take): it fails at once as cancelled, having written nothing, and its
// transaction goes on as before it: what it wrote earlier is kept, and the same write tried again is
// one long wait's outcome: once the other station gives the row up it goes through in a read-committed
// transaction; once the other station commits its change, a snapshot transaction still meets the
// update conflict.
TEST(Server, AWaitingWriteStoppedFromTheScreenLeavesItsTransactionAsBeforeIt) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    DuasEstacoes estacoes(*server);
    db::Attachment primeira = db::Attachment::attach(estacoes.settings);
    db::Attachment segunda = db::Attachment::attach(estacoes.settings);
    {
        db::Transaction tr(primeira);
        db::Statement(tr, "INSERT INTO CONTA VALUES (2, 10)").execute();
        tr.commit();
    }
    db::setLockTimeout(30);
    ui::installLockWaitScreen([] { return true; });
    struct Volta {
        ~Volta() {
            ui::removeLockWaitScreen();
            db::setLockTimeout(db::kDefaultLockTimeout);
        }
    } volta;
    const auto saldos = [&] {
        db::Transaction tr(primeira, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, "SELECT LIST(ID || '=' || SALDO, ' ') FROM (SELECT ID, SALDO FROM CONTA ORDER BY ID)");
        st.execute();
        st.fetch();
        return st.value(0).toString();
    };
    // Runs `sql` in `tr` while the other station holds row 1, and stops it after half a second.
    const auto paraDuranteAEspera = [](db::Transaction &tr, const char *sql) {
        QTimer::singleShot(500, [] { db::cancelWaitingStatements(); });
        QElapsedTimer relogio;
        relogio.start();
        try {
            db::Statement(tr, sql).execute();
            ADD_FAILURE() << "wrote a row another station holds";
        } catch (const db::DatabaseError &e) {
            EXPECT_TRUE(db::isCancelled(e)) << e.message().toStdString();
            EXPECT_FALSE(e.isLockConflict());
        }
        EXPECT_LT(relogio.elapsed(), 5000) << "the write waited past the stop";
    };

    for (const auto isolamento : {db::Transaction::Isolation::ReadCommitted, db::Transaction::Isolation::Snapshot}) {
        const bool instantaneo = isolamento == db::Transaction::Isolation::Snapshot;
        SCOPED_TRACE(instantaneo ? "snapshot" : "read committed");
        auto segura = std::make_unique<db::Transaction>(primeira);
        db::Statement(*segura, "UPDATE CONTA SET SALDO = SALDO + 100 WHERE ID = 1").execute();

        db::Transaction tr(segunda, db::Transaction::Mode::ReadWrite, db::Transaction::LockWait::Wait, false);
        tr.setIsolation(isolamento);
        tr.start();
        db::Statement(tr, "UPDATE CONTA SET SALDO = SALDO + 1 WHERE ID = 2").execute();
        // Row 2 first, then row 1, which waits: stopped, the statement leaves row 2 as it found it.
        paraDuranteAEspera(tr, "UPDATE CONTA SET SALDO = SALDO + 5 ORDER BY ID DESC");
        {
            db::Statement st(tr, "SELECT SALDO FROM CONTA WHERE ID = 2");
            st.execute();
            ASSERT_TRUE(st.fetch());
            EXPECT_EQ(st.value(0).toInt64(), instantaneo ? 17 : 11);
        }
        if (!instantaneo) {
            segura->rollback();
            db::Statement st(tr, "UPDATE CONTA SET SALDO = SALDO + 5 ORDER BY ID DESC");
            st.execute();
            EXPECT_EQ(st.rowsAffected(), 2);
            tr.commit();
            EXPECT_EQ(saldos(), QStringLiteral("1=15 2=16"));
        } else {
            segura->commit();
            try {
                db::Statement(tr, "UPDATE CONTA SET SALDO = SALDO + 5 ORDER BY ID DESC").execute();
                ADD_FAILURE() << "a snapshot wrote over a change committed after it started";
            } catch (const db::DatabaseError &e) {
                EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
            }
            tr.rollback();
            EXPECT_EQ(saldos(), QStringLiteral("1=115 2=16"));
        }
    }
}

// The server stops and starts under an open connection: the next statement fails as a lost
// connection, and a connection opened again works.
TEST(Server, AServerRestartIsALostConnectionAndAReopenedOneWorks) {
    test::TestServer *server = test::TestServer::instance();
    ASSERT_TRUE(server) << test::TestServer::failure().toStdString();
    DuasEstacoes estacoes(*server);
    auto conexao = std::make_unique<db::Attachment>(db::Attachment::attach(estacoes.settings));
    ASSERT_TRUE(server->restart()) << test::TestServer::failure().toStdString();
    try {
        db::Transaction tr(*conexao, db::Transaction::Mode::ReadOnly);
        db::Statement st(tr, "SELECT SALDO FROM CONTA");
        st.execute();
        st.fetch();
        FAIL() << "read through a connection the server cut";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.message().toStdString();
    }
    conexao.reset(); // detaching a cut connection must not hang nor raise
    db::Attachment nova = db::Attachment::attach(estacoes.settings);
    db::Transaction tr(nova, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "SELECT SALDO FROM CONTA");
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toInt64(), 10);
}
