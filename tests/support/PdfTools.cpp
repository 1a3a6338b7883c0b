/*
 * Runs PDF command-line tools as child processes and returns what they print, whole or cut to one
 * field.
 */
#include "support/PdfTools.h"

#include <QProcess>
#include <QRegularExpression>

namespace vesko::test {

ToolResult runTool(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()),
            p.exitCode()};
}

QString pdfText(const QString &file) {
    // The last "-" sends the text to standard output, where runTool collects it.
    return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}).out;
}

QString pdfInfo(const QString &file) {
    return runTool(QStringLiteral("pdfinfo"), {file}).out;
}

QString pdfInfoField(const QString &file, const QString &key) {
    // Multiline mode anchors ^ and $ at each line, so key "Pages" finds "Pages: 3" mid-report and
    // captures "3".
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                QRegularExpression::MultilineOption);
    return re.match(pdfInfo(file)).captured(1).trimmed();
}

} // namespace vesko::test
