#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace vesko::db {

// The configuration the Firebird engine in this process works under: firebird.conf under the client
// library's root, which the embedded engine reads too. A database opened by path in this process
// keeps its pages and sorts within these limits, so what it may hold in memory is read here, not
// assumed.

// A whole-number setting (sizes in bytes, the file's k, m and g read), or nothing where the file
// leaves it to the engine's default or names no such setting.
std::optional<qint64> engineSetting(const char *name);

// A text setting; empty where the file leaves it to the default or names no such setting. Only for
// text settings: the client hands a whole-number setting's value back in place of the text's address.
QString engineTextSetting(const char *name);

// The sort space the engine keeps in memory before it spills to its temporary files, for the whole
// engine (TempCacheLimit): the configured value, or the engine's default for its server mode, 64 MB
// for Super (the default mode) and 8 MB for the classic modes, whose every connection keeps one.
qint64 sortMemoryLimit(std::optional<qint64> configured, const QString &serverMode);
qint64 engineSortMemoryLimit();

} // namespace vesko::db
