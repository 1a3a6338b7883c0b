#pragma once

#include <QWidget>

namespace vesko::ui {

// A wait window or progress bar shown in the middle of long work on the main thread: no event loop
// runs until the work ends, so the window system's "now visible" and "paint" requests would wait
// with it and the user would see an empty frame. This delivers those requests until the window is on
// the screen (the user's clicks and keys stay queued, so nothing else can be acted on meanwhile) and
// paints the window at once; a window already on the screen is painted with nothing else run.
void paintNow(QWidget *widget);

} // namespace vesko::ui
