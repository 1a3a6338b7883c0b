#pragma once

#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <utility>

// The usage-analytics client's interfaces. Objects behind them are shared: the configuring calls
// return the object itself, so calls chain, and an object lives as long as its last reference.

namespace vesko {

// An ordered list of name=value pairs, as the hit's query and a command's body are built. setValue
// replaces a pair in place (names compared without regard to case) and an empty value removes it,
// which is how an empty page title or user identifier drops out of the query; append keeps
// duplicates, as an event's own parameter list does.
class NameValueList {
public:
    using Pair = std::pair<QString, QString>;

    NameValueList() = default;
    NameValueList(std::initializer_list<Pair> pairs);

    void setValue(const QString &name, const QString &value);
    void append(const QString &name, const QString &value);
    QString value(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    const QList<Pair> &pairs() const { return m_pairs; }
    bool isEmpty() const { return m_pairs.isEmpty(); }
    qsizetype size() const { return m_pairs.size(); }

private:
    qsizetype indexOf(const QString &name) const;
    QList<Pair> m_pairs;
};

// The moment a hit was requested, taken on the caller's thread: the hit's "session start" parameter
// compares these two, so a hit whose thread runs late still compares with the time before its own
// request. Seconds of the local clock counted from 1970 as if it were UTC.
struct GAHitStamp {
    qint64 now = 0;
    qint64 lastHit = 0;
};

} // namespace vesko

class IGoogleAnalytics;

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual std::shared_ptr<ICommand> Execute() = 0;
};

class IGoogleAppInfo {
public:
    virtual ~IGoogleAppInfo() = default;
    virtual QString AppName() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppName(const QString &value) = 0;
    virtual QString AppVersion() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppVersion(const QString &value) = 0;
    virtual QString AppID() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppID(const QString &value) = 0;
    virtual QString AppInstalerID() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppInstalerID(const QString &value) = 0;
    virtual QString AppLicense() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppLicense(const QString &value) = 0;
    virtual QString AppEdition() const = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppEdition(const QString &value) = 0;
    virtual void PrepareParams(vesko::NameValueList &params) const = 0;
};

class IGooglePageView {
public:
    virtual ~IGooglePageView() = default;
    virtual QString DocumentHostName() const = 0;
    virtual std::shared_ptr<IGooglePageView> DocumentHostName(const QString &value) = 0;
    virtual QString Page() const = 0;
    virtual std::shared_ptr<IGooglePageView> Page(const QString &value) = 0;
    virtual QString Title() const = 0;
    virtual std::shared_ptr<IGooglePageView> Title(const QString &value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleFirstVisit {
public:
    virtual ~IGoogleFirstVisit() = default;
    virtual QString DocumentHostName() const = 0;
    virtual std::shared_ptr<IGoogleFirstVisit> DocumentHostName(const QString &value) = 0;
    virtual QString Page() const = 0;
    virtual std::shared_ptr<IGoogleFirstVisit> Page(const QString &value) = 0;
    virtual QString Title() const = 0;
    virtual std::shared_ptr<IGoogleFirstVisit> Title(const QString &value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleScreenView {
public:
    virtual ~IGoogleScreenView() = default;
    virtual QString ScreenName() const = 0;
    virtual std::shared_ptr<IGoogleScreenView> ScreenName(const QString &value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleEvent {
public:
    virtual ~IGoogleEvent() = default;
    virtual QString Action() const = 0;
    virtual std::shared_ptr<IGoogleEvent> Action(const QString &value) = 0;
    virtual vesko::NameValueList EventParams() const = 0;
    // Keeps its own copy: the caller may drop its list at once.
    virtual std::shared_ptr<IGoogleEvent> EventParams(const vesko::NameValueList &value) = 0;
    virtual std::shared_ptr<IGoogleEvent> EventParam(const QString &name, const QString &value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleException {
public:
    virtual ~IGoogleException() = default;
    virtual QString Description() const = 0;
    virtual std::shared_ptr<IGoogleException> Description(const QString &value) = 0;
    virtual bool isFatal() const = 0;
    virtual std::shared_ptr<IGoogleException> isFatal(bool value) = 0;
    virtual std::shared_ptr<ICommand> Send() = 0;
};

class IGoogleAnalyticsFactory {
public:
    virtual ~IGoogleAnalyticsFactory() = default;
    virtual std::shared_ptr<IGoogleAppInfo> AppInfo() = 0;
    virtual std::shared_ptr<IGoogleScreenView> ScreeView(const std::shared_ptr<IGoogleAnalytics> &parent) = 0;
    virtual std::shared_ptr<IGooglePageView> PageView(const std::shared_ptr<IGoogleAnalytics> &parent) = 0;
    virtual std::shared_ptr<IGoogleFirstVisit>
    FirstVisit(const std::shared_ptr<IGoogleAnalytics> &parent) = 0;
    virtual std::shared_ptr<IGoogleEvent> Event(const std::shared_ptr<IGoogleAnalytics> &parent) = 0;
    virtual std::shared_ptr<IGoogleException> Exception(const std::shared_ptr<IGoogleAnalytics> &parent) = 0;
};

class IInvoker {
public:
    virtual ~IInvoker() = default;
    virtual std::shared_ptr<IInvoker> Add(const std::shared_ptr<ICommand> &value) = 0;
    virtual std::shared_ptr<IInvoker> Execute() = 0;
};

class IGoogleAnalytics {
public:
    virtual ~IGoogleAnalytics() = default;
    virtual QString GooglePropertyID() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> GooglePropertyID(const QString &value) = 0;
    virtual QString ClienteID() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> ClienteID(const QString &value) = 0;
    virtual QString UserID() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> UserID(const QString &value) = 0;
    virtual QString SystemPlatform() const = 0;
    virtual QString ScreenResolution() const = 0;
    virtual QString URL() const = 0;
    virtual std::shared_ptr<IGoogleAnalytics> URL(const QString &value) = 0;
    virtual std::shared_ptr<IGoogleAppInfo> AppInfo() const = 0;

    // Hit requests: each builds one command and starts its thread; the caller never waits.
    virtual std::shared_ptr<IGoogleAnalytics> Event(const QString &action,
                                                    const vesko::NameValueList &params) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> Exception(const QString &description, bool isFatal) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> ScreenView(const QString &screenName) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> PageView(const QString &page, const QString &title) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> FirstVisit(const QString &page, const QString &title) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> FormOpen(const QString &formName) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> StartSession(const QString &page, const QString &title) = 0;
    virtual std::shared_ptr<IGoogleAnalytics> EndSession() = 0;

    // Fills the parameters every hit carries, raising the hit counter; the one-argument form takes
    // the clock and the last-hit time as they are now.
    virtual void PrepareParams(vesko::NameValueList &params) = 0;
    virtual void PrepareParams(vesko::NameValueList &params, const vesko::GAHitStamp &stamp) = 0;
    // Sends one hit on the calling thread (the commands call it on theirs), or drops it.
    virtual void SendRequest(const vesko::NameValueList &params, const vesko::NameValueList &body) = 0;
    // The clock and the last-hit time now, for a command made on the caller's thread.
    virtual vesko::GAHitStamp HitStamp() const = 0;
};
