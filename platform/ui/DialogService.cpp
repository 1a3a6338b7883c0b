#include "platform/ui/DialogService.h"

#include "platform/ui/QtDialogService.h"

namespace vesko::ui {

namespace {
DialogService *g_installed = nullptr;
}

DialogService &dialogs() {
    if (g_installed)
        return *g_installed;
    static QtDialogService qtService;
    return qtService;
}

void setDialogs(DialogService *service) { g_installed = service; }

} // namespace vesko::ui
