#include "platform/ui/Application.h"

#include <QDebug>
#include <QLibraryInfo>
#include <QTranslator>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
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

int g_signalFd = -1;

} // namespace

void blockTerminationSignals() {
    const sigset_t set = terminationSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void quitOnTerminationSignals(std::function<void()> onRequest) {
    blockTerminationSignals();
    static std::function<void()> handler;
    handler = std::move(onRequest);
    if (g_signalFd >= 0)
        return;
    const sigset_t set = terminationSignals();
    g_signalFd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (g_signalFd < 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalFd, QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        signalfd_siginfo info;
        while (::read(g_signalFd, &info, sizeof info) == ssize_t(sizeof info)) {
        }
        if (handler)
            handler();
        else
            QCoreApplication::quit();
    });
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

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(receiver, std::current_exception());
    }
    return false;
}

} // namespace vesko::ui
