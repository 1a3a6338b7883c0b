#pragma once

#include <QString>

namespace vesko::paths {

// The folder of the running program, without a trailing separator ("/opt/vesko/bin"). Files that the
// program keeps beside itself (QUVA.INI, LOG_ERROS.XML, grid layouts, temporary PDFs) live there.
QString executableFolder();
// The running program's file name without folder ("vesko").
QString executableFileName();
// Tests point the program at a folder or a name of their own; an empty text goes back to the real one.
void setExecutableFolderForTests(const QString &folder);
void setExecutableFileNameForTests(const QString &fileName);

// An environment variable exactly as the process sees it (empty when unset).
QString environmentVariable(const char *name);
// "APPDATA" as the process sees it. Where it is unset, the user's configuration folder stands in
// ($XDG_CONFIG_HOME, else ~/.config); where it is set, its value counts even when blank.
QString appData();

// The path itself when it exists; otherwise the first entry of its folder (in code-point order) whose
// name equals the path's file name without regard to case; otherwise the path unchanged. The suite
// names its files in any case ("QUVA.INI", "quva.ini") and Windows never told them apart.
QString resolveFileCase(const QString &path);

} // namespace vesko::paths
