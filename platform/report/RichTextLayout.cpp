/*
 * Breaks plain or RTF text into lines of positioned text and image boxes, measured in millimetres.
 * A QTextDocument does the wrapping at a high fixed resolution; loadRichText() fills it and puts
 * in merge values, and layoutRichText() then walks its blocks, lines and fragments and converts
 * pixels to millimetres. If the text contains a table, lines of neighbouring cells are finally
 * joined into one. Box positions are relative to the top of their line, so a caller can stack the
 * lines by height.
 */
#include "platform/report/RichTextLayout.h"

#include "platform/report/Rtf.h"
#include "platform/report/TextMeasurer.h"
#include "platform/sys/TextCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace vesko::report {

namespace {

constexpr double kDpi = 1200.0;
// About 0.0212 mm for a pixel, so rounding to whole pixels hardly shows in the result.
constexpr double kMmPerPx = 25.4 / kDpi;

// Only its resolution matters, not its one pixel: 1200 / 0.0254 gives 47244 dots per metre. It is
// static because the document layout keeps the pointer it is given.
QImage &device() {
    static QImage img = [] {
        QImage i(1, 1, QImage::Format_Mono);
        const int dpm = qRound(kDpi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}

void mergeFields(QTextDocument &doc, const MergeField &merge) {
    static const QRegularExpression placeholder(QStringLiteral("<([A-Za-z0-9_]+)>"));
    QTextCursor c(&doc);
    for (;;) {
        // The search goes on behind the cursor's selection or position. An unknown name is thus
        // left as it stands, and an inserted value that itself contains "<X>" is not expanded
        // again, so the loop comes to an end.
        c = doc.find(placeholder, c);
        if (c.isNull())
            return;
        const QString name = c.selectedText().mid(1, c.selectedText().size() - 2);
        if (const auto v = merge(name))
            c.insertText(*v); // keeps the placeholder's own format
    }
}

// Family and size fall back to the base font where the fragment's format does not set them.
TextFont fontOf(const QTextCharFormat &f, const TextFont &base) {
    TextFont t = base;
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        t.family = families.first();
    if (f.fontPointSize() > 0)
        t.pointSize = f.fontPointSize();
    t.bold = f.fontWeight() >= QFont::Bold;
    t.italic = f.fontItalic();
    t.underline = f.fontUnderline();
    return t;
}

Align alignOf(Qt::Alignment a) {
    if (a & Qt::AlignHCenter)
        return Align::Center;
    if (a & Qt::AlignRight)
        return Align::Right;
    if (a & Qt::AlignJustify)
        return Align::Justify;
    return Align::Left;
}

// The cells of a table row stand beside each other: lines that start at the same height, one from
// each cell, become one line.
std::vector<RichLine> sideBySide(std::vector<RichLine> lines, const std::vector<double> &tops) {
    // Indices are sorted instead of lines, so that each line stays paired with its top.
    std::vector<size_t> order(lines.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return tops[a] < tops[b] - 0.5; });
    std::vector<RichLine> out;
    double last = 0;
    for (size_t i : order) {
        // Half a pixel absorbs rounding between cells. Tops 0, 100, 0 and 80 give three lines, at
        // 0 with the boxes of both, then 80 and 100. The boxes need no shifting, as their x
        // already includes the place of the cell.
        if (!out.empty() && std::abs(tops[i] - last) < 0.5) {
            RichLine &into = out.back();
            into.height = std::max(into.height, lines[i].height);
            for (Box &b : lines[i].boxes)
                into.boxes.push_back(std::move(b));
            continue;
        }
        out.push_back(std::move(lines[i]));
        last = tops[i];
    }
    return out;
}

} // namespace

void loadRichText(const QString &content, const TextFont &base, QTextDocument &doc, const MergeField &merge) {
    doc.setDefaultFont(qtFont(base));
    if (isRtf(content))
        rtfToDocument(text::toWin1252(content), doc);
    else
        doc.setPlainText(content);
    // Merging comes after parsing, so a backslash or brace in a value is plain text and cannot act
    // as RTF.
    if (merge)
        mergeFields(doc, merge);
}

std::vector<RichLine> layoutRichText(const QString &content, const TextFont &base, double widthMm,
                                     const MergeField &merge) {
    QTextDocument doc;
    // Set before the text is laid out, so that point sizes are turned into pixels at the
    // resolution kMmPerPx assumes.
    doc.documentLayout()->setPaintDevice(&device());
    loadRichText(content, base, doc, merge);
    doc.setDocumentMargin(0);
    // 100 mm become about 4724 pixels. The lower bound matters because Qt takes a negative text
    // width as no limit.
    doc.setTextWidth(std::max(1.0, widthMm / kMmPerPx));

    std::vector<RichLine> out;
    std::vector<double> tops; // of each line, in pixels
    bool tabular = false;
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        tabular = tabular || QTextCursor(block).currentTable();
        const QTextLayout *tl = block.layout();
        const QRectF blockRect = layout->blockBoundingRect(block);
        const Align align = alignOf(block.blockFormat().alignment());
        for (int li = 0; li < tl->lineCount(); ++li) {
            const QTextLine line = tl->lineAt(li);
            RichLine rl;
            const double top = blockRect.top() + line.y();
            // Measured to the top of the next line, so spacing between lines is included: tops 60
            // pixels apart give 1.27 mm. The last line of a block has only its own height.
            const double next = li + 1 < tl->lineCount() ? blockRect.top() + tl->lineAt(li + 1).y()
                                                         : blockRect.top() + line.y() + line.height();
            rl.height = (next - top) * kMmPerPx;
            const int lineStart = block.position() + line.textStart();
            const int lineEnd = lineStart + line.textLength();
            const bool lastOfParagraph = li + 1 == tl->lineCount();
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                // Fragments are cut to the line, both in document positions: a fragment from 110
                // to 150 on a line from 120 to 140 gives 120 to 140. One that wraps yields a box
                // on each line.
                const int s = std::max(frag.position(), lineStart);
                const int e = std::min(frag.position() + frag.length(), lineEnd);
                if (s >= e)
                    continue;
                const double x1 = line.cursorToX(s - block.position()) + blockRect.left();
                const double x2 = line.cursorToX(e - block.position()) + blockRect.left();
                const QTextCharFormat f = frag.charFormat();
                Box b;
                b.rect = QRectF(x1 * kMmPerPx, 0, std::max(0.0, x2 - x1) * kMmPerPx, line.height() * kMmPerPx);
                if (f.isImageFormat()) {
                    const QTextImageFormat img = f.toImageFormat();
                    b.kind = BoxKind::Image;
                    b.source = BoxSource::Image;
                    b.image = doc.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
                    b.imageSource = QRectF(0, 0, b.image.width(), b.image.height());
                    // Image sizes are taken as points, 72 to the inch, so 36 become 12.7 mm. The
                    // picture stands on the bottom of the line, or starts at its top if it is
                    // taller.
                    const double h = img.height() * 25.4 / 72.0;
                    b.rect = QRectF(b.rect.left(), std::max(0.0, rl.height - h), img.width() * 25.4 / 72.0, h);
                    if (!b.image.isNull())
                        rl.boxes.push_back(std::move(b));
                    continue;
                }
                QString text = block.text().mid(s - block.position(), e - s);
                text.replace(QChar(0x2028), QLatin1Char(' '));
                // Blank pieces get no box, but the line is still added below, so empty lines keep
                // their height.
                if (text.trimmed().isEmpty())
                    continue;
                b.kind = BoxKind::Text;
                b.source = BoxSource::Text;
                b.text = text;
                b.font = fontOf(f, base);
                // Left, because x already contains the paragraph's alignment. Justifying is left
                // to a box that fills its line alone; a line with a bold word in the middle has
                // three boxes, and none is marked.
                b.align = Align::Left;
                b.justify = align == Align::Justify && !lastOfParagraph && s == lineStart && e == lineEnd;
                rl.boxes.push_back(std::move(b));
            }
            out.push_back(std::move(rl));
            tops.push_back(top);
        }
    }
    return tabular ? sideBySide(std::move(out), tops) : out;
}

} // namespace vesko::report
