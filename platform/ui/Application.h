#pragma once

#include <QApplication>

class QTranslator;

#include <exception>
#include <functional>

namespace vesko::ui {

// The application's exception event: the one place an exception that no code handled ends up. The
// program binds its global handler here; binding again replaces the handler.
using ExceptionHandler = std::function<void(QObject *sender, std::exception_ptr error)>;

void setExceptionHandler(ExceptionHandler handler);
bool hasExceptionHandler();
// Hands the exception to the bound handler; without one it is written to the standard error. Never
// throws: a handler that fails is reported the same way.
void handleException(QObject *sender, std::exception_ptr error);
// Runs a screen's handler; an exception it raises goes to handleException (the handler ends there,
// the screen stays). Answers true when the handler ran to its end.
bool runHandled(QObject *sender, const std::function<void()> &action);

// The application object: an exception that escapes an event handler reaches handleException
// instead of unwinding through the event loop, and the loop goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Qt's own dialogs (file, folder, print, message boxes) speak the program's fixed language, Portuguese
// (Brazil), whatever the machine's: Qt's Portuguese translations (Debian package
// qt6-translations-l10n) are installed into the application, which owns them. Answers the installed
// translator; nullptr when the translations are missing, and the dialogs then stay in English.
QTranslator *installPortugueseTranslations();

// A termination request from the system (SIGTERM, SIGINT, SIGHUP: a log-out, a kill, Ctrl+C) ends the
// event loop so that the program shuts down the ordinary way, closing its connections and freeing its
// modules. No signal handler runs at all: the embedded database engine chains a handler of its own to
// these signals that shuts the engine down under the open attachments, after which closing them never
// returns. So the signals stay blocked in every thread (blockTerminationSignals, first thing in
// main(), before any thread exists) and a thread of the program's own reads them from a signal
// descriptor (quitOnTerminationSignals): the event loop may be held by a database call that stalls on
// the network, so `atOnce` runs on that thread at once (it must be safe from any thread: it stops the
// calls in progress), and the request is then posted to the event loop. Programs the program starts
// get the signals back (vesko::process::startDetached).
//
// `onRequest`, when given, decides what a request does instead of ending the loop at once (the
// program lets a generation in progress stop at its next safe point first).
void blockTerminationSignals();
void quitOnTerminationSignals(std::function<void()> onRequest = {}, std::function<void()> atOnce = {});
// A termination signal arrived: nobody is there to answer a box any more (the dialog service shows
// none from then on).
bool terminationRequested();
// What a termination signal does, from the calling thread (the signal thread's part: `atOnce`, then
// the request posted to the event loop): for a test process, whose threads started before any signal
// could be blocked, so that a real signal may reach one of them (and the database client's handler).
void deliverTerminationRequest();

} // namespace vesko::ui
