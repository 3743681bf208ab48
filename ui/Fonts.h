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

// The characters the calculator window draws with WindowFont besides printable ASCII: those of
// its keys' captions, labels and displays.
QString WindowCharacters();

// A font of the calculator window's keys, labels, displays and stack list: PixelFont, drawn by
// its own face alone when that face is one known to hold every one of the window's characters
// (printable ASCII and WindowCharacters). Qt then looks for no fallback faces for it
// (fontconfig sorts every installed font to list them: the largest part of a new family's
// cost). Any other face keeps its fallbacks, as PixelFont does.
QFont WindowFont(const QString& family, int pixelSize, bool bold = false);

// While it lives, the application's default font is `font`. A line edit (a display field, the
// text of a spin box) lays out its empty text in the application's default font as it is made,
// before it takes its own: loading that face costs as much as a face the window draws. Made
// with the window's font as the default, the fields load no face the window does not show.
// Widgets made meanwhile take their fonts from their parents as ever; the default is put back
// at the end (no widget is told of either change). Qt counts the default as the program's own
// from then on: a desktop theme changed while the program runs no longer replaces it.
class DefaultFontWhileBuilding {
public:
    explicit DefaultFontWhileBuilding(const QFont& font);
    ~DefaultFontWhileBuilding();
    DefaultFontWhileBuilding(const DefaultFontWhileBuilding&) = delete;
    DefaultFontWhileBuilding& operator=(const DefaultFontWhileBuilding&) = delete;

private:
    QFont saved_;
};
