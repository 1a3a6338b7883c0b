#include "reports_in09/annual/RegistraAnexosAnuais.h"

#include "core/modules/FormRegistry.h"
#include "reports_in09/annual/TDmAnexoAnual.h"

void RegistraAnexosAnuais() {
    for (const MembroAnual &m : MembrosAnuais()) {
        const MembroAnual *membro = &m;
        vesko::forms::registerForm(QStringLiteral("TDm_Anexo_Anual_") + m.romano, [membro](const QVariantMap &) {
            TDmAnexoAnual dm(*membro);
            dm.Imprimir();
            return 1;
        });
    }
}
