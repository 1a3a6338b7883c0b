#pragma once

#include "core/analytics/GAInterfaces.h"

// Makes the application information and one new command per hit; a factory lives for one request.
class TGoogleAnalyticsFactory final : public IGoogleAnalyticsFactory {
public:
    static std::shared_ptr<IGoogleAnalyticsFactory> New();

    std::shared_ptr<IGoogleAppInfo> AppInfo() override;
    std::shared_ptr<IGoogleScreenView> ScreeView(const std::shared_ptr<IGoogleAnalytics> &parent) override;
    std::shared_ptr<IGooglePageView> PageView(const std::shared_ptr<IGoogleAnalytics> &parent) override;
    std::shared_ptr<IGoogleFirstVisit> FirstVisit(const std::shared_ptr<IGoogleAnalytics> &parent) override;
    std::shared_ptr<IGoogleEvent> Event(const std::shared_ptr<IGoogleAnalytics> &parent) override;
    std::shared_ptr<IGoogleException> Exception(const std::shared_ptr<IGoogleAnalytics> &parent) override;
};
