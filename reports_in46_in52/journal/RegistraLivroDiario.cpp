/*
 * Registers a handler that runs the whole journal when called, with the year read from the client
 * record; the outcome reaches the user as messages, since it returns 0 either way.
 */
#include "reports_in46_in52/journal/RegistraLivroDiario.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/PrincipalMA.h"
#include "core/modules/TDM.h"
#include "reports_in46_in52/journal/ProgressoAguardeVista.h"
#include "reports_in46_in52/journal/TLivroDiario.h"

void RegistraLivroDiario() {
    vesko::forms::registerForm(QStringLiteral("TLivroDiario"), [](const QVariantMap &campos) {
        if (!DM->qrCliente.Active())
            DM->qrCliente.Open();
        const int ano = DM->qrCliente.FieldByName(u"MEXER")->AsString().trimmed().toInt();
        // Declared before diario, which keeps a reference to it, and so destroyed after it.
        ProgressoAguardeVista progresso;
        TLivroDiario diario(DM->Conexao, ano, ArquivoCSV, progresso);
        diario.GeraLivroDiario2018(vesko::forms::fieldValue(campos, QStringLiteral("UnidadeGestora")).toString());
        return 0;
    });
}
