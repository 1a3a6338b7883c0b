/*
 * Builds the concrete objects behind the analytics interfaces, so the client can chain its calls
 * without naming a command class. The client asks for a new factory at each request, takes one
 * command from it, fills it and passes it to the invoker.
 */
#include "core/analytics/GAFactory.h"

#include "core/analytics/GAAppInfo.h"
#include "core/analytics/GAEvent.h"
#include "core/analytics/GAException.h"
#include "core/analytics/GAFirstVisit.h"
#include "core/analytics/GAPageView.h"
#include "core/analytics/GAScreenView.h"

std::shared_ptr<IGoogleAnalyticsFactory> TGoogleAnalyticsFactory::New() {
    return std::make_shared<TGoogleAnalyticsFactory>();
}

// Takes no parent, unlike the hits: the client's constructor calls it, when no shared reference to
// the client exists yet.
std::shared_ptr<IGoogleAppInfo> TGoogleAnalyticsFactory::AppInfo() {
    return TGoogleAppInfo::New();
}

std::shared_ptr<IGoogleScreenView>
TGoogleAnalyticsFactory::ScreeView(const std::shared_ptr<IGoogleAnalytics> &parent) {
    // Each call gives a separate command, so values set for one hit never show up in another.
    return std::make_shared<TGoogleAnalyticsScreenView>(parent);
}

std::shared_ptr<IGooglePageView>
TGoogleAnalyticsFactory::PageView(const std::shared_ptr<IGoogleAnalytics> &parent) {
    return std::make_shared<TGoogleAnalyticsPageView>(parent);
}

std::shared_ptr<IGoogleFirstVisit>
TGoogleAnalyticsFactory::FirstVisit(const std::shared_ptr<IGoogleAnalytics> &parent) {
    return std::make_shared<TGoogleAnalyticsFirstVisit>(parent);
}

std::shared_ptr<IGoogleEvent>
TGoogleAnalyticsFactory::Event(const std::shared_ptr<IGoogleAnalytics> &parent) {
    return std::make_shared<TGoogleAnalyticsEvent>(parent);
}

std::shared_ptr<IGoogleException>
TGoogleAnalyticsFactory::Exception(const std::shared_ptr<IGoogleAnalytics> &parent) {
    return std::make_shared<TGoogleAnalyticsException>(parent);
}
