#pragma once

#include "platform/report/OutputSettings.h"
#include "platform/report/ReportDocument.h"

#include <QByteArray>
#include <QString>

namespace vesko::report {

// The document as PDF bytes: one page per laid-out page at its own size, fonts embedded, title,
// author and creator in the document information (and in the XMP metadata for PDF/A-1b).
QByteArray renderPdf(const ReportDocument &doc, const PdfSettings &settings);

// Writes the PDF to the file completely or not at all; an existing file is replaced. Raises
// ReportError when the file cannot be written.
void writePdfFile(const ReportDocument &doc, const QString &fileName, const PdfSettings &settings);

// Adds /Author to a finished PDF's information dictionary and dc:creator to its XMP metadata, moving
// the cross-reference offsets accordingly. The PDF writer of the toolkit has no author of its own.
QByteArray withPdfAuthor(const QByteArray &pdf, const QString &author);

} // namespace vesko::report
