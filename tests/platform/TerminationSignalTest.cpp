#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

extern "C" void swallowSignal(int) {}

} // namespace

// A handler installed by someone else (the embedded database engine chains its own) never decides:
// each signal ends the event loop.
TEST(TerminationSignals, EndTheEventLoopEvenAfterAnotherHandlerTookThem) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(signal, swallowSignal);
        vesko::ui::quitOnTerminationSignals();
        bool timedOut = false;
        QTimer::singleShot(0, [signal] { std::raise(signal); });
        QTimer::singleShot(5000, [&timedOut] {
            timedOut = true;
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        EXPECT_FALSE(timedOut) << "signal " << signal;
    }
}
