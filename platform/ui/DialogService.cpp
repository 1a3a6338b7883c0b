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

Button defaultButtonOf(const Message &message) {
    const QList<Button> &b = message.buttons;
    if (b.isEmpty())
        return Button::Ok;
    if (message.defaultButton != Button::None && b.contains(message.defaultButton))
        return message.defaultButton;
    if (b.contains(Button::Ok))
        return Button::Ok;
    if (b.contains(Button::Yes))
        return Button::Yes;
    return b.front();
}

Button escapeButtonOf(const Message &message) {
    const QList<Button> &b = message.buttons;
    if (b.isEmpty())
        return Button::Ok;
    if (b.contains(Button::Cancel))
        return Button::Cancel;
    if (message.kind != MessageKind::MessageBox && b.contains(Button::No))
        return Button::No;
    if (b.contains(Button::Ok))
        return Button::Ok;
    return b.size() == 1 ? b.front() : Button::None;
}

void showMessageBox(const QString &caption, const QString &text, Icon icon) {
    Message m;
    m.kind = MessageKind::MessageBox;
    m.caption = caption;
    m.text = text;
    m.icon = icon;
    m.buttons = {Button::Ok};
    dialogs().show(m);
}

void showPlainMessage(const QString &text) {
    Message m;
    m.kind = MessageKind::Plain;
    m.text = text;
    dialogs().show(m);
}

} // namespace vesko::ui
