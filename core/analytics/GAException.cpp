/*
 * Turns a reported error into a hit named error, with its text and fatal flag in the body.
 */
#include "core/analytics/GAException.h"

std::shared_ptr<IGoogleException> TGoogleAnalyticsException::Description(const QString &value) {
    FDescription = value;
    return self<TGoogleAnalyticsException>();
}

std::shared_ptr<IGoogleException> TGoogleAnalyticsException::isFatal(bool value) {
    FisFatal = value;
    return self<TGoogleAnalyticsException>();
}

void TGoogleAnalyticsException::AddParams(vesko::NameValueList &params) const {
    params.setValue(QStringLiteral("en"), QStringLiteral("error"));
}

// A fatal "disk full" is sent as ep.description "disk full" and ep.fatal "-1"; an empty
// description drops out in SendRequest.
vesko::NameValueList TGoogleAnalyticsException::Body(IGoogleAnalytics &) const {
    return {{QStringLiteral("description"), FDescription},
            {QStringLiteral("fatal"), FisFatal ? QStringLiteral("-1") : QStringLiteral("0")}};
}
