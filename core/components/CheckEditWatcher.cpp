#include "core/components/CheckEditWatcher.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

CheckEditWatcher::CheckEditWatcher(Check check) : m_check(std::move(check)) {}

CheckEditWatcher::~CheckEditWatcher() {
    setEdit(nullptr);
}

QLineEdit *CheckEditWatcher::edit() const {
    return m_edit.data();
}

void CheckEditWatcher::setEdit(QLineEdit *edit) {
    if (m_edit == edit)
        return;
    if (m_edit)
        m_edit->removeEventFilter(this);
    m_edit = edit;
    if (m_edit)
        m_edit->installEventFilter(this);
}

bool CheckEditWatcher::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_edit || event->type() != QEvent::FocusOut || m_check(m_edit->text()))
        return false;
    // The window losing activation is not the user leaving the edit.
    if (static_cast<QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason)
        return false;
    if (m_onError)
        m_onError();
    else
        QApplication::beep();
    m_edit->selectAll();
    // Taking the focus back inside the focus change itself would fight the widget that is receiving
    // it; once the change is over the edit asks for it again.
    QMetaObject::invokeMethod(
        m_edit,
        [edit = m_edit] {
            if (edit)
                edit->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
    return true;
}
