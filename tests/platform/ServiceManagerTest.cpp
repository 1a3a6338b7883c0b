#include "support/TestDatabase.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ServiceManager.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QFileInfo>

#include <QRegularExpression>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vesko;

TEST(ServiceManager, ReadsTheServerVersionInEmbeddedMode) {
    test::useOwnFirebirdLock();
    const QString version = db::serverVersion({});
    // "LI-V3.0.11.33637 Firebird 3.0": platform, version with build number, product name.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{2}-V\\d+\\.\\d+\\.\\d+\\.\\d+ Firebird \\d\\.\\d$"))
                    .match(version)
                    .hasMatch())
        << version.toStdString();
}

TEST(ServiceManager, AServerThatDoesNotAnswerRaises) {
    test::useOwnFirebirdLock();
    db::ServiceSettings settings;
    settings.server = QStringLiteral("127.0.0.1/1");
    settings.password = QStringLiteral("x");
    try {
        db::serverVersion(settings);
        FAIL() << "no error";
    } catch (const db::DatabaseError &e) {
        EXPECT_TRUE(e.hasIscCode(335544721)) << e.message().toStdString();
    }
}

namespace {

QByteArray clumpletText(unsigned char tag, const QByteArray &text) {
    QByteArray out(1, char(tag));
    out.append(char(text.size() & 0xff)).append(char(text.size() >> 8)).append(text);
    return out;
}

QByteArray clumpletInt(unsigned char tag, int value) {
    QByteArray out(1, char(tag));
    for (int i = 0; i < 4; ++i)
        out.append(char((unsigned(value) >> (8 * i)) & 0xff));
    return out;
}

} // namespace

TEST(ServiceManager, ParsesTheUserListing) {
    // isc_spb_sec_username 7, firstname 10, middlename 11, lastname 12, userid 5, groupid 6, admin 13
    const QByteArray listing = clumpletText(7, "SYSDBA") + clumpletText(10, "Sql") + clumpletText(11, "") +
                               clumpletText(12, "Server Administrator") + clumpletInt(5, 0) +
                               clumpletInt(6, 0) + clumpletInt(13, 1) + clumpletText(7, "ZRVQUVA8") +
                               clumpletInt(5, 12) + clumpletInt(13, 0);
    const QList<db::ServiceUser> users = db::ServiceManager::parseUsers(listing);
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[0].userName, QStringLiteral("SYSDBA"));
    EXPECT_EQ(users[0].lastName, QStringLiteral("Server Administrator"));
    EXPECT_TRUE(users[0].admin);
    EXPECT_EQ(users[1].userName, QStringLiteral("ZRVQUVA8"));
    EXPECT_EQ(users[1].userId, 12);
    EXPECT_FALSE(users[1].admin);
    // A listing cut inside an item keeps the users read before it.
    EXPECT_EQ(db::ServiceManager::parseUsers(listing.left(listing.size() - 2)).size(), 2);
    EXPECT_EQ(db::ServiceManager::parseUsers(clumpletText(7, "A").left(3)).size(), 0);
}

TEST(ServiceManager, BackupAndRestoreRoundTripAnEmbeddedDatabase) {
    test::TestDatabase source(test::TestDatabase::Empty, "CREATE TABLE T (ID INTEGER, NOME VARCHAR(20));"
                                                         "INSERT INTO T VALUES (1, 'Conceição');");
    source.detach();
    const QString backupFile = source.folder() + QStringLiteral("/copia.fbk");
    const QString restored = source.folder() + QStringLiteral("/RESTAURADA.FDB");

    db::ServiceManager services({});
    QStringList backupLines;
    services.backup(source.path(), backupFile, true, [&](const QString &line) { backupLines << line; });
    EXPECT_TRUE(QFileInfo(backupFile).size() > 0);
    EXPECT_FALSE(backupLines.isEmpty());
    EXPECT_TRUE(backupLines.join(u'\n').contains(u"T")) << backupLines.join(u'\n').toStdString();

    QStringList restoreLines;
    db::RestoreOptions options;
    options.pageSize = 16384;
    services.restore(backupFile, restored, options, [&](const QString &line) { restoreLines << line; });
    EXPECT_FALSE(restoreLines.isEmpty());

    db::ConnectionSettings settings = source.settings();
    settings.database = restored;
    db::Attachment copy = db::Attachment::attach(settings);
    db::Transaction tr(copy, db::Transaction::Mode::ReadOnly);
    db::Statement st(tr, "SELECT NOME, (SELECT MON$PAGE_SIZE FROM MON$DATABASE) FROM T WHERE ID = 1");
    st.execute();
    ASSERT_TRUE(st.fetch());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("Conceição"));
    EXPECT_EQ(st.value(1).toInt64(), 16384);
}

TEST(ServiceManager, RestoreOverAnOpenDatabaseFailsWithTheServersText) {
    test::TestDatabase source(test::TestDatabase::Empty, "CREATE TABLE T (ID INTEGER);");
    const QString backupFile = source.folder() + QStringLiteral("/copia.fbk");
    db::ServiceManager services({});
    services.backup(source.path(), backupFile, false, {});
    source.attachment(); // still attached: the file cannot be replaced
    try {
        services.restore(backupFile, source.path(), {}, {});
        FAIL() << "restore replaced a database in use";
    } catch (const db::DatabaseError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

TEST(ServiceManager, SweepsAndAnswersTheRootFolder) {
    test::TestDatabase db(test::TestDatabase::Empty, "CREATE TABLE T (ID INTEGER);");
    db.detach();
    db::ServiceManager services({});
    EXPECT_NO_THROW(services.sweep(db.path(), {}));
    EXPECT_FALSE(services.serverRootDirectory().isEmpty());
}
