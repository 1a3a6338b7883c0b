#pragma once

class QWidget;

namespace vesko::ui {

// Finishes the cell being typed in, in every dataset grid of the window, before a button reads the
// grids' datasets (saving, generating, importing, loading another table); false when a grid refused
// what was typed: the user has been told, the text stays in its cell and the button must stop.
bool finishEditingIn(QWidget &window);

} // namespace vesko::ui
