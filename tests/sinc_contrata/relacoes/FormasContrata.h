#pragma once

#include <QString>

namespace relacoescontrata {

// Shapes the demonstration's procurements lack, added to the demo of the year (2022 or 2025): the
// chamber's own procurement under the town hall's procurement number, with a contract of the
// chamber amended three times; a procurement realised in the last second of March and homologated on
// 1 April; a typed auction whose record two managing bodies share, with three bidders and a warning
// without dates; texts with line breaks, quotes, "\" and "|"; the largest amount the columns hold.
QString formasContrata(int ano);
// The values the demonstration of the year leaves out on purpose (a procurement without kind, an
// amendment without inscription date, agreements without account, a body without document, a
// contract typed with its code alone), typed in: a file the unchanged run keeps back would hide
// what a relation does to it.
QString completaDemo(int ano);

} // namespace relacoescontrata
