#pragma once

#include <functional>

namespace vesko::db {

// Whether the Firebird client library can be loaded and offers its entry point. The original program
// looked for its database driver library beside the executable; this is the check that stands in
// for it. Tests install a probe of their own ({} goes back to the real one).
bool clientLibraryLoadable();
void setClientLibraryProbeForTests(std::function<bool()> probe);

} // namespace vesko::db
