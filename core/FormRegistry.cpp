#include "core/FormRegistry.h"

#include "platform/ui/DialogService.h"

#include <QHash>

namespace vesko::forms {

namespace {
QHash<QString, FormOpener> &openers() {
    static QHash<QString, FormOpener> map;
    return map;
}
} // namespace

void registerForm(const QString &className, FormOpener opener) { openers().insert(className, std::move(opener)); }

bool isRegistered(const QString &className) { return openers().contains(className); }

void unregisterAllForms() { openers().clear(); }

int openForm(const QString &className, const QVariantMap &fields) {
    const auto it = openers().constFind(className);
    if (it != openers().constEnd())
        return (*it)(fields);
    ui::Message m;
    m.kind = ui::MessageKind::MessageBox;
    m.caption = QStringLiteral("Atenção");
    m.icon = ui::Icon::Information;
    m.text = QStringLiteral("Esta opção ainda não está disponível nesta versão do sistema.");
    ui::dialogs().show(m);
    return 0;
}

} // namespace vesko::forms
