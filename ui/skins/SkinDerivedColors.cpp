/*
 * Derives the program's menu and panel colours from the main window's colour and applies them.
 * DeriveSkinColors blends the theme colour with white and grey into menu gradients, picks black or
 * white text by contrast ratio, and chooses the active item's frame. PaintMenu turns these colours
 * into a QMenu style sheet. ApplyMainAfterSkin does both for the main menu and the tray menu, and
 * colours the panel.
 */
#include "ui/skins/SkinDerivedColors.h"

#include "toolbox/FramedPanel.h"
#include "toolbox/Unskinned.h"
#include "toolbox/WindowHelpers.h"

#include <QMenu>

#include <algorithm>
#include <cmath>

namespace {

constexpr double ReadableContrast = 4.5;

QString HexName(const QColor& c) {
    return c.name(QColor::HexRgb);
}

double Linear(double channel) {
    // Undoes the sRGB transfer curve: a channel of 0.5 gives about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

// White when it reads on every given background, else whichever of black and white reads best
// on the worst of them.
QColor TextOn(std::initializer_list<QColor> backgrounds) {
    // 21 is the largest possible ratio (white on black), so each minimum starts there.
    double white = 21, black = 21;
    for (const QColor& b : backgrounds) {
        white = std::min(white, ContrastRatio(Qt::white, b));
        black = std::min(black, ContrastRatio(Qt::black, b));
    }
    // White wins ties, and it also wins whenever it reaches 4.5:1 on every background, even where
    // black reads better.
    return white >= ReadableContrast || white >= black ? QColor(Qt::white) : QColor(Qt::black);
}

// A focus indicator stands out at 3:1 from what lies on either side of it.
constexpr double IndicatorContrast = 3.0;

double LeastContrast(const QColor& c, std::initializer_list<QColor> neighbours) {
    double least = 21;
    for (const QColor& n : neighbours)
        least = std::min(least, ContrastRatio(c, n));
    return least;
}

void SetMenuActiveFrame(DerivedSkinColors& d) {
    const QColor menuFrame = d.MenuGradientTo.darker(130);
    // Tried in order: the gradient's end darkened by QColor::darker(130), then black, then white.
    // The first one that stands out at 3:1 from the active item and every menu background is kept.
    for (const QColor& frame : {menuFrame, QColor(Qt::black), QColor(Qt::white)}) {
        if (LeastContrast(frame, {d.MenuActiveItem, d.MenuGradientFrom, d.MenuGradientTo,
                                  d.MainMenuFrom, d.MainMenuTo}) >= IndicatorContrast) {
            d.MenuActiveFrame = frame;
            return;
        }
    }
    // No frame stands out from both: the item itself does, in black or white.
    const auto menus = {d.MenuGradientFrom, d.MenuGradientTo, d.MainMenuFrom, d.MainMenuTo};
    // Whichever of black and white stands out more from the worst menu background fills the active
    // item, with the other one as its text.
    const bool black = LeastContrast(Qt::black, menus) >= LeastContrast(Qt::white, menus);
    d.MenuActiveItem = black ? QColor(Qt::black) : QColor(Qt::white);
    d.MenuActiveText = black ? QColor(Qt::white) : QColor(Qt::black);
    d.MenuActiveFrame = d.MenuActiveItem;
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // White on black gives (1 + 0.05) / (0 + 0.05) = 21; a colour on itself gives 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

DerivedSkinColors DeriveSkinColors(const QColor& mainWindowColor) {
    const QColor theme = mainWindowColor.toRgb();
    const QColor white(255, 255, 255);
    DerivedSkinColors d;
    d.Theme = theme;
    d.MenuGradientFrom = theme;
    d.MenuGradientTo = ColorBlend(theme, QColor(0x80, 0x80, 0x80), 3, 8);
    d.MenuActiveItem = ColorBlend(white, theme, 5, 8);
    d.PanelBackground = ColorBlend(white, theme, 5, 8);
    d.SubMenuFrom = ColorBlend(white, theme, 2, 8);
    d.SubMenuTo = theme;
    d.MenuText = TextOn({d.MenuGradientFrom, d.MenuGradientTo});
    const QColor subMenuText = TextOn({d.SubMenuFrom, d.SubMenuTo});
    // The main menu uses the submenu gradient only when a single text colour reads at 4.5:1 on
    // both of its ends; otherwise it uses the menu gradient and that gradient's text.
    const bool subMenuReads = ContrastRatio(subMenuText, d.SubMenuFrom) >= ReadableContrast &&
                              ContrastRatio(subMenuText, d.SubMenuTo) >= ReadableContrast;
    d.MainMenuFrom = subMenuReads ? d.SubMenuFrom : d.MenuGradientFrom;
    d.MainMenuTo = subMenuReads ? d.SubMenuTo : d.MenuGradientTo;
    d.MainMenuText = subMenuReads ? subMenuText : d.MenuText;
    d.MenuActiveText = TextOn({d.MenuActiveItem});
    SetMenuActiveFrame(d);
    return d;
}

namespace {

void PaintMenu(QMenu* menu, const QColor& from, const QColor& to, const QColor& text,
               const DerivedSkinColors& d) {
    // A null menu is skipped, so callers may pass a menu that does not exist.
    if (menu == nullptr) return;
    // The menu is drawn by the program's own colours from now on: the skin leaves it be.
    KeepUnskinned(menu);
    // The border and separators use the gradient's end darkened by QColor::darker(130); %7, the
    // disabled text, is a blend of the text and the gradient's start.
    const QColor frame = to.darker(130);
    menu->setStyleSheet(
        QStringLiteral("QMenu { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1,"
                       " stop:1 %2); border: 1px solid %3; color: %4; }\n"
                       "QMenu::item { border: 1px solid transparent; padding: 3px 18px 3px 4px; }\n"
                       "QMenu::item:selected { background: %5; color: %6; border: 1px solid %8; }\n"
                       "QMenu::item:disabled { color: %7; }\n"
                       "QMenu::separator { height: 1px; background: %3; margin: 3px 4px; }\n"
                       "QMenu::icon:checked { background: white; border: 2px solid #202020;"
                       " border-radius: 2px; }\n")
            .arg(HexName(from), HexName(to), HexName(frame), HexName(text),
                 HexName(d.MenuActiveItem), HexName(d.MenuActiveText),
                 HexName(ColorBlend(text, from, 1, 2)), HexName(d.MenuActiveFrame)));
}

} // namespace

void PaintMainMenu(QMenu* menu, const DerivedSkinColors& d) {
    PaintMenu(menu, d.MainMenuFrom, d.MainMenuTo, d.MainMenuText, d);
}

void PaintTrayMenu(QMenu* menu, const DerivedSkinColors& d) {
    PaintMenu(menu, d.MenuGradientFrom, d.MenuGradientTo, d.MenuText, d);
}

DerivedSkinColors ApplyMainAfterSkin(const QColor& mainWindowColor, QMenu* menu, FramedPanel* panFd,
                                     QMenu* trayMenu) {
    const DerivedSkinColors d = DeriveSkinColors(mainWindowColor);
    PaintMainMenu(menu, d);
    PaintTrayMenu(trayMenu, d);
    // A null panel is skipped, as null menus are.
    if (panFd != nullptr) panFd->SetColor(d.PanelBackground);
    return d;
}
