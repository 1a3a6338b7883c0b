#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The revenue-nature codes changed between the budgets of 2021 and 2022: a 2021 table finds the
// next year's budget only through the code each old nature has there. The pairs are data
// (conversao_receitas_2021.txt, carried inside the program), read once, in their order.

// Old code -> new code, both in the table's dotted form ("1112.50.0.1.00"), in the file's order.
using ParesConversao = QList<QPair<QString, QString>>;

// The pairs of a text: one "old;new" a line, blank lines and lines beginning with "#" left out.
// A line that is not one pair of codes raises vesko::Error naming it.
ParesConversao LeParesConversao(const QByteArray &texto);
// The program's own pairs.
const ParesConversao &ParesConversaoReceita();

// The new code of the first pair whose old code equals `codigo` exactly; `codigo` itself when no
// pair has it.
QString ConverteCodReceita(const QString &codigo, const ParesConversao &pares = ParesConversaoReceita());
