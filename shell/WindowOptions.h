// The calculator window's options, reached from the main menu and the keyboard: top-most,
// hints, transparency, the shortcuts, the manual, and the opening of the main menu.
#pragma once

#include "shell/WindowSettings.h"
#include "toolbox/ProgramContext.h"

#include <QColor>
#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;
class ColorKeyShape;
class HintSwitch;
struct MainMenu;

class WindowOptions : public QObject {
public:
    // What the options ask of the window they serve.
    struct Window {
        QWidget* widget = nullptr;
        const MainMenu* menu = nullptr;
        // False while the window is created or closing: the menu items do nothing.
        std::function<bool()> ready;
        // Brings the window's own items of the main menu up to date before it opens.
        std::function<void()> menuOpening;
        // The program's folders (shortcuts, manual).
        const ProgramContext* context = nullptr;
        // The colour key of the transparent mode: the theme colour of the skin applied last.
        std::function<QColor()> themeColor;
        // The window's options, read at its start: top-most and the hints are kept there.
        WindowSettings* settings = nullptr;
    };

    // Connects the option items of the menu to their handlers.
    explicit WindowOptions(Window window);

    // At start: top-most and hints as the settings hold them, check marks included.
    void ApplySettings();
    bool TopMost() const;
    // False while the user has switched the hints of every window off.
    bool HintsShown() const;
    // The keyboard's toggles (Ctrl+F, Ctrl+I, Ctrl+T).
    void ToggleTopMost();
    void ToggleHints();
    void ToggleTransparency();
    // A transparent window takes its shape again from a newly applied skin.
    void ReapplyTransparency();

    // Brings the menu's items up to date, as at each opening.
    void PrepareMenu();
    // Shows the main menu at a screen point.
    void PopupMainMenu(const QPoint& where);
    // The menu button, a right click, the menu key: the menu at the mouse pointer.
    void OpenMainMenuAtPointer();
    // The menu opened from the keyboard (Shift+F10, the Menu key): under `anchor` (the menu
    // button), its first item selected, so that a screen reader says it.
    void OpenMainMenuFromKeyboard(const QWidget* anchor);

private:
    void TopMostClicked();
    void TransparencyClicked();
    void HintsClicked();
    void DesktopClicked();
    void StartupClicked();
    // The desktop's and the autostart folder's shortcut: made or removed as the item's check.
    enum class ShortcutPlace { Desktop, Autostart };
    void ShortcutClicked(ShortcutPlace place);
    void ManualClicked();
    void ReopenMainMenu(const QPoint& where);

    Window window_;
    HintSwitch* hints_ = nullptr;
    // The transparent mode's shape, kept following the window's size and look.
    ColorKeyShape* transparency_ = nullptr;
};
