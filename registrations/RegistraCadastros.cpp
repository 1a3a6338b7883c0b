/*
 * Fills the registry of forms with the registration screens, so that they can be opened by a class
 * name given as text. Some screens bring their own registering function, plain modal ones share a
 * template, and those that return values or need a setting have a lambda here. The lambdas build a
 * window only when they are called, with the window active at that moment as parent.
 * RegistraCadastros has to run before one of these names is asked for.
 */
#include "registrations/RegistraCadastros.h"

#include "core/lookups/TFLocalizaOrdenador.h"
#include "core/modules/FormRegistry.h"
#include "registrations/authorisers/TFrmOrdenador.h"
#include "registrations/correlations/TFrmCorrelacaoTransferencia.h"
#include "registrations/correlations/TFrmDeParaRP.h"
#include "registrations/correlations/TFrmExtra.h"
#include "registrations/correlations/TFrmNaturezaDePara.h"
#include "registrations/grids/CaixaEntidade.h"
#include "registrations/grids/TFComplemento.h"
#include "registrations/payroll/TFSincRefFolha.h"
#include "registrations/spreadsheet/TfrmImportaXLS.h"
#include "registrations/withholding/TFSAEConsignacao.h"
#include "registrations/withholding/TFrmArrec.h"
#include "registrations/units/TFSAEEntidade.h"

#include <QApplication>

namespace {

// The authorisers' lookup that the budget-unit relationship opens with F2.
void RegistraLocalizaOrdenador() {
    vesko::forms::registerResultForm(QStringLiteral("TFLocalizaOrdenador"), [](const QVariantMap &) {
        TFLocalizaOrdenador form(QApplication::activeWindow());
        vesko::forms::FormResult r;
        r.modalResult = form.exec();
        // The values are read while the form still exists, since it is destroyed when the lambda
        // returns. They are filled in whatever way the form was closed, so modalResult tells
        // whether a choice was made.
        r.values.insert(QStringLiteral("CPF"), form.CPF());
        r.values.insert(QStringLiteral("NOME"), form.NOME());
        return r;
    });
}

// A screen the main window opens: created, shown modally and freed at each click.
template <typename Form> void registraModal(const char *classe) {
    vesko::forms::registerForm(QString::fromLatin1(classe), [](const QVariantMap &) {
        Form form(QApplication::activeWindow());
        return form.exec();
    });
}

} // namespace

void RegistraCadastros() {
    RegistraComplementos();
    RegistraTFrmOrdenador();
    RegistraTFSAEEntidade();
    RegistraLocalizaOrdenador();
    RegistraPesquisaEntidade();
    RegistraTfrmImportaXLS();
    // Nothing ties the text to the template argument, so renaming a class means changing both.
    registraModal<TFSAEConsignacao>("TFSAEConsignacao");
    registraModal<TFrmArrec>("TFrmArrec");
    registraModal<TFSincRefFolhaLiq>("TFSincRefFolhaLiq");
    registraModal<TFSincRefFolha>("TFSincRefFolha");
    registraModal<TFrmCorrelacaoTransferencia>("TFrmCorrelacaoTransferencia");
    registraModal<TFrmExtra>("TFrmExtra");
    registraModal<TFrmDeParaRP>("TFrmDeParaRP");
    // The main window says which correlation ("TipoDePara": "pReceita" or "pDespesa").
    vesko::forms::registerForm(QStringLiteral("TFrmNaturezaDePara"), [](const QVariantMap &campos) {
        TFrmNaturezaDePara form(QApplication::activeWindow());
        // Set before exec, so the screen knows its correlation when it shows. A missing or
        // different text selects pDespesa.
        form.TipoDePara =
            campos.value(QStringLiteral("TipoDePara")).toString() == u"pReceita" ? pReceita : pDespesa;
        return form.exec();
    });
}
