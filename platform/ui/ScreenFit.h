#pragma once

class QWidget;

namespace vesko::ui {

// Keeps a window inside its screen's free area: no larger than it (a form laid out for a wider
// screen shrinks to 1024 x 768), its content in a scroll area when it needs more than the screen
// holds, and moved to the middle when part of it would be off the screen. Every form runs it when it
// shows.
void fitToScreen(QWidget *window);

// A dialog whose lists need more width than it gives them grows, up to its screen's free width, so
// that their columns show side by side (the entity chooser's CNPJ beyond its right edge). Every form
// runs it when it shows, before fitToScreen.
void widenToLists(QWidget *window);

// The boxes for codes, numbers and dates (at most kCodeLength characters) are kept wide enough to
// show their longest value whole, however the layout shares the room. Every form runs it when it
// shows.
constexpr int kCodeLength = 20;
void widenCodeEdits(QWidget *form);

// A drop-down list of long items (a court's table of kinds) takes the width of kComboCharacters in the
// window, so that it never makes the window wider than the screen; its list opens wide enough to
// show every item whole. Every form runs it when it shows.
constexpr int kComboCharacters = 20;
void narrowComboBoxes(QWidget *form);

} // namespace vesko::ui
