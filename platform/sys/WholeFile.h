#pragma once

#include "platform/sys/FileErrors.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vesko::files {

// The one way the program writes a file (court files, statements, PDFs, CSV, INI files, dataset XML,
// the journal book): a file the user finds under its name is always whole.
//
// The bytes go to a temporary file beside the final one (same folder, so the last step is a rename
// on one disk); commit() then writes out what is buffered, asks the disk to keep it, checks the
// device's error after the last write and after that, and only then puts the file in place of the
// final name in one step. A full disk may let a small write and even the closing step report success
// while the device holds the error, so the error is read from the device, never taken from the
// return values alone. Any failure raises FileError naming the final file and the cause in
// Portuguese; the previous file of that name stays exactly as it was, and the temporary is removed
// (a file left unfinished is never committed: the destructor removes it too).
//
// A writer that must keep a stopped file as far as it was written (the SINC XML files) names that
// file with keepStoppedAs: it is then left in the folder when the writing stops (an error, a full
// disk, even a killed program), under a name the court's system does not take, and never under the
// final name. The file is still written under a temporary of its own; the kept name is a second name
// of the same file (a hard link) from the start, so that even a killed program leaves it as far as
// written. (On a file system without hard links the temporary takes the kept name when the writing
// stops, and a killed program leaves only the temporary.) Once the file is in place the kept name
// goes, unless another writer has taken it meanwhile.
//
// The temporary is named "<final name>.~" and six letters or digits, and its writer holds an advisory
// lock on it (flock, on a descriptor of its own) from its creation until it is renamed or removed. A
// program killed in mid-write leaves its temporary behind (as large as the file was by then): the
// next writer of the same final name removes every such temporary that no writer locks, so a run of
// another station writing the same file in the same folder keeps its own.
//
// Two stations writing one file in one folder at once (a shared folder of the court files): each
// writes its own temporary, and the one that finishes first puts its file in place. The other finds,
// when its turn comes, that the final name no longer holds what it held when it began (another file,
// or a file where there was none): it leaves that file as it is, drops its own and raises
// FileWrittenElsewhere. Where the final name was free, the file takes it only if it is still free, in
// one step (no other writer can slip in between).
//
// The device is a QFile whose name is the temporary's; writers write to it like to any QIODevice.
class WholeFile : public QFile {
    Q_OBJECT
public:
    explicit WholeFile(const QString &path);
    ~WholeFile() override;
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

    // The name the file takes on commit (a symbolic link there is followed: the file it points at
    // is the one replaced).
    const QString &finalName() const { return m_final; }
    // Before create(): the file stays under this path when it is not committed.
    void keepStoppedAs(const QString &path);

    // Creates the temporary; FileError(Create) when it cannot.
    void create();
    // Writes the bytes; FileError(Write) when the device does not take them all.
    void writeAll(const QByteArray &bytes);
    // finish() then replace(); FileError on any failure (the temporary is removed unless
    // keepStoppedAs named it).
    void commit();
    // Flush, sync and close, checking the device's error at each step: the bytes are on the disk.
    void finish();
    // The finished temporary takes the final name in one step. A set of files that belongs together
    // (the typed tables saved at once) finishes every file before the first one replaces its own.
    void replace();
    // Gives the file up: the temporary is removed (or kept, under keepStoppedAs's name).
    void discard();

    // FileError for this device's failure, naming the final file.
    [[noreturn]] void fail(vesko::FileError::Operation operation, int fallback);

private:
    QString m_final;
    QString m_keepAs;          // the name a stopped file keeps (empty: none)
    bool m_keepLinked = false; // the kept name is a second name of the temporary
    bool m_direct = false;     // the final name is a device: written straight to it
    bool m_done = false;
    int m_lock = -1; // the descriptor holding the temporary's lock
    // What the final name held when the writing began: the file replaced, if any.
    bool m_finalExisted = false;
    quint64 m_finalDevice = 0, m_finalInode = 0;
    void unlock();
    void noteFinal();
    void linkKept();
    bool isOurs(const QString &path) const;
    bool place();
};

// Removes the temporaries of `finalName` that a writer left behind (killed mid-write) and none
// holds now; answers how many it removed.
int removeStaleTemporaries(const QString &finalName);

// The error behind a failed write on `device`, named for the user: a WholeFile names its final file,
// another file device its own name. Raises FileError (a file) or Error (another device).
[[noreturn]] void raiseWriteFailure(QIODevice &device, int fallback);

} // namespace vesko::files
