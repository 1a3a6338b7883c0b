#pragma once

#include "core/analytics/AnalyticsConfig.h"
#include "core/analytics/GAInterfaces.h"
#include "platform/sys/HttpGet.h"

#include <QUrl>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

namespace vesko {

// What the client takes from the machine and from the rest of the program. The program sets it once
// at start-up; a test sets its own before it makes a client. A client copies what it needs when it is
// created, so a later change never reaches a hit already on its way.
struct AnalyticsEnvironment {
    // Opens QUVA.INI (by default the one RetornaCaminhoIni finds). Empty, returning null or throwing:
    // every [analytics] key falls back as a key that cannot be read.
    std::function<std::unique_ptr<AnalyticsConfig>()> openConfig;
    // The installation record's city and state: what is written for cidade and estado when missing.
    // The main data module wires them at start-up; unset, they are empty texts.
    std::function<QString()> installationCity;
    std::function<QString()> installationState;
    // The user's login (vQUVA_Login), read by RetornaAnalytics on every call; unset, it is empty, and
    // an empty login sends nothing.
    std::function<QString()> userLogin;
    // The local date and time as seconds since 1970, counted as if it were UTC.
    std::function<qint64()> clock;
    // The internet-connection test made on each hit's thread before it sends.
    std::function<bool()> isConnected;
};

AnalyticsEnvironment defaultAnalyticsEnvironment();
AnalyticsEnvironment analyticsEnvironment();
void setAnalyticsEnvironment(AnalyticsEnvironment environment);

// The [analytics] section of QUVA.INI. The client writes cidade, estado, pais and first_open when they
// are missing; the collector's address, the measurement identifier and the application name are the
// installation's settings, read and never written, and an installation that has not set them sends
// nothing.
namespace analyticsKeys {
inline constexpr char16_t section[] = u"analytics";
inline constexpr char16_t city[] = u"cidade";
inline constexpr char16_t state[] = u"estado";
inline constexpr char16_t country[] = u"pais";
inline constexpr char16_t firstOpen[] = u"first_open";
inline constexpr char16_t collector[] = u"collector";          // e.g. https://region1.google-analytics.com
inline constexpr char16_t measurementId[] = u"measurement_id"; // G- and ten letters and digits
inline constexpr char16_t appName[] = u"app_name";
} // namespace analyticsKeys

// Reads one key, empty when it is missing or cannot be read; never writes.
QString readAnalyticsSetting(AnalyticsConfig *config, const QString &key);

// A collector is reached over HTTPS; plain HTTP is accepted only on this machine's loopback address
// (a local test collector), so a mistyped setting never sends a user's login in the clear.
bool isCollectorAllowed(const QUrl &url);

// Query text of a hit: name=value pairs joined by "&". Names and values are UTF-8, and every byte
// other than the unreserved characters A-Z a-z 0-9 - . _ ~ is written as %XX, so that a "&", "=", "#",
// "+" or blank inside a page title can never split or end a parameter.
QByteArray encodeHitQuery(const NameValueList &query);

} // namespace vesko

// The process-wide analytics client: the identity of the installation and of the session, and the
// hit requests. A request only builds its command and starts the command's thread; the thread fills
// the parameters, tests the connection and the user, and sends. Nothing a hit does reaches the
// user: an installation without a measurement identifier builds nothing at all, and a hit that fails
// on its thread is dropped there. A hit leaves the machine only for a known login: not empty and not
// "MASTER", the suite's built-in account (compared exactly, after trimming).
class TGoogleAnalytics final : public IGoogleAnalytics,
                               public std::enable_shared_from_this<TGoogleAnalytics> {
    struct Token {};

public:
    // The existing client with both identifiers replaced, or a new one.
    static std::shared_ptr<IGoogleAnalytics> New(const QString &googlePropertyID, const QString &userID);

    TGoogleAnalytics(Token, const QString &googlePropertyID, const QString &userID,
                     const vesko::AnalyticsEnvironment &environment);
    // Gives hits still starting a bounded moment (500 ms) to finish; never on a hit's own thread.
    ~TGoogleAnalytics() override;

    QString GooglePropertyID() const override;
    std::shared_ptr<IGoogleAnalytics> GooglePropertyID(const QString &value) override;
    QString ClienteID() const override;
    std::shared_ptr<IGoogleAnalytics> ClienteID(const QString &value) override;
    QString UserID() const override;
    std::shared_ptr<IGoogleAnalytics> UserID(const QString &value) override;
    QString SystemPlatform() const override { return FSystemPlatform; }
    QString ScreenResolution() const override { return FScreenResolution; }
    QString URL() const override;
    std::shared_ptr<IGoogleAnalytics> URL(const QString &value) override;
    std::shared_ptr<IGoogleAppInfo> AppInfo() const override { return FAppInfo; }

    std::shared_ptr<IGoogleAnalytics> Event(const QString &action,
                                            const vesko::NameValueList &params) override;
    std::shared_ptr<IGoogleAnalytics> Exception(const QString &description, bool isFatal) override;
    std::shared_ptr<IGoogleAnalytics> ScreenView(const QString &screenName) override;
    std::shared_ptr<IGoogleAnalytics> PageView(const QString &page, const QString &title) override;
    std::shared_ptr<IGoogleAnalytics> FirstVisit(const QString &page, const QString &title) override;
    std::shared_ptr<IGoogleAnalytics> FormOpen(const QString &formName) override;
    std::shared_ptr<IGoogleAnalytics> StartSession(const QString &page, const QString &title) override;
    std::shared_ptr<IGoogleAnalytics> EndSession() override;

    void PrepareParams(vesko::NameValueList &params) override;
    void PrepareParams(vesko::NameValueList &params, const vesko::GAHitStamp &stamp) override;
    void SendRequest(const vesko::NameValueList &params, const vesko::NameValueList &body) override;
    vesko::GAHitStamp HitStamp() const override;

    // The request SendRequest would make for these query pairs; nullopt when the collector's address
    // is not one a hit may go to.
    std::optional<vesko::HttpGetRequest> BuildRequest(const vesko::NameValueList &query) const;

    // Values sent with every hit that the interface does not show.
    QString SystemBuild() const { return FSystemBuild; }
    QString Architecture() const { return FArchitecture; }
    QString ColorDepth() const { return FColorDepth; }
    bool FirstOpen() const { return FFirstOpen.load(); }
    qint64 SessionID() const { return FSessionID; }

private:
    std::shared_ptr<TGoogleAnalytics> self() { return shared_from_this(); }
    bool HitsEnabled() const;
    std::shared_ptr<IGoogleAnalytics> Dispatch(const std::shared_ptr<ICommand> &command);
    void ReadConfig(const vesko::AnalyticsEnvironment &environment);

    mutable std::mutex m_mutex; // the identifiers and the URL: set on the main thread, read by hits
    QString FGooglePropertyID;
    QString FClienteID;
    QString FUserID;
    QString FURL;

    std::function<qint64()> m_clock;
    std::function<bool()> m_isConnected;
    QString FSystemPlatform;
    QString FSystemBuild;
    QString FArchitecture;
    QString FScreenResolution;
    QString FColorDepth;
    QString FCity;
    QString FState;
    QString FCountry;
    qint64 FSessionID = 0;
    std::atomic<bool> FFirstOpen{true};
    std::atomic<qint64> FHitCounter{0};
    std::atomic<qint64> FLastHit{0};
    std::shared_ptr<IGoogleAppInfo> FAppInfo;
};
