#include "platform/ui/Application.h"

#include <QDebug>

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

} // namespace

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

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleException(receiver, std::current_exception());
    }
    return false;
}

} // namespace vesko::ui
