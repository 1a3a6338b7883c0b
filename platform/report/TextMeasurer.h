#pragma once

#include "platform/report/ReportLayout.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace vesko::report {

// The font a layout's font stands for. The layouts name Windows fonts; "Arial", "Times New Roman"
// and "Courier New" are served by the metric-compatible Liberation fonts, so that lines break where
// they did. Hinting is off so that widths are the same at every resolution.
QFont qtFont(const TextFont &font);

// Text measurement in millimetres, at a fixed high resolution, independent of any screen.
class TextMeasurer {
public:
    TextMeasurer();

    double lineHeight(const TextFont &font);
    double width(const TextFont &font, const QString &text);

    struct Line {
        QString text;
        bool paragraphEnd = true;
        bool splitsWord = false; // ends inside a number, a code or a word, which goes on below
    };
    // Breaks at line breaks of the text and, with wrap, at word boundaries (within a word when one
    // does not fit); trailing blanks of a wrapped line are dropped, leading blanks kept.
    std::vector<Line> lines(const QString &text, const TextFont &font, double widthMm, bool wrap);

private:
    struct Metrics {
        QFont font;
        double lineHeight = 0;
    };
    Metrics &metrics(const TextFont &font);

    QImage m_device;
    QHash<QString, Metrics> m_cache;
};

} // namespace vesko::report
