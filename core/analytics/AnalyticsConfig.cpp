#include "core/analytics/AnalyticsConfig.h"

namespace vesko {

std::optional<QString> IniAnalyticsConfig::value(const QString &section, const QString &key) {
    if (!m_ini.valueExists(section, key))
        return std::nullopt;
    return m_ini.readString(section, key, QString());
}

void IniAnalyticsConfig::setValue(const QString &section, const QString &key, const QString &value) {
    m_ini.writeString(section, key, value);
}

} // namespace vesko
