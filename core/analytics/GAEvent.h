/*
 * Holds one named event and its own parameters until its thread sends them. The setters return the
 * object so calls chain, and Send hands it to the invoker as a command.
 */
#pragma once

#include "core/analytics/GACommand.h"

class TGoogleAnalyticsEvent final : public TGoogleAnalyticsCommand, public IGoogleEvent {
public:
    explicit TGoogleAnalyticsEvent(const std::shared_ptr<IGoogleAnalytics> &parent)
        : TGoogleAnalyticsCommand(parent) {}

    QString Action() const override { return FAction; }
    std::shared_ptr<IGoogleEvent> Action(const QString &value) override;
    vesko::NameValueList EventParams() const override { return FParams; }
    std::shared_ptr<IGoogleEvent> EventParams(const vesko::NameValueList &value) override;
    std::shared_ptr<IGoogleEvent> EventParam(const QString &name, const QString &value) override;
    /* Starts nothing by itself; the hit leaves once the invoker runs the returned command. */
    std::shared_ptr<ICommand> Send() override { return shared_from_this(); }

protected:
    void AddParams(vesko::NameValueList &params) const override;
    /* SendRequest folds this list in with setValue: of two pairs with one name the later value
       wins, and an empty one removes the pair. */
    vesko::NameValueList Body(IGoogleAnalytics &parent) const override { return FParams; }

private:
    QString FAction;
    vesko::NameValueList FParams;
};
