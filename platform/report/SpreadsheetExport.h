#pragma once

#include "platform/report/OutputSettings.h"
#include "platform/report/ReportDocument.h"

#include <QString>

namespace vesko::report {

// The laid-out report as an .xlsx worksheet: every exported box lands in the cell of its column (the
// distinct left edges of the boxes) and row (the distinct tops, page after page), amounts as numbers
// in the report's format, pictures where they stood. Lines, shapes and tables are left out unless
// the settings name them. Written completely or not at all; raises ReportError on failure.
void writeSpreadsheet(const ReportDocument &doc, const QString &fileName, const SpreadsheetSettings &settings,
                      const QString &title = {});

} // namespace vesko::report
