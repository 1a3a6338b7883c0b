#pragma once

#include <QString>

#include <functional>

namespace vesko::db {

// The Firebird client library is loaded at run time, not linked: a missing or unloadable library
// must reach the user as the program's own start-up message, not as the system loader's refusal
// before the program runs. The setting VESKO_FBCLIENT (environment) names the library, as a path or
// a library name; without it the system's "libfbclient.so.2", then "libfbclient.so".
QString clientLibraryName();

// Whether the library the setting names can be loaded and offers its entry point. Tests install a
// probe of their own ({} goes back to the real one).
bool clientLibraryLoadable();
void setClientLibraryProbeForTests(std::function<bool()> probe);

} // namespace vesko::db
