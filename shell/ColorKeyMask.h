// The transparent mode of a window by a colour key: every pixel of the window whose colour is
// the key colour is left out of the window's shape, so what lies behind shows through there.
// No alpha is ever applied.
#pragma once

#include <QColor>

class QWidget;

// Switches the colour key on (the shape is rebuilt from the window's current look) or off.
void SetColorKeyTransparency(QWidget* window, const QColor& key, bool on);
