/*
 * Turns usage calls from the application into GET requests to a configured collector. A request
 * method checks that a measurement identifier is set, has the factory build a command and hands it
 * to Dispatch, which starts its thread and records the time. On that thread PrepareParams fills
 * the common parameters and SendRequest applies the last tests, merges the body and sends. New
 * shares one client among its users, and its constructor reads the settings once. Identifiers and
 * the address are guarded by m_mutex, because callers may change them while hits read them.
 */
#include "core/analytics/GoogleAnalytics.h"

#include "core/analytics/GAFactory.h"
#include "core/analytics/GAInvoker.h"
#include "core/analytics/GANetworkList.h"
#include "core/errors/TrataErros.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>

namespace vesko {

namespace {

std::mutex &environmentMutex() {
    static std::mutex m;
    return m;
}

// Call it only with environmentMutex held; the reference must not outlive the lock.
AnalyticsEnvironment &currentEnvironment() {
    static AnalyticsEnvironment environment = defaultAnalyticsEnvironment();
    return environment;
}

// Adds the local offset to the epoch seconds: three hours behind UTC, 1700000000 becomes
// 1699989200.
qint64 localClock() {
    const QDateTime now = QDateTime::currentDateTime();
    return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

// The name must end in a null character, since no length is passed.
QString key(const char16_t *name) {
    return QString::fromUtf16(name);
}

} // namespace

AnalyticsEnvironment defaultAnalyticsEnvironment() {
    AnalyticsEnvironment e;
    e.openConfig = [] { return std::make_unique<IniAnalyticsConfig>(ArquivoQuvaIni()); };
    e.clock = localClock;
    e.isConnected = IsConnectedToInternet;
    return e;
}

// Hands out a copy, so replacing the environment later does not touch a client already built from
// it.
AnalyticsEnvironment analyticsEnvironment() {
    std::lock_guard lock(environmentMutex());
    return currentEnvironment();
}

void setAnalyticsEnvironment(AnalyticsEnvironment environment) {
    std::lock_guard lock(environmentMutex());
    currentEnvironment() = std::move(environment);
}

// A null config, a missing key and a failed read all give an empty string, so callers need a
// single test.
QString readAnalyticsSetting(AnalyticsConfig *config, const QString &name) {
    if (!config)
        return {};
    try {
        return config->value(key(analyticsKeys::section), name).value_or(QString()).trimmed();
    } catch (const std::exception &) {
        return {}; // an unreadable setting is an unset one
    }
}

bool isCollectorAllowed(const QUrl &url) {
    // With no collector configured the address is just "/g/collect", which has no host and is
    // refused here; that is how an unconfigured installation sends nothing.
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    // Plain http passes only for this machine, which allows a local test collector without letting
    // hits cross a network unencrypted.
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only a literal IP address parses; another host name gives a null address and is refused
    // without a name lookup.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QByteArray encodeHitQuery(const NameValueList &query) {
    QByteArray text;
    for (const auto &[name, value] : query.pairs()) {
        if (!text.isEmpty())
            text += '&';
        // Names and values are encoded separately, so a separator inside them cannot split a pair:
        // "a&b" becomes "a%26b".
        text += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return text;
}

} // namespace vesko

namespace {

// Held through the whole of New, so two simultaneous first calls cannot create two clients.
std::mutex &instanceMutex() {
    static std::mutex m;
    return m;
}

// The class-level reference: it does not keep the client alive, so the client ends with the last
// reference its users hold.
std::weak_ptr<TGoogleAnalytics> &instance() {
    static std::weak_ptr<TGoogleAnalytics> client;
    return client;
}

// Ten digits (the first from 1 to 7, the others from 0 to 8), a point and the time stamp: the form
// the collector has always received from this suite.
QString NewClientID(qint64 stamp) {
    QRandomGenerator *random = QRandomGenerator::global();
    QString digits = QString::number(random->bounded(1, 8));
    for (int i = 0; i < 9; ++i)
        digits += QString::number(random->bounded(0, 9));
    return digits + QLatin1Char('.') + QString::number(stamp);
}

QString ArchitectureName() {
    const QString arch = QSysInfo::currentCpuArchitecture();
    if (arch == QLatin1String("x86_64"))
        return QStringLiteral("arIntelX64");
    if (arch == QLatin1String("i386"))
        return QStringLiteral("arIntelX86");
    // Must come before the prefix test below, which arm64 would also match.
    if (arch == QLatin1String("arm64"))
        return QStringLiteral("arARM64");
    if (arch.startsWith(QLatin1String("arm")))
        return QStringLiteral("arARM32");
    return arch;
}

// Null without a GUI application, as in a console program; the constructor then reports 0x0 and a
// depth of 0.
QScreen *PrimaryScreen() {
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}

} // namespace

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::New(const QString &googlePropertyID,
                                                        const QString &userID) {
    std::lock_guard lock(instanceMutex());
    // A living client is reused with both identifiers replaced; its session, client identifier and
    // settings stay. Once the last user lets go, lock gives null and the next call builds a new
    // client.
    if (auto client = instance().lock()) {
        client->GooglePropertyID(googlePropertyID);
        client->UserID(userID);
        return client;
    }
    auto client =
        std::make_shared<TGoogleAnalytics>(Token{}, googlePropertyID, userID, vesko::analyticsEnvironment());
    instance() = client;
    return client;
}

TGoogleAnalytics::TGoogleAnalytics(Token, const QString &googlePropertyID, const QString &userID,
                                   const vesko::AnalyticsEnvironment &environment)
    : FGooglePropertyID(googlePropertyID), FUserID(userID), m_clock(environment.clock),
      m_isConnected(environment.isConnected) {
    // An environment without a clock gets the default one, because m_clock is called
    // unconditionally from here on.
    if (!m_clock)
        m_clock = vesko::localClock;
    // One reading serves as the session identifier and as the tail of the client identifier, so
    // the two match in a new client.
    FSessionID = m_clock();
    FClienteID = NewClientID(FSessionID);

    FSystemPlatform = QSysInfo::prettyProductName();
    FSystemBuild = QSysInfo::productVersion();
    FArchitecture = ArchitectureName();
    int depth = 0;
    if (QScreen *screen = PrimaryScreen()) {
        // Qt reports the size in device-independent pixels; 1280x720 at a ratio of 1.5 is sent as
        // 1920x1080.
        const QSize size = screen->size() * screen->devicePixelRatio();
        FScreenResolution = QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
        depth = screen->depth();
    } else {
        FScreenResolution = QStringLiteral("0x0");
    }
    FColorDepth = QString::number(depth) + QStringLiteral("-bits");

    ReadConfig(environment);
    FAppInfo = TGoogleAnalyticsFactory::New()->AppInfo();
}

namespace {

// Writes the default first when the key is missing, then reads it back, as the suite's other modules
// do with the same file; a key that cannot be read or written stays empty.
QString ReadOrWriteKey(vesko::AnalyticsConfig *config, const QString &name,
                       const std::function<QString()> &fallback) {
    if (!config)
        return {};
    const QString section = QString::fromUtf16(vesko::analyticsKeys::section);
    try {
        std::optional<QString> value = config->value(section, name);
        // Only a missing key gets the default; one that is present but empty is kept as it is. The
        // fallback may be unset, and then an empty text is written.
        if (!value) {
            config->setValue(section, name, fallback ? fallback() : QString());
            value = config->value(section, name);
        }
        return value.value_or(QString());
    } catch (const std::exception &) {
        return {}; // an unreadable key leaves its text empty
    }
}

// The flag is on for a first run (key missing, then written "N") or when someone set it to "S".
bool ReadFirstOpen(vesko::AnalyticsConfig *config) {
    if (!config)
        return true;
    const QString section = QString::fromUtf16(vesko::analyticsKeys::section);
    const QString name = QString::fromUtf16(vesko::analyticsKeys::firstOpen);
    try {
        // Only a capital S turns the flag on; an empty value or any other text leaves it off.
        if (const std::optional<QString> value = config->value(section, name))
            return *value == QLatin1String("S");
        // Written at once, so the next start finds N and reports no first visit. If the write
        // fails, this run still counts as a first open.
        config->setValue(section, name, QStringLiteral("N"));
        return true;
    } catch (const std::exception &) {
        return true; // an unreadable flag counts as a first open
    }
}

} // namespace

// Called from the constructor, before other threads can hold the client, so the fields are filled
// without the lock. One opened config serves all the keys and is released on return.
void TGoogleAnalytics::ReadConfig(const vesko::AnalyticsEnvironment &environment) {
    std::unique_ptr<vesko::AnalyticsConfig> config;
    try {
        if (environment.openConfig)
            config = environment.openConfig();
    } catch (const std::exception &) {
        config.reset(); // no file to read: every key falls back as an unreadable one
    }
    using namespace vesko::analyticsKeys;
    FCity = ReadOrWriteKey(config.get(), QString::fromUtf16(city), environment.installationCity);
    FState = ReadOrWriteKey(config.get(), QString::fromUtf16(state), environment.installationState);
    FCountry =
        ReadOrWriteKey(config.get(), QString::fromUtf16(country), [] { return QStringLiteral("Brasil"); });
    FFirstOpen = ReadFirstOpen(config.get());

    QString endpoint = vesko::readAnalyticsSetting(config.get(), QString::fromUtf16(collector));
    // Removes trailing slashes so that the path added below does not begin with a double one.
    while (endpoint.endsWith(QLatin1Char('/')))
        endpoint.chop(1);
    FURL = endpoint + QStringLiteral("/g/collect");
}

TGoogleAnalytics::~TGoogleAnalytics() {
    // Gives running hits up to half a second. On a hit thread the wait is skipped: that thread is
    // itself counted, so the wait would always last the full time.
    if (!vesko::HitThreads::onHitThread())
        vesko::HitThreads::waitUntilIdle(500);
}

QString TGoogleAnalytics::GooglePropertyID() const {
    std::lock_guard lock(m_mutex);
    return FGooglePropertyID;
}

// New calls this while holding instanceMutex, so code holding m_mutex must not call New, or the
// two locks could deadlock.
std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::GooglePropertyID(const QString &value) {
    {
        std::lock_guard lock(m_mutex);
        FGooglePropertyID = value;
    }
    return self();
}

QString TGoogleAnalytics::ClienteID() const {
    std::lock_guard lock(m_mutex);
    return FClienteID;
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::ClienteID(const QString &value) {
    {
        std::lock_guard lock(m_mutex);
        FClienteID = value;
    }
    return self();
}

QString TGoogleAnalytics::UserID() const {
    std::lock_guard lock(m_mutex);
    return FUserID;
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::UserID(const QString &value) {
    {
        std::lock_guard lock(m_mutex);
        FUserID = value;
    }
    return self();
}

QString TGoogleAnalytics::URL() const {
    std::lock_guard lock(m_mutex);
    return FURL;
}

// Takes the complete address, path included; the "/g/collect" that ReadConfig adds is not added
// here.
std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::URL(const QString &value) {
    {
        std::lock_guard lock(m_mutex);
        FURL = value;
    }
    return self();
}

// Without a measurement identifier the collector would refuse every hit; an installation that has not
// configured one must not see an error each time a form opens, so nothing is built at all.
bool TGoogleAnalytics::HitsEnabled() const {
    // An identifier made only of spaces counts as missing.
    return !GooglePropertyID().trimmed().isEmpty();
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::Dispatch(const std::shared_ptr<ICommand> &command) {
    TGoogleAnalyticsInvoker::New()->Add(command)->Execute();
    // Moved after the command is built, so a stamp taken while building it still holds the
    // previous hit's time. It advances even if no thread could be started or the hit is dropped
    // later.
    FLastHit = m_clock();
    return self();
}

vesko::GAHitStamp TGoogleAnalytics::HitStamp() const {
    return {m_clock(), FLastHit.load()};
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::Event(const QString &action,
                                                          const vesko::NameValueList &params) {
    if (!HitsEnabled())
        return self();
    return Dispatch(
        TGoogleAnalyticsFactory::New()->Event(self())->Action(action)->EventParams(params)->Send());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::Exception(const QString &description, bool isFatal) {
    if (!HitsEnabled())
        return self();
    return Dispatch(TGoogleAnalyticsFactory::New()
                        ->Exception(self())
                        ->Description(description)
                        ->isFatal(isFatal)
                        ->Send());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::ScreenView(const QString &screenName) {
    if (!HitsEnabled())
        return self();
    return Dispatch(TGoogleAnalyticsFactory::New()->ScreeView(self())->ScreenName(screenName)->Send());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::PageView(const QString &page, const QString &title) {
    if (!HitsEnabled())
        return self();
    return Dispatch(TGoogleAnalyticsFactory::New()->PageView(self())->Page(page)->Title(title)->Send());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::FirstVisit(const QString &page, const QString &title) {
    if (!HitsEnabled())
        return self();
    return Dispatch(TGoogleAnalyticsFactory::New()->FirstVisit(self())->Page(page)->Title(title)->Send());
}

// An opened form is reported as a page view with the form name as its page. The empty title drops
// out of the query.
std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::FormOpen(const QString &formName) {
    if (!HitsEnabled())
        return self();
    return Dispatch(TGoogleAnalyticsFactory::New()
                        ->PageView(self())
                        ->DocumentHostName(FAppInfo->AppName())
                        ->Page(formName)
                        ->Title(QString())
                        ->Send());
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::StartSession(const QString &page, const QString &title) {
    if (!HitsEnabled())
        return self();
    // The values are copied into the event now, so a user change after this call does not alter
    // user_login in this hit.
    Event(QStringLiteral("session_start"), {{QStringLiteral("user_city"), FCity},
                                            {QStringLiteral("user_region"), FState},
                                            {QStringLiteral("user_country"), FCountry},
                                            {QStringLiteral("app_version"), FAppInfo->AppVersion()},
                                            {QStringLiteral("user_login"), UserID()}});
    // exchange reads and clears the flag in one step, so even simultaneous calls send one first
    // visit. The early return above leaves the flag on while no identifier is set, so the visit is
    // reported by a later call.
    if (FFirstOpen.exchange(false))
        FirstVisit(page, title);
    return self();
}

std::shared_ptr<IGoogleAnalytics> TGoogleAnalytics::EndSession() {
    if (!HitsEnabled())
        return self();
    Event(QStringLiteral("session_end"), {});
    // Must follow Event, whose Dispatch sets this to the current time. Zero makes the next hit
    // carry _ss as 1; the session identifier is not renewed here.
    FLastHit = 0;
    return self();
}

void TGoogleAnalytics::PrepareParams(vesko::NameValueList &params) {
    PrepareParams(params, HitStamp());
}

// Called with the stamp of the request, it decides _ss by whole seconds: a last hit at 100 and a
// request at 100 give 0, a request at 101 gives 1.
void TGoogleAnalytics::PrepareParams(vesko::NameValueList &params, const vesko::GAHitStamp &stamp) {
    // Counted before SendRequest decides whether the hit leaves, so a dropped hit leaves a gap in
    // the seg numbers.
    const qint64 hitNumber = ++FHitCounter;
    QString tid, cid, uid;
    {
        // Copies the three identifiers under one lock and releases it before the list is filled,
        // so setters on other threads wait only briefly.
        std::lock_guard lock(m_mutex);
        tid = FGooglePropertyID;
        cid = FClienteID;
        uid = FUserID;
    }
    // An empty value removes its pair, so uid is absent without a user. The geoid pair stays even
    // when city, state and country are empty, since its two commas remain.
    auto set = [&params](const char *name, const QString &value) {
        params.setValue(QString::fromLatin1(name), value);
    };
    set("v", QStringLiteral("2"));
    set("tid", tid);
    set("cid", cid);
    set("uid", uid);
    set("ul", QStringLiteral("pt-br"));
    set("sr", FScreenResolution);
    set("uap", FSystemPlatform);
    set("uapv", FSystemBuild);
    set("uapa", FArchitecture);
    // Pairs set below replace any of the same name that the application information wrote.
    FAppInfo->PrepareParams(params);
    set("ds", QStringLiteral("app"));
    set("geoid", FCity + QLatin1Char(',') + FState + QLatin1Char(',') + FCountry);
    set("de", QStringLiteral("UTF-8"));
    set("sd", FColorDepth);
    set("gtm", QStringLiteral("6rwz11"));
    set("uaw", QStringLiteral("0"));
    set("_s", QStringLiteral("1"));
    set("sid", QString::number(FSessionID));
    set("sct", QStringLiteral("1"));
    set("seg", QString::number(hitNumber));
    set("_ee", QStringLiteral("1"));
    set("_ss", stamp.now > stamp.lastHit ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<vesko::HttpGetRequest> TGoogleAnalytics::BuildRequest(const vesko::NameValueList &query) const {
    // Strict mode makes a malformed address invalid instead of repairing it, so the test below
    // refuses it.
    const QUrl collector(URL(), QUrl::StrictMode);
    if (!vesko::isCollectorAllowed(collector))
        return std::nullopt;
    vesko::HttpGetRequest request;
    request.url = collector.toEncoded();
    if (!query.isEmpty())
        request.url += '?' + vesko::encodeHitQuery(query);

    const QString name = FAppInfo->AppName();
    const QString version = FAppInfo->AppVersion();
    // Name "App" and version "2.1" give "App";v="2.1", with the quotes as part of the header
    // value.
    const QByteArray brand = '"' + name.toUtf8() + "\";v=\"" + version.toUtf8() + '"';
    request.headers = {
        {"authority", collector.host().toUtf8()},
        {"accept", "*/*"},
        {"accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7"},
        {"content-length", "0"},
        {"sec-ch-ua", brand},
        {"sec-ch-ua-mobile", "?0"},
        {"sec-ch-ua-platform", "\"Linux\""},
        {"sec-fetch-mode", "no-cors"},
        {"sec-fetch-site", "cross-site"},
    };
    // The answer depends on the thread that asks, so the transfer must poll this on the hit's own
    // thread; elsewhere it is always false and cancelling has no effect.
    request.cancelled = [] { return vesko::HitThreads::cancelRequested(); };
    return request;
}

void TGoogleAnalytics::SendRequest(const vesko::NameValueList &params, const vesko::NameValueList &body) {
    // An unset connection test drops the hit just as a negative answer does.
    if (!m_isConnected || !m_isConnected())
        return;
    // The user is read at the moment of sending, not of the request. Hits without a user, or of
    // the user written exactly MASTER, are dropped.
    const QString user = UserID().trimmed();
    if (user.isEmpty() || user == QLatin1String("MASTER"))
        return;
    vesko::NameValueList query = params;
    // The prefix keeps a body name from overwriting a common parameter: a body pair "sid" becomes
    // "ep.sid". setValue ignores case, keeps the last of repeated names and drops empty values.
    for (const auto &[name, value] : body.pairs())
        query.setValue(QStringLiteral("ep.") + name, value);
    // A refused address ends the hit silently. The outcome of the transfer is not looked at, so a
    // failed hit is not repeated here.
    if (const auto request = BuildRequest(query))
        vesko::httpGet(*request);
}
