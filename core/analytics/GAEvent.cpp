/*
 * Fills an event command through chained setters; the action becomes the en parameter and the
 * gathered list goes out as the hit's body.
 */
#include "core/analytics/GAEvent.h"

std::shared_ptr<IGoogleEvent> TGoogleAnalyticsEvent::Action(const QString &value) {
    FAction = value;
    return self<TGoogleAnalyticsEvent>();
}

std::shared_ptr<IGoogleEvent> TGoogleAnalyticsEvent::EventParams(const vesko::NameValueList &value) {
    FParams = value;
    return self<TGoogleAnalyticsEvent>();
}

std::shared_ptr<IGoogleEvent> TGoogleAnalyticsEvent::EventParam(const QString &name, const QString &value) {
    // Appends without looking for the name, so a repeated one stays twice in this list;
    // EventParams replaces everything gathered so far.
    FParams.append(name, value);
    return self<TGoogleAnalyticsEvent>();
}

void TGoogleAnalyticsEvent::AddParams(vesko::NameValueList &params) const {
    params.setValue(QStringLiteral("en"), FAction);
}
