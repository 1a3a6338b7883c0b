#pragma once

#include "platform/data/TField.h"
#include "support/FakeDialogService.h"

#include <QStringList>
#include <QWidget>

#include <optional>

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

// The good and bad inputs users type or paste, the Brazilian way: amounts with and without their
// thousands dot, one decimal too many, a law number written "14.133", letters in a number, an
// impossible date, documents with their punctuation (a valid and an invalid CPF, a CNPJ), a
// negative, nothing. The sweep above types the first four into every cell; the walks draw from all.
QStringList entradasBrasileiras();

// What a typed text means for the field, read the Brazilian way; nothing when it cannot mean anything
// (not a number or date, longer than the field, more decimals than it keeps).
std::optional<data::Value> significado(const data::TField &f, const QString &texto);

} // namespace vesko::test
