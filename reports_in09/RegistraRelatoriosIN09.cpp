#include "reports_in09/RegistraRelatoriosIN09.h"

#include "core/modules/FormRegistry.h"
#include "reports_in09/annual/RegistraAnexosAnuais.h"
#include "reports_in09/demonstratives/RegistraDemonstrativos.h"
#include "reports_in09/monthly/TFrmAnexo_I.h"
#include "reports_in09/monthly/TFrmAnexo_III.h"
#include "reports_in09/monthly/TFrmAnexo_V.h"

#include <QApplication>

namespace {

// The hub creates the dialog, fills its fields, shows it modally and releases it.
template <class Dialogo> void registraAnexo(const QString &classe) {
    vesko::forms::registerForm(classe, [](const QVariantMap &campos) {
        Dialogo dialogo(QApplication::activeWindow());
        dialogo.DefineCampos(campos);
        return dialogo.exec();
    });
}

} // namespace

void RegistraRelatoriosIN09() {
    registraAnexo<TFrmAnexo_I>(QStringLiteral("TFrmAnexo_I"));
    registraAnexo<TFrmAnexo_III>(QStringLiteral("TFrmAnexo_III"));
    registraAnexo<TFrmAnexo_IV>(QStringLiteral("TFrmAnexo_IV"));
    registraAnexo<TFrmAnexo_V>(QStringLiteral("TFrmAnexo_V"));
    registraAnexo<TFrmAnexo_VI>(QStringLiteral("TFrmAnexo_VI"));
    registraAnexo<TFrmAnexo_VII>(QStringLiteral("TFrmAnexo_VII"));
    RegistraDemonstrativos();
    RegistraAnexosAnuais();
}
