#pragma once

#include "core/analytics/GAInterfaces.h"

#include <mutex>

// The application's name and version as hits report them. Set on the main thread on every form show
// while hit threads read it, hence the lock. Only the name and the version are ever sent; the other
// four values are kept for callers that want them.
class TGoogleAppInfo : public IGoogleAppInfo, public std::enable_shared_from_this<TGoogleAppInfo> {
public:
    static std::shared_ptr<IGoogleAppInfo> New();

    QString AppName() const override;
    std::shared_ptr<IGoogleAppInfo> AppName(const QString &value) override;
    QString AppVersion() const override;
    std::shared_ptr<IGoogleAppInfo> AppVersion(const QString &value) override;
    QString AppID() const override;
    std::shared_ptr<IGoogleAppInfo> AppID(const QString &value) override;
    QString AppInstalerID() const override;
    std::shared_ptr<IGoogleAppInfo> AppInstalerID(const QString &value) override;
    QString AppLicense() const override;
    std::shared_ptr<IGoogleAppInfo> AppLicense(const QString &value) override;
    QString AppEdition() const override;
    std::shared_ptr<IGoogleAppInfo> AppEdition(const QString &value) override;
    // an = name, a blank, version.
    void PrepareParams(vesko::NameValueList &params) const override;

private:
    QString get(const QString &field) const;
    std::shared_ptr<IGoogleAppInfo> set(QString &field, const QString &value);

    mutable std::mutex m_mutex;
    QString FAppName;
    QString FAppVersion;
    QString FAppID;
    QString FAppInstalerID;
    QString FAppLicense;
    QString FAppEdition;
};
