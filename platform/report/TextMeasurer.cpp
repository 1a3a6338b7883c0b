#include "platform/report/TextMeasurer.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

namespace vesko::report {

namespace {

constexpr double kDpi = 1200.0;
constexpr double kMmPerPx = 25.4 / kDpi;

QString cacheKey(const TextFont &f) {
    return f.family + QLatin1Char('|') + QString::number(f.pointSize) + QLatin1Char('|') +
           QLatin1Char(f.bold ? 'b' : '-') + QLatin1Char(f.italic ? 'i' : '-') +
           QLatin1Char(f.underline ? 'u' : '-');
}

QStringList paragraphs(const QString &text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

} // namespace

QFont qtFont(const TextFont &font) {
    QString family = font.family;
    const QString key = family.trimmed().toLower();
    if (key == QLatin1String("arial") || key.isEmpty())
        family = QStringLiteral("Liberation Sans");
    else if (key == QLatin1String("times new roman"))
        family = QStringLiteral("Liberation Serif");
    else if (key == QLatin1String("courier new"))
        family = QStringLiteral("Liberation Mono");
    QFont f(family);
    f.setPointSizeF(font.pointSize > 0 ? font.pointSize : 10);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

TextMeasurer::TextMeasurer() : m_device(1, 1, QImage::Format_Mono) {
    const int dpm = qRound(kDpi / 0.0254);
    m_device.setDotsPerMeterX(dpm);
    m_device.setDotsPerMeterY(dpm);
}

TextMeasurer::Metrics &TextMeasurer::metrics(const TextFont &font) {
    const QString key = cacheKey(font);
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        Metrics m;
        m.font = QFont(qtFont(font), &m_device);
        m.lineHeight = QFontMetricsF(m.font, &m_device).lineSpacing() * kMmPerPx;
        it = m_cache.insert(key, m);
    }
    return *it;
}

double TextMeasurer::lineHeight(const TextFont &font) {
    return metrics(font).lineHeight;
}

double TextMeasurer::width(const TextFont &font, const QString &text) {
    return QFontMetricsF(metrics(font).font, &m_device).horizontalAdvance(text) * kMmPerPx;
}

std::vector<TextMeasurer::Line> TextMeasurer::lines(const QString &text, const TextFont &font, double widthMm,
                                                    bool wrap) {
    std::vector<Line> out;
    const QStringList paras = paragraphs(text);
    const QFont &f = metrics(font).font;
    for (const QString &para : paras) {
        if (!wrap || para.isEmpty()) {
            out.push_back({para, true});
            continue;
        }
        QTextLayout layout(para, f, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<Line> paraLines;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(widthMm / kMmPerPx);
            QString s = para.mid(l.textStart(), l.textLength());
            const qsizetype end = l.textStart() + l.textLength();
            bool splits = end > 0 && end < para.size() && para.at(end - 1).isLetterOrNumber() &&
                          para.at(end).isLetterOrNumber();
            if (splits) {
                // A number, a code or a word of the data is split; a run of characters longer than
                // any column (a pasted text without blanks) must break somewhere and is left alone.
                constexpr qsizetype kPalavraLonga = 30;
                qsizetype from = end, to = end;
                while (from > 0 && para.at(from - 1).isLetterOrNumber())
                    --from;
                while (to < para.size() && para.at(to).isLetterOrNumber())
                    ++to;
                splits = to - from <= kPalavraLonga;
            }
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            paraLines.push_back({s, false, splits});
        }
        layout.endLayout();
        if (paraLines.empty())
            paraLines.push_back({QString(), false});
        paraLines.back().paragraphEnd = true;
        out.insert(out.end(), paraLines.begin(), paraLines.end());
    }
    return out;
}

} // namespace vesko::report
