#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "support/QtPrinters.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace vesko;

TEST(ConnectionParams, NamesMatchWithoutCaseAndKeepTheirOrder) {
    db::ConnectionParams p;
    p.assign({"DriverID=FB", "Database=/dados/QUVA2025.FDB", "user_name=ZRVQUVA8", "Semvalor"});
    p.setValue(QStringLiteral("USER_NAME"), QStringLiteral("SYSDBA"));
    p.setValue(QStringLiteral("Password"), QStringLiteral("a=b"));
    EXPECT_EQ(p.userName(), QStringLiteral("SYSDBA"));
    EXPECT_TRUE(p.contains(QStringLiteral("semvalor")));
    EXPECT_EQ(p.toStringList(), (QStringList{"DriverID=FB", "Database=/dados/QUVA2025.FDB",
                                             "user_name=SYSDBA", "Semvalor=", "Password=a=b"}));
    p.remove(QStringLiteral("SEMVALOR"));
    EXPECT_FALSE(p.contains(QStringLiteral("Semvalor")));
}

TEST(Connection, AttachmentStrings) {
    struct Case {
        QStringList params;
        QString expected;
    };
    const QList<Case> cases = {
        {{"Database=/dados/Q.FDB"}, "/dados/Q.FDB"},
        {{"Database=srv:/dados/Q.FDB"}, "srv:/dados/Q.FDB"},
        {{"Database=/dados/Q.FDB", "Server=srv", "Port=3051", "Protocol=TCPIP"}, "srv/3051:/dados/Q.FDB"},
        {{"Database=C:\\dados\\Q.FDB", "Server=srv"}, "srv:C:\\dados\\Q.FDB"},
        {{"Database=/dados/Q.FDB", "Server=localhost", "Port=3050", "Protocol=Local"}, "/dados/Q.FDB"},
    };
    for (const Case &c : cases) {
        db::ConnectionParams p;
        p.assign(c.params);
        EXPECT_EQ(db::Connection::attachmentString(p), c.expected) << c.params.join(u',').toStdString();
    }
}

TEST(Connection, EventsStatementsAndTransactions) {
    test::TestDatabase database(test::TestDatabase::Empty, "CREATE TABLE T (ID INTEGER, NOME VARCHAR(20));");
    db::Connection cnx(QStringLiteral("cnx"));
    QStringList events;
    cnx.setBeforeConnect([&](db::Connection &c) {
        events << QStringLiteral("before");
        // The handler decides where the connection goes.
        c.params().setValue(QStringLiteral("Database"), database.path());
        c.params().setValue(QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
    });
    cnx.setAfterConnect(
        [&](db::Connection &c) { events << (c.isConnected() ? "after, open" : "after, closed"); });
    cnx.open();
    cnx.open(); // already open: no second round of events
    EXPECT_EQ(events, (QStringList{"before", "after, open"}));

    EXPECT_EQ(cnx.execute(QStringLiteral("INSERT INTO T VALUES (:ID, :NOME)"),
                          {{QStringLiteral("ID"), 1}, {QStringLiteral("NOME"), QStringLiteral("d'Ávila")}}),
              1);
    cnx.startTransaction();
    cnx.execute(QStringLiteral("INSERT INTO T VALUES (2, 'x')"));
    cnx.rollback();
    cnx.startTransaction();
    cnx.execute(QStringLiteral("INSERT INTO T VALUES (3, 'y')"));
    cnx.close(); // a transaction left open is rolled back
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT LIST(ID) FROM T")).toString(), QStringLiteral("1"));
    EXPECT_EQ(database.scalar(QStringLiteral("SELECT NOME FROM T")).toString(), QStringLiteral("d'Ávila"));
    EXPECT_THROW(cnx.execute(QStringLiteral("DELETE FROM T")), Error);
}

TEST(Connection, AFailingOpenLeavesItClosedAndAnAfterConnectErrorLeavesItOpen) {
    test::TestDatabase database(test::TestDatabase::Empty);
    db::Connection missing(QStringLiteral("missing"));
    missing.params().setValue(QStringLiteral("Database"), database.folder() + QStringLiteral("/NAO.FDB"));
    EXPECT_THROW(missing.open(), db::DatabaseError);
    EXPECT_FALSE(missing.isConnected());

    db::Connection cnx(QStringLiteral("cnx"));
    cnx.params().setValue(QStringLiteral("Database"), database.path());
    cnx.params().setValue(QStringLiteral("User_Name"), QStringLiteral("SYSDBA"));
    cnx.setAfterConnect([](db::Connection &) { throw Error(QStringLiteral("depois")); });
    EXPECT_THROW(cnx.open(), Error);
    EXPECT_TRUE(cnx.isConnected());
}
