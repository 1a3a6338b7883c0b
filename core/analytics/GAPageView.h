/*
 * The page command sent as page_view; PageView and FormOpen on the client both build it.
 */
#pragma once

#include "core/analytics/GACommand.h"

class TGoogleAnalyticsPageView final : public TGooglePageCommand<IGooglePageView> {
public:
    explicit TGoogleAnalyticsPageView(const std::shared_ptr<IGoogleAnalytics> &parent)
        : TGooglePageCommand(parent, QStringLiteral("page_view")) {}
};
