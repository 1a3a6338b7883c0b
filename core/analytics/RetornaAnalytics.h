#pragma once

#include "core/analytics/GAInterfaces.h"

#include <functional>

// The process-wide analytics client, made on first use with the installation's measurement
// identifier ([analytics] measurement_id of QUVA.INI) and an empty user. Every call then sets the
// application's name ([analytics] app_name, "VESKO" when unset) and version, and the user to the
// login the program knows (an empty one when reading it fails). The form base class calls it on every
// show, so after the first call it costs only those three settings.
std::shared_ptr<IGoogleAnalytics> RetornaAnalytics();

namespace vesko {
// The program's end for the analytics: gives running hits a bounded moment (at most 500 ms, then a
// cancel and up to a second for hung transfers) and releases the client kept by RetornaAnalytics.
// main calls it before the application object goes away; a later RetornaAnalytics makes a new client.
void releaseAnalytics();
} // namespace vesko

// The forms' page views, connected at start-up: every form shown (but those the form class leaves
// out) sends a page view whose page and title are the form's class name. The sender can be replaced
// by a test; by default it is RetornaAnalytics()->PageView.
using EnvioPageView = std::function<void(const QString &page, const QString &title)>;
void LigaPageViewFormularios(EnvioPageView envio = {});
