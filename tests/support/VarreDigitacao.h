#pragma once

#include "support/FakeDialogService.h"

#include <QStringList>
#include <QWidget>

namespace vesko::test {

// Types what users type into every editable cell of every grid of a window (the first row; a new
// one where the grid takes new rows and holds none) and into every bound edit: "1.500",
// "1.500,25", "7x", "31/02/2025" and, in a text field, one character more than it holds. Each must be
// stored as meant (read the Brazilian way, the text whole) or refused: a message shown through the
// dialog service, the editor still holding the text, the field unchanged. Answers one line per cell
// that did otherwise, and counts the cells tried.
struct Digitacao {
    QStringList falhas;
    int celulas = 0;
};
Digitacao varreDigitacao(QWidget &janela, FakeDialogService &dialogos);

} // namespace vesko::test
