#include "platform/report/ReportDocument.h"

#include <algorithm>

namespace vesko::report {

namespace {

QString mm(double v) {
    return QString::number(v, 'f', 1);
}

QString alignName(Align a) {
    switch (a) {
    case Align::Left:
        return QStringLiteral("left");
    case Align::Center:
        return QStringLiteral("center");
    case Align::Right:
        return QStringLiteral("right");
    case Align::Justify:
        return QStringLiteral("justify");
    }
    return {};
}

QString fontText(const TextFont &f) {
    QString s = f.family + QLatin1Char(' ') + QString::number(f.pointSize);
    if (f.bold)
        s += QStringLiteral(" bold");
    if (f.italic)
        s += QStringLiteral(" italic");
    if (f.underline)
        s += QStringLiteral(" underline");
    return s;
}

QString quoted(const QString &t) {
    QString q = t;
    q.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString rectText(const QRectF &r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

QString boxLine(const Box &b) {
    QString s;
    switch (b.kind) {
    case BoxKind::Text:
        s = QStringLiteral("text ") + rectText(b.rect) + QLatin1Char(' ') +
            (b.justify ? QStringLiteral("justify") : alignName(b.align)) + QLatin1Char(' ') + quoted(b.text) +
            QLatin1Char(' ') + fontText(b.font);
        break;
    case BoxKind::Line:
        s = QStringLiteral("line (%1,%2)-(%3,%4) %5pt")
                .arg(mm(b.line.x1()), mm(b.line.y1()), mm(b.line.x2()), mm(b.line.y2()))
                .arg(b.penWidth, 0, 'f', 2);
        break;
    case BoxKind::Shape:
        s = QStringLiteral("shape ") + rectText(b.rect) + QStringLiteral(" %1pt").arg(b.penWidth, 0, 'f', 2);
        break;
    case BoxKind::Image:
        s = QStringLiteral("image ") + rectText(b.rect) +
            QStringLiteral(" %1x%2px").arg(b.image.width()).arg(b.image.height());
        break;
    }
    if (!b.component.isEmpty())
        s += QStringLiteral(" @") + b.component;
    return s;
}

} // namespace

QStringList ReportDocument::overflowReport() const {
    QStringList out;
    for (const Overflow &o : overflows)
        out << QStringLiteral("%1 %2 %3: %4 \"%5\"").arg(name, o.band, o.component, o.what, o.text);
    return out;
}

QString ReportDocument::dump() const {
    QString out;
    for (int p = 0; p < pageCount(); ++p) {
        const Page &page = pages[size_t(p)];
        out += QStringLiteral("page %1/%2 (%3x%4)\n")
                   .arg(p + 1)
                   .arg(pageCount())
                   .arg(mm(page.size.width()), mm(page.size.height()));
        for (const Box &b : page.boxes)
            out += QStringLiteral("  ") + boxLine(b) + QLatin1Char('\n');
    }
    return out;
}

TextMatch ReportDocument::find(const QString &text, TextMatch after) const {
    if (text.isEmpty())
        return {};
    // Reading order of the text boxes of every page.
    std::vector<TextMatch> order;
    for (int p = 0; p < pageCount(); ++p) {
        const auto &boxes = pages[size_t(p)].boxes;
        std::vector<int> idx;
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (boxes[size_t(i)].kind == BoxKind::Text)
                idx.push_back(i);
        }
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
            const QRectF &ra = boxes[size_t(a)].rect;
            const QRectF &rb = boxes[size_t(b)].rect;
            if (std::abs(ra.top() - rb.top()) > 0.05)
                return ra.top() < rb.top();
            return ra.left() < rb.left();
        });
        for (int i : idx)
            order.push_back({p, i});
    }
    if (order.empty())
        return {};
    size_t start = 0;
    if (after.isValid()) {
        for (size_t k = 0; k < order.size(); ++k) {
            if (order[k].page == after.page && order[k].box == after.box) {
                start = k + 1;
                break;
            }
        }
    }
    for (size_t n = 0; n < order.size(); ++n) {
        const TextMatch m = order[(start + n) % order.size()];
        if (pages[size_t(m.page)].boxes[size_t(m.box)].text.contains(text, Qt::CaseInsensitive))
            return m;
    }
    return {};
}

} // namespace vesko::report
