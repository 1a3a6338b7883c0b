/*
 * Registers one opener for each annual annex in the member table and one for each of the three
 * calendar annexes; the report object is local to the opener.
 */
#include "reports_in09/annual/RegistraAnexosAnuais.h"

#include "core/modules/FormRegistry.h"
#include "reports_in09/annual/TDmAnexoAnual.h"
#include "reports_in09/annual/TDmCalendario.h"

void RegistraAnexosAnuais() {
    for (const MembroAnual &m : MembrosAnuais()) {
        // The opener runs long after this loop, so it keeps a pointer to the table's element. That
        // holds because MembrosAnuais() returns a static list that is never changed.
        const MembroAnual *membro = &m;
        vesko::forms::registerForm(QStringLiteral("TDm_Anexo_Anual_") + m.romano, [membro](const QVariantMap &) {
            TDmAnexoAnual dm(*membro);
            dm.Imprimir();
            return 1;
        });
    }
    // The calendar annexes: made through the application, printed and freed.
    vesko::forms::registerForm(QStringLiteral("TDm_ANX2"), [](const QVariantMap &) {
        TDm_ANX2 dm;
        dm.Imprime();
        return 1;
    });
    vesko::forms::registerForm(QStringLiteral("TDm_ANX3"), [](const QVariantMap &) {
        TDm_ANX3 dm;
        dm.Imprime();
        return 1;
    });
    vesko::forms::registerForm(QStringLiteral("TDm_ANX4"), [](const QVariantMap &) {
        TDm_ANX4 dm;
        dm.Imprime();
        return 1;
    });
}
