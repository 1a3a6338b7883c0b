#include "registrations/RegistraCadastros.h"

#include "core/lookups/TFLocalizaOrdenador.h"
#include "core/modules/FormRegistry.h"
#include "registrations/authorisers/TFrmOrdenador.h"
#include "registrations/grids/CaixaEntidade.h"
#include "registrations/grids/TFComplemento.h"
#include "registrations/units/TFSAEEntidade.h"

#include <QApplication>

namespace {

// The authorisers' lookup that the budget-unit relationship opens with F2.
void RegistraLocalizaOrdenador() {
    vesko::forms::registerResultForm(QStringLiteral("TFLocalizaOrdenador"), [](const QVariantMap &) {
        TFLocalizaOrdenador form(QApplication::activeWindow());
        vesko::forms::FormResult r;
        r.modalResult = form.exec();
        r.values.insert(QStringLiteral("CPF"), form.CPF());
        r.values.insert(QStringLiteral("NOME"), form.NOME());
        return r;
    });
}

} // namespace

void RegistraCadastros() {
    RegistraComplementos();
    RegistraTFrmOrdenador();
    RegistraTFSAEEntidade();
    RegistraLocalizaOrdenador();
    RegistraPesquisaEntidade();
}
