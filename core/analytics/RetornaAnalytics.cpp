/*
 * Keeps one analytics client behind a mutex, builds it from the settings on first use, and
 * refreshes its application data and user on every call. The default page-view sender asks for the
 * client again for each form shown, so it holds no reference of its own and follows a client
 * remade after a release.
 */
#include "core/analytics/RetornaAnalytics.h"

#include "core/analytics/GAInvoker.h"
#include "core/analytics/GoogleAnalytics.h"
#include "core/modules/RetornaVersao.h"
#include "platform/ui/TForm.h"

#include <mutex>

namespace {

// The mutex guards both other fields. appName is read together with the client and reused until
// the next client is made.
struct Kept {
    std::mutex mutex;
    std::shared_ptr<IGoogleAnalytics> client;
    QString appName;
};

Kept &kept() {
    static Kept k;
    return k;
}

} // namespace

std::shared_ptr<IGoogleAnalytics> RetornaAnalytics() {
    Kept &k = kept();
    std::lock_guard lock(k.mutex);
    const vesko::AnalyticsEnvironment environment = vesko::analyticsEnvironment();
    if (!k.client) {
        std::unique_ptr<vesko::AnalyticsConfig> config;
        try {
            if (environment.openConfig)
                config = environment.openConfig();
        } catch (const std::exception &) {
            config.reset(); // no settings file: analytics stays unconfigured
        }
        using namespace vesko::analyticsKeys;
        // A null config reads as empty here, so a failed open still yields a client, with an empty
        // identifier.
        const QString property = vesko::readAnalyticsSetting(config.get(), QString::fromUtf16(measurementId));
        k.appName = vesko::readAnalyticsSetting(config.get(), QString::fromUtf16(appName));
        if (k.appName.isEmpty())
            k.appName = QStringLiteral("VESKO");
        config.reset();
        k.client = TGoogleAnalytics::New(property, QString());
    }
    k.client->AppInfo()->AppName(k.appName)->AppVersion(RetornaVersao());
    try {
        k.client->UserID(environment.userLogin ? environment.userLogin() : QString());
    } catch (const std::exception &) {
        k.client->UserID(QString()); // a login that cannot be read is no known user: nothing is sent
    }
    return k.client;
}

void vesko::releaseAnalytics() {
    HitThreads::shutdown(500, 1000);
    // Declared outside the locked block: if this is the last reference, the destructor, which may
    // wait for hits, runs with the mutex already free.
    std::shared_ptr<IGoogleAnalytics> client;
    {
        Kept &k = kept();
        std::lock_guard lock(k.mutex);
        client.swap(k.client);
    }
}

void LigaPageViewFormularios(EnvioPageView envio) {
    if (!envio)
        envio = [](const QString &page, const QString &title) { RetornaAnalytics()->PageView(page, title); };
    TForm::setPageViewHook([envio](const QString &nome) { envio(nome, nome); });
}
