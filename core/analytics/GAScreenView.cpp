/*
 * Builds the screen_view hit: the screen name is set by the caller, the application name is read
 * from the client.
 */
#include "core/analytics/GAScreenView.h"

std::shared_ptr<IGoogleScreenView> TGoogleAnalyticsScreenView::ScreenName(const QString &value) {
    FScreenName = value;
    return self<TGoogleAnalyticsScreenView>();
}

void TGoogleAnalyticsScreenView::AddParams(vesko::NameValueList &params) const {
    params.setValue(QStringLiteral("en"), QStringLiteral("screen_view"));
}

vesko::NameValueList TGoogleAnalyticsScreenView::Body(IGoogleAnalytics &parent) const {
    // Read when the hit runs, so a name changed after the request is the one sent.
    return {{QStringLiteral("app_name"), parent.AppInfo()->AppName()},
            {QStringLiteral("screen_name"), FScreenName}};
}
