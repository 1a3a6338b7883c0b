#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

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
        // Sent to the process, as a log-out or a kill sends it (raise() would send it to this thread only).
        QTimer::singleShot(0, [signal] { ::kill(::getpid(), signal); });
        QTimer::singleShot(5000, [&timedOut] {
            timedOut = true;
            QCoreApplication::quit();
        });
        QCoreApplication::exec();
        EXPECT_FALSE(timedOut) << "signal " << signal;
    }
}
