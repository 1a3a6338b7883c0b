#include "reports_in09/demonstratives/RegistraDemonstrativos.h"

#include "core/modules/FormRegistry.h"
#include "reports_in09/demonstratives/TFDMT.h"
#include "reports_in09/demonstratives/TFDMT04.h"
#include "reports_in09/typed/TFDMT24.h"
#include "reports_in09/typed/TFDMTGrade.h"
#include "reports_in09/typed/TFDMTDigitado.h"

#include <QApplication>

namespace {

// Created with the hub as owner, shown modally and freed; the hub hands these forms no field.
template <class Formulario> void registra(const QString &classe) {
    vesko::forms::registerForm(classe, [](const QVariantMap &) {
        Formulario form(QApplication::activeWindow());
        return form.exec();
    });
}

} // namespace

void RegistraDemonstrativos() {
    registra<TFDMT01>(QStringLiteral("TFDMT01"));
    registra<TFDMT1A>(QStringLiteral("TFDMT1A"));
    registra<TFDMT02>(QStringLiteral("TFDMT02"));
    registra<TFDMT03>(QStringLiteral("TFDMT03"));
    registra<TFDMT04>(QStringLiteral("TFDMT04"));
    registra<TFDMT05>(QStringLiteral("TFDMT05"));
    registra<TFDMT07>(QStringLiteral("TFDMT07"));
    // VI takes the hub's period start.
    vesko::forms::registerForm(QStringLiteral("TFDMT06"), [](const QVariantMap &campos) {
        TFDMT06 form(QApplication::activeWindow());
        form.DefineCampos(campos);
        return form.exec();
    });
    registra<TFDMT08>(QStringLiteral("TFDMT08"));
    registra<TFDMT09>(QStringLiteral("TFDMT09"));
    // XXIV and XXIV A: one dialog, the hub's Tag choosing the variant.
    vesko::forms::registerForm(QStringLiteral("TFDMT24"), [](const QVariantMap &campos) {
        TFDMT24 form(vesko::forms::fieldValue(campos, QStringLiteral("Tag")).toInt(), QApplication::activeWindow());
        return form.exec();
    });
    for (const MembroDigitado &membro : MembrosDigitados()) {
        vesko::forms::registerForm(membro.classe, [&membro](const QVariantMap &) {
            TFDMTDigitado form(membro, QApplication::activeWindow());
            return form.exec();
        });
    }
}
