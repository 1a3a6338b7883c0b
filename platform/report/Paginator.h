#pragma once

#include "platform/report/ReportDocument.h"

namespace vesko::report {

class Report;

// Lays out every page of one printing of the report: runs its handlers, reads its pipelines and
// places its bands as positioned boxes. Nothing is painted here; the preview, the printer, the PDF
// and the spreadsheet work from the result.
//
// Rules of the layout, as the reports rely on them:
// - Page header at the top of every page (its first-page flag aside), page footer at the bottom at
//   its design height, the title after the header of the first page, the summary after the last
//   group footer.
// - A band that does not fit in what is left of the page moves to the next one; a band that grows
//   (memos that wrap and stretch, sub-reports that flow beside each other) breaks across pages,
//   side-by-side sub-reports each going on in their own column, their page header printed again.
// - Groups break on their field; a group marked keep-together that would break moves whole to a new
//   page when it did not already start at the top of one. Sums in a group header see the whole
//   group ahead.
// - "Page x of y" and the page count are filled in once all pages are known.
ReportDocument layoutReport(Report &report);

} // namespace vesko::report
