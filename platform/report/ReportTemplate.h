#pragma once

#include "platform/report/ReportError.h"
#include "platform/report/ReportLayout.h"

#include <QByteArray>
#include <QString>

namespace vesko::report {

// User templates: a whole layout (page set-up, bands, groups, every component and nested sub-reports,
// pictures in base64) as readable XML under our own root element with a format version. Pipelines,
// handlers and components stay referred to by name, so a template finds the data module's datasets and
// routines. Template files keep the names the reports have always used ("MANEXO_III.RTM"), and the
// folder is shared by every workstation: reading is bounded and never half-loads a layout.

// What a template file holds, told by its first bytes alone: files of the designer the suite used
// before (its binary stream "TPF0" or its text form "object ...") are never parsed, their caller
// decides what to do with them; a file that is neither that nor ours is damaged.
enum class TemplateKind { Missing, Ours, Legacy, Damaged };
TemplateKind templateKind(const QString &fileName);

// A file of another format under a template name.
class LegacyTemplateError : public ReportError {
public:
    using ReportError::ReportError;
};

QByteArray layoutToXml(const ReportLayout &layout);
// Raises ReportError naming `source` and the line for damaged XML, a newer format or absurd content.
ReportLayout layoutFromXml(const QByteArray &xml, const QString &source = QString());

// Written completely or not at all (temporary name, then rename).
void saveTemplate(const ReportLayout &layout, const QString &fileName);
// Raises LegacyTemplateError for a file of the designer used before, ReportError for a damaged one.
ReportLayout loadTemplate(const QString &fileName);

// Two layouts say the same thing (every property of every band, group and component).
bool layoutsEqual(const ReportLayout &a, const ReportLayout &b);

} // namespace vesko::report
