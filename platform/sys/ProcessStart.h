#pragma once

#include <QString>
#include <QStringList>

namespace vesko::process {

// Starts a program with an argument vector (never through a shell), detached: it runs on its own
// session, with its standard input and output on the null device, and the program does not wait for
// it. The program's termination signals are blocked in every thread (they reach its event loop
// only), so the started program gets them back: an empty signal mask and the default actions.
// A program without a folder is looked up in PATH. False when it could not be started.
bool startDetached(const QString &program, const QStringList &arguments);

} // namespace vesko::process
