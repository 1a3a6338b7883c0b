#include "platform/ui/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vesko::ui {

void fitToScreen(QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen || !window->isWindow())
        return;
    const QRect free = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size() - window->size();
    const QSize room(std::max(free.width() - frame.width(), 1), std::max(free.height() - frame.height(), 1));
    const QSize fitting = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (fitting != window->size())
        window->resize(fitting);
    QRect outer = window->frameGeometry();
    if (free.contains(outer))
        return;
    outer.moveCenter(free.center());
    outer.moveTopLeft(QPoint(std::max(outer.left(), free.left()), std::max(outer.top(), free.top())));
    window->move(outer.topLeft());
}

} // namespace vesko::ui
