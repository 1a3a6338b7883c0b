#include "platform/report/PagePainter.h"

#include "platform/report/TextMeasurer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>

namespace vesko::report {

namespace {

QString fontKey(const TextFont &f) {
    return f.family + QLatin1Char('|') + QString::number(f.pointSize) + QLatin1Char(f.bold ? 'b' : '-') +
           QLatin1Char(f.italic ? 'i' : '-') + QLatin1Char(f.underline ? 'u' : '-');
}

Qt::Alignment alignment(Align a) {
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Spreads the words of a justified line over its width.
void drawJustified(QPainter &p, const QRectF &r, const QString &text) {
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Leading blanks (an indented first line) stay as they are.
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == QLatin1Char(' '))
        ++lead;
    const QFontMetricsF fm(p.font(), p.device());
    const double indent = fm.horizontalAdvance(text.left(lead));
    if (words.size() < 2) {
        p.drawText(r.adjusted(indent, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text.mid(lead));
        return;
    }
    double used = 0;
    for (const QString &w : words)
        used += fm.horizontalAdvance(w);
    const double gap = (r.width() - indent - used) / double(words.size() - 1);
    double x = r.left() + indent;
    for (const QString &w : words) {
        p.drawText(QRectF(x, r.top(), fm.horizontalAdvance(w) + 1, r.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, w);
        x += fm.horizontalAdvance(w) + gap;
    }
}

} // namespace

void paintPage(QPainter &painter, const Page &page, double pxPerMm, QPointF origin, int highlightBox) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    QHash<QString, QFont> fonts;
    auto toPx = [&](const QRectF &r) {
        return QRectF(origin.x() + r.left() * pxPerMm, origin.y() + r.top() * pxPerMm, r.width() * pxPerMm,
                      r.height() * pxPerMm);
    };
    auto penPx = [&](double points) { return std::max(points * 25.4 / 72.0 * pxPerMm, 0.5); };

    for (int i = 0; i < int(page.boxes.size()); ++i) {
        const Box &b = page.boxes[size_t(i)];
        const QRectF r = toPx(b.rect);
        if (i == highlightBox) {
            painter.fillRect(r, QColor(255, 236, 120));
        }
        switch (b.kind) {
        case BoxKind::Text: {
            if (b.text.isEmpty())
                break;
            const QString key = fontKey(b.font);
            auto it = fonts.find(key);
            if (it == fonts.end()) {
                QFont f = qtFont(b.font);
                // Points at this device's resolution, scaled to the page's millimetres.
                f.setPointSizeF(b.font.pointSize * pxPerMm * 25.4 / dpi);
                it = fonts.insert(key, f);
            }
            painter.setFont(*it);
            painter.setPen(Qt::black);
            if (b.justify)
                drawJustified(painter, r, b.text);
            else
                painter.drawText(r,
                                 alignment(b.align) | Qt::AlignTop | Qt::TextSingleLine |
                                     (b.clip ? Qt::AlignmentFlag(0) : Qt::TextDontClip),
                                 b.text);
            break;
        }
        case BoxKind::Line: {
            QPen pen(Qt::black, penPx(b.penWidth));
            pen.setCapStyle(Qt::SquareCap);
            painter.setPen(pen);
            painter.drawLine(QLineF(origin + b.line.p1() * pxPerMm, origin + b.line.p2() * pxPerMm));
            break;
        }
        case BoxKind::Shape: {
            painter.setPen(QPen(Qt::black, penPx(b.penWidth)));
            painter.setBrush(Qt::NoBrush);
            if (b.shape == ShapeType::Ellipse)
                painter.drawEllipse(r);
            else if (b.shape == ShapeType::RoundedRectangle)
                painter.drawRoundedRect(r, 2 * pxPerMm, 2 * pxPerMm);
            else
                painter.drawRect(r);
            break;
        }
        case BoxKind::Image:
            painter.drawImage(r, b.image, b.imageSource.isNull() ? QRectF(b.image.rect()) : b.imageSource);
            break;
        }
    }
    painter.restore();
}

} // namespace vesko::report
