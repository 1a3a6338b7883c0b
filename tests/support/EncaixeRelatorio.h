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

// The amounts of the printing that the text of its PDF, written to `pdf`, does not hold whole.
QStringList confereValoresNoPdf(const report::ReportDocument &doc, const QString &pdf,
                                const QString &relatorio = {});

} // namespace vesko::test
