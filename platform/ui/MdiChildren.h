#pragma once

#include <QWidget>

#include <functional>

class QMdiArea;
class QMdiSubWindow;

namespace vesko::ui {

// The main window keeps one task per child window: opening a generator or the report hub closes and
// frees the current child first, so that its destruction (which clears the global reference to it)
// has run before the new form exists.

enum class ReplaceRule {
    VisibleChild, // only a child that shows is closed (the report hub)
    EvenHidden,   // the current child is closed even when it is hidden (the generators)
};

// The child the main window treats as active: the area's current child, even while a widget outside
// the area (the navigation bar) has the focus; else the most recently activated one. nullptr when the
// area has none.
QMdiSubWindow *activeChild(const QMdiArea &area);

// Closes the active child (the form's close handling runs) and destroys it at once. A child that the
// rule leaves alone stays. Answers whether one was closed.
bool closeActiveChild(QMdiArea &area, ReplaceRule rule);

// Closes the active child by the rule, then, with the window's painting frozen, creates the form,
// makes it a child of the area, maximises and shows it. Closing the form later (its own close or the
// child window's) frees both. Answers the new child window; nullptr when the factory made none.
// Painting is released even when the factory throws; the exception goes on to the caller.
QMdiSubWindow *replaceActiveChild(QMdiArea &area, const std::function<QWidget *()> &createForm,
                                  ReplaceRule rule);

// The form shown in a child window; nullptr when none.
QWidget *formOf(QMdiSubWindow *child);

} // namespace vesko::ui
