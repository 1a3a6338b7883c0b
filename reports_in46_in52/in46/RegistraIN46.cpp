/*
 * Ties each class name of the hub's IN 46 list to a function that takes the hub's fields and
 * answers a result code. The forms share one template that differs only in the form's type, while
 * nº 8 goes straight to its data module. Registering creates no form or module; that happens when
 * a name is opened.
 */
#include "reports_in46_in52/in46/RegistraIN46.h"

#include "core/modules/FormRegistry.h"
#include "reports_in46_in52/in46/TDm_PCASPDIVIDAFUNDADA16.h"
#include "reports_in46_in52/in46/TFrmDigitadosIN46.h"
#include "reports_in46_in52/in46/TFrmEmpenhosPorUnid.h"
#include "reports_in46_in52/in46/TFrmEvolucao.h"
#include "reports_in46_in52/in46/TFrmIN46.h"

#include <QApplication>

namespace {

// The hub creates the form, fills its fields, shows it modally and releases it.
template <class Form> int abre(const QVariantMap &campos) {
    Form form(QApplication::activeWindow());
    // The fields must be in place before exec, which returns only when the form closes.
    form.DefineCampos(campos);
    return form.exec();
}

} // namespace

void RegistraIN46() {
    vesko::forms::registerForm(QStringLiteral("TFrmEvoRec"), &abre<TFrmEvoRec>);
    vesko::forms::registerForm(QStringLiteral("TFrmEvoDesp"), &abre<TFrmEvoDesp>);
    vesko::forms::registerForm(QStringLiteral("TFrmTransfVolun"), &abre<TFrmTransfVolun>);
    vesko::forms::registerForm(QStringLiteral("TFrm03_46"), &abre<TFrm03_46>);
    vesko::forms::registerForm(QStringLiteral("TFrmRelFuncao"), &abre<TFrmRelFuncao>);
    vesko::forms::registerForm(QStringLiteral("TFrmContratosAntecipacao"), &abre<TFrmContratosAntecipacao>);
    vesko::forms::registerForm(QStringLiteral("TFrmSaudeEstabel"), &abre<TFrmSaudeEstabel>);
    vesko::forms::registerForm(QStringLiteral("TFrmDespesaPessoal"), &abre<TFrmDespesaPessoal>);
    vesko::forms::registerForm(QStringLiteral("TFrmEmpenhosPorUnid"), &abre<TFrmEmpenhosPorUnid>);
    // Nº 8 has no form: the module is created, prints and goes.
    vesko::forms::registerForm(QStringLiteral("TDm_PCASPDIVIDAFUNDADA16"), [](const QVariantMap &) {
        TDm_PCASPDIVIDAFUNDADA16 dm;
        dm.Imprime();
        // The same value as an accepted dialog's result, though no dialog of its own was shown.
        return 1;
    });
}
