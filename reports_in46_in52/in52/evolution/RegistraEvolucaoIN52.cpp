#include "reports_in46_in52/in52/evolution/RegistraEvolucaoIN52.h"

#include "core/modules/FormRegistry.h"
#include "reports_in46_in52/in52/evolution/TFrmEvoRec52.h"

#include <QApplication>

void RegistraEvolucaoIN52() {
    // The hub has set ArquivoCSV; the form is shown modally and released when it closes.
    vesko::forms::registerForm(QStringLiteral("TFrmEvoRec52"), [](const QVariantMap &) {
        TFrmEvoRec52 form(QApplication::activeWindow());
        return form.exec();
    });
}
