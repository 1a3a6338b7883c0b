#include "platform/ui/PaintNow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

namespace vesko::ui {

// Events are processed only until the window system has put the window on the screen (once, just
// after it shows); from then on the window is painted at once and nothing else runs in between.
void paintNow(QWidget *widget) {
    QPointer<QWidget> guard(widget);
    if (!guard || !guard->isVisible())
        return;
    QWidget *window = guard->window();
    const QWindow *handle = window->windowHandle();
    if (!handle || !handle->isExposed())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (guard && guard->isVisible())
        guard->window()->repaint();
}

} // namespace vesko::ui
