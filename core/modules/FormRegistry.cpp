/*
 * Maps form class names to the functions that open or create them, so callers need only the name.
 * Three separate tables hold plain openers, openers that return a result, and factories of child
 * widgets; a name must be registered in the table its caller uses. Opening an unknown name from
 * the first two shows a notice and returns an empty outcome, while createChildForm returns null
 * silently.
 */
#include "core/modules/FormRegistry.h"

#include "platform/sys/FreeMemory.h"
#include "platform/ui/DialogService.h"

#include <QHash>

namespace vesko::forms {

namespace {
// Each table is built on its first use, so registration works even from another file's static
// initialiser.
QHash<QString, FormOpener> &openers() {
    static QHash<QString, FormOpener> map;
    return map;
}
QHash<QString, ResultOpener> &resultOpeners() {
    static QHash<QString, ResultOpener> map;
    return map;
}
QHash<QString, ChildFactory> &childFactories() {
    static QHash<QString, ChildFactory> map;
    return map;
}
} // namespace

void registerForm(const QString &className, FormOpener opener) {
    // Registering the same name again replaces the earlier opener.
    openers().insert(className, std::move(opener));
}

bool isRegistered(const QString &className) {
    return openers().contains(className) || resultOpeners().contains(className) ||
           childFactories().contains(className);
}

QStringList registeredForms() {
    // Covers the plain openers only, though isRegistered checks all three tables. Sorted because a
    // QHash has no fixed key order.
    QStringList names = openers().keys();
    names.sort();
    return names;
}

void unregisterAllForms() {
    openers().clear();
    resultOpeners().clear();
    childFactories().clear();
}

void showNotAvailable(const QString &className) {
    Q_UNUSED(className)
    ui::showMessageBox(QStringLiteral("Atenção"),
                       QStringLiteral("Esta opção ainda não está disponível nesta versão do sistema."),
                       ui::Icon::Information);
}

int openForm(const QString &className, const QVariantMap &fields) {
    const auto it = openers().constFind(className);
    if (it == openers().constEnd()) {
        showNotAvailable(className);
        // The same 0 could also come from an opener, so callers who must tell the cases apart ask
        // isRegistered first.
        return 0;
    }
    const int resultado = (*it)(fields);
    // A modal form is gone by now, and with it the rows its report read.
    sys::returnFreeMemory();
    return resultado;
}

void registerResultForm(const QString &className, ResultOpener opener) {
    resultOpeners().insert(className, std::move(opener));
}

FormResult openResultForm(const QString &className, const QVariantMap &fields) {
    const auto it = resultOpeners().constFind(className);
    if (it != resultOpeners().constEnd())
        return (*it)(fields);
    showNotAvailable(className);
    return {};
}

void registerChildForm(const QString &className, ChildFactory factory) {
    childFactories().insert(className, std::move(factory));
}

bool isChildForm(const QString &className) {
    return childFactories().contains(className);
}

QWidget *createChildForm(const QString &className, const QVariantMap &fields) {
    const auto it = childFactories().constFind(className);
    return it == childFactories().constEnd() ? nullptr : (*it)(fields);
}

QVariant fieldValue(const QVariantMap &fields, const QString &name) {
    const auto exact = fields.constFind(name);
    if (exact != fields.constEnd())
        return *exact;
    // An exact match wins; otherwise the first match in key order is taken: with keys "ANO" and
    // "Ano", asking for "ano" gives the value of "ANO". No match gives an invalid QVariant.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    return {};
}

} // namespace vesko::forms
