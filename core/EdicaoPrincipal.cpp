#include "core/EdicaoPrincipal.h"

namespace {
NavegacaoEdicaoHook &hook() {
    static NavegacaoEdicaoHook h;
    return h;
}
} // namespace

void setNavegacaoEdicaoHook(NavegacaoEdicaoHook h) {
    hook() = std::move(h);
}

void AplicaEdicaoNaPrincipal(const QObject *paiDoForm, bool habilitado) {
    if (hook())
        hook()(paiDoForm, habilitado);
}
