#pragma once

#include <QString>

namespace relacoescontrata {

// Shapes the demonstration's procurements lack, added to the demo of the year (2022 or 2025): the
// chamber's own procurement under the town hall's procurement number, with a contract of the
// chamber amended three times; a procurement realised in the last second of March and homologated on
// 1 April; a typed auction whose record two managing bodies share, with three bidders and a warning
// without dates; texts with line breaks, quotes, "\" and "|"; the largest amount the columns hold.
QString formasContrata(int ano);

} // namespace relacoescontrata
