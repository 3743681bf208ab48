// News for the screen reader: a short text it says at once about the control it follows, such
// as a result that replaced the whole of a field, which a reader would otherwise not speak (it
// speaks a field's text changes only when it can tell their cause, and a program's rewriting of
// a read-only field has none it knows).
#pragma once

class QAccessibleInterface;
class QString;
class QWidget;

// Tells the screen reader that `control`'s description now reads `text`, then that it reads
// its own description again: a reader that follows `control` says `text` once, and reads the
// control's real description afterwards. Nothing happens when no assistive technology listens.
void SayToScreenReader(QWidget* control, const QString& text);

// The same for an accessible object that is not a widget of its own (a menu's item).
void SayToScreenReader(QAccessibleInterface* object, const QString& text);
