#include "platform/db/EngineConfig.h"

#include "platform/db/FirebirdClient.h"

namespace vesko::db {

namespace {

// The configuration object, released on every path.
class Config {
public:
    Config() : m_conf(fb::master()->getConfigManager()->getFirebirdConf()) {}
    ~Config() {
        if (m_conf)
            m_conf->release();
    }
    Config(const Config &) = delete;
    Config &operator=(const Config &) = delete;

    // The client answers an unknown name with ~0, whose value it then gives as 0, as if the file set it.
    std::optional<unsigned> key(const char *name) const {
        const unsigned k = m_conf ? m_conf->getKey(name) : ~0u;
        return k == ~0u ? std::nullopt : std::optional<unsigned>(k);
    }
    Firebird::IFirebirdConf *operator->() const { return m_conf; }

private:
    Firebird::IFirebirdConf *m_conf;
};

} // namespace

std::optional<qint64> engineSetting(const char *name) {
    const Config conf;
    const std::optional<unsigned> k = conf.key(name);
    if (!k)
        return std::nullopt;
    // Settings whose default depends on the server mode are held as -1 until the engine decides.
    const qint64 v = conf->asInteger(*k);
    return v < 0 ? std::nullopt : std::optional<qint64>(v);
}

QString engineTextSetting(const char *name) {
    const Config conf;
    const std::optional<unsigned> k = conf.key(name);
    const char *v = k ? conf->asString(*k) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

qint64 sortMemoryLimit(std::optional<qint64> configured, const QString &serverMode) {
    if (configured)
        return *configured;
    const QString mode = serverMode.trimmed();
    const bool super = mode.isEmpty() || mode.compare(u"Super", Qt::CaseInsensitive) == 0 ||
                       mode.compare(u"ThreadedDedicated", Qt::CaseInsensitive) == 0;
    return super ? qint64(64) << 20 : qint64(8) << 20;
}

qint64 engineSortMemoryLimit() {
    return sortMemoryLimit(engineSetting("TempCacheLimit"), engineTextSetting("ServerMode"));
}

} // namespace vesko::db
