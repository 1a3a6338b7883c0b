#include "support/TestDatabase.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/ServiceManager.h"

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
