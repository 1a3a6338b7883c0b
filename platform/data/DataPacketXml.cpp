/*
 * Reads and writes tabular data as a DATAPACKET XML document. On reading, decodeText turns the
 * bytes into text, PacketReader collects the field list and one version per ROW, and
 * applyChangeLog merges the versions into rows once the document has ended; bad content raises
 * DataPacketFileError instead of giving part of a packet. On writing, the field types are checked
 * first, then PacketWriter puts out the fields and the rows' current values as Windows-1252 bytes,
 * without row states or a change log. The two directions must agree on type names (readType and
 * typeName) and on cell texts (parseCell and cell).
 */
#include "platform/data/DataPacketXml.h"

#include "platform/sys/FileErrors.h"
#include "platform/sys/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

using namespace Qt::StringLiterals;

namespace vesko::data {

namespace {

// --- messages ------------------------------------------------------------------------------------

[[noreturn]] void unreadable(const QString &name, const QString &reason) {
    // The reasons worded here are Portuguese phrases with no capital and no full stop, because
    // readError sets them between a colon and a full stop.
    throw DataPacketXml::readError(name, reason);
}

// A packet written to memory has no file name.
[[noreturn]] void unwritable(const QString &name, const QString &reason) {
    if (name.isEmpty())
        throw DataPacketFileError(QStringLiteral("Os dados XML não puderam ser gerados: %1.").arg(reason));
    throw DataPacketFileError(QStringLiteral("O arquivo \"%1\" não pôde ser gravado: %2.").arg(name, reason));
}

// --- field types ---------------------------------------------------------------------------------

// How the rows of a packet spell a field type. `sizeDivisor` turns WIDTH into characters: the
// wide-string type counts bytes.
struct ReadType {
    FieldType type = FieldType::Unknown;
    int sizeDivisor = 1;
};

bool same(QStringView a, QLatin1StringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

ReadType readType(QStringView fieldType, QStringView subType) {
    using F = FieldType;
    if (same(fieldType, "string"_L1))
        return {same(subType, "FixedChar"_L1) ? F::FixedChar : F::String};
    // A WIDTH of 40 on this type stands for 20 characters.
    if (same(fieldType, "string.uni"_L1))
        return {same(subType, "FixedChar"_L1) ? F::FixedChar : F::String, 2};
    // Unsigned types go to a wider signed field unless they fit: ui1 reaches 255 and fits 16 bits,
    // ui2 reaches 65535 and needs Integer, ui4 needs LargeInt. A ui8 value above the signed 64-bit
    // maximum has no wider field to go to, and parseCell then refuses the cell.
    if (same(fieldType, "i1"_L1) || same(fieldType, "ui1"_L1) || same(fieldType, "i2"_L1))
        return {F::SmallInt};
    if (same(fieldType, "ui2"_L1) || same(fieldType, "i4"_L1))
        return {F::Integer};
    if (same(fieldType, "ui4"_L1) || same(fieldType, "i8"_L1) || same(fieldType, "ui8"_L1))
        return {F::LargeInt};
    if (same(fieldType, "boolean"_L1))
        return {F::Boolean};
    if (same(fieldType, "r8"_L1))
        return {same(subType, "Money"_L1) ? F::Currency : F::Float};
    if (same(fieldType, "r4"_L1))
        return {F::Float};
    if (same(fieldType, "fixed"_L1) || same(fieldType, "fixedFMT"_L1))
        return {F::BCD};
    if (same(fieldType, "date"_L1))
        return {F::Date};
    if (same(fieldType, "time"_L1))
        return {F::Time};
    if (same(fieldType, "dateTime"_L1) || same(fieldType, "SQLdateTime"_L1))
        return {F::DateTime};
    if (same(fieldType, "bin.hex"_L1)) {
        // The subtype alone separates text from bytes here, and it changes how parseCell reads the
        // cell: a Memo is taken as plain characters, a Blob as base64.
        const bool text =
            same(subType, "Text"_L1) || same(subType, "WideText"_L1) || same(subType, "Formatted"_L1);
        return {text ? F::Memo : F::Blob};
    }
    return {};
}

// --- cell values ---------------------------------------------------------------------------------

bool digits(QStringView s, qsizetype from, qsizetype count, int &out) {
    // Reads exactly count decimal digits and leaves out untouched on failure. The callers here
    // pass at most four digits, so the int cannot overflow; a longer run would need a check of its
    // own.
    if (from + count > s.size())
        return false;
    int v = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    out = v;
    return true;
}

// "yyyymmdd", or the ISO form "yyyy-mm-dd".
std::optional<QDate> parseDate(QStringView s) {
    int y, m, d;
    // The compact form is tried first. Its ninth character, if there is one, must be the T of a
    // date-time, so "20240315" and "20240315T10:00:00" pass here, while "2024-03-15" fails at the
    // hyphen and goes on to the second test.
    if (digits(s, 0, 4, y) && digits(s, 4, 2, m) && digits(s, 6, 2, d) && (s.size() == 8 || s[8] == u'T')) {
        const QDate date(y, m, d);
        // The digits may still name no day: 20240230 is refused, not rolled over to March.
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    if (s.size() >= 10 && digits(s, 0, 4, y) && s[4] == u'-' && digits(s, 5, 2, m) && s[7] == u'-' &&
        digits(s, 8, 2, d)) {
        const QDate date(y, m, d);
        return date.isValid() ? std::optional(date) : std::nullopt;
    }
    return std::nullopt;
}

// "hh:nn:ss" followed by the milliseconds, either straight after the seconds ("13:45:30250", as the
// suite's files carry them) or after a point.
std::optional<QTime> parseTime(QStringView s) {
    int h, m, sec, ms = 0;
    if (!digits(s, 0, 2, h) || s.size() < 8 || s[2] != u':' || !digits(s, 3, 2, m) || s[5] != u':' ||
        !digits(s, 6, 2, sec))
        return std::nullopt;
    QStringView rest = s.mid(8);
    if (rest.startsWith(u'.') || rest.startsWith(u','))
        rest = rest.mid(1);
    if (!rest.isEmpty()) {
        if (rest.size() > 3) // finer than milliseconds: cut, as the field keeps milliseconds
            rest = rest.left(3);
        int frac;
        if (!digits(rest, 0, rest.size(), frac))
            return std::nullopt;
        // A fraction shorter than three digits is padded to milliseconds: ".5" gives 5, then 50,
        // then 500, while "250" is used as it is.
        for (qsizetype i = rest.size(); i < 3; ++i)
            frac *= 10;
        ms = frac;
    }
    const QTime t(h, m, sec, ms);
    return t.isValid() ? std::optional(t) : std::nullopt;
}

std::optional<QDateTime> parseDateTime(QStringView s) {
    const std::optional<QDate> d = parseDate(s);
    if (!d)
        return std::nullopt;
    const qsizetype t = s.indexOf(u'T');
    // A date alone means midnight. UTC is used here and in cell, so no daylight-saving shift can
    // change or invalidate the written hour.
    if (t < 0)
        return QDateTime(*d, QTime(0, 0), Qt::UTC);
    const std::optional<QTime> time = parseTime(s.mid(t + 1));
    if (!time)
        return std::nullopt;
    return QDateTime(*d, *time, Qt::UTC);
}

std::optional<double> parseFloat(QStringView s) {
    if (same(s, "NAN"_L1))
        return std::nan("");
    if (same(s, "INF"_L1) || same(s, "+INF"_L1))
        return HUGE_VAL;
    if (same(s, "-INF"_L1))
        return -HUGE_VAL;
    bool ok = false;
    double v = s.toDouble(&ok);
    // Tried when the plain reading failed and the text has no point: "1,5" becomes 1.5, but
    // "1.234,5" stays refused.
    if (!ok && s.contains(u',') && !s.contains(u'.')) // written under a decimal-comma locale
        v = s.toString().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional(v) : std::nullopt;
}

std::optional<bool> parseBool(QStringView s) {
    if (same(s, "TRUE"_L1) || s == u"1" || same(s, "T"_L1) || same(s, "yes"_L1))
        return true;
    if (same(s, "FALSE"_L1) || s == u"0" || same(s, "F"_L1) || same(s, "no"_L1))
        return false;
    return std::nullopt;
}

// The cell as the field stores it; nullopt when the text is not a value of the type. An empty
// attribute is an empty value.
std::optional<Value> parseCell(FieldType type, QStringView s) {
    // This test comes before the types, so an empty attribute gives an empty Value even for a
    // number or a date, where the parsing below would refuse the text.
    if (s.isEmpty())
        return Value();
    switch (type) {
    case FieldType::String:
    case FieldType::FixedChar:
    case FieldType::Memo:
        return Value(s.toString());
    case FieldType::Blob: {
        // Decoding aborts at the first character outside base64, so a damaged cell is refused
        // instead of giving shortened bytes.
        const auto decoded =
            QByteArray::fromBase64Encoding(s.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        return Value(*decoded);
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt: {
        bool ok = false;
        const qint64 v = s.toLongLong(&ok);
        return ok ? std::optional(Value(v)) : std::nullopt;
    }
    case FieldType::Boolean: {
        const auto b = parseBool(s);
        return b ? std::optional(Value(*b)) : std::nullopt;
    }
    case FieldType::Float: {
        const auto d = parseFloat(s);
        return d ? std::optional(Value(*d)) : std::nullopt;
    }
    case FieldType::Currency:
    case FieldType::BCD: {
        // Exact from the text, not through a double: "0.1" is one tenth.
        std::optional<Currency> c = Currency::parse(s);
        // Reached when Currency::parse refuses the text. The bound and the finite test keep NAN,
        // INF and amounts of 9.2e14 or more away from fromDouble; those cells are refused.
        if (!c) {
            const auto d = parseFloat(s); // an exponent form of a money value written as a double
            if (d && std::isfinite(*d) && std::fabs(*d) < 9.2e14)
                c = Currency::fromDouble(*d);
        }
        return c ? std::optional(Value(*c)) : std::nullopt;
    }
    case FieldType::Date: {
        const auto d = parseDate(s);
        return d ? std::optional(Value(*d)) : std::nullopt;
    }
    case FieldType::Time: {
        const auto t = parseTime(s);
        return t ? std::optional(Value(*t)) : std::nullopt;
    }
    case FieldType::DateTime: {
        const auto dt = parseDateTime(s);
        return dt ? std::optional(Value(*dt)) : std::nullopt;
    }
    case FieldType::Unknown:
        break;
    }
    return std::nullopt;
}

// --- text encoding -------------------------------------------------------------------------------

// The encoding named by the XML declaration, empty when the file declares none.
QByteArray declaredEncoding(QByteArrayView bytes) {
    if (!bytes.startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>");
    // The search stays inside the declaration, so the word encoding in a later element is not
    // picked up; without a closing mark it covers at most the first 200 bytes.
    const QByteArrayView decl = bytes.first(end < 0 ? std::min<qsizetype>(bytes.size(), 200) : end);
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype i = at + 8;
    // XML allows white space around the equals sign, so it is skipped on both sides. For
    // encoding="Windows-1252" i ends on the opening quote, the same quote character closes the
    // value, and the result is windows-1252 in lower case, ready for the comparisons in
    // decodeText.
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
        ++i;
    if (i >= decl.size() || decl[i] != '=')
        return {};
    ++i;
    while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
        ++i;
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return {};
    const char quote = decl[i];
    const qsizetype close = decl.indexOf(quote, i + 1);
    if (close < 0)
        return {};
    return decl.sliced(i + 1, close - i - 1).toByteArray().toLower();
}

// The file's text: the encoding it declares; without a declaration, UTF-8 when the bytes are valid
// UTF-8 and Windows-1252 otherwise, as the suite's 8-bit files were written without one.
// Latin-1 and ASCII are read as Windows-1252, which agrees with them on every printable character
// and is what the suite's files mean by bytes 0x80 to 0x9F.
QString decodeText(QByteArrayView bytes, const QString &name) {
    // A byte order mark is looked for before the declaration and overrides it. It is cut off here,
    // so that the parsed text begins with the markup.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
        if (!text::isValidUtf8(bytes))
            unreadable(name, QStringLiteral("o texto não é UTF-8 válido"));
        return QString::fromUtf8(bytes);
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // Stateless makes an incomplete last code unit, as from an odd number of bytes, count as
        // an error instead of being held for a next call.
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                            : QStringConverter::Utf16BE,
                               QStringConverter::Flag::Stateless);
        QString text = decoder.decode(bytes.sliced(2));
        if (decoder.hasError())
            unreadable(name, QStringLiteral("o texto não é UTF-16 válido"));
        return text;
    }
    const QByteArray declared = declaredEncoding(bytes);
    if (declared.isEmpty())
        return text::isValidUtf8(bytes) ? QString::fromUtf8(bytes) : text::fromWin1252(bytes);
    if (declared == "utf-8" || declared == "utf8") {
        if (!text::isValidUtf8(bytes))
            unreadable(name, QStringLiteral("o texto não é UTF-8 válido, como o arquivo declara"));
        return QString::fromUtf8(bytes);
    }
    static const std::set<QByteArray> eightBit = {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1",
                                                  "iso8859-1",    "latin1", "latin-1",  "l1",
                                                  "us-ascii",     "ascii"};
    if (eightBit.count(declared))
        return text::fromWin1252(bytes);
    // An encoding outside the lists is refused, not guessed, since a wrong reading would change
    // letters without any error.
    unreadable(name, QStringLiteral("a codificação \"%1\" não é aceita").arg(QString::fromLatin1(declared)));
}

// --- reader --------------------------------------------------------------------------------------

// One ROW as it stands in the file: a version of a record. The change log links versions: a
// modification is a later version of a record that carries the values that changed.
struct Version {
    int state = 0; // RowState: 1 original of a modification, 2 deleted, 4 inserted, 8 modification
    // values has one entry per field; present marks the fields the ROW names and stays empty where
    // readRowData finds no use for it, so its size is tested before it is indexed.
    std::vector<Value> values;
    std::vector<char> present;
};

// The values are bits: RowState and the kinds of the change log are joined with a bitwise or and
// then tested one by one.
enum RowStateBit { kOriginal = 1, kDeleted = 2, kInserted = 4, kModified = 8 };

// One reader serves one document: run drains m_xml and moves m_packet out, so a second run has
// nothing to work on. m_attrNames runs parallel to m_packet.fields, and the index of a ROW in
// m_versions plus one is its number in the change log.
class PacketReader {
public:
    PacketReader(const QString &text, const QString &name) : m_xml(text), m_name(name) {}

    DataPacket run(bool blank) {
        if (blank)
            unreadable(m_name, QStringLiteral("o arquivo está vazio"));
        if (!m_xml.readNextStartElement()) {
            checkXml();
            unreadable(m_name, QStringLiteral("o arquivo está vazio"));
        }
        if (!same(m_xml.name(), "DATAPACKET"_L1))
            unreadable(m_name, QStringLiteral("não é um arquivo de dados (o elemento principal é \"%1\")")
                                   .arg(m_xml.name().toString()));
        bool metadata = false;
        while (m_xml.readNextStartElement()) {
            if (same(m_xml.name(), "METADATA"_L1)) {
                readMetadata();
                metadata = true;
            } else if (same(m_xml.name(), "ROWDATA"_L1)) {
                // The cells are converted by field type as they are read, and each version is
                // sized by the field count, so the fields have to come first.
                if (!metadata)
                    unreadable(m_name, QStringLiteral("os registros vêm antes da lista de campos"));
                readRowData();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        // readNextStartElement also returns false on an error. Reading on to the end brings out
        // faults after the last element as well, and checkXml runs before the METADATA test so
        // that a cut file is called incomplete.
        while (!m_xml.atEnd())
            m_xml.readNext();
        checkXml();
        if (!metadata)
            unreadable(m_name, QStringLiteral("falta a lista de campos (METADATA)"));
        // Versions refer to one another by number, so they are merged after the last ROW has been
        // read.
        applyChangeLog();
        return std::move(m_packet);
    }

private:
    void checkXml() {
        if (!m_xml.hasError())
            return;
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            unreadable(m_name, QStringLiteral("o arquivo está incompleto"));
        unreadable(m_name, QStringLiteral("não é um XML válido (linha %1, coluna %2: %3)")
                               .arg(m_xml.lineNumber())
                               .arg(m_xml.columnNumber())
                               .arg(m_xml.errorString()));
    }

    void readMetadata() {
        while (m_xml.readNextStartElement()) {
            if (same(m_xml.name(), "FIELDS"_L1)) {
                while (m_xml.readNextStartElement()) {
                    if (same(m_xml.name(), "FIELD"_L1))
                        readField();
                    else
                        m_xml.skipCurrentElement();
                }
            } else if (same(m_xml.name(), "PARAMS"_L1)) {
                const QXmlStreamAttributes attrs = m_xml.attributes();
                for (const QXmlStreamAttribute &a : attrs) {
                    if (same(a.qualifiedName(), "CHANGE_LOG"_L1)) {
                        // An empty CHANGE_LOG still counts as a log: linkVersions then finds no
                        // links and does not fall back on the row states.
                        m_changeLog = a.value().toString();
                        m_hasChangeLog = true;
                    }
                }
                m_xml.skipCurrentElement();
            } else {
                m_xml.skipCurrentElement();
            }
        }
        checkXml();
    }

    static int intAttribute(QStringView v) {
        // Text that is no int counts as 0: no width, a ROW without state, or no provider flags.
        bool ok = false;
        const int n = v.toInt(&ok);
        return ok ? n : 0;
    }

    void readField() {
        QString attrName, fieldName, fieldType, subType;
        int width = 0, decimals = 0;
        bool required = false, readOnly = false;
        const QXmlStreamAttributes attrs = m_xml.attributes();
        for (const QXmlStreamAttribute &a : attrs) {
            const QStringView n = a.qualifiedName();
            if (same(n, "attrname"_L1))
                attrName = a.value().toString();
            else if (same(n, "fieldname"_L1))
                fieldName = a.value().toString();
            else if (same(n, "fieldtype"_L1))
                fieldType = a.value().toString();
            else if (same(n, "SUBTYPE"_L1))
                subType = a.value().toString();
            else if (same(n, "WIDTH"_L1))
                width = intAttribute(a.value());
            else if (same(n, "DECIMALS"_L1))
                decimals = intAttribute(a.value());
            else if (same(n, "required"_L1))
                required = same(a.value(), "true"_L1);
            else if (same(n, "readonly"_L1))
                readOnly = same(a.value(), "true"_L1);
        }
        if (attrName.isEmpty())
            unreadable(m_name, QStringLiteral("um campo não tem nome"));
        // fieldname is there when the real name cannot serve as the ROW attribute; attributeNames
        // is the writing side of this.
        const QString name = fieldName.isEmpty() ? attrName : fieldName;
        const ReadType t = readType(fieldType, subType);
        if (t.type == FieldType::Unknown) {
            const QString shown = subType.isEmpty() ? fieldType : fieldType + u'/' + subType;
            unreadable(m_name,
                       QStringLiteral("o campo \"%1\" tem o tipo desconhecido \"%2\"").arg(name, shown));
        }
        // Both names have to be unique: the field name inside the packet, and the attribute name
        // among the ROW attributes, where columnOfAttribute would not reach a second holder.
        if (m_packet.fields.IndexOf(name) >= 0 ||
            std::find(m_attrNames.begin(), m_attrNames.end(), attrName) != m_attrNames.end())
            unreadable(m_name, QStringLiteral("o campo \"%1\" aparece duas vezes").arg(name));
        const bool text = t.type == FieldType::String || t.type == FieldType::FixedChar;
        const bool blob = isBlobType(t.type);
        // WIDTH becomes a size for text and blobs. For BCD the same attribute carries the
        // precision, set below, and the other types get size 0.
        FieldDef &def = m_packet.fields.Add(name, t.type, text || blob ? width / t.sizeDivisor : 0, required);
        def.readOnly = readOnly;
        if (t.type == FieldType::BCD) {
            def.precision = width;
            def.scale = decimals;
        }
        m_attrNames.push_back(attrName);
        while (m_xml.readNextStartElement()) {
            if (same(m_xml.name(), "PARAM"_L1))
                readFieldParam(def);
            else
                m_xml.skipCurrentElement();
        }
        checkXml();
    }

    // What a provider put beside a field: its origin and its update flags.
    void readFieldParam(FieldDef &def) {
        const QXmlStreamAttributes attrs = m_xml.attributes();
        const QStringView param = attrs.value(QLatin1String("Name"));
        const QStringView value = attrs.value(QLatin1String("Value"));
        if (same(param, "ORIGIN"_L1)) {
            // The last dot parts table from column: "DB.CONTAS.CODIGO" gives table DB.CONTAS and
            // column CODIGO. Without a dot lastIndexOf gives -1, so mid(0) takes the whole text as
            // the column and the table stays empty.
            const qsizetype dot = value.lastIndexOf(u'.');
            def.originTable = dot < 0 ? QString() : value.first(dot).toString();
            def.originColumn = value.mid(dot + 1).toString();
        } else if (same(param, "PROVFLAGS"_L1)) {
            // Keeps the four low bits: 23 becomes 7.
            def.providerFlags = ProviderFlags(intAttribute(value) & 0xF);
        }
        m_xml.skipCurrentElement();
    }

    int columnOfAttribute(QStringView name, int &next) const {
        // Finds the field of a ROW attribute, with next as a guess that follows the file's order.
        // With fields A, B, C and a ROW naming A and C, A matches at 0 and moves next to 1; C
        // misses there, the exact scan finds 2 and sets next to 3. Names that differ in case are
        // tried last, so an exact match wins. The caller gets -1 for a name that is no field.
        const int n = int(m_attrNames.size());
        if (next < n && m_attrNames[size_t(next)] == name)
            return next++;
        for (int i = 0; i < n; ++i) {
            if (m_attrNames[size_t(i)] == name) {
                next = i + 1;
                return i;
            }
        }
        for (int i = 0; i < n; ++i) {
            if (name.compare(m_attrNames[size_t(i)], Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    void readRowData() {
        const int columns = m_packet.fields.Count();
        std::vector<char> present;
        while (m_xml.readNextStartElement()) {
            if (!same(m_xml.name(), "ROW"_L1)) {
                m_xml.skipCurrentElement();
                continue;
            }
            Version v;
            v.values.resize(size_t(columns));
            present.assign(size_t(columns), 0);
            int next = 0;
            const QXmlStreamAttributes attrs = m_xml.attributes(); // a copy: iterating the temporary detaches
            for (const QXmlStreamAttribute &a : attrs) {
                const QStringView attr = a.qualifiedName();
                const int c = columnOfAttribute(attr, next);
                if (c < 0) {
                    // RowState is looked at after the fields have been tried, so a field attribute
                    // of that name would hide it; attributeNames therefore does not give that name
                    // out. Other unknown attributes are ignored.
                    if (same(attr, "RowState"_L1))
                        v.state = intAttribute(a.value());
                    continue;
                }
                const FieldDef &def = m_packet.fields[c];
                std::optional<Value> value = parseCell(def.type, a.value());
                // One unreadable cell refuses the whole packet. The record number shown counts
                // from one, as this version is not yet in m_versions.
                if (!value)
                    unreadable(m_name,
                               QStringLiteral("o valor \"%1\" do campo \"%2\" no registro %3 não é válido")
                                   .arg(a.value().toString(), def.name)
                                   .arg(m_versions.size() + 1));
                v.values[size_t(c)] = std::move(*value);
                // An attribute that is present but empty also counts, so a modification can clear
                // a field.
                present[size_t(c)] = 1;
            }
            // Only a version in the change log needs to tell a field it leaves alone from one it
            // empties.
            if (v.state != 0 || m_hasChangeLog)
                v.present = present;
            m_versions.push_back(std::move(v));
            m_xml.skipCurrentElement();
        }
        checkXml();
    }

    // Links each modification to the version it replaces, from the change log's triples (the
    // version, the version it replaces or 0, the kind of change). A file with row states but no log
    // pairs each modification with the nearest earlier original not yet taken.
    void linkVersions(std::vector<int> &pred, std::vector<int> &logFlags) const {
        // Both vectors hold n + 1 entries so that version numbers index them directly; 0 in pred
        // means no predecessor.
        const int n = int(m_versions.size());
        if (m_hasChangeLog) {
            const QStringList parts = m_changeLog.split(u' ', Qt::SkipEmptyParts);
            // The log "1 0 4 2 1 8" marks version 1 as inserted and version 2 as a modification of
            // 1. An incomplete triple at the end is dropped, and so is one whose version is out of
            // range.
            for (qsizetype i = 0; i + 2 < parts.size(); i += 3) {
                const int version = parts[i].toInt();
                const int replaced = parts[i + 1].toInt();
                const int kind = parts[i + 2].toInt();
                if (version < 1 || version > n)
                    continue;
                logFlags[size_t(version)] |= kind;
                // A predecessor must have a lower number. This makes the chains run upward, so the
                // walk in applyChangeLog cannot loop.
                if ((kind & kModified) && replaced >= 1 && replaced < version)
                    pred[size_t(version)] = replaced;
            }
            return;
        }
        std::vector<char> taken(size_t(n) + 1, 0);
        // States 1, 1, 8, 8 pair version 3 with 2 and, as 2 is then taken, version 4 with 1. A
        // modification that finds no original keeps 0 and becomes a record of its own.
        for (int k = 1; k <= n; ++k) {
            if (!(m_versions[size_t(k - 1)].state & kModified))
                continue;
            for (int j = k - 1; j >= 1; --j) {
                if ((m_versions[size_t(j - 1)].state & kOriginal) && !taken[size_t(j)]) {
                    pred[size_t(k)] = j;
                    taken[size_t(j)] = 1;
                    break;
                }
            }
        }
    }

    // Turns the versions into the packet's rows: each record in the place of its first version,
    // with the values of its last one, and its change-log state.
    void applyChangeLog() {
        const int n = int(m_versions.size());
        std::vector<int> pred(size_t(n) + 1, 0), succ(size_t(n) + 1, 0), logFlags(size_t(n) + 1, 0);
        linkVersions(pred, logFlags);
        m_packet.rows.reserve(size_t(n));
        for (int k = 1; k <= n; ++k) {
            if (pred[size_t(k)] && !succ[size_t(pred[size_t(k)])])
                succ[size_t(pred[size_t(k)])] = k;
            else
                pred[size_t(k)] = 0; // a second modification of one version starts a record of its own
        }
        for (int root = 1; root <= n; ++root) {
            if (pred[size_t(root)])
                continue;
            Version &first = m_versions[size_t(root - 1)];
            const int rootFlags = first.state | logFlags[size_t(root)];
            bool deleted = rootFlags & kDeleted;
            const bool modified = succ[size_t(root)] != 0;
            // Copied when modified, because the first values may still be needed as the original;
            // otherwise moved.
            std::vector<Value> values = modified ? first.values : std::move(first.values);
            // Applies the later versions in order, each overwriting just the fields it names. From
            // A=1, B=2 and a modification with B=3 the row gets A=1, B=3, and its original keeps
            // B=2.
            for (int k = succ[size_t(root)]; k; k = succ[size_t(k)]) {
                const Version &v = m_versions[size_t(k - 1)];
                for (size_t c = 0; c < values.size() && c < v.present.size(); ++c) {
                    if (v.present[c])
                        values[c] = v.values[c];
                }
                deleted = deleted || ((v.state | logFlags[size_t(k)]) & kDeleted);
            }
            PacketRow row;
            if (rootFlags & kInserted) {
                // A record both inserted and deleted within the log leaves no row at all. One
                // inserted and then modified stays Inserted, with the last values and no original.
                if (deleted)
                    continue;
                row.status = UpdateStatus::Inserted;
                row.values = std::move(values);
            } else if (deleted) {
                row.status = UpdateStatus::Deleted;
                // A deleted record carries its original values in both places, so modifications
                // made before the deletion are dropped. It goes to m_packet.deleted, not among the
                // rows.
                row.original = modified ? std::move(first.values) : values;
                row.values = row.original;
                m_packet.deleted.push_back(std::move(row));
                continue;
            } else if (modified) {
                row.status = UpdateStatus::Modified;
                row.values = std::move(values);
                row.original = std::move(first.values);
            } else {
                row.values = std::move(values);
            }
            m_packet.rows.push_back(std::move(row));
        }
    }

    QXmlStreamReader m_xml;
    QString m_name;
    DataPacket m_packet;
    std::vector<QString> m_attrNames; // the ROW attribute of each column
    std::vector<Version> m_versions;
    QString m_changeLog;
    bool m_hasChangeLog = false;
};

// --- writer --------------------------------------------------------------------------------------

bool isNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.';
}

bool isXmlName(const QString &name) {
    // Names starting with xml are reserved by the XML standard, and a colon is not accepted
    // because it would mark a namespace prefix.
    if (name.isEmpty() || !isNameStart(name[0]) || name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        return false;
    return std::all_of(name.begin(), name.end(), isNameChar);
}

// The ROW attribute of each field: its name where that is an XML name, otherwise a name made of it
// (the field's own name then goes in fieldname).
std::vector<QString> attributeNames(const FieldDefList &fields) {
    std::vector<QString> out;
    std::set<QString> used;
    for (const FieldDef &d : fields) {
        QString a = d.name;
        // "VALOR TOTAL" becomes VALOR_TOTAL, and "1ANO" becomes _1ANO because a digit may follow
        // but not start a name.
        if (!isXmlName(a)) {
            for (QChar &c : a) {
                if (!isNameChar(c))
                    c = u'_';
            }
            if (a.isEmpty() || !isNameStart(a[0]) || a.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
                a.prepend(u'_');
        }
        QString unique = a;
        // Compared without case, since columnOfAttribute falls back on such a match. If
        // VALOR_TOTAL is taken already, the next one becomes VALOR_TOTAL_2.
        for (int i = 2; used.count(unique.toUpper()) || unique.compare(u"RowState", Qt::CaseInsensitive) == 0;
             ++i)
            unique = a + u'_' + QString::number(i);
        used.insert(unique.toUpper());
        out.push_back(unique);
    }
    return out;
}

// One writer gives one document, as run moves m_out away. m_fields is a reference, so the field
// list has to outlive the writer; m_attrs has one name per field in the same order.
class PacketWriter {
public:
    explicit PacketWriter(const FieldDefList &fields) : m_fields(fields), m_attrs(attributeNames(fields)) {}

    QByteArray run(const DataPacket &packet) {
        m_out.reserve(256 + qsizetype(packet.rows.size()) * 64 * std::max(1, m_fields.Count()) / 4);
        // The encoding declared here has to agree with the bytes that escaped produces.
        m_out += "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>  "
                 "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
        for (int i = 0; i < m_fields.Count(); ++i)
            writeField(m_fields[i], m_attrs[size_t(i)]);
        m_out += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
        for (const PacketRow &row : packet.rows)
            writeRow(row.values);
        m_out += "</ROWDATA></DATAPACKET>\r\n";
        return std::move(m_out);
    }

private:
    void attribute(const char *name, const QString &value) {
        m_out += ' ';
        m_out += name;
        m_out += "=\"";
        escaped(value);
        m_out += '"';
    }

    void number(const char *name, qint64 value) {
        m_out += ' ';
        m_out += name;
        m_out += "=\"";
        m_out += QByteArray::number(value);
        m_out += '"';
    }

    void writeField(const FieldDef &d, const QString &attr) {
        const DataPacketXml::TypeName t = DataPacketXml::typeName(d.type);
        m_out += "<FIELD";
        // The real name is added where attributeNames had to change it, and readField then prefers
        // it.
        if (attr != d.name)
            attribute("fieldname", d.name);
        attribute("attrname", attr);
        attribute("fieldtype", t.fieldType);
        if (d.readOnly)
            m_out += " readonly=\"true\"";
        if (d.required)
            m_out += " required=\"true\"";
        if (!t.subType.isEmpty())
            attribute("SUBTYPE", t.subType);
        // For BCD, WIDTH is the precision, as readField takes it. For text it counts characters,
        // because typeName gives the string type that readType leaves undivided.
        if (d.type == FieldType::BCD) {
            if (d.scale > 0)
                number("DECIMALS", d.scale);
            if (d.precision > 0)
                number("WIDTH", d.precision);
        } else if ((isTextType(d.type) || isBlobType(d.type)) && d.size > 0) {
            number("WIDTH", d.size);
        }
        m_out += "/>";
    }

    void writeRow(const std::vector<Value> &values) {
        m_out += "<ROW";
        const size_t n = std::min(values.size(), size_t(m_fields.Count()));
        for (size_t c = 0; c < n; ++c) {
            const Value &v = values[c];
            if (v.isNull())
                continue;
            // The position before the attribute is kept because the cell itself shows whether
            // there is text. When cell adds nothing, as for an empty text or an invalid date, the
            // output is cut back to mark and the attribute disappears, which is read back as no
            // value.
            const qsizetype mark = m_out.size();
            m_out += ' ';
            escaped(m_attrs[c]);
            m_out += "=\"";
            const qsizetype start = m_out.size();
            cell(m_fields[int(c)].type, v);
            if (m_out.size() == start) { // an empty text is no value
                m_out.truncate(mark);
                continue;
            }
            m_out += '"';
        }
        m_out += "/>";
    }

    void ascii(const char *s) { m_out += s; }

    void cell(FieldType type, const Value &v) {
        using K = Value::Kind;
        char buf[64];
        // The field type chooses the spelling and the kind of the value chooses the conversion, so
        // a value of another kind is converted or, for dates and times, may write nothing. The
        // texts have to stay readable for parseCell.
        switch (type) {
        case FieldType::String:
        case FieldType::FixedChar:
        case FieldType::Memo:
            if (v.kind() == K::Text)
                escaped(v.textValue());
            else if (v.kind() == K::Bytes)
                escaped(text::fromWin1252(v.bytesValue()));
            else
                escaped(v.toString());
            return;
        case FieldType::Blob:
            m_out += (v.kind() == K::Bytes ? v.bytesValue() : text::toWin1252(v.toString())).toBase64();
            return;
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::LargeInt:
            // A value that is not held as an integer is rounded to the nearest, halves away from
            // zero: 2.5 gives 3 and -2.5 gives -3.
            m_out +=
                QByteArray::number(v.kind() == K::Int ? v.intValue() : qint64(std::llround(v.toDouble())));
            return;
        case FieldType::Boolean:
            ascii((v.kind() == K::Bool ? v.boolValue() : v.toDouble() != 0) ? "TRUE" : "FALSE");
            return;
        case FieldType::Float: {
            const double d = v.toDouble();
            if (std::isnan(d))
                ascii("NAN");
            else if (std::isinf(d))
                ascii(d > 0 ? "INF" : "-INF");
            else {
                // The shortest text that reads back as the same double.
                const auto r = std::to_chars(buf, buf + sizeof buf, d);
                // to_chars writes no terminating zero, so the length comes from r.ptr.
                m_out.append(buf, r.ptr - buf);
            }
            return;
        }
        case FieldType::Currency:
        case FieldType::BCD: {
            const Currency c = v.kind() == K::Currency ? v.currencyValue()
                               : v.kind() == K::Int    ? Currency::fromInt(v.intValue())
                                                       : Currency::fromDouble(v.toDouble());
            QByteArray s = c.toString(4).toLatin1();
            // 12.5000 is cut to 12.5, and 3.0000 to "3." and then to 3. The loop depends on
            // toString(4) giving decimals: on a plain 100 it would eat the zeros of the number.
            while (s.endsWith('0'))
                s.chop(1);
            if (s.endsWith('.'))
                s.chop(1);
            m_out += s == "-0" ? QByteArray("0") : s;
            return;
        }
        case FieldType::Date: {
            const QDate d = v.kind() == K::DateTime ? v.dateTimeValue().date()
                            : v.kind() == K::Date   ? v.dateValue()
                                                    : QDate();
            if (d.isValid()) {
                std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year(), d.month(), d.day());
                ascii(buf);
            }
            return;
        }
        case FieldType::Time: {
            const QTime t = v.kind() == K::DateTime ? v.dateTimeValue().time()
                            : v.kind() == K::Time   ? v.timeValue()
                                                    : QTime();
            if (t.isValid()) {
                // The milliseconds follow the seconds with no point: 13:45:30 and 250 ms give
                // 13:45:30250, which parseTime takes back.
                std::snprintf(buf, sizeof buf, "%02d:%02d:%02d%03d", t.hour(), t.minute(), t.second(),
                              t.msec());
                ascii(buf);
            }
            return;
        }
        case FieldType::DateTime: {
            QDateTime dt;
            if (v.kind() == K::DateTime)
                dt = v.dateTimeValue();
            else if (v.kind() == K::Date)
                dt = QDateTime(v.dateValue(), QTime(0, 0), Qt::UTC);
            if (dt.isValid()) {
                const QDate d = dt.date();
                const QTime t = dt.time();
                std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d:%02d:%02d%03d", d.year(), d.month(),
                              d.day(), t.hour(), t.minute(), t.second(), t.msec());
                ascii(buf);
            }
            return;
        }
        case FieldType::Unknown:
            break;
        }
    }

    // Windows-1252 bytes with the XML escapes of an attribute value. Line breaks and tabs are written
    // as references so that they survive the attribute's normalisation; a character Windows-1252
    // lacks becomes a character reference; the control characters XML 1.0 forbids even as
    // references become '?', as an unconvertible character does in an 8-bit string.
    void escaped(QStringView s) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t u = s[i].unicode();
            if (u >= 0x20 && u < 0x7F) {
                switch (u) {
                case u'&':
                    ascii("&amp;");
                    break;
                case u'<':
                    ascii("&lt;");
                    break;
                case u'>':
                    ascii("&gt;");
                    break;
                case u'"':
                    ascii("&quot;");
                    break;
                case u'\'':
                    ascii("&apos;");
                    break;
                default:
                    m_out += char(u);
                }
                continue;
            }
            if (u == u'\t' || u == u'\n' || u == u'\r' || u == 0x7F) {
                reference(u);
                continue;
            }
            if (u < 0x20 || u == 0xFFFE || u == 0xFFFF) {
                m_out += '?';
                continue;
            }
            // From 0xA0 to 0xFF the Unicode number and the Windows-1252 byte are the same.
            if (u >= 0xA0 && u <= 0xFF) {
                m_out += char(u);
                continue;
            }
            if (QChar::isHighSurrogate(u)) {
                if (i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
                    // A surrogate pair is written as one reference, 128512 for U+1F600, and its
                    // second half is skipped.
                    reference(QChar::surrogateToUcs4(u, s[i + 1].unicode()));
                    ++i;
                } else {
                    m_out += '?';
                }
                continue;
            }
            if (QChar::isLowSurrogate(u)) {
                m_out += '?';
                continue;
            }
            if (u > 0xFF) {
                // The euro sign U+20AC becomes the single byte 0x80 here. A question mark from the
                // conversion is taken to mean that the character has no byte, so it goes on to the
                // reference below; a real question mark was already written with the ASCII
                // characters.
                const QByteArray b = text::toWin1252(s.sliced(i, 1));
                if (b.size() == 1 && b[0] != '?') {
                    m_out += b[0];
                    continue;
                }
            }
            reference(u); // C1 controls and what Windows-1252 cannot hold
        }
    }

    void reference(char32_t code) {
        m_out += "&#";
        m_out += QByteArray::number(quint32(code));
        m_out += ';';
    }

    const FieldDefList &m_fields;
    std::vector<QString> m_attrs;
    QByteArray m_out;
};

} // namespace

// --- public --------------------------------------------------------------------------------------

// A packet read from or written to memory has no file name.
DataPacketFileError DataPacketXml::readError(const QString &sourceName, const QString &reason) {
    if (sourceName.isEmpty())
        return DataPacketFileError(QStringLiteral("Os dados XML não puderam ser lidos: %1.").arg(reason));
    return DataPacketFileError(
        QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2.").arg(sourceName, reason));
}

DataPacketXml::TypeName DataPacketXml::typeName(FieldType type) {
    // Each pair here is read back by readType as the same field type, which has to hold when a
    // type is added on either side. Unknown gives an empty fieldType, the sign by which write
    // refuses a packet.
    switch (type) {
    case FieldType::String:
        return {QStringLiteral("string"), {}};
    case FieldType::FixedChar:
        return {QStringLiteral("string"), QStringLiteral("FixedChar")};
    case FieldType::Memo:
        return {QStringLiteral("bin.hex"), QStringLiteral("Text")};
    case FieldType::Blob:
        return {QStringLiteral("bin.hex"), QStringLiteral("Binary")};
    case FieldType::SmallInt:
        return {QStringLiteral("i2"), {}};
    case FieldType::Integer:
        return {QStringLiteral("i4"), {}};
    case FieldType::LargeInt:
        return {QStringLiteral("i8"), {}};
    case FieldType::Boolean:
        return {QStringLiteral("boolean"), {}};
    case FieldType::Float:
        return {QStringLiteral("r8"), {}};
    case FieldType::Currency:
        return {QStringLiteral("r8"), QStringLiteral("Money")};
    case FieldType::BCD:
        return {QStringLiteral("fixed"), {}};
    case FieldType::Date:
        return {QStringLiteral("date"), {}};
    case FieldType::Time:
        return {QStringLiteral("time"), {}};
    case FieldType::DateTime:
        return {QStringLiteral("dateTime"), {}};
    case FieldType::Unknown:
        break;
    }
    return {};
}

DataPacket DataPacketXml::read(QByteArrayView bytes, const QString &sourceName) {
    // Decoding comes before parsing, so a bad encoding is reported before the XML is looked at.
    const QString text = decodeText(bytes, sourceName);
    return PacketReader(text, sourceName).run(text.trimmed().isEmpty());
}

DataPacket DataPacketXml::read(QIODevice &device, const QString &sourceName) {
    // A closed device is opened here and not closed again; an open one is read from its current
    // position.
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
        unreadable(sourceName, device.errorString());
    const QByteArray bytes = device.readAll();
    return read(bytes, sourceName);
}

DataPacket DataPacketXml::readFile(const QString &path) {
    QFile file(path);
    if (!file.exists())
        unreadable(path, QStringLiteral("o arquivo não existe"));
    if (!file.open(QIODevice::ReadOnly))
        unreadable(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when the read fails, so the error state has to be asked
    // afterwards.
    if (file.error() != QFileDevice::NoError)
        unreadable(path, file.errorString());
    return read(bytes, path);
}

QByteArray DataPacketXml::write(const DataPacket &packet, const QString &targetName) {
    // Checked before any output is built, because cell writes nothing for Unknown and the values
    // would be lost without an error.
    for (const FieldDef &d : packet.fields) {
        if (typeName(d.type).fieldType.isEmpty())
            unwritable(targetName, QStringLiteral("o campo \"%1\" é do tipo %2, que o arquivo não representa")
                                       .arg(d.name, fieldTypeName(d.type)));
    }
    return PacketWriter(packet.fields).run(packet);
}

void DataPacketXml::write(const DataPacket &packet, QIODevice &device, const QString &targetName) {
    const QByteArray bytes = write(packet, targetName);
    if (!device.isOpen() && !device.open(QIODevice::WriteOnly))
        unwritable(targetName, device.errorString());
    // A short write counts as a failure, not just the -1 of an error.
    if (device.write(bytes) != bytes.size())
        unwritable(targetName, device.errorString());
}

void DataPacketXml::writeFile(const DataPacket &packet, const QString &path) {
    // The bytes first, so that a packet the format cannot hold never touches the file.
    const QByteArray bytes = write(packet, path);
    try {
        files::saveWhole(path, bytes);
    } catch (const FileError &e) {
        unwritable(path, files::reason(e.systemError()));
    }
}

} // namespace vesko::data
