#pragma once

#include "platform/sys/IniFile.h"

#include <QString>

#include <optional>

namespace vesko {

// Read and write access to one settings file, as much as the analytics client needs of QUVA.INI. A
// key that is not in the file reads as no value rather than as an empty text, because the client
// writes its defaults only for keys that are missing. Either call may throw; the client treats a
// throw as a key that could not be read.
class AnalyticsConfig {
public:
    virtual ~AnalyticsConfig() = default;
    virtual std::optional<QString> value(const QString &section, const QString &key) = 0;
    virtual void setValue(const QString &section, const QString &key, const QString &value) = 0;
};

// The suite's INI file behind that interface.
class IniAnalyticsConfig final : public AnalyticsConfig {
public:
    explicit IniAnalyticsConfig(const QString &fileName) : m_ini(fileName) {}
    std::optional<QString> value(const QString &section, const QString &key) override;
    void setValue(const QString &section, const QString &key, const QString &value) override;

private:
    IniFile m_ini;
};

} // namespace vesko
