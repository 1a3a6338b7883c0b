/*
 * The page command sent as first_visit; StartSession requests it while the first-open flag is on.
 */
#pragma once

#include "core/analytics/GACommand.h"

class TGoogleAnalyticsFirstVisit final : public TGooglePageCommand<IGoogleFirstVisit> {
public:
    explicit TGoogleAnalyticsFirstVisit(const std::shared_ptr<IGoogleAnalytics> &parent)
        : TGooglePageCommand(parent, QStringLiteral("first_visit")) {}
};
