#include "platform/ui/MdiChildren.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollArea>

#include "platform/ui/ColumnWidths.h"

namespace vesko::ui {

namespace {

const char *const kScrollName = "rolagemDoFormulario";

// The scroll area a form is shown in inside its child window, or nullptr.
QScrollArea *scrollOf(const QMdiSubWindow *child) {
    auto *scroll = child ? qobject_cast<QScrollArea *>(child->widget()) : nullptr;
    return scroll && scroll->objectName() == QLatin1String(kScrollName) ? scroll : nullptr;
}

// A form that closes itself (its "Sair" button) would only hide inside its child window; this frees
// the child window with it. Closing the child window itself (its title bar) closes the form first,
// and the form's close handling runs once either way.
class CloseWithForm final : public QObject {
public:
    explicit CloseWithForm(QMdiSubWindow *child) : QObject(child), m_child(child) {
        child->installEventFilter(this);
        if (QWidget *form = formOf(child))
            form->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Close || m_delivering)
            return false;
        if (watched == m_child) {
            // The window closes what it holds, the scroll area: the form's own close handling runs
            // first, and a form that refuses keeps its window open.
            if (QWidget *form = formOf(m_child); form && scrollOf(m_child)) {
                m_delivering = true;
                QPointer<CloseWithForm> self(this);
                const bool closed = form->close();
                if (!self)
                    return true;
                m_delivering = false;
                if (!closed) {
                    event->ignore();
                    return true;
                }
            }
            deliver(watched, event);
            return true;
        }
        if (watched == formOf(m_child)) {
            QPointer<QObject> form(watched);
            if (deliver(watched, event) && form) {
                m_child->hide();
                m_child->deleteLater(); // we are inside the form's own event
            }
            return true;
        }
        return false;
    }

private:
    bool deliver(QObject *watched, QEvent *event) {
        m_delivering = true;
        QPointer<CloseWithForm> self(this);
        watched->event(event);
        if (self)
            m_delivering = false;
        return event->isAccepted();
    }

    QMdiSubWindow *m_child;
    bool m_delivering = false;
};

// Freezes a window's painting for a scope.
class FrozenPainting {
public:
    explicit FrozenPainting(QWidget *window) : m_window(window) {
        if (m_window) {
            m_wasEnabled = m_window->updatesEnabled();
            m_window->setUpdatesEnabled(false);
        }
    }
    ~FrozenPainting() {
        if (m_window && m_wasEnabled)
            m_window->setUpdatesEnabled(true);
    }
    FrozenPainting(const FrozenPainting &) = delete;
    FrozenPainting &operator=(const FrozenPainting &) = delete;

private:
    QPointer<QWidget> m_window;
    bool m_wasEnabled = true;
};

// The child window shows the form's caption and icon, as it would with the form as its widget.
class FollowTitle final : public QObject {
public:
    FollowTitle(QWidget *form, QMdiSubWindow *child) : QObject(child), m_child(child) {
        form->installEventFilter(this);
        m_child->setWindowTitle(form->windowTitle());
        m_child->setWindowIcon(form->windowIcon());
    }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::WindowTitleChange)
            m_child->setWindowTitle(static_cast<QWidget *>(watched)->windowTitle());
        else if (event->type() == QEvent::WindowIconChange)
            m_child->setWindowIcon(static_cast<QWidget *>(watched)->windowIcon());
        return false;
    }

private:
    QMdiSubWindow *m_child;
};

bool shows(const QMdiSubWindow *child) {
    QWidget *form = formOf(const_cast<QMdiSubWindow *>(child));
    return !child->isHidden() && (!form || !form->isHidden());
}

} // namespace

QMdiSubWindow *activeChild(const QMdiArea &area) {
    if (QMdiSubWindow *current = area.currentSubWindow())
        return current;
    const QList<QMdiSubWindow *> history = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    return history.isEmpty() ? nullptr : history.last();
}

bool closeActiveChild(QMdiArea &area, ReplaceRule rule) {
    QMdiSubWindow *child = activeChild(area);
    if (!child || (rule == ReplaceRule::VisibleChild && !shows(child)))
        return false;
    QPointer<QMdiSubWindow> guard(child);
    if (QWidget *form = formOf(child))
        form->close(); // the form's own close handling (saving its parameters) runs here
    // Freed even when the form refused to close, and at once: a deferred deletion would clear the
    // global reference after the new form had been stored in it.
    delete guard.data();
    return true;
}

QMdiSubWindow *replaceActiveChild(QMdiArea &area, const std::function<QWidget *()> &createForm,
                                  ReplaceRule rule) {
    closeActiveChild(area, rule);
    FrozenPainting frozen(area.window());
    QWidget *form = createForm();
    if (!form)
        return nullptr;
    fitAllColumnsToContents(form);
    // A form taller or wider than the main window leaves gives the child window scroll bars, so
    // that its buttons at the bottom stay in reach at 1024 x 768 (and at the smaller sizes the main
    // window's labels set).
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QLatin1String(kScrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(form);
    QMdiSubWindow *child = area.addSubWindow(scroll);
    child->setAttribute(Qt::WA_DeleteOnClose);
    new FollowTitle(form, child);
    new CloseWithForm(child);
    child->showMaximized();
    area.setActiveSubWindow(child);
    return child;
}

QWidget *formOf(QMdiSubWindow *child) {
    if (QScrollArea *scroll = scrollOf(child))
        return scroll->widget();
    return child ? child->widget() : nullptr;
}

} // namespace vesko::ui
