#pragma once

#include "platform/sys/Errors.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;
class QIODevice;

namespace vesko {

// A file the program writes (a court file, the error list, a CSV, a PDF) could not be created,
// written, closed or removed. The message is one Portuguese sentence that names the file and the
// reason the system gave ("não há espaço livre no disco", "sem permissão de gravação", "a pasta não
// existe"), never the system's English text: the accountant must know at once what to free or fix.
class FileError : public Error {
public:
    enum class Operation { Create, Write, Close, Remove };
    FileError(Operation operation, const QString &path, int systemError);

    Operation operation() const { return m_operation; }
    const QString &path() const { return m_path; }
    int systemError() const { return m_systemError; }

protected:
    FileError(Operation operation, const QString &path, const QString &message);

private:
    Operation m_operation;
    QString m_path;
    int m_systemError;
};

// Another station (or another copy of the program) put a file under the same name in the same
// folder while this one was being written: that file stays, whole, and this one is dropped. The
// message says so, so that the user knows the folder holds the other station's file.
class FileWrittenElsewhere : public FileError {
public:
    explicit FileWrittenElsewhere(const QString &path);
};

namespace files {

// The reason, in Portuguese, for a system error number (errno); 0 or an unknown number gives a
// generic text.
QString reason(int systemError);
// "Não foi possível gravar o arquivo "<path>": <reason>."
QString message(FileError::Operation operation, const QString &path, int systemError);

// The system error behind a file device's failure: Qt keeps only the system's text, so the text is
// matched against the texts of the errors a file can meet; `fallback` (errno read right after the
// failing call) answers when none matches.
int systemErrorOf(const QFileDevice &file, int fallback = 0);

// The system error whose text (as the system words it) `text` holds, 0 when none: a library that
// passes on only the system's English text (the database client) is read back to the error.
int systemErrorInText(const QString &text);

// Raises FileError for the device's failure on `path` (the device's own name when empty).
[[noreturn]] void raise(FileError::Operation operation, const QFileDevice &file, int fallback = 0,
                        const QString &path = {});

// Writes the whole file through a temporary name in its folder, then puts it in place: a failure
// leaves any earlier file as it was and raises FileError (WholeFile says how).
void saveWhole(const QString &path, const QByteArray &bytes);
// The same for a writer that writes to a device: `write` fills it, then the file is put in place
// (the device's error, set by any failed write, stops it there).
void saveWith(const QString &path, const std::function<void(QIODevice &)> &write);

} // namespace files
} // namespace vesko
