#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// One member of a SINC-Contrata object: the key, the value as the layout formats it, and whether the
// court's layout types it as a number (written bare) or as a text (between double quotes, escaped).
struct SincJsonMembro {
    QString chave;
    QString valor;
    bool numero = false;
};

// The bytes of a SINC-Contrata JSON file, said once for every layout of 2022 and 2024:
// - UTF-8 without byte-order mark, every line ended by CR LF, indentation of blanks only;
// - "[" at 0, each object's braces at 4 ("}," between objects, "}" after the last), each member
//   on one line at 8: the key in double quotes, ":", the value, and a comma after every member but
//   the object's last; no blank around the colon or after a comma;
// - text values escaped as RFC 8259 asks (quote, backslash, control characters), so a name typed
//   with a quote still gives a file the court's parser reads;
// - number values bare and valid as JSON numbers (see numeroJson).
// The closing brace of an object is written when the next object or the end of the array comes,
// so a writer never needs to know in advance which row is the last.
class SincJsonFile {
public:
    explicit SincJsonFile(QIODevice *device = nullptr) : m_device(device) {}

    void setDevice(QIODevice *device);
    void abreArray();
    void gravaObjeto(const QList<SincJsonMembro> &membros);
    void fechaArray();
    // Writes the pending bytes; an input/output failure raises vesko::Error.
    void flush();
    qint64 lineCount() const { return m_lines; }

    static QByteArray escapado(QStringView texto);
    // The layout's number as a JSON number: leading zeros dropped ("03" gives 3, "0000" gives 0), a
    // decimal part kept as written ("1520.35", "-2.5301"). nullopt when the text is empty or no
    // number; the writer then writes 0 and lists the member.
    static std::optional<QString> numeroJson(QStringView texto);

private:
    void linha(int indentacao, const QByteArray &texto);

    QIODevice *m_device = nullptr;
    QByteArray m_buffer;
    qint64 m_lines = 0;
    int m_objetos = 0;
};
