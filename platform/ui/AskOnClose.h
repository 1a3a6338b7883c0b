#pragma once

#include <functional>

class QWidget;

namespace vesko::ui {

// A window whose typing is not saved yet asks, however it is closed (its close box, Esc, its exit
// button), "Os dados foram alterados. Deseja salvar as alterações?": "Sim" saves and closes (it
// stays open when the save failed), "Não" drops the typing and closes, "Cancelar" stays.
// `pending` tells whether anything is unsaved; `save` answers whether it saved.
void askToSaveOnClose(QWidget &window, std::function<bool()> pending, std::function<bool()> save);

// A window whose save on closing was refused (a row the database would not take, a text a column
// would not take), the refusal already said: the user chooses between staying with the rows as typed
// and leaving them unsaved, so that no refusal keeps the window from closing. True to leave, and also
// when the box answers as closed (the program is ending); the caller then drops the unsaved rows.
bool leaveUnsaved(QWidget &window);

} // namespace vesko::ui
