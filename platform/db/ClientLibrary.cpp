#include "platform/db/ClientLibrary.h"

#include <QLibrary>

namespace vesko::db {

namespace {
std::function<bool()> g_probe;

bool loadable(QLibrary &library) {
    return library.load() && library.resolve("fb_get_master_interface") != nullptr;
}
} // namespace

bool clientLibraryLoadable() {
    if (g_probe)
        return g_probe();
    QLibrary versioned(QStringLiteral("fbclient"), 2);
    if (loadable(versioned))
        return true;
    QLibrary plain(QStringLiteral("fbclient"));
    return loadable(plain);
}

void setClientLibraryProbeForTests(std::function<bool()> probe) {
    g_probe = std::move(probe);
}

} // namespace vesko::db
