#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

namespace vesko::ui {

// A wait window or progress bar shown in the middle of long work on the main thread: no event loop
// runs until the work ends, so the window system's "now visible" and "paint" requests would wait
// with it and the user would see an empty frame. This delivers those requests (the user's clicks and
// keys stay queued, so nothing else can be acted on meanwhile) and paints the window at once.
void paintNow(QWidget *widget);

// The same for a window that changes on every record: paints at most every `intervalMs`, and always
// when asked to force (the last step, a new message).
class PaintThrottle {
public:
    explicit PaintThrottle(qint64 intervalMs = 100) : m_interval(intervalMs) {}
    void paint(QWidget *widget, bool force = false);

private:
    qint64 m_interval;
    QElapsedTimer m_last;
};

} // namespace vesko::ui
