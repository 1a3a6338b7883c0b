#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringView>

// The bytes of a SINC XML layout file, said once for every layout and year:
// - UTF-8, without byte-order mark unless the year asks for one (writeByteOrderMark);
// - every line ends with CR LF and is indented with blanks only: the declaration and the root
//   element at 0, each record's tags at 4, each element at 8 on one line (opening tag, value,
//   closing tag);
// - no attributes, comments or empty-element tags: an empty value is "<tag></tag>";
// - in element values "&", "<" and ">" become "&amp;", "&lt;" and "&gt;", and the characters that
//   XML 1.0 forbids (control characters other than tab, line feed and carriage return, unpaired
//   surrogates, U+FFFE and U+FFFF) are dropped: the court refuses a file that is not well-formed
//   XML as a whole, so one stray character in a name must not cost the entity its delivery.
// Lines collect in a buffer. The file procedure marks the end of every record (commitRecord); complete
// records reach the device in chunks of about 64 KiB (a write per record cost more than the record),
// and when a writer stops with an error the procedure writes the complete ones (writeCommitted), so
// the file still ends with its last complete record and never with half of one. flush() writes
// everything pending.
class SincXmlFile {
public:
    static constexpr int RecordIndent = 4;
    static constexpr int ElementIndent = 8;

    explicit SincXmlFile(QIODevice *device = nullptr) : m_device(device) {}
    ~SincXmlFile() = default;
    SincXmlFile(const SincXmlFile &) = delete;
    SincXmlFile &operator=(const SincXmlFile &) = delete;

    // Pending lines are dropped when the device changes: a file stopped by an error keeps what
    // was flushed, never half a record.
    void setDevice(QIODevice *device);
    QIODevice *device() const { return m_device; }

    // N blanks, the line as UTF-8 and CR LF. The line is written as given (no escaping).
    void GravaLinha(int indentation, QStringView line);
    void writeByteOrderMark();
    void writeDeclaration();
    void openTag(int indentation, QStringView tag);
    void closeTag(int indentation, QStringView tag);
    // "<tag>value</tag>" at indentation 8, the value escaped.
    void writeElement(QStringView tag, QStringView value);
    // The same with the tag's bytes as tagBytes() gave them: a record's elements are named by its
    // layout's order, the same names for every record, so their bytes are made once.
    void writeElement(QByteArrayView tagBytes, QStringView value);
    static QByteArray tagBytes(QStringView tag);

    // Writes the pending lines to the device and hands them to the operating system. An
    // input/output failure raises vesko::Error naming the file.
    void flush();
    // Everything written so far is complete; it reaches the device once a chunk has gathered.
    void commitRecord();
    // Writes the complete part of the pending lines (what commitRecord marked) to the device.
    void writeCommitted();
    static constexpr qsizetype ChunkSize = 64 * 1024;
    // Lines written since the device was set, as a reader of the file counts them.
    qint64 lineCount() const { return m_lines; }

    // Appends the value's UTF-8 bytes, escaped as XML character data.
    static void appendEscaped(QByteArray &out, QStringView value);
    static QByteArray escaped(QStringView value);

private:
    void indent(int n);
    void tagLine(int indentation, bool closing, QStringView tag);
    void endLine();
    void write(qsizetype size);

    QIODevice *m_device = nullptr;
    QByteArray m_buffer;
    qsizetype m_committed = 0; // bytes of m_buffer that end a complete record
    qint64 m_lines = 0;
};
