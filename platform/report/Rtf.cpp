#include "platform/report/Rtf.h"

#include "platform/sys/TextCodec.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <vector>

namespace vesko::report {

namespace {

constexpr qsizetype kMaxInput = 32 * 1024 * 1024;
constexpr int kMaxDepth = 200;
constexpr qsizetype kMaxPicture = 16 * 1024 * 1024; // hex digits of one picture
constexpr int kMaxTable = 4096;                     // fonts or colours
constexpr double kTwipsPerPoint = 20.0;
constexpr int kMaxColumns = 64;         // cells of one table row
constexpr int kTextWidthTwips = 9638;   // 17 cm: the width a table of free widths is written over

enum class Dest { Text, FontTable, FontEntry, ColorTable, Picture, Skip };

struct State {
    Dest dest = Dest::Text;
    int uc = 1;
    bool bold = false, italic = false, underline = false;
    int font = -1;
    int halfPoints = 24;
    int fg = -1, bg = -1;
    // Paragraph.
    Qt::Alignment align = Qt::AlignLeft;
    int li = 0, fi = 0, shade = -1;
    bool inTable = false; // \intbl: the paragraph is in a cell of the current table row
};

bool skippedDestination(const QByteArray &w) {
    static const char *const names[] = {"stylesheet", "info", "header", "headerl", "headerr", "headerf",
                                        "footer", "footerl", "footerr", "footerf", "footnote", "object",
                                        "fldinst", "listtable", "listoverridetable", "rsidtbl", "generator",
                                        "xmlnstbl", "themedata", "colorschememapping", "latentstyles",
                                        "datastore", "filetbl", "revtbl", "pgdsctbl", "nonshppict", "shp",
                                        "shpinst", "objdata", "bkmkstart", "bkmkend", "annotation", "atnid",
                                        "comment", "template", "xe", "tc", "txe", "pn", "pntext", "pntxta",
                                        "pntxtb", "listtext"};
    for (const char *n : names)
        if (w == n)
            return true;
    return false;
}

class Parser {
public:
    Parser(const QByteArray &in, QTextDocument &doc) : m_in(in), m_doc(doc), m_cursor(&doc) {}

    void run() {
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        m_stack.push_back(State());
        qsizetype i = 0;
        const qsizetype n = std::min(m_in.size(), kMaxInput);
        while (i < n) {
            const char c = m_in[i];
            if (c == '{') {
                if (int(m_stack.size()) >= kMaxDepth)
                    break; // absurd nesting: keep what was read
                flush();
                m_stack.push_back(m_stack.back());
                ++i;
            } else if (c == '}') {
                flush();
                endGroup();
                ++i;
            } else if (c == '\\') {
                i = control(i + 1, n);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                text(QByteArray(1, c));
                ++i;
            }
        }
        flush();
    }

private:
    State &st() { return m_stack.back(); }

    void endGroup() {
        const State closing = st();
        if (closing.dest == Dest::Picture)
            picture();
        if (closing.dest == Dest::FontEntry && m_fontName.size()) {
            addFont();
        }
        if (m_stack.size() > 1)
            m_stack.pop_back();
        // A group's end never changes the paragraph being written.
    }

    void addFont() {
        QString name = text::fromWin1252(m_fontName).trimmed();
        if (name.endsWith(QLatin1Char(';')))
            name.chop(1);
        if (m_fonts.size() < kMaxTable)
            m_fonts.insert(m_fontNumber, name.trimmed());
        m_fontName.clear();
    }

    qsizetype control(qsizetype i, qsizetype n) {
        if (i >= n)
            return i;
        const char c = m_in[i];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            switch (c) {
            case '\'': {
                if (i + 2 < n) {
                    bool ok = false;
                    const int v = m_in.mid(i + 1, 2).toInt(&ok, 16);
                    if (ok)
                        byte(char(v));
                }
                return i + 3;
            }
            case '*':
                m_starred = true;
                return i + 1;
            case '~':
                unicode(0xA0);
                return i + 1;
            case '_':
                unicode(0x2011);
                return i + 1;
            case '-':
                return i + 1; // optional hyphen: not shown
            case '\r':
            case '\n':
                paragraph();
                return i + 1;
            default:
                text(QByteArray(1, c)); // \\ \{ \} and any other escaped symbol
                return i + 1;
            }
        }
        qsizetype j = i;
        while (j < n && j - i < 32 && std::isalpha(static_cast<unsigned char>(m_in[j])))
            ++j;
        const QByteArray word = m_in.mid(i, j - i);
        bool hasArg = false;
        long long arg = 0;
        qsizetype k = j;
        if (k < n && (m_in[k] == '-' || std::isdigit(static_cast<unsigned char>(m_in[k])))) {
            qsizetype d = k + (m_in[k] == '-' ? 1 : 0);
            while (d < n && d - k < 11 && std::isdigit(static_cast<unsigned char>(m_in[d])))
                ++d;
            arg = m_in.mid(k, d - k).toLongLong(&hasArg);
            k = d;
        }
        if (k < n && m_in[k] == ' ')
            ++k;
        word_(word, hasArg, int(std::clamp<long long>(arg, -1000000000LL, 1000000000LL)), k, n);
        return m_skipTo > k ? m_skipTo : k;
    }

    void word_(const QByteArray &w, bool hasArg, int arg, qsizetype after, qsizetype n) {
        m_skipTo = 0;
        State &s = st();
        if (std::exchange(m_starred, false) && w != "shppict" && w != "pict") {
            // An optional destination we do not know: skipped whole.
            flush();
            s.dest = Dest::Skip;
            return;
        }
        if (s.dest == Dest::Skip)
            return;
        if (s.dest == Dest::Picture) {
            if (w == "pngblip")
                m_picFormat = "PNG";
            else if (w == "jpegblip")
                m_picFormat = "JPG";
            else if (w == "picwgoal")
                m_picW = arg;
            else if (w == "pichgoal")
                m_picH = arg;
            else if (w == "bin")
                m_skipTo = after + std::max(0, arg); // binary picture data: not read
            return;
        }
        if (s.dest == Dest::ColorTable) {
            m_colorAuto = false;
            if (w == "red")
                m_color.setRed(std::clamp(arg, 0, 255));
            else if (w == "green")
                m_color.setGreen(std::clamp(arg, 0, 255));
            else if (w == "blue")
                m_color.setBlue(std::clamp(arg, 0, 255));
            return;
        }
        if (s.dest == Dest::FontTable || s.dest == Dest::FontEntry) {
            if (w == "f") {
                s.dest = Dest::FontEntry;
                m_fontNumber = arg;
                m_fontName.clear();
            }
            return;
        }
        if (w == "fonttbl") {
            flush();
            s.dest = Dest::FontTable;
        } else if (w == "colortbl") {
            flush();
            s.dest = Dest::ColorTable;
            m_color = QColor(0, 0, 0);
            m_colorAuto = true;
        } else if (w == "pict") {
            flush();
            s.dest = Dest::Picture;
            m_picFormat.clear();
            m_picHex.clear();
            m_picW = m_picH = 0;
        } else if (skippedDestination(w)) {
            flush();
            s.dest = Dest::Skip;
        } else if (w == "par") {
            paragraph();
        } else if (w == "pard") {
            s.align = Qt::AlignLeft;
            s.li = s.fi = 0;
            s.shade = -1;
            s.inTable = false;
            paragraphChanged();
        } else if (w == "intbl") {
            s.inTable = true;
        } else if (w == "trowd") {
            m_rowEdges.clear();
            m_rowBorder = 0;
        } else if (w == "cellx") {
            if (int(m_rowEdges.size()) < kMaxColumns)
                m_rowEdges.push_back(std::clamp(arg, 0, 100000));
        } else if (w == "brdrw") {
            m_rowBorder = std::max(m_rowBorder, std::clamp(arg, 0, 2000));
        } else if (w == "cell") {
            nextCell();
        } else if (w == "row") {
            endRow();
        } else if (w == "plain") {
            flush();
            const int uc = s.uc;
            const Dest d = s.dest;
            const Qt::Alignment a = s.align;
            const int li = s.li, fi = s.fi, sh = s.shade;
            const bool t = s.inTable;
            s = State();
            s.uc = uc;
            s.dest = d;
            s.align = a;
            s.li = li;
            s.fi = fi;
            s.shade = sh;
            s.inTable = t;
        } else if (w == "b") {
            flush();
            s.bold = !hasArg || arg != 0;
        } else if (w == "i") {
            flush();
            s.italic = !hasArg || arg != 0;
        } else if (w == "ul") {
            flush();
            s.underline = !hasArg || arg != 0;
        } else if (w == "ulnone") {
            flush();
            s.underline = false;
        } else if (w == "f") {
            flush();
            s.font = arg;
        } else if (w == "fs") {
            flush();
            if (arg > 0 && arg <= 3200)
                s.halfPoints = arg;
        } else if (w == "cf") {
            flush();
            s.fg = arg;
        } else if (w == "cb" || w == "highlight") {
            flush();
            s.bg = arg;
        } else if (w == "ql") {
            s.align = Qt::AlignLeft;
            paragraphChanged();
        } else if (w == "qr") {
            s.align = Qt::AlignRight;
            paragraphChanged();
        } else if (w == "qc") {
            s.align = Qt::AlignHCenter;
            paragraphChanged();
        } else if (w == "qj") {
            s.align = Qt::AlignJustify;
            paragraphChanged();
        } else if (w == "li") {
            s.li = std::clamp(arg, -100000, 100000);
            paragraphChanged();
        } else if (w == "fi") {
            s.fi = std::clamp(arg, -100000, 100000);
            paragraphChanged();
        } else if (w == "cbpat") {
            s.shade = arg;
            paragraphChanged();
        } else if (w == "tab") {
            unicode('\t');
        } else if (w == "line") {
            unicode(0x2028);
        } else if (w == "uc") {
            s.uc = std::clamp(arg, 0, 10);
        } else if (w == "u") {
            unicode(char16_t(arg < 0 ? arg + 65536 : arg));
            m_skipTo = skipFallback(after, n, s.uc);
        } else if (w == "emdash") {
            unicode(0x2014);
        } else if (w == "endash") {
            unicode(0x2013);
        } else if (w == "bullet") {
            unicode(0x2022);
        } else if (w == "lquote") {
            unicode(0x2018);
        } else if (w == "rquote") {
            unicode(0x2019);
        } else if (w == "ldblquote") {
            unicode(0x201C);
        } else if (w == "rdblquote") {
            unicode(0x201D);
        }
        // Every other control word is formatting we do not keep.
    }

    // After \uN the reader skips the N fallback characters that follow (a \'hh counts as one).
    qsizetype skipFallback(qsizetype i, qsizetype n, int count) {
        while (count > 0 && i < n) {
            const char c = m_in[i];
            if (c == '{' || c == '}')
                break;
            if (c == '\\') {
                if (i + 1 < n && m_in[i + 1] == '\'')
                    i += 4;
                else
                    break; // a control word ends the fallback
            } else {
                ++i;
            }
            --count;
        }
        return std::max<qsizetype>(i, 1);
    }

    void byte(char b) {
        switch (st().dest) {
        case Dest::Text:
            m_pending += b;
            break;
        case Dest::FontEntry:
            m_fontName += b;
            break;
        default:
            break;
        }
    }

    void text(const QByteArray &bytes) {
        State &s = st();
        switch (s.dest) {
        case Dest::Text:
            m_pending += bytes;
            break;
        case Dest::FontEntry:
            m_fontName += bytes;
            if (bytes.contains(';'))
                addFont();
            break;
        case Dest::ColorTable:
            if (bytes.contains(';')) {
                if (m_colors.size() < kMaxTable)
                    m_colors.push_back(m_colorAuto && m_colors.empty() ? QColor() : m_color);
                m_color = QColor(0, 0, 0);
                m_colorAuto = false;
            }
            break;
        case Dest::Picture:
            if (m_picHex.size() < kMaxPicture)
                for (char c : bytes)
                    if (std::isxdigit(static_cast<unsigned char>(c)))
                        m_picHex += c;
            break;
        default:
            break;
        }
    }

    void unicode(char16_t u) {
        if (st().dest != Dest::Text)
            return;
        flush();
        place();
        m_cursor.insertText(QString(QChar(u)), charFormat(st()));
    }

    void flush() {
        if (m_pending.isEmpty())
            return;
        const QByteArray bytes = std::exchange(m_pending, QByteArray());
        place();
        m_cursor.insertText(text::fromWin1252(bytes), charFormat(st()));
    }

    // Tables. A paragraph marked \intbl goes into the current cell (the table is made at the first
    // one, a row added after each \row); the first paragraph without it goes on after the table.
    void place() {
        if (st().dest != Dest::Text)
            return;
        if (!st().inTable) {
            if (m_table) {
                m_cursor = m_table->lastCursorPosition();
                m_cursor.movePosition(QTextCursor::NextBlock);
                m_table = nullptr;
            }
            return;
        }
        const int columns = std::max(1, int(m_rowEdges.size()));
        if (!m_table) {
            QTextTableFormat f;
            f.setCellSpacing(0);
            f.setCellPadding(2);
            f.setBorderCollapse(true);
            f.setBorder(m_rowBorder / kTwipsPerPoint);
            f.setBorderStyle(m_rowBorder > 0 ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
            QList<QTextLength> widths;
            int left = 0;
            for (int edge : m_rowEdges) {
                widths << QTextLength(QTextLength::FixedLength, std::max(1, edge - left) / kTwipsPerPoint);
                left = edge;
            }
            if (!widths.isEmpty())
                f.setColumnWidthConstraints(widths);
            // The paragraph mark before the table ends the text above it; the table goes right after
            // that text, not after an empty paragraph of its own.
            if (m_cursor.block().text().isEmpty() && m_cursor.block().previous().isValid() &&
                !QTextCursor(m_cursor.block().previous()).currentTable())
                m_cursor.deletePreviousChar();
            m_table = m_cursor.insertTable(1, columns, f);
            m_row = m_column = 0;
            m_rowPending = false;
        } else if (m_rowPending) {
            m_table->appendRows(1);
            ++m_row;
            m_column = 0;
            m_rowPending = false;
        }
        if (m_column >= m_table->columns())
            m_table->appendColumns(m_column - m_table->columns() + 1);
        const QTextTableCell cell = m_table->cellAt(m_row, m_column);
        if (m_cellStarted != std::make_pair(m_row, m_column)) {
            m_cursor = cell.firstCursorPosition();
            m_cellStarted = {m_row, m_column};
        }
    }

    void nextCell() {
        if (st().dest != Dest::Text)
            return;
        flush();
        if (!st().inTable)
            return;
        place(); // an empty cell still takes its place
        if (m_table && m_column + 1 < kMaxColumns)
            ++m_column;
    }

    void endRow() {
        flush();
        if (m_table)
            m_rowPending = true;
    }

    // Paragraph properties hold for the paragraph being written, whatever groups close before its end.
    void paragraphChanged() {
        if (st().dest == Dest::Text)
            m_cursor.setBlockFormat(blockFormat(st()));
    }

    void paragraph() {
        if (st().dest != Dest::Text)
            return;
        flush();
        place();
        m_cursor.setBlockFormat(blockFormat(st()));
        m_cursor.insertBlock(blockFormat(st()), charFormat(st()));
    }

    QColor color(int index) const {
        return index >= 0 && index < int(m_colors.size()) ? m_colors[size_t(index)] : QColor();
    }

    QTextCharFormat charFormat(const State &s) const {
        QTextCharFormat f;
        const QString family = m_fonts.value(s.font, m_fonts.value(0));
        if (!family.isEmpty())
            f.setFontFamilies({family});
        f.setFontPointSize(s.halfPoints / 2.0);
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
        f.setFontUnderline(s.underline);
        if (const QColor c = color(s.fg); c.isValid())
            f.setForeground(c);
        if (const QColor c = color(s.bg); c.isValid())
            f.setBackground(c);
        return f;
    }

    QTextBlockFormat blockFormat(const State &s) const {
        QTextBlockFormat f;
        f.setAlignment(s.align);
        f.setLeftMargin(s.li / kTwipsPerPoint);
        f.setTextIndent(s.fi / kTwipsPerPoint);
        if (const QColor c = color(s.shade); c.isValid())
            f.setBackground(c);
        return f;
    }

    void picture() {
        if (m_picFormat.isEmpty() || m_picHex.isEmpty())
            return;
        const QImage img = QImage::fromData(QByteArray::fromHex(m_picHex), m_picFormat.constData());
        m_picHex.clear();
        if (img.isNull())
            return;
        place();
        const QString name = QStringLiteral("rtfimage%1").arg(++m_images);
        m_doc.addResource(QTextDocument::ImageResource, QUrl(name), img);
        QTextImageFormat f;
        f.setName(name);
        // Size in points: the wanted size in twips when given, else the picture at 96 dpi.
        f.setWidth(m_picW > 0 ? m_picW / kTwipsPerPoint : img.width() * 0.75);
        f.setHeight(m_picH > 0 ? m_picH / kTwipsPerPoint : img.height() * 0.75);
        m_cursor.insertImage(f);
    }

    const QByteArray &m_in;
    QTextDocument &m_doc;
    QTextCursor m_cursor;
    std::vector<State> m_stack;
    QByteArray m_pending;
    QHash<int, QString> m_fonts;
    int m_fontNumber = 0;
    QByteArray m_fontName;
    std::vector<QColor> m_colors;
    QColor m_color;
    bool m_colorAuto = true;
    QByteArray m_picFormat, m_picHex;
    int m_picW = 0, m_picH = 0, m_images = 0;
    qsizetype m_skipTo = 0;
    bool m_starred = false;
    std::vector<int> m_rowEdges; // \cellx of the row being defined, twips
    int m_rowBorder = 0;         // twips
    QTextTable *m_table = nullptr;
    int m_row = 0, m_column = 0;
    bool m_rowPending = false;
    std::pair<int, int> m_cellStarted{-1, -1};
};

// ---- writing ---------------------------------------------------------------------------------------

QByteArray escaped(const QString &text) {
    QByteArray out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == 0x2028) {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            continue;
        } else {
            const QByteArray b = text::toWin1252(QStringView(&ch, 1));
            if (b.size() == 1 && b[0] != '?') {
                out += "\\'" + QByteArray::number(static_cast<unsigned char>(b[0]), 16).rightJustified(2, '0');
            } else {
                out += "\\u" + QByteArray::number(int(qint16(u))) + '?';
            }
        }
    }
    return out;
}

class RtfWriter {
public:
    explicit RtfWriter(const QTextDocument &doc) : m_doc(doc) {}

    QByteArray write() {
        QByteArray body;
        frame(m_doc.rootFrame(), body);
        if (body.endsWith("\\par\r\n"))
            body.chop(6);
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
        for (int i = 0; i < int(m_fonts.size()); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil " + escaped(m_fonts[size_t(i)]) + ";}";
        out += "}\r\n{\\colortbl;";
        for (const QColor &c : m_colors)
            out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                   "\\blue" + QByteArray::number(c.blue()) + ';';
        out += "}\r\n" + body + "}";
        return out;
    }

private:
    void frame(QTextFrame *f, QByteArray &body) {
        for (auto it = f->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                if (auto *t = qobject_cast<QTextTable *>(child))
                    body += table(*t);
                else
                    frame(child, body);
            } else if (const QTextBlock b = it.currentBlock(); b.isValid()) {
                body += block(b, false) + "\\par\r\n";
            }
        }
    }

    QByteArray block(const QTextBlock &b, bool inTable) {
        QByteArray s = paragraph(b.blockFormat());
        if (inTable)
            s.insert(5, "\\intbl");
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const QTextCharFormat f = frag.charFormat();
            if (f.isImageFormat()) {
                s += image(f.toImageFormat());
                continue;
            }
            s += "{" + chars(f) + ' ' + escaped(frag.text()) + "}";
        }
        return s;
    }

    // A row at a time: its cells' right edges and borders, then each cell's paragraphs.
    QByteArray table(const QTextTable &t) {
        const QTextTableFormat tf = t.format();
        const int columns = t.columns();
        const QList<QTextLength> widths = tf.columnWidthConstraints();
        std::vector<int> edges;
        int right = 0;
        for (int c = 0; c < columns; ++c) {
            const QTextLength w = c < widths.size() ? widths[c] : QTextLength();
            const int twips = w.type() == QTextLength::FixedLength ? qRound(w.rawValue() * kTwipsPerPoint)
                              : w.type() == QTextLength::PercentageLength
                                  ? qRound(w.rawValue() * kTextWidthTwips / 100)
                                  : kTextWidthTwips / columns;
            right += std::max(1, twips);
            edges.push_back(right);
        }
        QByteArray border;
        if (tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None) {
            const QByteArray w = "\\brdrs\\brdrw" + QByteArray::number(qRound(tf.border() * kTwipsPerPoint));
            for (const char *side : {"t", "l", "b", "r"})
                border += "\\clbrdr" + QByteArray(side) + w;
        }
        QByteArray s;
        for (int r = 0; r < t.rows(); ++r) {
            s += "\\trowd\\trgaph108";
            for (int e : edges)
                s += border + "\\cellx" + QByteArray::number(e);
            s += "\r\n";
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = t.cellAt(r, c);
                QByteArray content;
                if (cell.row() == r && cell.column() == c) {
                    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
                        if (const QTextBlock b = it.currentBlock(); b.isValid()) {
                            if (!content.isEmpty())
                                content += "\\par ";
                            content += block(b, true);
                        }
                    }
                }
                if (content.isEmpty())
                    content = "\\pard\\intbl ";
                s += content + "\\cell\r\n";
            }
            s += "\\row\r\n";
        }
        return s + "\\pard ";
    }

    int fontIndex(const QString &family) {
        const QString f = family.isEmpty() ? QStringLiteral("Arial") : family;
        for (int i = 0; i < int(m_fonts.size()); ++i)
            if (m_fonts[size_t(i)] == f)
                return i;
        m_fonts.push_back(f);
        return int(m_fonts.size()) - 1;
    }
    int colorIndex(const QColor &c) {
        for (int i = 0; i < int(m_colors.size()); ++i)
            if (m_colors[size_t(i)] == c)
                return i + 1;
        m_colors.push_back(c);
        return int(m_colors.size());
    }

    QByteArray paragraph(const QTextBlockFormat &f) {
        QByteArray s = "\\pard";
        const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            s += "\\qc";
        else if (a & Qt::AlignRight)
            s += "\\qr";
        else if (a & Qt::AlignJustify)
            s += "\\qj";
        else
            s += "\\ql";
        if (f.leftMargin() != 0)
            s += "\\li" + QByteArray::number(qRound(f.leftMargin() * kTwipsPerPoint));
        if (f.textIndent() != 0)
            s += "\\fi" + QByteArray::number(qRound(f.textIndent() * kTwipsPerPoint));
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            s += "\\cbpat" + QByteArray::number(colorIndex(f.background().color()));
        return s + ' ';
    }

    QByteArray chars(const QTextCharFormat &f) {
        QByteArray s = "\\plain";
        const QStringList families = f.fontFamilies().toStringList();
        s += "\\f" + QByteArray::number(fontIndex(families.value(0)));
        const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : 12;
        s += "\\fs" + QByteArray::number(qRound(pt * 2));
        if (f.fontWeight() >= QFont::Bold)
            s += "\\b";
        if (f.fontItalic())
            s += "\\i";
        if (f.fontUnderline())
            s += "\\ul";
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            s += "\\cf" + QByteArray::number(colorIndex(f.foreground().color()));
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            s += "\\cb" + QByteArray::number(colorIndex(f.background().color()));
        return s;
    }

    QByteArray image(const QTextImageFormat &f) {
        const QVariant res = m_doc.resource(QTextDocument::ImageResource, QUrl(f.name()));
        const QImage img = res.value<QImage>();
        if (img.isNull())
            return {};
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        QByteArray s = "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" +
                       QByteArray::number(img.height());
        if (f.width() > 0)
            s += "\\picwgoal" + QByteArray::number(qRound(f.width() * kTwipsPerPoint));
        if (f.height() > 0)
            s += "\\pichgoal" + QByteArray::number(qRound(f.height() * kTwipsPerPoint));
        s += "\r\n";
        const QByteArray hex = png.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            s += hex.mid(i, 128) + "\r\n";
        return s + "}";
    }

    const QTextDocument &m_doc;
    std::vector<QString> m_fonts;
    std::vector<QColor> m_colors;
};

} // namespace

bool isRtf(const QString &text) {
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

bool isRtf(const QByteArray &bytes) {
    return bytes.trimmed().startsWith("{\\rtf");
}

void rtfToDocument(const QByteArray &rtf, QTextDocument &doc) {
    Parser(rtf, doc).run();
}

QByteArray documentToRtf(const QTextDocument &doc) {
    return RtfWriter(doc).write();
}

QString rtfToPlainText(const QString &text) {
    if (!isRtf(text))
        return text;
    QTextDocument doc;
    rtfToDocument(text::toWin1252(text), doc);
    return doc.toPlainText();
}

} // namespace vesko::report
