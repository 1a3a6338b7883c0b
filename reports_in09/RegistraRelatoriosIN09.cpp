/*
 * Fills the form registry with the IN 09 dialogs, each under its class name as text, and then lets
 * the demonstratives and the annual annexes add their own. Nothing is built at registration: the
 * registry stores a function, and the dialog exists only while that function runs.
 */
#include "reports_in09/RegistraRelatoriosIN09.h"

#include "core/modules/FormRegistry.h"
#include "reports_in09/annual/RegistraAnexosAnuais.h"
#include "reports_in09/demonstratives/RegistraDemonstrativos.h"
#include "reports_in09/monthly/TFrmAnexo_I.h"
#include "reports_in09/monthly/TFrmAnexo_III.h"
#include "reports_in09/monthly/TFrmAnexo_V.h"
#include "reports_in09/monthly/expense/TFrmAnexosDespesa.h"
#include "reports_in09/monthly/financial/TFrmAnexosFinanceiros.h"
#include "reports_in09/monthly/xxv/TFDMT25.h"

#include <QApplication>

namespace {

// The hub creates the dialog, fills its fields, shows it modally and releases it.
template <class Dialogo> void registraAnexo(const QString &classe) {
    // The dialog lives on the stack, so it is destroyed as soon as exec() returns, and its result
    // is passed on to the opener. DefineCampos has to come before exec(), which blocks until the
    // dialog is closed.
    vesko::forms::registerForm(classe, [](const QVariantMap &campos) {
        Dialogo dialogo(QApplication::activeWindow());
        dialogo.DefineCampos(campos);
        return dialogo.exec();
    });
}

} // namespace

void RegistraRelatoriosIN09() {
    // The type and the text are given separately and the compiler does not compare them; a slip in
    // the text registers the dialog under a name that is not its own.
    registraAnexo<TFrmAnexo_I>(QStringLiteral("TFrmAnexo_I"));
    registraAnexo<TFrmAnexo_III>(QStringLiteral("TFrmAnexo_III"));
    registraAnexo<TFrmAnexo_IV>(QStringLiteral("TFrmAnexo_IV"));
    registraAnexo<TFrmAnexo_V>(QStringLiteral("TFrmAnexo_V"));
    registraAnexo<TFrmAnexo_VI>(QStringLiteral("TFrmAnexo_VI"));
    registraAnexo<TFrmAnexo_VII>(QStringLiteral("TFrmAnexo_VII"));
    registraAnexo<TFrmAnexo_VIII>(QStringLiteral("TFrmAnexo_VIII"));
    registraAnexo<TFrmAnexo_IX>(QStringLiteral("TFrmAnexo_IX"));
    registraAnexo<TFrmAnexo_X>(QStringLiteral("TFrmAnexo_X"));
    registraAnexo<TFrmAnexo_XI>(QStringLiteral("TFrmAnexo_XI"));
    registraAnexo<TFrmAnexo_XII>(QStringLiteral("TFrmAnexo_XII"));
    registraAnexo<TFrmAnexo_XIII>(QStringLiteral("TFrmAnexo_XIII"));
    registraAnexo<TFrmAnexo_XIV>(QStringLiteral("TFrmAnexo_XIV"));
    registraAnexo<TFrmAnexo_XV>(QStringLiteral("TFrmAnexo_XV"));
    registraAnexo<TFrmAnexo_XVI>(QStringLiteral("TFrmAnexo_XVI"));
    registraAnexo<TFrmAnexo_XVIII>(QStringLiteral("TFrmAnexo_XVIII"));
    registraAnexo<TFrmAnexo_XIX>(QStringLiteral("TFrmAnexo_XIX"));
    registraAnexo<TFDMT25>(QStringLiteral("TFDMT25"));
    registraAnexo<TFDMT25Q1>(QStringLiteral("TFDMT25Q1"));
    registraAnexo<TFDMT25Q2>(QStringLiteral("TFDMT25Q2"));
    registraAnexo<TFDMT25Q3>(QStringLiteral("TFDMT25Q3"));
    RegistraDemonstrativos();
    RegistraAnexosAnuais();
}
