// The colours the calculator window takes from each newly applied skin (its after-skin step,
// Skn_MainAfterSkinForm): everything is derived from the main window's colour as the skin left
// it, which becomes the theme colour of menus, panels and dialogs.
#pragma once

#include <QColor>

class QMenu;
class TPanelOlm;

struct DerivedSkinColors {
    QColor Theme;            // ThemeColor: the main window's colour
    QColor MenuGradientFrom; // menu gradient, first colour: the theme colour
    QColor MenuGradientTo;   // ColorBlend(theme, #808080, 3, 8)
    QColor MenuActiveItem;   // highlighted menu item: ColorBlend(white, theme, 5, 8)
    QColor PanelBackground;  // Pan_Fd: ColorBlend(white, theme, 5, 8)
    QColor SubMenuFrom;      // sub-menu background picture: ColorBlend(white, theme, 2, 8) ...
    QColor SubMenuTo;        // ... to the theme colour
};

// The derived colours only; changes nothing.
DerivedSkinColors DeriveSkinColors(const QColor& mainWindowColor);

// The whole after-skin step for the main window, in order: ThemeColor := the window's colour;
// the toolbox's menu background pictures are redrawn from it; the menu takes the gradient and
// the active-item colour (it is then drawn by these colours only, never by the skin); Pan_Fd
// takes its panel colour. Null menu or panel are skipped. Returns the colours applied.
DerivedSkinColors ApplyMainAfterSkin(const QColor& mainWindowColor, QMenu* menu, TPanelOlm* panFd);
