#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>
#include <QStringList>

namespace vesko::test {

// The fit check of a printing, on its laid-out pages. One line per fault, naming the report, the page
// and the box:
// - a text holding a digit (an amount, a date, an id, a code) printed short of its whole text, or
//   painted beyond its box where the painting cuts it;
// - two texts over each other, or two on one line with no blank between them (a heading run into its
//   neighbour);
// - a rule drawn through a text, a text beyond the page's edge;
// - a page without the page header or the page number that the report's other pages have (the first
//   page may leave the page header to the title).
// `relatorio` names the report in the lines (the hub's item; empty: the layout's name).
QStringList confereEncaixe(const report::ReportDocument &doc, const QString &relatorio = {});

// The names of `nomes` (of entities, units, creditors) that the printing cuts: a text ending with the
// cut mark whose start, alone or with the lines of its component just above it, begins one of them.
// One line per cut, naming the report, the page and the box.
QStringList confereNomes(const report::ReportDocument &doc, const QStringList &nomes,
                         const QString &relatorio = {});

// A name of `tamanho` characters as a court file may carry it: `inicio` and then words, no digit (a
// text holding a digit already prints whole, as an amount does).
QString nomeLongo(const QString &inicio, int tamanho = 100);

// The amounts of the printing that the text of its PDF, written to `pdf`, does not hold whole.
QStringList confereValoresNoPdf(const report::ReportDocument &doc, const QString &pdf,
                                const QString &relatorio = {});

} // namespace vesko::test
