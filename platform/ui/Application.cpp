/*
 * Gives stray exceptions and termination signals one route each. Exceptions caught in
 * Application::notify or runHandled reach the single bound handler through handleException, or the
 * standard error when none is bound. Blocked signals wait on a descriptor polled by the thread of
 * a static Watcher; deliver() runs one callback there and queues the other to the event loop. The
 * Watcher's mutex guards both callbacks and the posting flags.
 */
#include "platform/ui/Application.h"

#include <QDebug>
#include <QLibraryInfo>
#include <QTranslator>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

#include <typeinfo>

namespace vesko::ui {

namespace {

ExceptionHandler &boundHandler() {
    static ExceptionHandler handler;
    return handler;
}

void writeToStandardError(QObject *sender, std::exception_ptr error) {
    const QString where =
        sender ? QString::fromLatin1(sender->metaObject()->className()) : QStringLiteral("-");
    // An exception_ptr cannot be inspected directly, so it is rethrown to learn its type. The
    // pointer must not be null, which handleException checks first.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Unhandled exception in" << where << ":" << QString::fromUtf8(e.what());
    } catch (...) {
        qWarning().noquote() << "Unhandled exception of an unknown type in" << where;
    }
}

sigset_t terminationSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&set, signal);
    return set;
}

// The thread that reads the termination signals. The event loop cannot read them itself: it may be
// held by a database call that stalls on the network, and the request must reach that call (atOnce)
// from outside it. The request is then handed to the event loop (onRequest), posted to the
// application object while it exists.
class Watcher {
public:
    // The write makes m_stop readable and so wakes the endless poll. The descriptors are closed
    // only after the join, because the loop may use them until then.
    ~Watcher() {
        if (!m_thread.joinable())
            return;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_stop, &one, sizeof one);
        m_thread.join();
        ::close(m_stop);
        ::close(m_signals);
    }

    static Watcher &instance() {
        static Watcher w;
        return w;
    }

    void set(std::function<void()> onRequest, std::function<void()> atOnce) {
        std::lock_guard lock(m_mutex);
        m_onRequest = std::move(onRequest);
        m_atOnce = std::move(atOnce);
        m_posting = QCoreApplication::instance() != nullptr;
        // Registers the routine once per application object. stopPosting clears the flag, so a
        // set() made under a later application object registers again.
        if (m_posting && !m_postRoutine) {
            m_postRoutine = true;
            // Called when the application object goes: nothing is posted to it afterwards.
            qAddPostRoutine([] { Watcher::instance().stopPosting(); });
        }
    }

    // The calling thread must already have the signals blocked: the new thread inherits its mask,
    // and a signal descriptor receives only signals that are not delivered the normal way.
    void start() {
        if (m_thread.joinable())
            return;
        const sigset_t set = terminationSignals();
        m_signals = ::signalfd(-1, &set, SFD_CLOEXEC);
        m_stop = ::eventfd(0, EFD_CLOEXEC);
        if (m_signals < 0 || m_stop < 0)
            return;
        m_thread = std::thread([this] { loop(); });
    }

    bool requested() const { return m_requested.load(); }

    void stopPosting() {
        std::lock_guard lock(m_mutex);
        m_posting = false;
        m_postRoutine = false;
    }

private:
    void loop() {
        for (;;) {
            pollfd fds[2] = {{m_signals, POLLIN, 0}, {m_stop, POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // Tested before the signals, so shutdown wins when both descriptors are ready.
            if (fds[1].revents)
                return;
            signalfd_siginfo info;
            if (::read(m_signals, &info, sizeof info) != ssize_t(sizeof info))
                continue;
            deliver();
        }
    }

public:
    void deliver() {
        // Set before the callbacks, so terminationRequested() already answers true while m_atOnce
        // runs.
        m_requested = true;
        // Held to the end, so stopPosting() cannot come between the test of m_posting and the
        // posting. The mutex is not recursive: m_atOnce must not call quitOnTerminationSignals.
        std::lock_guard lock(m_mutex);
        if (m_atOnce)
            m_atOnce();
        if (!m_posting)
            return;
        // The lambda carries its own copy of the handler, so a later set() does not change a
        // request already queued.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [handler = m_onRequest] {
                if (handler)
                    handler();
                else
                    QCoreApplication::quit();
            },
            Qt::QueuedConnection);
    }

private:

    std::mutex m_mutex;
    std::function<void()> m_onRequest, m_atOnce;
    bool m_posting = false;
    bool m_postRoutine = false;
    // Atomic because requested() reads it without the mutex; nothing sets it back to false.
    std::atomic<bool> m_requested{false};
    int m_signals = -1, m_stop = -1;
    std::thread m_thread;
};

} // namespace

void blockTerminationSignals() {
    const sigset_t set = terminationSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// The order matters: the mask is set before the thread that inherits it exists, and the callbacks
// before the first signal can be read. A further call replaces the callbacks and keeps the running
// thread.
void quitOnTerminationSignals(std::function<void()> onRequest, std::function<void()> atOnce) {
    blockTerminationSignals();
    Watcher &w = Watcher::instance();
    w.set(std::move(onRequest), std::move(atOnce));
    w.start();
}

bool terminationRequested() {
    return Watcher::instance().requested();
}

void deliverTerminationRequest() {
    Watcher::instance().deliver();
}

void setExceptionHandler(ExceptionHandler handler) {
    boundHandler() = std::move(handler);
}

bool hasExceptionHandler() {
    return static_cast<bool>(boundHandler());
}

void handleException(QObject *sender, std::exception_ptr error) {
    if (!error)
        return;
    const ExceptionHandler handler = boundHandler(); // a copy: the handler may rebind itself
    if (!handler) {
        writeToStandardError(sender, error);
        return;
    }
    try {
        handler(sender, error);
    } catch (...) {
        // The error the handler was given is written first, then the one it raised itself.
        writeToStandardError(sender, error);
        writeToStandardError(sender, std::current_exception());
    }
}

bool runHandled(QObject *sender, const std::function<void()> &action) {
    try {
        action();
        return true;
    } catch (...) {
        handleException(sender, std::current_exception());
        return false;
    }
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

QTranslator *installPortugueseTranslations() {
    auto *t = new QTranslator(qApp);
    if (!t->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return nullptr;
    }
    QCoreApplication::installTranslator(t);
    return t;
}

// After an exception the sender of the event gets false, as for an event nobody handled.
bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(receiver, std::current_exception());
    }
    return false;
}

} // namespace vesko::ui
