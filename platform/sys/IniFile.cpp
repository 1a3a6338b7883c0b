#include "platform/sys/IniFile.h"

#include "platform/sys/FileErrors.h"

#include "platform/sys/Convert.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextCodec.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <algorithm>

namespace vesko {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kCrLf("\r\n");

// The blanks the profile API trims; ^Z counts, as old DOS editors left it at the end of files.
bool isIniSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\v' || u == '\f' || u == 0x1A;
}

QStringView trimmed(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isIniSpace(s[b]))
        ++b;
    while (e > b && isIniSpace(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString withoutLineBreaks(QString s) {
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

struct Line {
    enum Kind { Other, Section, Key };
    QByteArray raw; // the line's bytes without its end
    QByteArray end; // "\r\n", "\n", "\r", or empty for a last line without one
    Kind kind = Other;
    QString name;  // section or key name, trimmed
    QString value; // key value, trimmed
};

class Document {
public:
    static Document load(const QString &path) {
        Document doc;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            // Reads see such a file as empty; a write must not replace what it could not read.
            doc.m_unreadable = QFileInfo::exists(path);
            return doc;
        }
        doc.m_exists = true;
        QByteArray bytes = file.readAll();
        if (bytes.startsWith(kUtf8Bom)) {
            doc.m_utf8 = true;
            bytes.remove(0, kUtf8Bom.size());
        }
        qsizetype start = 0;
        const qsizetype n = bytes.size();
        while (start < n) {
            qsizetype stop = start;
            while (stop < n && bytes[stop] != '\r' && bytes[stop] != '\n')
                ++stop;
            Line line;
            line.raw = bytes.mid(start, stop - start);
            if (stop < n) {
                const bool crlf = bytes[stop] == '\r' && stop + 1 < n && bytes[stop + 1] == '\n';
                line.end = bytes.mid(stop, crlf ? 2 : 1);
            }
            doc.parse(line);
            doc.m_lines.append(line);
            start = stop + line.end.size();
        }
        return doc;
    }

    bool exists() const { return m_exists; }
    bool unreadable() const { return m_unreadable; }
    const QList<Line> &lines() const { return m_lines; }

    QByteArray bytes() const {
        QByteArray out = m_utf8 ? kUtf8Bom : QByteArray();
        for (const Line &line : m_lines)
            out += line.raw + line.end;
        return out;
    }

    qsizetype findSection(QStringView name, qsizetype from = 0) const {
        const QStringView wanted = trimmed(name);
        for (qsizetype i = from; i < m_lines.size(); ++i)
            if (m_lines[i].kind == Line::Section && sameName(m_lines[i].name, wanted))
                return i;
        return -1;
    }

    // The index of the next section header after the header at `header`, or the line count.
    qsizetype sectionEnd(qsizetype header) const {
        qsizetype i = header + 1;
        while (i < m_lines.size() && m_lines[i].kind != Line::Section)
            ++i;
        return i;
    }

    qsizetype findKey(qsizetype header, QStringView key) const {
        const QStringView wanted = trimmed(key);
        for (qsizetype i = header + 1; i < sectionEnd(header); ++i)
            if (m_lines[i].kind == Line::Key && sameName(m_lines[i].name, wanted))
                return i;
        return -1;
    }

    // Key lines of the first section of that name.
    QList<const Line *> keys(QStringView section) const {
        QList<const Line *> out;
        const qsizetype header = findSection(section);
        if (header < 0)
            return out;
        for (qsizetype i = header + 1; i < sectionEnd(header); ++i)
            if (m_lines[i].kind == Line::Key)
                out.append(&m_lines[i]);
        return out;
    }

    void setValue(const QString &section, const QString &key, const QString &value) {
        const QString name = withoutLineBreaks(trimmed(key).toString());
        qsizetype header = findSection(section);
        if (header < 0) {
            terminateLastLine();
            m_lines.append(makeLine(u'[' + withoutLineBreaks(trimmed(section).toString()) + u']'));
            m_lines.append(makeLine(name + u'=' + value));
            return;
        }
        const qsizetype at = findKey(header, name);
        if (at >= 0) {
            Line &line = m_lines[at];
            Line changed = makeLine(line.name + u'=' + value);
            changed.end = line.end;
            line = changed;
            return;
        }
        qsizetype last = header;
        for (qsizetype i = header + 1; i < sectionEnd(header); ++i)
            if (m_lines[i].kind == Line::Key)
                last = i;
        if (m_lines[last].end.isEmpty())
            m_lines[last].end = kCrLf;
        m_lines.insert(last + 1, makeLine(name + u'=' + value));
    }

    bool removeKey(const QString &section, const QString &key) {
        const qsizetype header = findSection(section);
        const qsizetype at = header < 0 ? -1 : findKey(header, key);
        if (at < 0)
            return false;
        m_lines.removeAt(at);
        return true;
    }

    // The header and everything up to its last key go; lines after the last key (the blank line or
    // the comment in front of the next section) stay with what follows.
    bool removeSections(const QString &section) {
        bool removed = false;
        for (qsizetype header = findSection(section); header >= 0; header = findSection(section, header)) {
            qsizetype last = header;
            for (qsizetype i = header + 1; i < sectionEnd(header); ++i)
                if (m_lines[i].kind == Line::Key)
                    last = i;
            m_lines.remove(header, last - header + 1);
            removed = true;
        }
        return removed;
    }

private:
    QString decode(QByteArrayView bytes) const {
        return m_utf8 ? QString::fromUtf8(bytes) : text::fromWin1252(bytes);
    }
    QByteArray encode(QStringView s) const { return m_utf8 ? s.toUtf8() : text::toWin1252(s); }

    void parse(Line &line) const {
        const QString text = decode(line.raw);
        const QStringView s = trimmed(text);
        if (s.isEmpty() || s.startsWith(u';'))
            return;
        if (s.startsWith(u'[')) {
            const qsizetype close = s.indexOf(u']');
            if (close > 0) {
                line.kind = Line::Section;
                line.name = trimmed(s.sliced(1, close - 1)).toString();
                return;
            }
        }
        const qsizetype eq = s.indexOf(u'=');
        if (eq < 0)
            return;
        line.kind = Line::Key;
        line.name = trimmed(s.first(eq)).toString();
        line.value = trimmed(s.sliced(eq + 1)).toString();
    }

    Line makeLine(const QString &text) const {
        Line line;
        line.raw = encode(text);
        line.end = kCrLf;
        parse(line);
        return line;
    }

    void terminateLastLine() {
        if (!m_lines.isEmpty() && m_lines.last().end.isEmpty())
            m_lines.last().end = kCrLf;
    }

    QList<Line> m_lines;
    bool m_utf8 = false;
    bool m_exists = false;
    bool m_unreadable = false;
};

// What the profile API hands back for a stored value: quotes around the whole value are dropped.
QString profileValue(const QString &value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName)) {}

namespace {

QString currentPath(const QString &fileName) {
    return paths::resolveFileCase(fileName);
}

void save(const QString &path, const Document &before, const Document &after) {
    const QByteArray bytes = after.bytes();
    if (before.exists() && before.bytes() == bytes)
        return;
    // A file that exists but cannot be read would lose every other line if rewritten.
    if (before.unreadable())
        throw FileError(FileError::Operation::Write, path, EACCES);
    files::saveWhole(path, bytes);
}

} // namespace

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const {
    const Document doc = Document::load(currentPath(m_fileName));
    const qsizetype header = doc.findSection(section);
    const qsizetype at = header < 0 ? -1 : doc.findKey(header, key);
    if (at >= 0)
        return profileValue(doc.lines()[at].value);
    QString fallback = defaultValue;
    while (!fallback.isEmpty() && fallback.back() == u' ')
        fallback.chop(1);
    return fallback;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const {
    return convert::strToIntDef(readString(section, key, QString()), defaultValue);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const {
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString &section, const QString &key, double defaultValue) const {
    const QString text = readString(section, key, QString());
    if (text.isEmpty())
        return defaultValue;
    return convert::tryStrToFloat(text).value_or(defaultValue);
}

bool IniFile::sectionExists(const QString &section) const {
    return !readSection(section).isEmpty();
}

bool IniFile::valueExists(const QString &section, const QString &key) const {
    const QStringList names = readSection(section);
    const QStringView wanted = trimmed(key);
    return std::any_of(names.begin(), names.end(), [&](const QString &n) { return sameName(n, wanted); });
}

QStringList IniFile::readSections() const {
    const Document doc = Document::load(currentPath(m_fileName));
    QStringList out;
    for (const Line &line : doc.lines())
        if (line.kind == Line::Section)
            out.append(line.name);
    return out;
}

QStringList IniFile::readSection(const QString &section) const {
    const Document doc = Document::load(currentPath(m_fileName));
    QStringList out;
    for (const Line *line : doc.keys(section))
        out.append(line->name);
    return out;
}

QStringList IniFile::readSectionValues(const QString &section) const {
    const Document doc = Document::load(currentPath(m_fileName));
    const QList<const Line *> keys = doc.keys(section);
    QStringList out;
    for (const Line *line : keys) {
        // A repeated key shows the first one's value, as a lookup by name finds it.
        const auto first = std::find_if(keys.begin(), keys.end(),
                                        [&](const Line *l) { return sameName(l->name, line->name); });
        out.append(line->name + u'=' + profileValue((*first)->value));
    }
    return out;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value) {
    const QString path = currentPath(m_fileName);
    const Document before = Document::load(path);
    Document after = before;
    after.setValue(section, key, withoutLineBreaks(value));
    save(path, before, after);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value) {
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::eraseSection(const QString &section) {
    const QString path = currentPath(m_fileName);
    const Document before = Document::load(path);
    Document after = before;
    if (after.removeSections(section))
        save(path, before, after);
}

void IniFile::deleteKey(const QString &section, const QString &key) {
    const QString path = currentPath(m_fileName);
    const Document before = Document::load(path);
    Document after = before;
    if (after.removeKey(section, key))
        save(path, before, after);
}

} // namespace vesko
