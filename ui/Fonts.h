// The fonts of the calculator's windows. The layouts name the classic Windows families; the
// substitutions registered here map them to the free fonts of a Linux desktop.
#pragma once

#include <QFont>
#include <QString>

// Registers the family substitutions once per process (Arial -> Liberation Sans, Verdana ->
// DejaVu Sans, Courier and Courier New -> Liberation Mono, Arial Black -> Liberation Sans).
void RegisterFontSubstitutions();

// A font of the given family whose size is a character height in pixels. A family the
// desktop lacks is asked for by its substitutes.
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);
