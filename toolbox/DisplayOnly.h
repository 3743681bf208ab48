// Controls that only show something: the register fields and the stack list.
#pragma once

class QWidget;

// Makes the control show-only while it stays enabled, so that assistive technology presents
// it as a read-only control rather than an unavailable one: it never takes the focus by
// itself, and the mouse's presses, moves, wheel turns and context-menu requests pass on to
// the controls beneath it, as over a disabled control. Its tooltip still shows. A scroll
// area's viewport is treated the same way. Null is ignored.
void MakeDisplayOnly(QWidget* control);

// Makes `standIn` (a display-only control of `window`) hold the keyboard focus whenever the
// window has it, so that assistive technology follows the control (what it shows is what a
// screen reader speaks); the window itself no longer claims the focus to assistive technology.
// The keys reach `standIn`: its owner passes them on where they belong.
void LetControlHoldWindowFocus(QWidget* window, QWidget* standIn);
