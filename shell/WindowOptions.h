// The calculator window's options, reached from the main menu and the keyboard: top-most,
// hints, transparency, the shortcuts, the manual, and the opening of the main menu.
#pragma once

#include "shell/WindowSettings.h"
#include "toolbox/ProgramContext.h"

#include <QColor>
#include <QObject>
#include <QPoint>

class QWidget;
class ColorKeyShape;
class HintSwitch;
class WindowMode;
class SkinEngine;
struct MainMenu;

class WindowOptions : public QObject {
public:
    // The options of `window`, shown by the items of its main menu `menu`, with the program's
    // folders (shortcuts, manual) of `context`; top-most and the hints are kept in `settings`
    // (the window's, read at its start). `mode` brings its own items of the menu up to date
    // before it opens; the transparent mode's colour key is the theme colour of the skin `skin`
    // applied last.
    WindowOptions(QWidget* window, const MainMenu& menu, const ProgramContext& context,
                  WindowSettings& settings, WindowMode& mode, const SkinEngine& skin);

    // At start: top-most and hints as the settings hold them, check marks included.
    void ApplySettings();
    bool TopMost() const;
    // False while the user has switched the hints of every window off.
    bool HintsShown() const;
    // The option items' commands (the window's command table runs them, by a click on the item,
    // which flips its check mark first, or by its key, which flips it as a click does): the
    // option follows its item's check mark.
    void FollowTopMostItem();
    void FollowHintsItem();
    void FollowTransparencyItem();
    // The desktop's and the autostart folder's shortcut: made or removed as the item's check.
    enum class ShortcutPlace { Desktop, Autostart };
    void FollowShortcutItem(ShortcutPlace place);
    // The manual item: the manual opened, nothing when its file is missing.
    void ShowManual();
    // A transparent window takes its shape again from a newly applied skin.
    void ReapplyTransparency();

    // Brings the menu's items up to date, as at each opening.
    void PrepareMenu();
    // Shows the main menu at a screen point.
    void PopupMainMenu(const QPoint& where);
    // The menu button, a right click: the menu at the mouse pointer.
    void OpenMainMenuAtPointer();
    // The menu opened from the keyboard (Shift+F10, the Menu key): under `anchor` (the menu
    // button), its first item selected, so that a screen reader says it.
    void OpenMainMenuFromKeyboard(const QWidget* anchor);

private:
    QWidget* const window_;
    const MainMenu& menu_;
    const ProgramContext& context_;
    WindowSettings& settings_;
    WindowMode& mode_;
    const SkinEngine& skin_;
    HintSwitch* hints_ = nullptr;
    // The transparent mode's shape, kept following the window's size and look.
    ColorKeyShape* transparency_ = nullptr;
};
