#include "support/QtPrinters.h"
#include "support/TestDatabase.h"
#include "support/TestServer.h"

#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/ServiceManager.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

using namespace vesko;

namespace {

test::TestServer *serverOrSkip() {
    return test::TestServer::instance();
}

} // namespace

// What only a running Firebird server shows; skipped where the server program is not installed.
TEST(Server, AttachesThroughTheServerWithTheRightLogin) {
    test::TestServer *server = serverOrSkip();
    if (!server)
        GTEST_SKIP() << "firebird3.0-server is not installed";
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
    if (!server)
        GTEST_SKIP() << "firebird3.0-server is not installed";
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
    if (!server)
        GTEST_SKIP() << "firebird3.0-server is not installed";
    db::ServiceSettings settings;
    settings.server = server->host();
    settings.user = server->user();
    settings.password = server->password();
    EXPECT_EQ(db::serverVersion(settings), db::serverVersion({})); // the same engine as embedded
    settings.password = QStringLiteral("senha-errada");
    EXPECT_THROW(db::serverVersion(settings), db::DatabaseError);
}
