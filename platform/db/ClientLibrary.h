#pragma once

#include <functional>

namespace vesko::db {

// Whether the Firebird client library can be loaded and offers its entry point. A missing client
// library stops the program at start-up with the message the suite's users know. Tests install a
// probe of their own ({} goes back to the real one).
bool clientLibraryLoadable();
void setClientLibraryProbeForTests(std::function<bool()> probe);

} // namespace vesko::db
