#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace vesko::report {

// The rich text of the suite's tables and of the fixed letters is RTF. We read and write the part of
// it those texts use: Windows-1252 bytes (\'hh) and Unicode escapes (\uN with \ucN), font and colour
// tables, bold, italic, underline, font, size, colours and highlight; paragraphs with alignment,
// indents, tabs, line breaks and shading; PNG and JPEG pictures. Other destinations are skipped.
//
// RTF comes from outside (the suite's tables, files in a shared folder): reading is tolerant and
// bounded. Unbalanced groups, a truncated text, absurd sizes or nesting give the text read so far;
// embedded objects, field instructions and links are dropped, never run or followed (a field's
// shown result stays as text).

// The value is RTF rather than plain text ("{\rtf" at its start, blanks aside).
bool isRtf(const QString &text);
bool isRtf(const QByteArray &bytes);

// Replaces the document's content with the RTF's.
void rtfToDocument(const QByteArray &rtf, QTextDocument &doc);
// The document as RTF (Windows-1252 as \'hh, other characters as \uN).
QByteArray documentToRtf(const QTextDocument &doc);

// What a reader of the text sees: an RTF value's characters without its markup (paragraphs as line
// breaks), any other value unchanged. For columns the suite may hold either way (a commitment's
// description) printed where no rich text is laid out.
QString rtfToPlainText(const QString &text);

} // namespace vesko::report
