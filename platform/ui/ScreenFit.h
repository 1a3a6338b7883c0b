#pragma once

class QWidget;

namespace vesko::ui {

// Keeps a window inside its screen's free area: no larger than it (a form laid out for a wider
// screen shrinks to 1024 x 768), and moved to the middle when part of it would be off the screen.
// Every form runs it when it shows.
void fitToScreen(QWidget *window);

} // namespace vesko::ui
