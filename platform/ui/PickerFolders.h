#pragma once

#include <QString>

namespace vesko::ui {

struct FileRequest;

// Where a file or folder picker starts: the folder the caller asks for when it exists, else the
// folder last chosen for that kind of file (its extension; "" for folders) in this session, else
// the user's documents folder, never the program's own folder.
QString startFolder(const QString &kind, const QString &asked);
// The kind of file a request is for: the proposed name's extension, else the filter's first one.
QString fileKind(const FileRequest &request);
// A pick confirmed: the next picker for that kind starts there (a file's folder, or the folder).
void rememberFolder(const QString &kind, const QString &chosen);
void forgetFoldersForTests();

} // namespace vesko::ui
