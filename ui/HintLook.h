// How the program's hints (tool tips) look and when they come: rectangular hint windows in the
// desktop's tool-tip colours, Arial 12, left-aligned, the text wrapped at 400 pixels, shown
// 500 ms after the mouse comes to rest on a control.
#pragma once

#include <QFont>
#include <QString>

class QPoint;
class QWidget;

inline constexpr int HintTextWidth = 400;
inline constexpr int HintDelayMs = 500;

QFont HintFont();

// The hint text broken into lines of at most `width` pixels in `font`, at spaces; line breaks
// already in the text are kept, and a single word wider than the width stays whole on its line.
QString WrapHintText(const QString& text, const QFont& font, int width = HintTextWidth);

// Sets the hint font and delay for the whole application (once; later calls do nothing). It
// changes the application's style: call it before the first window is built.
void InstallHintLook();

// Shows the widget's hint, wrapped, at the given screen position. Returns false (and shows
// nothing) when the widget has no hint.
bool ShowHint(QWidget* widget, const QPoint& globalPos);
