// The calculator window TFrm_Calc: the program's only main window. It owns the calculator
// engine and mirrors it after every key; its controls come from ui/ (BuildCalcLayout,
// BuildMainMenu) and its behaviour is split by concern across the Calc_*.cpp files:
//   Calc_Frm.cpp      creation in its sixteen steps, destruction
//   Calc_Keypad.cpp   the keypad's engine presses and window commands, the Fix box, the mirror
//   Calc_Keyboard.cpp keys to the keypad, clipboard, quick help, maximise refused
//   Calc_Mode.cpp     the mode switch, the stack panel and the width limits, the menu state
//   Calc_Options.cpp  top-most, hints, transparency, shortcuts, manual, menu opening
//   Calc_Close.cpp    placement restore at show, the close sequence
//   Calc_Tray.cpp     the notification-area icon, its menu, the show-or-hide toggle, the
//                     first-minimise balloon
//   Calc_Skins.cpp    the skin engine's wiring, the skin chooser, the about box
#pragma once

#include "engine/Calculator.h"
#include "shell/EngineGate.h"
#include "shell/PlacementStore.h"
#include "ui/CalcLayout.h"
#include "ui/MainMenu.h"
#include "ui/SkinEngine.h"

#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class THintSwitch;
class TOlmThreadTimer;
class TExitCleanUp;
class Keypad;

class TFrm_Calc : public QWidget {
    Q_OBJECT
public:
    // FormCreate: builds the controls and brings the window up in its sixteen steps. The
    // toolbox prepares its folders beside `exePath` (empty: the running executable).
    explicit TFrm_Calc(QWidget* parent = nullptr, const QString& exePath = QString());
    ~TFrm_Calc() override;
    // The first show puts the window at its saved place first (see Calc_Close.cpp).
    void setVisible(bool visible) override;

    // The readiness flag: 0 while the window is created, 1 once ready, 0 again from an
    // accepted close request.
    int Tag = 0;
    bool WindowReady() const { return Tag == 1; }

    const CalcLayout& Controls() const { return L; }
    const MainMenu& Menu() const { return M; }
    const pivella::Calculator& Engine() const { return *Calc; }
    // False while the user has switched the hints of every window off.
    bool HintsShown() const;

    // The Fix box.
    void Chp_FixButtonClick();
    void Chp_FixEnter();

    // Keyboard and clipboard.
    void Nbt_ClipClick();
    void CopyX();
    void PasteIntoX();
    void ShowQuickHelpPopup();

    // Mode switch and menu state.
    void Dxb_ModeClick();
    void Nbt_ShowStackClick();
    void Pop_Calc2Popup();

    // Window options.
    void Dxb_TopMostClick();
    void Dxb_CalcTransClick();
    void Dxb_BullesClick();
    void ToggleTopMostByKey();
    void ToggleHintsByKey();
    void ToggleTransparencyByKey();
    void Tray_MainLButtonDown();
    void Nbt_MinimizeClick();
    void Nbt_MenuClick();
    void Pop_VidePopup();
    void ReopenMainMenu(const QPoint& where);
    void Dxb_HClick();
    void Dxb_SkinClick();
    void Dxb_MAJClick();
    void Dxb_ManualClick();
    void Dxb_DesktopClick();
    void Dxb_StartWClick();
    void Nbt_ExitClick();
    void Dxb_CloseClick();
    // The session or the terminal ends the program (a termination signal): the window closes
    // as its own close does, hidden in the notification area or not, and the program ends.
    void CloseAsAsked();

    // Shows the main menu at a screen point (the mouse pointer for clicks).
    void PopupMainMenu(const QPoint& where);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creation steps, in order.
    void CreateToolBox();
    void ReadWindowOptions();
    void FreezeDisplays();
    void ReadFixSetting();
    void StartEngine();
    void ConnectKeypad();
    void ConnectMenu();

    // The engine's results on screen.
    void Run(pivella::Fault fault);
    void PressKey(pivella::Key key);
    void MirrorEngine();
    void ShowFault(pivella::Fault fault);

    // Layout side of the mode switch.
    void ApplyClassicLayout(bool stackWasVisible);
    void ApplyRpnLayout(bool stackWasShown);
    void UpdateModeTexts();
    void SetClientWidth(int width);

    // The close request's first step (FormCloseQuery) and last (FormClose).
    void FormCloseQuery();
    void FormClose();

    // The engine, changed only through Calc.Alter (see EngineGate.h).
    TEngineGate Calc{pivella::Calculator{pivella::DefaultFixDigits,
                                         pivella::Mode::Rpn}}; // until StartEngine reads the mode
    CalcLayout L;
    Keypad* keypad_ = nullptr; // the keypad's wiring and keyboard (ui/Keypad.h)
    MainMenu M;
    TPlacementStore Sto_Main;
    QObject* toolBox_ = nullptr;
    THintSwitch* hints_ = nullptr;
    bool placementRestored_ = false;
    // A close asked for while a long y^x runs waits for its end.
    bool closeWhenDone_ = false;
    // What an exit() from the display's loss still does (see Calc_Close.cpp).
    std::unique_ptr<TExitCleanUp> exitCleanUp_;
    void CleanUpAtExit();
    bool transparent_ = false;

    // Toolbox and skins (Calc_Frm.cpp, Calc_Skins.cpp): the skin engine paints every window
    // of the program; the store holds the built-in skin as item 0.
public:
    TSkinEngine& SkinEngine() { return Skn_Main; }
    const TSkinStore& SkinStore() const { return Main_Store; }
    QObject* ToolBox() const { return toolBox_; }

private:
    void SetUpSkinEngine();
    void ApplyRecordedSkin();
    void Skn_MainAfterSkinForm(QObject* sender, QWidget* window, const QString& name);
    QString exePath_;
    TSkinStore Main_Store;
    TSkinEngine Skn_Main;

    // Notification area, first-minimise balloon, shortcuts and manual (Calc_Tray.cpp,
    // Calc_Options.cpp).
public:
    void Tray_MainRestoreApp();
    void Dxb_ShowCalcClick();
    void Dxb_KitClick();
    void Tmr_StartHintTimer();
    // The window's own minimise (title bar, window manager): the balloon at the first one of
    // the run, then into the notification area.
    void SystemMinimize();
    // A start with --minimized: the window stays hidden behind its notification-area icon,
    // or starts minimised on the task bar when there is no system tray.
    void StartMinimized();
    // StartHintShown: set once the first-minimise balloon of the run has ended.
    bool StartHintShown() const { return startHintTag_ == 1; }
    // True while the window is out of sight: hidden in the notification area or minimised.
    bool InNotificationArea() const;
    // True when minimising hides the window behind a notification-area icon (a system tray
    // exists); false when it goes to the task bar.
    bool UsesNotificationArea();

    QSystemTrayIcon* Tray_Main = nullptr; // null until created, and again from a close
    QMenu* Pop_Tray = nullptr;
    QAction* Dxb_ShowCalc = nullptr;
    QAction* Dxb_Kit = nullptr;
    TOlmThreadTimer* Tmr_StartHint = nullptr;
    // Shows (title and message) or, with both empty, removes the tray icon's balloon. The
    // window sets it to the icon's own balloon; tests put a recorder in its place.
    std::function<void(const QString& title, const QString& message)> ShowTrayBalloon;

private:
    void PrepareNotificationArea();
    void CreateTrayIcon();
    void RemoveTrayIcon();
    void RestorePlacementOnce();
    void WatchWindowState(QEvent* event);
    QObject* stateWatcher_ = nullptr;
    int startHintTag_ = 0;
    bool ownMinimize_ = false;
    bool trayTried_ = false;   // the first paint has asked for the icon
    bool trayRemoved_ = false; // a close has started: no icon any more
    bool paintedSinceShow_ = false;
};
