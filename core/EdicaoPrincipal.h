#pragma once

#include <functional>

class QObject;

// DesabilitaEdicao and HabilitaEdicao put an editing form into browse or edit mode. When the form sits
// in the main window, they also switch the main window's menu items and navigation buttons and the
// report hub's bar: on in browse mode, off in edit mode, so that nothing opens another task over a
// record being edited. The main window lives above the shared routines, so it installs itself here.

// Called with the form's parent and the state to give the navigation; the main window ignores parents
// that are not inside it.
using NavegacaoEdicaoHook = std::function<void(const QObject *paiDoForm, bool habilitado)>;
void setNavegacaoEdicaoHook(NavegacaoEdicaoHook hook);

// What the two routines call after walking the form: habilitado true from DesabilitaEdicao, false from
// HabilitaEdicao. Nothing happens while no main window has installed the hook.
void AplicaEdicaoNaPrincipal(const QObject *paiDoForm, bool habilitado);
