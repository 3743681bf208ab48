// The main menu `Pop_Calc2` of the calculator window: thirteen items in four groups, pictures
// from the toolbox's glyph list, check items that leave the menu open when clicked.
#pragma once

#include <QAction>
#include <QMenu>

// A pop-up menu on which a click on a check item flips it and runs its handler but leaves the
// menu open. A right click on the window it belongs to while it is open closes it and reports
// the click (reopenAt), so that the menu opens again there, as a right click on the window
// does while it is closed; any other click outside it only closes it.
class TCheckMenu : public QMenu {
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
    TCheckMenu* Pop_Calc2 = nullptr;
    QAction* Dxb_Mode = nullptr;
    QAction* Dxb_ShowStack = nullptr;
    QAction* Dxb_Maj = nullptr;
    QAction* Dxb_H = nullptr;
    QAction* Dxb_Manual = nullptr;
    QAction* Dxb_Skin = nullptr;
    QAction* Dxb_TopMost = nullptr;
    QAction* Dxb_CalcTrans = nullptr;
    QAction* Dxb_Bulles = nullptr;
    QAction* Dxb_DeskTop = nullptr;
    QAction* Dxb_StartW = nullptr;
    QAction* Dxb_Minimize = nullptr;
    QAction* Dxb_Close = nullptr;
};

// Mode names shown by the mode item and the Mode button's hint: the mode a click switches to.
inline constexpr const char* ModeItemToRpn = "Calculatrice en mode RPN";
inline constexpr const char* ModeItemToClassic = "Calculatrice en mode classique";

MainMenu BuildMainMenu(QWidget* parent);
