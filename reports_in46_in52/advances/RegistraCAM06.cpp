/*
 * Each request builds a new module on DM's connection, so DM must exist when the callback runs.
 */
#include "reports_in46_in52/advances/RegistraCAM06.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/TDM.h"
#include "reports_in46_in52/advances/TDM_CAM06.h"

void RegistraCAM06() {
    vesko::forms::registerForm(QStringLiteral("TDM_CAM06"), [](const QVariantMap &) {
        TDM_CAM06 dm(DM->Conexao);
        dm.Imprimir();
        return 0;
    });
}
