#include "platform/report/ReportDocument.h"

#include "platform/report/DisplayFormat.h"
#include "platform/sys/Currency.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vesko::report {

// The packed pages of a document, and what their boxes share: component names, display formats and
// font families, fonts, pictures. A packed box is a few bytes of kinds and flags, its rectangle, and
// only the fields it holds; the page is then compressed, since the rows of a listing repeat the same
// columns, fonts and coordinates. Unpacking gives back every field exactly, doubles bit for bit.
class PageStore {
public:
    void append(const Page &page);
    Page unpack(int index, int total) const;
    int count() const { return int(m_pages.size()); }
    QSizeF size(int index) const { return m_sizes[size_t(index)]; }
    qsizetype bytes() const { return m_bytes; }

private:
    enum : quint16 {
        HasLine = 1 << 0,
        HasPen = 1 << 1,
        HasImage = 1 << 2,
        HasImageSource = 1 << 3,
        HasFullText = 1 << 4,
        HasValue = 1 << 5,
        HasFormat = 1 << 6,
        HasComponent = 1 << 7,
        HasFont = 1 << 8,
        HasText = 1 << 9,
    };
    enum : quint8 { VString, VDouble, VInt, VLongLong, VCurrency, VDate, VBool, VOther };

    int stringIndex(const QString &s);
    int fontIndex(const TextFont &f);
    int imageIndex(const QImage &image);
    void packValue(QByteArray &out, const QVariant &v);
    QVariant unpackValue(const char *&p) const;

    std::vector<QByteArray> m_pages;
    std::vector<QSizeF> m_sizes;
    QStringList m_strings;
    QHash<QString, int> m_stringIndex;
    std::vector<TextFont> m_fonts;
    std::vector<QImage> m_images;
    QHash<qint64, int> m_imageIndex;
    std::vector<QVariant> m_values; // the few kinds of value the packing does not write itself
    qsizetype m_bytes = 0;
};

namespace {

void putByte(QByteArray &out, quint8 b) {
    out.append(char(b));
}

void putVarint(QByteArray &out, quint64 v) {
    while (v >= 0x80) {
        putByte(out, quint8(v | 0x80));
        v >>= 7;
    }
    putByte(out, quint8(v));
}

void putSigned(QByteArray &out, qint64 v) {
    putVarint(out, (quint64(v) << 1) ^ quint64(v >> 63));
}

void putDouble(QByteArray &out, double d) {
    char raw[sizeof d];
    std::memcpy(raw, &d, sizeof d);
    out.append(raw, sizeof d);
}

void putRect(QByteArray &out, const QRectF &r) {
    putDouble(out, r.x());
    putDouble(out, r.y());
    putDouble(out, r.width());
    putDouble(out, r.height());
}

// Latin-1 texts (nearly every one) take a byte a character, any other its UTF-16 units.
void putText(QByteArray &out, const QString &s) {
    const bool latin = std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x100; });
    putVarint(out, (quint64(s.size()) << 1) | (latin ? 0 : 1));
    if (latin) {
        for (QChar c : s)
            putByte(out, quint8(c.unicode()));
    } else {
        out.append(reinterpret_cast<const char *>(s.utf16()), s.size() * qsizetype(sizeof(char16_t)));
    }
}

quint8 getByte(const char *&p) {
    return quint8(*p++);
}

quint64 getVarint(const char *&p) {
    quint64 v = 0;
    for (int shift = 0;; shift += 7) {
        const quint8 b = getByte(p);
        v |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80))
            return v;
    }
}

qint64 getSigned(const char *&p) {
    const quint64 v = getVarint(p);
    return qint64(v >> 1) ^ -qint64(v & 1);
}

double getDouble(const char *&p) {
    double d;
    std::memcpy(&d, p, sizeof d);
    p += sizeof d;
    return d;
}

QRectF getRect(const char *&p) {
    const double x = getDouble(p), y = getDouble(p), w = getDouble(p), h = getDouble(p);
    return QRectF(x, y, w, h);
}

QString getText(const char *&p) {
    const quint64 head = getVarint(p);
    const qsizetype n = qsizetype(head >> 1);
    if (head & 1) {
        QString s(reinterpret_cast<const QChar *>(p), n);
        p += n * qsizetype(sizeof(char16_t));
        return s;
    }
    QString s = QString::fromLatin1(p, n);
    p += n;
    return s;
}

} // namespace

int PageStore::stringIndex(const QString &s) {
    const auto it = m_stringIndex.constFind(s);
    if (it != m_stringIndex.constEnd())
        return *it;
    m_strings << s;
    return *m_stringIndex.insert(s, int(m_strings.size()) - 1);
}

int PageStore::fontIndex(const TextFont &f) {
    // A report sets its texts in a handful of fonts (and their smaller sizes for numbers that fit
    // only so), so a look through them beats hashing every box's font.
    for (size_t i = m_fonts.size(); i-- > 0;)
        if (m_fonts[i] == f)
            return int(i);
    m_fonts.push_back(f);
    return int(m_fonts.size()) - 1;
}

int PageStore::imageIndex(const QImage &image) {
    const auto it = m_imageIndex.constFind(image.cacheKey());
    if (it != m_imageIndex.constEnd())
        return *it;
    m_images.push_back(image);
    return *m_imageIndex.insert(image.cacheKey(), int(m_images.size()) - 1);
}

void PageStore::packValue(QByteArray &out, const QVariant &v) {
    const QMetaType t = v.metaType();
    if (t == QMetaType::fromType<Currency>()) {
        putByte(out, VCurrency);
        putSigned(out, v.value<Currency>().raw());
    } else if (t.id() == QMetaType::QString) {
        putByte(out, VString);
        putText(out, v.toString());
    } else if (t.id() == QMetaType::Double) {
        putByte(out, VDouble);
        putDouble(out, v.toDouble());
    } else if (t.id() == QMetaType::Int) {
        putByte(out, VInt);
        putSigned(out, v.toInt());
    } else if (t.id() == QMetaType::LongLong) {
        putByte(out, VLongLong);
        putSigned(out, v.toLongLong());
    } else if (t.id() == QMetaType::QDate && v.toDate().isValid()) {
        putByte(out, VDate);
        putSigned(out, v.toDate().toJulianDay());
    } else if (t.id() == QMetaType::Bool) {
        putByte(out, VBool);
        putByte(out, v.toBool() ? 1 : 0);
    } else {
        putByte(out, VOther);
        putVarint(out, m_values.size());
        m_values.push_back(v);
    }
}

QVariant PageStore::unpackValue(const char *&p) const {
    switch (getByte(p)) {
    case VCurrency:
        return QVariant::fromValue(Currency::fromRaw(getSigned(p)));
    case VString:
        return QVariant(getText(p));
    case VDouble:
        return QVariant(getDouble(p));
    case VInt:
        return QVariant(int(getSigned(p)));
    case VLongLong:
        return QVariant(qlonglong(getSigned(p)));
    case VDate:
        return QVariant(QDate::fromJulianDay(getSigned(p)));
    case VBool:
        return QVariant(getByte(p) != 0);
    default:
        return m_values[size_t(getVarint(p))];
    }
}

void PageStore::append(const Page &page) {
    QByteArray out;
    out.reserve(qsizetype(page.boxes.size()) * 64 + 16);
    putVarint(out, page.boxes.size());
    for (const Box &b : page.boxes) {
        putByte(out, quint8(int(b.kind) | int(b.source) << 2 | int(b.align) << 4 | int(b.justify) << 6 |
                            int(b.clip) << 7));
        putByte(out, quint8(int(b.deferred) | int(b.band) << 2 | int(b.pageNumber) << 5 | int(b.shape) << 6));
        quint16 flags = 0;
        if (b.line != QLineF())
            flags |= HasLine;
        if (b.penWidth != 0)
            flags |= HasPen;
        if (!b.image.isNull())
            flags |= HasImage;
        if (b.imageSource != QRectF())
            flags |= HasImageSource;
        if (!b.fullText.isEmpty())
            flags |= HasFullText;
        if (b.value.isValid())
            flags |= HasValue;
        if (!b.displayFormat.isEmpty())
            flags |= HasFormat;
        if (!b.component.isEmpty())
            flags |= HasComponent;
        if (!(b.font == TextFont()))
            flags |= HasFont;
        if (!b.text.isEmpty())
            flags |= HasText;
        putVarint(out, flags);
        putRect(out, b.rect);
        if (flags & HasLine) {
            putDouble(out, b.line.x1());
            putDouble(out, b.line.y1());
            putDouble(out, b.line.x2());
            putDouble(out, b.line.y2());
        }
        if (flags & HasPen)
            putDouble(out, b.penWidth);
        if (flags & HasImage)
            putVarint(out, imageIndex(b.image));
        if (flags & HasImageSource)
            putRect(out, b.imageSource);
        if (flags & HasText)
            putText(out, b.text);
        if (flags & HasFullText)
            putText(out, b.fullText);
        if (flags & HasValue)
            packValue(out, b.value);
        if (flags & HasFormat)
            putVarint(out, stringIndex(b.displayFormat));
        if (flags & HasComponent)
            putVarint(out, stringIndex(b.component));
        if (flags & HasFont)
            putVarint(out, fontIndex(b.font));
    }
    QByteArray packed = qCompress(out, 1);
    packed.squeeze();
    m_bytes += packed.size();
    m_pages.push_back(std::move(packed));
    m_sizes.push_back(page.size);
}

Page PageStore::unpack(int index, int total) const {
    const QByteArray raw = qUncompress(m_pages[size_t(index)]);
    const char *p = raw.constData();
    Page page;
    page.size = m_sizes[size_t(index)];
    const quint64 n = getVarint(p);
    page.boxes.resize(size_t(n));
    for (Box &b : page.boxes) {
        const quint8 a = getByte(p), c = getByte(p);
        b.kind = BoxKind(a & 3);
        b.source = BoxSource(a >> 2 & 3);
        b.align = Align(a >> 4 & 3);
        b.justify = a >> 6 & 1;
        b.clip = a >> 7 & 1;
        b.deferred = DeferredText(c & 3);
        b.band = BandKind(c >> 2 & 7);
        b.pageNumber = c >> 5 & 1;
        b.shape = ShapeType(c >> 6 & 3);
        const quint64 flags = getVarint(p);
        b.rect = getRect(p);
        if (flags & HasLine) {
            const double x1 = getDouble(p), y1 = getDouble(p), x2 = getDouble(p), y2 = getDouble(p);
            b.line = QLineF(x1, y1, x2, y2);
        }
        if (flags & HasPen)
            b.penWidth = getDouble(p);
        if (flags & HasImage)
            b.image = m_images[size_t(getVarint(p))];
        if (flags & HasImageSource)
            b.imageSource = getRect(p);
        if (flags & HasText)
            b.text = getText(p);
        if (flags & HasFullText)
            b.fullText = getText(p);
        if (flags & HasValue)
            b.value = unpackValue(p);
        if (flags & HasFormat)
            b.displayFormat = m_strings[qsizetype(getVarint(p))];
        if (flags & HasComponent)
            b.component = m_strings[qsizetype(getVarint(p))];
        if (flags & HasFont)
            b.font = m_fonts[size_t(getVarint(p))];
        // The page numbers wait for the number of pages, known once the last page is laid out.
        if (b.deferred == DeferredText::PageCount)
            b.text = formatValue(qint64(total), b.displayFormat);
        else if (b.deferred == DeferredText::PageNofM)
            b.text = b.text.arg(index + 1).arg(total);
        b.deferred = DeferredText::None;
    }
    return page;
}

ReportDocument::ReportDocument() = default;
ReportDocument::ReportDocument(const ReportDocument &) = default;
ReportDocument::ReportDocument(ReportDocument &&) noexcept = default;
ReportDocument &ReportDocument::operator=(const ReportDocument &) = default;
ReportDocument &ReportDocument::operator=(ReportDocument &&) noexcept = default;
ReportDocument::~ReportDocument() = default;

int ReportDocument::pageCount() const {
    return m_store ? m_store->count() : 0;
}

Page ReportDocument::page(int index) const {
    return m_store->unpack(index, pageCount());
}

QSizeF ReportDocument::pageSize(int index) const {
    return m_store->size(index);
}

void ReportDocument::appendPage(const Page &page) {
    // Copies of a document share its pages; one that goes on growing takes its own.
    if (!m_store)
        m_store = std::make_shared<PageStore>();
    else if (m_store.use_count() > 1)
        m_store = std::make_shared<PageStore>(*m_store);
    m_store->append(page);
}

qsizetype ReportDocument::packedBytes() const {
    return m_store ? m_store->bytes() : 0;
}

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
        const Page page = this->page(p);
        out += QStringLiteral("page %1/%2 (%3x%4)\n")
                   .arg(p + 1)
                   .arg(pageCount())
                   .arg(mm(page.size.width()), mm(page.size.height()));
        for (const Box &b : page.boxes)
            out += QStringLiteral("  ") + boxLine(b) + QLatin1Char('\n');
    }
    return out;
}

namespace {

// The text boxes of a page in reading order: top, then left.
std::vector<int> readingOrder(const Page &page) {
    const auto &boxes = page.boxes;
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
    return idx;
}

} // namespace

TextMatch ReportDocument::find(const QString &text, TextMatch after) const {
    const int count = pageCount();
    if (text.isEmpty() || count == 0)
        return {};
    // The search unpacks one page at a time, from the page of the last match on.
    int startPage = 0;
    size_t startPos = 0;
    if (after.isValid() && after.page < count) {
        const std::vector<int> order = readingOrder(page(after.page));
        const auto at = std::find(order.begin(), order.end(), after.box);
        if (at != order.end()) {
            startPage = after.page;
            startPos = size_t(at - order.begin()) + 1;
        }
    }
    for (int step = 0; step <= count; ++step) {
        const int p = (startPage + step) % count;
        if (step == count && startPos == 0)
            break;
        const Page current = page(p);
        const std::vector<int> order = readingOrder(current);
        const size_t from = step == 0 ? startPos : 0;
        const size_t to = step == count ? std::min(startPos, order.size()) : order.size();
        for (size_t k = from; k < to; ++k)
            if (current.boxes[size_t(order[k])].text.contains(text, Qt::CaseInsensitive))
                return {p, order[k]};
    }
    return {};
}

} // namespace vesko::report
