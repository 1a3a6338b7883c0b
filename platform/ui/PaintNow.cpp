#include "platform/ui/PaintNow.h"

#include <QCoreApplication>

namespace vesko::ui {

void paintNow(QWidget *widget) {
    QPointer<QWidget> guard(widget);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (guard && guard->isVisible())
        guard->window()->repaint();
}

void PaintThrottle::paint(QWidget *widget, bool force) {
    if (!force && m_last.isValid() && m_last.elapsed() < m_interval)
        return;
    paintNow(widget);
    m_last.start();
}

} // namespace vesko::ui
