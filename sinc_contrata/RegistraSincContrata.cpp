#include "sinc_contrata/RegistraSincContrata.h"

#include "core/modules/FormRegistry.h"
#include "sinc_contrata/entry/TfrmSincInformacao.h"

#include <QApplication>

namespace {

template <typename Janela> int abreModal(const QVariantMap &) {
    Janela janela(QApplication::activeWindow());
    return janela.exec();
}

} // namespace

void RegistraSincContrata() {
    vesko::forms::registerForm(QStringLiteral("TfrmSincInformacao2024"), &abreModal<TfrmSincInformacao2024>);
    vesko::forms::registerForm(QStringLiteral("TfrmSincInformacao"), &abreModal<TfrmSincInformacao>);
}

void LiberaSincContrata() {}
