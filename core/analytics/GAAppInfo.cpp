#include "core/analytics/GAAppInfo.h"

std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::New() {
    return std::make_shared<TGoogleAppInfo>();
}

QString TGoogleAppInfo::get(const QString &field) const {
    std::lock_guard lock(m_mutex);
    return field;
}

std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::set(QString &field, const QString &value) {
    {
        std::lock_guard lock(m_mutex);
        field = value;
    }
    return shared_from_this();
}

QString TGoogleAppInfo::AppName() const {
    return get(FAppName);
}
std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::AppName(const QString &value) {
    return set(FAppName, value);
}
QString TGoogleAppInfo::AppVersion() const {
    return get(FAppVersion);
}
std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::AppVersion(const QString &value) {
    return set(FAppVersion, value);
}
QString TGoogleAppInfo::AppID() const {
    return get(FAppID);
}
std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::AppID(const QString &value) {
    return set(FAppID, value);
}
QString TGoogleAppInfo::AppInstalerID() const {
    return get(FAppInstalerID);
}
std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::AppInstalerID(const QString &value) {
    return set(FAppInstalerID, value);
}
QString TGoogleAppInfo::AppLicense() const {
    return get(FAppLicense);
}
std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::AppLicense(const QString &value) {
    return set(FAppLicense, value);
}
QString TGoogleAppInfo::AppEdition() const {
    return get(FAppEdition);
}
std::shared_ptr<IGoogleAppInfo> TGoogleAppInfo::AppEdition(const QString &value) {
    return set(FAppEdition, value);
}

void TGoogleAppInfo::PrepareParams(vesko::NameValueList &params) const {
    std::lock_guard lock(m_mutex);
    params.setValue(QStringLiteral("an"), FAppName + QLatin1Char(' ') + FAppVersion);
}
