#pragma once

#include <initializer_list>

class QWidget;

namespace vesko::ui {

// Finishes the cell being typed in, in every dataset grid of the window, before a button reads the
// grids' datasets (saving, generating, importing, loading another table); false when a grid refused
// what was typed: the user has been told, the text stays in its cell and the button must stop.
bool finishEditingIn(QWidget &window);

class DataSetGrid;

// Confirms the row each grid's dataset is typing in, as leaving the row would, before a button saves
// the datasets. False when an event handler of the dataset refused the row: it has told the user
// why, the row stays as typed to be corrected, and the button must stop (confirming it again would
// say the same refusal twice). A refusal of any other kind is left to the save, which reports it.
bool confirmRows(std::initializer_list<DataSetGrid *> grids);

} // namespace vesko::ui
