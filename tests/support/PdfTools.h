#pragma once

#include <QString>
#include <QStringList>

namespace vesko::test {

struct ToolResult {
    QString out;
    QString err;
    int code = -1;
};

// Runs a command-line tool (argument vector, no shell) and waits up to a minute for it.
ToolResult runTool(const QString &program, const QStringList &args);
// The text of a PDF as pdftotext lays it out.
QString pdfText(const QString &file);
// pdfinfo's report of a PDF.
QString pdfInfo(const QString &file);
// One field of pdfinfo's report ("Pages", "Page size"), trimmed; empty when absent.
QString pdfInfoField(const QString &file, const QString &key);

} // namespace vesko::test
