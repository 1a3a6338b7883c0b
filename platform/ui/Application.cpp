#include "platform/ui/Application.h"

#include <QDebug>
#include <QLibraryInfo>
#include <QTranslator>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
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

int g_signalSocket[2] = {-1, -1};

extern "C" void onTerminationSignal(int) {
    const char byte = 1;
    // Only async-signal-safe work here: the event loop reads the byte and quits.
    [[maybe_unused]] const ssize_t written = ::write(g_signalSocket[0], &byte, 1);
}

} // namespace

void quitOnTerminationSignals() {
    if (g_signalSocket[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSocket) != 0)
            return;
        auto *notifier = new QSocketNotifier(g_signalSocket[1], QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
            char byte;
            [[maybe_unused]] const ssize_t read = ::read(g_signalSocket[1], &byte, 1);
            QCoreApplication::quit();
        });
    }
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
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
