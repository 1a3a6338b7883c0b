#pragma once

#include <QByteArray>

#include <optional>

namespace vesko::test {

// Sets or unsets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    EnvGuard(const char *name, std::optional<QByteArray> value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        set(value);
    }
    ~EnvGuard() { set(m_old); }
    // Another value while the guard lives (nullopt: unset); the first one comes back at its end.
    void set(const std::optional<QByteArray> &value) { value ? qputenv(m_name, *value) : qunsetenv(m_name); }
    EnvGuard(const EnvGuard &) = delete;
    EnvGuard &operator=(const EnvGuard &) = delete;

private:
    const char *m_name;
    std::optional<QByteArray> m_old;
};

// Points the freedesktop.org folders at a folder of the test's own (config/, data/, no system
// folders), so that desktop look-ups do not depend on the machine.
class XdgSandbox {
public:
    explicit XdgSandbox(const QByteArray &root, const QByteArray &desktop = {})
        : m_configHome("XDG_CONFIG_HOME", root + "/config"), m_configDirs("XDG_CONFIG_DIRS", root + "/etc"),
          m_dataHome("XDG_DATA_HOME", root + "/data"), m_dataDirs("XDG_DATA_DIRS", root + "/share"),
          m_desktop("XDG_CURRENT_DESKTOP", desktop.isEmpty() ? std::nullopt : std::optional(desktop)) {}

private:
    EnvGuard m_configHome, m_configDirs, m_dataHome, m_dataDirs, m_desktop;
};

} // namespace vesko::test
