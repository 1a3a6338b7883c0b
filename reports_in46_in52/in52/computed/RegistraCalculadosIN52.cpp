/*
 * Ties each class name the hub opens to a callback that builds the data module on DM's connection,
 * runs its print routine and returns 0; the module is a local object, so it is destroyed when the
 * callback ends, also when printing raises.
 */
#include "reports_in46_in52/in52/computed/RegistraCalculadosIN52.h"

#include "core/modules/FormRegistry.h"
#include "core/modules/TDM.h"
#include "reports_in46_in52/in52/computed/TDM_IN52Calculado.h"

namespace {

// The routine is a template argument, so the lambda captures nothing, and `imprimir` and
// `Imprimir` fit the same template.
template <typename Modulo, void (Modulo::*imprime)()> void registra(const char *classe) {
    vesko::forms::registerForm(QString::fromLatin1(classe), [](const QVariantMap &) {
        Modulo dm(DM->Conexao);
        (dm.*imprime)();
        return 0;
    });
}

} // namespace

void RegistraCalculadosIN52() {
    registra<TDM_UD002A, &TDM_UD002A::imprimir>("TDM_UD002A");
    registra<TDM_UD002B, &TDM_UD002B::Imprimir>("TDM_UD002B");
    registra<TDM_UD006, &TDM_UD006::Imprimir>("TDM_UD006");
    registra<TDM_UD011, &TDM_UD011::Imprimir>("TDM_UD011");
    registra<TDM_CAM02, &TDM_CAM02::Imprimir>("TDM_CAM02");
    // Registered by hand because its print routine takes three texts, read from the fields the
    // caller passes.
    vesko::forms::registerForm(QStringLiteral("TDM_DMT3_52"), [](const QVariantMap &campos) {
        using vesko::forms::fieldValue;
        TDM_DMT3_52 dm(DM->Conexao);
        dm.Imprime(fieldValue(campos, QStringLiteral("codEnt")).toString(),
                   fieldValue(campos, QStringLiteral("Ving")).toString(),
                   fieldValue(campos, QStringLiteral("vinc")).toString());
        return 0;
    });
}
