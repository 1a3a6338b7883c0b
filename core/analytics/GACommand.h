#pragma once

#include "core/analytics/GAInterfaces.h"

// What every hit command shares: a weak hold on the client (a hit whose thread runs after the client
// is gone is dropped, and a queued hit never keeps the client alive), the moment of its request, and
// the run on the hit's thread: common parameters, then the command's own, then the send.
class TGoogleAnalyticsCommand : public ICommand,
                                public std::enable_shared_from_this<TGoogleAnalyticsCommand> {
public:
    std::shared_ptr<ICommand> Execute() override;

protected:
    explicit TGoogleAnalyticsCommand(const std::shared_ptr<IGoogleAnalytics> &parent);

    // en first, then the command's query parameters.
    virtual void AddParams(vesko::NameValueList &params) const = 0;
    // Sent as ep.<name>.
    virtual vesko::NameValueList Body(IGoogleAnalytics &parent) const { return {}; }

    template <class T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }

    std::weak_ptr<IGoogleAnalytics> FParent;
    vesko::GAHitStamp FStamp;
};

// Page view and first visit carry the same values; the host name is kept and never sent.
template <class Interface> class TGooglePageCommand : public TGoogleAnalyticsCommand, public Interface {
public:
    QString DocumentHostName() const override { return FHostName; }
    std::shared_ptr<Interface> DocumentHostName(const QString &value) override {
        FHostName = value;
        return self<TGooglePageCommand>();
    }
    QString Page() const override { return FPage; }
    std::shared_ptr<Interface> Page(const QString &value) override {
        FPage = value;
        return self<TGooglePageCommand>();
    }
    QString Title() const override { return FTitle; }
    std::shared_ptr<Interface> Title(const QString &value) override {
        FTitle = value;
        return self<TGooglePageCommand>();
    }
    std::shared_ptr<ICommand> Send() override { return shared_from_this(); }

protected:
    TGooglePageCommand(const std::shared_ptr<IGoogleAnalytics> &parent, QString eventName)
        : TGoogleAnalyticsCommand(parent), m_eventName(std::move(eventName)) {}

    void AddParams(vesko::NameValueList &params) const override {
        params.setValue(QStringLiteral("en"), m_eventName);
        params.setValue(QStringLiteral("dl"), FPage);
        params.setValue(QStringLiteral("dt"), FTitle);
    }

    QString FPage;
    QString FTitle;
    QString FHostName;

private:
    QString m_eventName;
};
