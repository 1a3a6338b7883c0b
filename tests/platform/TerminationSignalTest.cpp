#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace {

extern "C" void swallowSignal(int) {}

} // namespace

// The embedded database engine installs its own SIGTERM handler, which left the program running after
// a log-out or a kill. Each signal must end the event loop instead.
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
