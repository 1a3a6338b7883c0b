#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class QWidget;

namespace vesko::forms {

// The main window and the report hub open the forms of other subsystems by class name, so that a
// subsystem can be added without editing the shell. A factory creates, shows and (where the caller
// expects it) frees its form; `fields` carries the public fields the caller sets before showing it
// (period, entity, vínculo…). It answers the modal result, or 0 for a form that is not modal.
//
// Data modules that a caller creates, runs and frees (an annual annex's Imprimir, the journal book)
// register the same way: the factory runs the module's routine with the fields as its arguments.
using FormOpener = std::function<int(const QVariantMap &fields)>;

void registerForm(const QString &className, FormOpener opener);
// Any kind of registration below counts.
bool isRegistered(const QString &className);
// Every class name registered by registerForm, sorted (tests go through them all).
QStringList registeredForms();
void unregisterAllForms(); // tests: every kind

// Opens the form; a class no subsystem has registered yet tells the user so and answers 0. When the
// factory returns, the heap's free pages go back to the system (sys::returnFreeMemory): a report's
// form gives back what its printing took.
int openForm(const QString &className, const QVariantMap &fields = {});

// A form whose caller reads back what was chosen while the form still exists: the look-ups and the
// entity chooser. `values` holds the fields the caller reads (the chosen row's columns).
struct FormResult {
    int modalResult = 0;
    int tag = 0;
    QVariantMap values;
};
using ResultOpener = std::function<FormResult(const QVariantMap &fields)>;

void registerResultForm(const QString &className, ResultOpener opener);
// Unregistered: the "not available" message and an empty result (modal result 0).
FormResult openResultForm(const QString &className, const QVariantMap &fields = {});

// The forms the main window shows as maximised child windows (the generators, the report hub): the
// factory creates the form without a parent and the main window adopts it, replacing its current
// child. The form frees itself with its child window.
using ChildFactory = std::function<QWidget *(const QVariantMap &fields)>;

void registerChildForm(const QString &className, ChildFactory factory);
bool isChildForm(const QString &className);
// nullptr, without any message, when the class is not registered as a child form.
QWidget *createChildForm(const QString &className, const QVariantMap &fields = {});

// The message an unregistered class gets.
void showNotAvailable(const QString &className);

// A field of the map whatever its capitalisation: the report forms spell the same field "DtIni",
// "dtIni" or "DTINI", and a caller never has to know which.
QVariant fieldValue(const QVariantMap &fields, const QString &name);

} // namespace vesko::forms
