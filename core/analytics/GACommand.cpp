#include "core/analytics/GACommand.h"

TGoogleAnalyticsCommand::TGoogleAnalyticsCommand(const std::shared_ptr<IGoogleAnalytics> &parent)
    : FParent(parent), FStamp(parent ? parent->HitStamp() : vesko::GAHitStamp{}) {}

std::shared_ptr<ICommand> TGoogleAnalyticsCommand::Execute() {
    if (const auto parent = FParent.lock()) {
        vesko::NameValueList params;
        parent->PrepareParams(params, FStamp);
        AddParams(params);
        parent->SendRequest(params, Body(*parent));
    }
    return shared_from_this();
}
