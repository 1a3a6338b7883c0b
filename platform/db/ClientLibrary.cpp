#include "platform/db/ClientLibrary.h"

#include "platform/db/ClientEntryPoints.h"

#include <dlfcn.h>

#include <mutex>

namespace vesko::db {

namespace {

std::function<bool()> g_probe;

const char *const kSetting = "VESKO_FBCLIENT";

// The candidates to try, in order.
QStringList candidates() {
    if (qEnvironmentVariableIsSet(kSetting))
        return {qEnvironmentVariable(kSetting)};
    return {QStringLiteral("libfbclient.so.2"), QStringLiteral("libfbclient.so")};
}

struct Opened {
    void *handle = nullptr;
    QString name;
    QString error;
};

// dlopen of a library already loaded only raises its count, so asking again is cheap; the handle
// is kept for the life of the process.
Opened open() {
    Opened o;
    for (const QString &name : candidates()) {
        o.name = name;
        void *h = ::dlopen(name.toLocal8Bit().constData(), RTLD_NOW | RTLD_GLOBAL);
        if (!h) {
            const char *e = ::dlerror();
            o.error = e ? QString::fromLocal8Bit(e) : QString();
            continue;
        }
        if (!::dlsym(h, "fb_get_master_interface")) {
            o.error = QStringLiteral("%1: fb_get_master_interface não encontrada").arg(name);
            continue;
        }
        o.handle = h;
        o.error.clear();
        return o;
    }
    return o;
}

template <typename F> F resolve(void *handle, const char *symbol) {
    return reinterpret_cast<F>(::dlsym(handle, symbol));
}

} // namespace

QString clientLibraryName() {
    return candidates().value(0);
}

bool clientLibraryLoadable() {
    if (g_probe)
        return g_probe();
    return open().handle != nullptr;
}

void setClientLibraryProbeForTests(std::function<bool()> probe) {
    g_probe = std::move(probe);
}

namespace fb {

const ClientEntryPoints &clientEntryPoints() {
    static std::mutex guard;
    static ClientEntryPoints entries;
    std::lock_guard lock(guard);
    if (entries.getMasterInterface)
        return entries;
    const Opened o = open();
    if (!o.handle)
        throw ClientLibraryMissing(o.name, o.error);
    ClientEntryPoints e;
    e.getMasterInterface = resolve<ClientEntryPoints::GetMaster>(o.handle, "fb_get_master_interface");
    e.sqlState = resolve<ClientEntryPoints::SqlState>(o.handle, "fb_sqlstate");
    e.sqlCode = resolve<ClientEntryPoints::SqlCode>(o.handle, "isc_sqlcode");
    entries = e;
    return entries;
}

} // namespace fb

} // namespace vesko::db
