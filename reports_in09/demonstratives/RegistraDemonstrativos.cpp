#include "reports_in09/demonstratives/RegistraDemonstrativos.h"

#include "core/modules/FormRegistry.h"
#include "reports_in09/demonstratives/TFDMT.h"
#include "reports_in09/demonstratives/TFDMT04.h"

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
    registra<TFDMT08>(QStringLiteral("TFDMT08"));
    registra<TFDMT09>(QStringLiteral("TFDMT09"));
}
