#pragma once

#include <QString>

#include <functional>

namespace vesko::ui {

// Keeps the screen answering while a database call blocks (a write waits on the server for a row
// another station holds; a server's answer is slow or stalls on the network; an attachment waits for
// a server that does not answer), so that the user can stop it: the call runs on a thread of its own
// while the main thread handles window messages, and a stop (vesko::db::cancelWaitingStatements)
// makes it fail at once as cancelled, without its own changes. An attachment being made is left
// behind on a stop (and on a request to end the program): the caller gets its cancellation at once,
// and the attachment ends on its own within the connect timeout.
//
// A call that answers within a few hundredths of a second is never noticed. After that:
// - while a run holds the screen (`runHoldsScreen` answers true: its window leaves only its own
//   "Cancelar" acting and the main window refuses everything else), window messages are handled as
//   between two of its files, and that "Cancelar" stops the wait;
// - otherwise the user's clicks and keys are held back (a second click on "Gravar" must not start a
//   second save under the first), and after a second a modal box "frmEsperaBloqueio" says what the
//   program waits for (the row of a table, the server's answer, the connection) and offers
//   "Cancelar" (btnCancelar), which stops the wait. An attachment shows the box even while a run
//   holds the screen.
// Calls made from any other thread than the main one, or before the application object exists, run
// in place.
void installLockWaitScreen(std::function<bool()> runHoldsScreen);
void removeLockWaitScreen();

// What the box says while a write of `table` (empty: unknown) waits.
QString lockWaitText(const QString &table);

} // namespace vesko::ui
