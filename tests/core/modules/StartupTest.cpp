#include "core/modules/FormRegistry.h"
#include "core/modules/Startup.h"
#include "platform/sys/Errors.h"
#include "support/FakeDialogService.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace vesko;

namespace {

struct StartupFixture : ::testing::Test {
    void SetUp() override {
        startup::unregisterAllModules();
        startup::resetProgramEndForTests();
    }
    void TearDown() override {
        startup::unregisterAllModules();
        startup::resetProgramEndForTests();
    }
};

} // namespace

TEST_F(StartupFixture, CreatesInTheFixedOrderAndGoesOnAfterAFailure) {
    QStringList calls;
    // Registered out of order on purpose: the order comes from the table, not from registration.
    startup::registerModule(QStringLiteral("TDmFD"), [&] { calls << "TDmFD"; });
    startup::registerModule(QStringLiteral("TFrmPrincipalMA"), [&] {
        calls << "TFrmPrincipalMA";
        throw Error(QStringLiteral("falhou"));
    });
    startup::registerModule(QStringLiteral("TDM"), [&] { calls << "TDM"; });
    QStringList reported;
    const QStringList created = startup::createModules([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const Error &err) {
            reported << err.message();
        }
    });
    EXPECT_EQ(calls, (QStringList{"TDM", "TFrmPrincipalMA", "TDmFD"}));
    EXPECT_EQ(created, (QStringList{"TDM", "TDmFD"}));
    EXPECT_EQ(reported, QStringList{"falhou"});
}

TEST_F(StartupFixture, EndRequestedTwiceEndsOnceAndTheLoopReturnsAtOnce) {
    int later = 0;
    startup::registerModule(QStringLiteral("TDM"), [] { startup::requestProgramEnd(); });
    startup::registerModule(QStringLiteral("TDmFD"), [&] {
        ++later; // the remaining steps still run
        startup::requestProgramEnd();
    });
    startup::createModules({});
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(startup::programEndRequested());
    // A guard so a broken quit cannot hang the test.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(startup::runMessageLoop(), 1); // a start-up that failed ends with a failure code
}

// A termination request while start-up runs (its message on screen): no further module, no loop.
TEST_F(StartupFixture, ATerminationRequestStopsStartUpAndTheLoopNeverRuns) {
    int later = 0;
    startup::registerModule(QStringLiteral("TDM"), [] { startup::requestTermination(); });
    startup::registerModule(QStringLiteral("TDmFD"), [&] { ++later; });
    EXPECT_EQ(startup::createModules({}), QStringList{QStringLiteral("TDM")});
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(startup::terminationRequested());
    EXPECT_EQ(startup::runMessageLoop(), 0);
    // The request ended every event loop; one run to its end lets the next test's loops run again.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

TEST(FormRegistry, UnregisteredFormSaysSoAndRegisteredOneGetsItsFields) {
    test::FakeDialogService fake;
    forms::unregisterAllForms();
    EXPECT_EQ(forms::openForm(QStringLiteral("TFrmAnexo_I")), 0);
    ASSERT_EQ(fake.texts().size(), 1);
    EXPECT_TRUE(fake.texts().front().contains(QStringLiteral("não está disponível")));

    QVariantMap seen;
    forms::registerForm(QStringLiteral("TFrmAnexo_I"), [&](const QVariantMap &f) {
        seen = f;
        return 1;
    });
    EXPECT_EQ(forms::openForm(QStringLiteral("TFrmAnexo_I"), {{"Mes", "01 - Janeiro"}}), 1);
    EXPECT_EQ(seen.value("Mes").toString(), "01 - Janeiro");
    EXPECT_EQ(fake.texts().size(), 1);
    forms::unregisterAllForms();
}
