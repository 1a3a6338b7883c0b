#pragma once

#include "core/analytics/GACommand.h"

class TGoogleAnalyticsException final : public TGoogleAnalyticsCommand, public IGoogleException {
public:
    explicit TGoogleAnalyticsException(const std::shared_ptr<IGoogleAnalytics> &parent)
        : TGoogleAnalyticsCommand(parent) {}

    QString Description() const override { return FDescription; }
    std::shared_ptr<IGoogleException> Description(const QString &value) override;
    bool isFatal() const override { return FisFatal; }
    std::shared_ptr<IGoogleException> isFatal(bool value) override;
    std::shared_ptr<ICommand> Send() override { return shared_from_this(); }

protected:
    void AddParams(vesko::NameValueList &params) const override;
    // fatal is the Boolean written as a number the way the collector has always received it: -1 for
    // true, 0 for false.
    vesko::NameValueList Body(IGoogleAnalytics &parent) const override;

private:
    QString FDescription;
    bool FisFatal = false;
};
