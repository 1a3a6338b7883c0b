#pragma once

#include "platform/report/ReportDocument.h"

class QPrinter;

namespace vesko::report {

// Sends the pages to a printer that is already set up (by the print dialog or by default): each
// page at its own size and orientation, painted from the paper's corner. The printer's page range
// is honoured when one was chosen.
void printDocument(const ReportDocument &doc, QPrinter &printer);

} // namespace vesko::report
