#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

namespace vesko::forms {

// The main window and the report hub open the forms of other subsystems by class name, so that a
// subsystem can be added without editing the shell. A factory creates, shows and (where the caller
// expects it) frees its form; `fields` carries the public fields the caller sets before showing it
// (period, entity, vínculo…). It answers the modal result, or 0 for a form that is not modal.
using FormOpener = std::function<int(const QVariantMap &fields)>;

void registerForm(const QString &className, FormOpener opener);
bool isRegistered(const QString &className);
void unregisterAllForms(); // tests

// Opens the form; a class no subsystem has registered yet tells the user so and answers 0.
int openForm(const QString &className, const QVariantMap &fields = {});

} // namespace vesko::forms
