// The program's windows as a whole: whether they are minimised, and raising one.
#pragma once

class QObject;

// True when the program has a minimised top-level window and no shown window that is not
// minimised. A window hidden in the notification area does not count as minimised.
bool IsApplicationMinimized();

// Brings a window or widget of the program to the front of its siblings (its "raise"
// slot); a null pointer or an object without one is ignored.
void BringWindowControlToFront(QObject* control);
