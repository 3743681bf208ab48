/*
 * Works out menu and panel colours from the main window's colour and puts them on the window.
 * DeriveSkinColors only computes them. ApplyMainAfterSkin calls it, then sets the shared
 * ThemeColor, calls PrepareGradientPictures, styles the menu and colours the panel, in that order.
 */
#include "ui/SkinDerivedColors.h"

#include "toolbox/PanelOlm.h"
#include "toolbox/ToolBoxValues.h"
#include "toolbox/WindowHelpers.h"

#include <QMenu>

namespace {

constexpr int UnskinnedTag = 99;

QString Hex(const QColor& c) {
    return c.name(QColor::HexRgb);
}

QString TextOn(const QColor& c) {
    // Weighted brightness uses 299, 587 and 114 parts per thousand. For example, pure red
    // (255,0,0) gives 76245, which is below 128000, so it counts as dark and gets white text.
    const bool dark = c.red() * 299 + c.green() * 587 + c.blue() * 114 < 128 * 1000;
    return dark ? QStringLiteral("white") : QStringLiteral("black");
}

} // namespace

DerivedSkinColors DeriveSkinColors(const QColor& mainWindowColor) {
    const QColor theme = mainWindowColor.toRgb();
    const QColor white(255, 255, 255);
    DerivedSkinColors d;
    d.Theme = theme;
    d.MenuGradientFrom = theme;
    d.MenuGradientTo = ColorBlend(theme, QColor(0x80, 0x80, 0x80), 3, 8);
    d.MenuActiveItem = ColorBlend(white, theme, 5, 8);
    // This is the same blend as the active menu item, so the panel and the highlighted item match.
    d.PanelBackground = ColorBlend(white, theme, 5, 8);
    d.SubMenuFrom = ColorBlend(white, theme, 2, 8);
    d.SubMenuTo = theme;
    return d;
}

DerivedSkinColors ApplyMainAfterSkin(const QColor& mainWindowColor, QMenu* menu, TPanelOlm* panFd) {
    const DerivedSkinColors d = DeriveSkinColors(mainWindowColor);
    ThemeColor = d.Theme;
    PrepareGradientPictures(UseThemeColor);
    if (menu != nullptr) {
        // The menu is drawn by the program's own colours from now on: the skin leaves it be.
        menu->setProperty("Tag", UnskinnedTag);
        // The arguments fill %1 to %6 by position, so %5 comes before %4 in the list. The menu
        // text colour is picked against the middle of the gradient.
        menu->setStyleSheet(
            QStringLiteral("QMenu { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1,"
                           " stop:1 %2); border: 1px solid %3; color: %5; }\n"
                           "QMenu::item:selected { background: %4; color: %6; }\n")
                .arg(Hex(d.MenuGradientFrom), Hex(d.MenuGradientTo),
                     Hex(d.MenuGradientTo.darker(130)), Hex(d.MenuActiveItem),
                     TextOn(ColorBlend(d.MenuGradientFrom, d.MenuGradientTo, 1, 2)),
                     TextOn(d.MenuActiveItem)));
    }
    if (panFd != nullptr) panFd->SetColor(d.PanelBackground);
    return d;
}
