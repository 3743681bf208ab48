// The main menu `menu` of the calculator window: fourteen items in five groups (the tape's item
// alone in the middle one), pictures from the toolbox's glyph list, check items that leave the
// menu open when clicked.
#pragma once

#include <QAction>
#include <QMenu>

// A pop-up menu on which a click on a check item flips it and runs its handler but leaves the
// menu open. A right click on the window it belongs to while it is open closes it and reports
// the click (reopenAt), so that the menu opens again there, as a right click on the window
// does while it is closed; any other click outside it only closes it.
class CheckMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;

signals:
    void reopenAt(const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

struct MainMenu {
    CheckMenu* menu = nullptr;
    QAction* modeItem = nullptr;
    QAction* showStackItem = nullptr;
    QAction* tapeItem = nullptr; // opens or closes the tape (F2)
    QAction* aboutItem = nullptr;
    QAction* quickHelpItem = nullptr;
    QAction* manualItem = nullptr;
    QAction* skinItem = nullptr;
    QAction* topMostItem = nullptr;
    QAction* transparencyItem = nullptr;
    QAction* hintsItem = nullptr;
    QAction* desktopShortcutItem = nullptr;
    QAction* autostartItem = nullptr;
    QAction* minimizeItem = nullptr;
    QAction* closeItem = nullptr;
};

// Mode names shown by the mode item and the Mode button's hint: the mode a click switches to.
inline constexpr const char* ModeItemToRpn = "Calculatrice en mode RPN";
inline constexpr const char* ModeItemToClassic = "Calculatrice en mode classique";

MainMenu BuildMainMenu(QWidget* parent);
