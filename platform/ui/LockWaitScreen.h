#pragma once

#include <QString>

#include <functional>

namespace vesko::ui {

// Keeps the screen answering while a statement waits on the server for a row another station holds,
// so that the user can stop the wait: the statement runs on a worker thread while the main thread
// handles window messages, and a stop (vesko::db::cancelWaitingStatements) makes it fail at once as
// cancelled, without its own changes, instead of at the end of the lock timeout.
//
// A statement that answers within a few hundredths of a second is never noticed. After that:
// - while a run holds the screen (`runHoldsScreen` answers true: its window leaves only its own
//   "Cancelar" acting and the main window refuses everything else), window messages are handled as
//   between two of its files, and that "Cancelar" stops the wait;
// - otherwise the user's clicks and keys are held back (a second click on "Gravar" must not start a
//   second save under the first), and after a second a modal box "frmEsperaBloqueio" says the program
//   waits for the database and offers "Cancelar" (btnCancelar), which stops the wait.
// Calls made from any other thread than the main one, or before the application object exists, run
// in place.
void installLockWaitScreen(std::function<bool()> runHoldsScreen);
void removeLockWaitScreen();

// What the box says while a write of `table` (empty: unknown) waits.
QString lockWaitText(const QString &table);

} // namespace vesko::ui
