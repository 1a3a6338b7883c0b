#pragma once

#include <functional>

class QWidget;

namespace vesko::ui {

// A window whose typing is not saved yet asks, however it is closed (its close box, Esc, its exit
// button), "Os dados foram alterados. Deseja salvar as alterações?": "Sim" saves and closes (it
// stays open when the save failed), "Não" drops the typing and closes, "Cancelar" stays.
// `pending` tells whether anything is unsaved; `save` answers whether it saved.
void askToSaveOnClose(QWidget &window, std::function<bool()> pending, std::function<bool()> save);

} // namespace vesko::ui
