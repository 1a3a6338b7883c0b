#pragma once

#include "platform/report/OutputSettings.h"
#include "platform/report/ReportDocument.h"

#include <QString>

namespace vesko::report {

class Report;

// The standard preview and export set-up of the program's reports, without printing:
// continuous pages zoomed by percentage (the user's percentage when given, else the report's own),
// text search on and visible, PDF as the default file device with PDF/A, the author and the title
// "Impressão", printing to file allowed, spreadsheet export as "QUVA 8.0" with the report's texts and
// pictures and the file opened afterwards, a blank report when there is no data. With a file name
// the printing goes straight to that PDF without dialog; otherwise to the screen when the report
// names no device.
void applyStandardSettings(Report &report, const StandardReportSettings &settings);

// Prints the report on its device: the preview (returns when it closes), the printer (through the
// print dialog unless it is off), or a PDF or spreadsheet file. Raises ReportError.
void printReport(Report &report);

// Prints the report once into a file without dialog and without opening it (title "QUVA", the
// given author), replacing the file; then puts the device back to "Screen" and the print dialog
// back on, also when the printing failed. With streamCopy the report is also rendered to memory as
// PDF and that copy saved to the same file.
void printReportToFile(Report &report, const QString &deviceType, const QString &fileName, bool streamCopy,
                       const QString &author);

// Renders the report as PDF in memory with its PDF settings and saves the bytes to the file.
void savePdfToFile(Report &report, const QString &fileName);

// Writes laid-out pages to a file device (PDF or spreadsheet) and opens the file afterwards when its
// settings say so. Used by the printing above and by the preview's save command.
void saveDocument(const ReportDocument &doc, DeviceType device, const QString &fileName,
                  const OutputSettings &settings);

} // namespace vesko::report
