// Small helpers on windows, panels and colours shared by every window of the program.
#pragma once

#include <QColor>
#include <QImage>

class QWidget;

// Puts the window in the stay-on-top band (true) or back in the normal band (false), without
// moving, resizing or activating it.
void SetTopMost(QWidget* window, bool onTop);

// Stops a widget from repainting itself until ResumeRedraw; null is ignored.
void StopRedraw(QWidget* widget);
// Lets the widget repaint again, invalidates it and all its descendants and, with reshow set,
// hides and shows it again when it is visible; null is ignored.
void ResumeRedraw(QWidget* widget, bool reshow);
// Schedules a repaint of every descendant widget, recursively.
void InvalidateTree(QWidget* widget);

// A colour step/steps of the way from a to b, byte by byte on red, green and blue (the raw
// bytes of the colours, alpha ignored). steps 0 or step >= steps give b; step < 1 gives a.
QColor ColorBlend(const QColor& a, const QColor& b, int step, int steps);

// The colour menus, panels and dialogs are tinted from: the theme colour the calculator
// window's last skin left (ui/skins/SkinDerivedColors.h), or the system button-face colour while
// there is none (an invalid colour).
QColor ThemeOrButtonFace(const QColor& theme);
