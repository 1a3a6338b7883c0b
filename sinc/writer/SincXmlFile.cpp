#include "sinc/writer/SincXmlFile.h"

#include "platform/sys/FileErrors.h"

#include <QFileDevice>

#include <cerrno>

#include <algorithm>
#include <cstring>

namespace {

QString deviceName(QIODevice *d) {
    if (auto *f = qobject_cast<QFileDevice *>(d))
        return f->fileName();
    return QStringLiteral("(buffer)");
}

inline char *putUtf8(char *o, char32_t cp) {
    if (cp < 0x800) {
        *o++ = char(0xC0 | (cp >> 6));
        *o++ = char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *o++ = char(0xE0 | (cp >> 12));
        *o++ = char(0x80 | ((cp >> 6) & 0x3F));
        *o++ = char(0x80 | (cp & 0x3F));
    } else {
        *o++ = char(0xF0 | (cp >> 18));
        *o++ = char(0x80 | ((cp >> 12) & 0x3F));
        *o++ = char(0x80 | ((cp >> 6) & 0x3F));
        *o++ = char(0x80 | (cp & 0x3F));
    }
    return o;
}

inline char *put(char *o, const char *text, int n) {
    std::memcpy(o, text, size_t(n));
    return o + n;
}

// No UTF-16 unit takes more than five bytes ("&amp;"), so a line's room is made once from its
// units: a record's line is one resize and one truncate of the buffer, never one per part of it.
constexpr qsizetype kBytesPorUnidade = 5;

// One pass over the UTF-16 text straight into the room made at `o`: escapes and drops as XML 1.0
// requires when escape is set, else only encodes (an unpaired surrogate, which has no UTF-8 form, is
// dropped either way). An escaped value also keeps to its one line: each line break in it (CR LF, a
// lone CR or LF) becomes one blank. Answers the end of what it wrote.
char *encode(char *o, QStringView s, bool escape) {
    const char16_t *p = s.utf16();
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            if (!escape || (c >= 0x20 && c != u'&' && c != u'<' && c != u'>')) {
                *o++ = char(c);
                continue;
            }
            switch (c) {
            case u'&':
                o = put(o, "&amp;", 5);
                break;
            case u'<':
                o = put(o, "&lt;", 4);
                break;
            case u'>':
                o = put(o, "&gt;", 4);
                break;
            case u'\t':
                *o++ = char(c);
                break;
            case u'\r':
                // A line break of a typed text (a history in two lines) would split the element
                // over two lines of the file: each CR LF, lone CR or lone LF becomes one blank.
                if (i + 1 < n && p[i + 1] == u'\n')
                    ++i;
                *o++ = ' ';
                break;
            case u'\n':
                *o++ = ' ';
                break;
            default:
                break; // a control character XML forbids
            }
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
                o = putUtf8(o, QChar::surrogateToUcs4(c, p[i + 1]));
                ++i;
            }
        } else if (QChar::isLowSurrogate(c)) {
            // unpaired: dropped
        } else if (escape && (c == 0xFFFE || c == 0xFFFF)) {
            // not XML characters: dropped
        } else {
            o = putUtf8(o, c);
        }
    }
    return o;
}

void appendText(QByteArray &out, QStringView s, bool escape) {
    const qsizetype start = out.size();
    out.resize(start + kBytesPorUnidade * s.size());
    char *const begin = out.data() + start;
    out.truncate(start + (encode(begin, s, escape) - begin));
}

} // namespace

void SincXmlFile::setDevice(QIODevice *device) {
    m_buffer.clear();
    m_committed = 0;
    m_device = device;
    m_lines = 0;
}

void SincXmlFile::indent(int n) {
    if (n > 0)
        m_buffer.append(qsizetype(n), ' ');
}

void SincXmlFile::endLine() {
    m_buffer.append("\r\n", 2);
    ++m_lines;
}

void SincXmlFile::GravaLinha(int indentation, QStringView line) {
    indent(indentation);
    appendText(m_buffer, line, false);
    endLine();
    // A line given with breaks of its own is several lines to whoever reads the file: each LF, each
    // lone CR and each CR LF.
    for (qsizetype i = 0; i < line.size(); ++i)
        if (line[i] == u'\n' || (line[i] == u'\r' && (i + 1 == line.size() || line[i + 1] != u'\n')))
            ++m_lines;
}

void SincXmlFile::writeByteOrderMark() {
    m_buffer.append("\xEF\xBB\xBF", 3);
}

void SincXmlFile::writeDeclaration() {
    GravaLinha(0, u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
}

void SincXmlFile::tagLine(int indentation, bool closing, QStringView tag) {
    // The blanks, "</" or "<", the tag, ">" and CR LF in the room made once.
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + std::max(indentation, 0) + 5 + kBytesPorUnidade * tag.size());
    char *const begin = m_buffer.data() + start;
    char *o = begin;
    if (indentation > 0) {
        std::memset(o, ' ', size_t(indentation));
        o += indentation;
    }
    *o++ = '<';
    if (closing)
        *o++ = '/';
    o = encode(o, tag, false);
    *o++ = '>';
    *o++ = '\r';
    *o++ = '\n';
    m_buffer.truncate(start + (o - begin));
    ++m_lines;
}

void SincXmlFile::openTag(int indentation, QStringView tag) {
    tagLine(indentation, false, tag);
}

void SincXmlFile::closeTag(int indentation, QStringView tag) {
    tagLine(indentation, true, tag);
}

void SincXmlFile::writeElement(QStringView tag, QStringView value) {
    // Eight blanks, "<", ">", "</", ">" and CR LF around the tag twice and the value.
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + ElementIndent + 7 + kBytesPorUnidade * (2 * tag.size() + value.size()));
    char *const begin = m_buffer.data() + start;
    char *o = begin;
    std::memset(o, ' ', ElementIndent);
    o += ElementIndent;
    *o++ = '<';
    o = encode(o, tag, false);
    *o++ = '>';
    o = encode(o, value, true);
    *o++ = '<';
    *o++ = '/';
    o = encode(o, tag, false);
    *o++ = '>';
    *o++ = '\r';
    *o++ = '\n';
    m_buffer.truncate(start + (o - begin));
    ++m_lines;
}

QByteArray SincXmlFile::tagBytes(QStringView tag) {
    QByteArray out;
    appendText(out, tag, false);
    return out;
}

void SincXmlFile::writeElement(QByteArrayView tag, QStringView value) {
    const qsizetype start = m_buffer.size();
    // Eight blanks, "<", ">", "</", ">" and CR LF around the tag twice and the value.
    m_buffer.resize(start + ElementIndent + 7 + 2 * tag.size() + kBytesPorUnidade * value.size());
    char *const begin = m_buffer.data() + start;
    char *o = begin;
    std::memset(o, ' ', ElementIndent);
    o += ElementIndent;
    *o++ = '<';
    o = put(o, tag.data(), int(tag.size()));
    *o++ = '>';
    o = encode(o, value, true);
    *o++ = '<';
    *o++ = '/';
    o = put(o, tag.data(), int(tag.size()));
    *o++ = '>';
    *o++ = '\r';
    *o++ = '\n';
    m_buffer.truncate(start + (o - begin));
    ++m_lines;
}

void SincXmlFile::write(qsizetype size) {
    if (!m_device)
        throw vesko::Error(QStringLiteral("Nenhum arquivo aberto para gravação."));
    if (size > 0) {
        const qint64 written = m_device->write(m_buffer.constData(), size);
        if (written != size) {
            const int systemError = errno;
            if (auto *f = qobject_cast<QFileDevice *>(m_device))
                vesko::files::raise(vesko::FileError::Operation::Write, *f, systemError);
            throw vesko::Error(QStringLiteral("Erro de gravação em \"%1\": %2")
                                   .arg(deviceName(m_device), m_device->errorString()));
        }
        m_buffer.remove(0, size);
        m_committed = std::max<qsizetype>(0, m_committed - size);
    }
    if (auto *f = qobject_cast<QFileDevice *>(m_device); f && !f->flush())
        vesko::files::raise(vesko::FileError::Operation::Write, *f, errno);
}

void SincXmlFile::flush() {
    write(m_buffer.size());
}

void SincXmlFile::commitRecord() {
    m_committed = m_buffer.size();
    if (m_committed >= ChunkSize)
        writeCommitted();
}

void SincXmlFile::writeCommitted() {
    write(m_committed);
}

void SincXmlFile::appendEscaped(QByteArray &out, QStringView value) {
    appendText(out, value, true);
}

QByteArray SincXmlFile::escaped(QStringView value) {
    QByteArray out;
    out.reserve(value.size());
    appendText(out, value, true);
    return out;
}
