#pragma once

class QWidget;

namespace platform {

// What the keyboard does on every desktop and Qt leaves out in a window that is no dialog, as both
// programs' windows are: Enter on a focused button presses it (Qt presses only on Space there),
// and a multi-line box entered with Tab selects its text, as a one-line box does, so that typing
// replaces it.
// Installs itself on every button and multi-line box inside `area`.
void installKeyboardHabits(QWidget* area);

} // namespace platform
