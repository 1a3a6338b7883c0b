#pragma once

#include <QString>
#include <QStringList>

namespace vesko {

// An INI file read and written as the Windows profile functions do, because the
// suite's own modules still edit the same files (QUVA.INI, VESKOPARAM.INI, MIRVOPARAM.INI):
//
// - Section and key names match without regard to case (accented letters too) and around blanks;
//   the first section of a name and the first key of a name in it win. A line whose first non-blank
//   character is ";" is a comment; a line without "=" is no key.
// - Values are trimmed of blanks; a value between matching single or double quotes loses them.
//   A missing key gives the caller's default (with its trailing blanks removed, as Windows did).
// - Files are Windows-1252; a UTF-8 byte-order mark makes one UTF-8 (and it is written back so).
//   Lines end in CR LF, LF or CR.
// - A write changes only the line it must: every other line keeps its bytes, its line end and its
//   place. New lines end in CR LF; a new key goes after the last key of its section, a new section
//   at the end of the file. The file is replaced through the one writer (files::saveWhole), so a
//   failed write (a full disk under the program's folder) leaves the previous file whole and raises
//   vesko::FileError naming the file and the cause.
//   Writing to a missing file creates it (never its folder).
// - Nothing is cached: every call reads the file as it is on disk now, so two objects (or another
//   program) editing the same file never lose each other's changes.
// - The file name is matched without regard to case within its folder when no file of the exact
//   name exists.
class IniFile {
public:
    explicit IniFile(QString fileName);
    const QString &fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // Decimal or hexadecimal ("$1F", "0x1F"); anything else gives the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer other than 0 is true; a text that is no integer ("True") gives the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // Decimal comma, as the system locale writes it; anything else gives the default.
    double readFloat(const QString &section, const QString &key, double defaultValue) const;

    // True when the section holds at least one key: an empty section does not count, as before.
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList readSections() const;
    // The key names of the section, as the file spells them, in file order.
    QStringList readSection(const QString &section) const;
    // "key=value" for every key of the section.
    QStringList readSectionValues(const QString &section) const;

    // Line breaks inside a value become blanks: a value can never start a line of its own.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    // Written as "1" or "0".
    void writeBool(const QString &section, const QString &key, bool value);
    // Removes every section of that name with its keys.
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

private:
    QString m_fileName;
};

} // namespace vesko
