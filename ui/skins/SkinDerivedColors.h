// The colours the calculator window takes from each newly applied skin (its after-skin step,
// afterSkinApplied): everything is derived from the main window's colour as the skin left
// it, which becomes the theme colour of menus, panels and dialogs.
#pragma once

#include <QColor>

class QMenu;
class FramedPanel;

struct DerivedSkinColors {
    QColor Theme;            // the theme colour: the main window's colour
    QColor MenuGradientFrom; // menu gradient, first colour: the theme colour
    QColor MenuGradientTo;   // ColorBlend(theme, #808080, 3, 8)
    QColor MenuActiveItem;   // highlighted menu item: ColorBlend(white, theme, 5, 8)
    QColor PanelBackground;  // backgroundPanel: ColorBlend(white, theme, 5, 8)
    QColor SubMenuFrom;      // the toolbox's gradient picture: ColorBlend(white, theme, 2, 8) ...
    QColor SubMenuTo;        // ... to the theme colour
    QColor MenuText;         // menu items: white where it reads on the whole gradient, else black
    // The main menu's background and text: the gradient picture's colours, unless no text colour
    // reads on the whole of it (a dark theme: its light end and its dark end); the main menu then
    // takes the standard pop-ups' gradient and text, so that its items can always be read.
    QColor MainMenuFrom;
    QColor MainMenuTo;
    QColor MainMenuText;
    QColor MenuActiveText; // the highlighted item's text: black or white, whichever reads
    // The highlighted item's frame, which shows the keyboard's place in the menu: it stands out
    // at 3:1 or better from the item and from the menu around it (black or white when the
    // menu's own frame colour does not; the item then takes black or white if neither does).
    QColor MenuActiveFrame;
};

// The derived colours only; changes nothing.
DerivedSkinColors DeriveSkinColors(const QColor& mainWindowColor);

// The contrast ratio of two colours as people perceive it (relative luminance, sRGB): 1 for
// equal colours up to 21 for black on white. Body text needs at least 4.5.
double ContrastRatio(const QColor& a, const QColor& b);

// Draws a pop-up menu in the window's menu look: a gradient from left to right, the items'
// text, the flat one-pixel frame of the highlighted item, and a checked item's picture on a
// white square with a dark frame. The menu keeps this look under every skin (left unskinned).
// The main menu runs from MainMenuFrom to MainMenuTo (the toolbox's gradient picture); the
// notification area's menu, a standard pop-up, from MenuGradientFrom to MenuGradientTo.
void PaintMainMenu(QMenu* menu, const DerivedSkinColors& colors);
void PaintTrayMenu(QMenu* menu, const DerivedSkinColors& colors);

// The whole after-skin step for the main window, in order: the toolbox's menu background
// pictures are redrawn from the window's colour (the theme colour, which the caller keeps in its
// skin engine: SkinEngine::SetThemeColor); the menus take the gradient and
// the active-item colour (they are then drawn by these colours only, never by the skin);
// backgroundPanel takes its panel colour. Null menus or panel are skipped. Returns the colours
// applied.
DerivedSkinColors ApplyMainAfterSkin(const QColor& mainWindowColor, QMenu* menu, FramedPanel* panFd,
                                     QMenu* trayMenu = nullptr);
