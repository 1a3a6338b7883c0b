#pragma once

#include "platform/data/RecordStore.h"
#include "platform/sys/Errors.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace vesko::data {

// A dataset XML file that cannot be read or written. The message names the file and says what is
// wrong with it; nothing of the dataset or of the file on disk has changed when it is raised.
class DataPacketFileError : public Error {
public:
    using Error::Error;
};

// The dataset XML files of the suite: the client-dataset data packet (DATAPACKET Version "2.0",
// METADATA/FIELDS/FIELD, ROWDATA/ROW with one attribute per non-empty value). Typed tables, the
// generation error list and the correlation exports all go through this one reader and writer, so
// a file written by one part of the program loads in every other and in the suite's other modules.
//
// Reading takes what the suite's modules and earlier versions of the suite wrote: the encoding
// the file declares (UTF-8, Windows-1252 and its Latin-1 and ASCII subsets), and, without a
// declaration, UTF-8 when the bytes are valid UTF-8 and Windows-1252 otherwise; every field type of
// the format (fixed text, i1 to i8, unsigned, r4/r8, money, fixed and fixedFMT decimals, date, time,
// dateTime, SQLdateTime, memo and blob); and a change log (CHANGE_LOG and RowState), which is kept
// as the packet's change-log state: the current rows are those that result once it is applied.
//
// Writing produces a clean packet (the current rows, no change log), in Windows-1252 with a
// declaration that says so, as the suite's 8-bit files are; a character Windows-1252 lacks
// is written as a character reference, so nothing typed is lost.
class DataPacketXml {
public:
    // sourceName and targetName name the file in error messages (empty: data in memory).
    static DataPacket read(QByteArrayView bytes, const QString &sourceName = {});
    static DataPacket read(QIODevice &device, const QString &sourceName = {});
    static DataPacket readFile(const QString &path);

    static QByteArray write(const DataPacket &packet, const QString &targetName = {});
    static void write(const DataPacket &packet, QIODevice &device, const QString &targetName = {});
    // Writes a temporary file in the same folder and renames it over the target, so a failed save
    // leaves the previous file whole.
    static void writeFile(const DataPacket &packet, const QString &path);

    // The error for a file that cannot be read, worded as the reader words its own.
    static DataPacketFileError readError(const QString &sourceName, const QString &reason);

    // The fieldtype and SUBTYPE attributes that a field type is written with.
    struct TypeName {
        QString fieldType;
        QString subType;
    };
    static TypeName typeName(FieldType type);
};

} // namespace vesko::data
