#include "support/TestDatabase.h"

#include "platform/db/Attachment.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;

namespace {

db::DatabaseError errorOf(const std::function<void()> &action) {
    try {
        action();
    } catch (const db::DatabaseError &e) {
        return e;
    }
    ADD_FAILURE() << "no DatabaseError raised";
    return db::DatabaseError({}, {}, 0, {});
}

} // namespace

TEST(DatabaseError, DuplicateKeyCarriesCodesAndServerText) {
    test::TestDatabase db(test::TestDatabase::Empty,
                          "CREATE TABLE U (A INTEGER NOT NULL, CONSTRAINT PK_U PRIMARY KEY (A));"
                          "INSERT INTO U VALUES (1);");
    db::Transaction tr(db.attachment());
    const auto e = errorOf([&] { db::Statement(tr, "INSERT INTO U VALUES (1)").execute(); });
    EXPECT_EQ(e.primaryCode(), 335544665); // isc_unique_key_violation
    EXPECT_TRUE(e.hasIscCode(335544665));
    EXPECT_EQ(e.sqlCode(), -803);
    EXPECT_EQ(e.sqlState(), u"23000");
    EXPECT_TRUE(
        e.message().contains(u"violation of PRIMARY or UNIQUE KEY constraint \"PK_U\" on table \"U\""))
        << e.message().toStdString();
}

TEST(DatabaseError, SyntaxErrorAndUnknownObjects) {
    test::TestDatabase db(test::TestDatabase::Empty);
    db::Transaction tr(db.attachment());
    const auto syntax = errorOf([&] { db::Statement(tr, "SELEC 1 FROM RDB$DATABASE"); });
    EXPECT_EQ(syntax.sqlCode(), -104);
    EXPECT_TRUE(syntax.hasIscCode(335544634)); // token unknown
    EXPECT_TRUE(syntax.message().contains(u"Token unknown")) << syntax.message().toStdString();

    const auto table = errorOf([&] { db::Statement(tr, "SELECT * FROM NAO_EXISTE"); });
    EXPECT_EQ(table.sqlCode(), -204);
    EXPECT_TRUE(table.message().toUpper().contains(u"TABLE UNKNOWN"));
    EXPECT_TRUE(table.message().contains(u"NAO_EXISTE"));

    const auto column = errorOf([&] { db::Statement(tr, "SELECT NADA FROM RDB$DATABASE"); });
    EXPECT_EQ(column.sqlCode(), -206);
    EXPECT_TRUE(column.message().toUpper().contains(u"COLUMN UNKNOWN"));
}

TEST(DatabaseError, MissingDatabaseFileNamesThePath) {
    test::useOwnFirebirdLock();
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.database = dir.filePath("ARQ2025/QUVA2025.FDB");
    const auto e = errorOf([&] { db::Attachment::attach(settings); });
    EXPECT_TRUE(e.hasIscCode(335544344)); // isc_io_error
    EXPECT_TRUE(e.message().contains(settings.database)) << e.message().toStdString();
    EXPECT_TRUE(e.message().contains(u"No such file or directory"));
    EXPECT_NE(e.sqlCode(), 0);
}

TEST(DatabaseError, ServerNotAnsweringNamesTheHost) {
    test::useOwnFirebirdLock();
    db::ConnectionSettings settings;
    settings.database =
        QStringLiteral("127.0.0.1/1:/dados/ARQ2025/QUVA2025.FDB"); // nothing listens on port 1
    settings.password = QStringLiteral("x");
    ASSERT_TRUE(db::isRemoteDatabase(settings.database));
    const auto e = errorOf([&] { db::Attachment::attach(settings); });
    EXPECT_TRUE(e.hasIscCode(335544721)) << e.message().toStdString(); // isc_network_error
    EXPECT_TRUE(e.message().toUpper().contains(u"UNABLE TO COMPLETE NETWORK REQUEST"));
    EXPECT_TRUE(e.message().contains(u"127.0.0.1"));
}

TEST(DatabaseError, RemoteAndLocalPathsAreToldApart) {
    const std::pair<const char *, bool> cases[] = {
        {"/dados/ARQ2025/QUVA2025.FDB", false},
        {"QUVA2025.FDB", false},
        {"C:\\QUVA_8\\ARQ2025\\QUVA2025.FDB", false},
        {"srv:/dados/QUVA2025.FDB", true},
        {"srv/3050:/dados/QUVA2025.FDB", true},
        {"srv:C:\\dados\\QUVA2025.FDB", true},
        {"inet://srv/dados.fdb", true},
        {"/tmp/a:b/QUVA.FDB", false},
    };
    for (const auto &[path, remote] : cases)
        EXPECT_EQ(db::isRemoteDatabase(QString::fromUtf8(path)), remote) << path;
}
