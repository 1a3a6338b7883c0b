/*
 * Holds the name of one shown screen until its hit is sent. The client sets the name and calls
 * Send, which only returns this object as the command for the invoker to run.
 */
#pragma once

#include "core/analytics/GACommand.h"

class TGoogleAnalyticsScreenView final : public TGoogleAnalyticsCommand, public IGoogleScreenView {
public:
    explicit TGoogleAnalyticsScreenView(const std::shared_ptr<IGoogleAnalytics> &parent)
        : TGoogleAnalyticsCommand(parent) {}

    QString ScreenName() const override { return FScreenName; }
    std::shared_ptr<IGoogleScreenView> ScreenName(const QString &value) override;
    std::shared_ptr<ICommand> Send() override { return shared_from_this(); }

protected:
    void AddParams(vesko::NameValueList &params) const override;
    vesko::NameValueList Body(IGoogleAnalytics &parent) const override;

private:
    QString FScreenName;
};
