// High-contrast skins: a skin whose every text reads at 7:1 or better on its own background
// (window, buttons, fields, menus, highlighted items) promises that contrast to the user, and
// the program's own coloured texts (the about box's red and blue) keep that promise under it.
#pragma once

#include <QColor>

struct SkinColors;

inline constexpr double HighContrastRatio = 7.0;

// True when every text colour of the skin reads at HighContrastRatio or better on its
// background.
bool IsHighContrastSkin(const SkinColors& colors);

// `text` made darker (on a light background) or lighter (on a dark one), keeping its hue, until
// it reads at `ratio` on `background`; unchanged when it already does.
QColor WithContrast(const QColor& text, const QColor& background, double ratio);

// The look of a focused push or tool button under a skin, so that the keyboard's place shows:
// filled with the skin's highlight colour when it stands out at 3:1 or better from the button
// face, else with black or white, whichever stands out more; its text the highlight's text
// colour when it reads at 4.5:1 (7:1 under a high-contrast skin), else black or white.
struct FocusedButtonColors {
    QColor fill;
    QColor text;
};
FocusedButtonColors FocusedButtonColorsOf(const SkinColors& colors);
