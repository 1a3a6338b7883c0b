#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayout.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QTextDocument;

namespace vesko::report {

// One line of laid-out rich text: its height and its runs (one text box per run of one format, an
// image box per picture), in millimetres from the line's top and the text's left edge.
struct RichLine {
    double height = 0;
    std::vector<Box> boxes;
};

// A "<FIELD>" placeholder's value, or nullopt to leave the placeholder as it stands.
using MergeField = std::function<std::optional<QString>(const QString &field)>;

// Fills the document with the content: RTF when it begins "{\rtf", else plain text in the base font.
// With merge, every "<NAME>" whose field exists takes its value.
void loadRichText(const QString &content, const TextFont &base, QTextDocument &doc,
                  const MergeField &merge = {});

// The content laid out at the width, line by line, at the engine's fixed resolution.
std::vector<RichLine> layoutRichText(const QString &content, const TextFont &base, double widthMm,
                                     const MergeField &merge = {});

} // namespace vesko::report
