// CalculatorWindow's creation, in the order the rest of the window relies on, the wiring of its
// parts, the keypad's window commands, and its destruction.
#include "shell/CalculatorWindow.h"

#include "shell/ToolBoxStart.h"
#include "toolbox/DisplayOnly.h"
#include "toolbox/ExitCleanUp.h"
#include "toolbox/ScreenReaderNews.h"
#include "toolbox/SkinFolders.h"
#include "toolbox/ToolBox.h"
#include "toolbox/WindowHelpers.h"
#include "ui/AboutBox.h"
#include "ui/HighContrast.h"
#include "ui/Keypad.h"
#include "ui/ModeLayouts.h"
#include "ui/ProgramIcon.h"
#include "ui/QuickHelp.h"
#include "ui/SkinDerivedColors.h"
#include "ui/StackList.h"

#include <QContextMenuEvent>
#include <QTimer>

using pivella::Key;

CalculatorWindow::CalculatorWindow(const ProgramContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName("Frm_Calc");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(" Calculatrice...");
    // Its accessible name is its caption, which names the mode.
    setWindowIcon(ProgramWindowIcon());
    setFocusPolicy(Qt::StrongFocus);
    controls_ = BuildWindowControls(this);
    menu_ = BuildMainMenu(this);
    ConnectKeypad();
    BuildParts();

    // Start order: the toolbox and its folders, the skin, the window options, then the engine
    // and the displays it drives.
    CreateToolBox();
    MakeSkinsFolder(context_.folders);
    skins_.ApplyRecordedSkin();
    settings_ = WindowSettings::Read(context_.settings); // read once: the parts keep it
    options_->ApplySettings();                           // always on top, hints
    // The engine starts in the saved mode, its entry state, pending operator and Last X at 0.
    FreezeDisplays();
    setFixedSize(CalcNarrowWidth, CalcClientHeight); // stack hidden
    controls_.piButton->SetHint(QString::fromStdString(pivella::Calculator::PiHint()));
    StartEngine();
    mode_->UpdateModeTexts();
    // The manual viewer gets its caption when it is built, at its first opening.
    ready_ = true; // its menu and key handlers now act
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    controls_.backgroundPanel->setGeometry(rect());
    display_.Gate().Alter([](pivella::Calculator& calc) { calc.RefreshStack(); });
    display_.Mirror();
}

CalculatorWindow::~CalculatorWindow() {
    // The program's process ends normally after its main window: nothing is terminated here.
    // The notification area watches this window, which is no longer one once this body ends.
    tray_.reset();
    exitCleanUp_.reset();
    // The stack list reads the engine's levels: the engine goes before the list.
    if (controls_.stackList != nullptr) controls_.stackList->ForgetLevels();
    display_.Gate().Alter([](pivella::Calculator& calc) {
        calc.OnFixChanged = nullptr;
        calc.OnModeChanged = nullptr;
        calc.OnTapeLine = nullptr;
    });
}

void CalculatorWindow::CreateToolBox() {
    toolBox_ = StartToolBox(this, context_.folders);
    exitCleanUp_ = std::make_unique<ExitCleanUp>([this] { CleanUpAtExit(); });
}

// The window's parts get their menu items and keys with the menu; the notification area's
// timer, balloon and state watch are set up with them.
void CalculatorWindow::BuildParts() {
    const auto ready = [this] { return WindowReady(); };
    mode_ = std::make_unique<ModeSwitch>(ModeSwitch::Window{
        this, &controls_, &menu_, &display_.Gate(), [this] { display_.Mirror(); },
        [this](const QString& news) { display_.SayWhenSettled(news); }});
    options_ = std::make_unique<WindowOptions>(
        WindowOptions::Window{this, &menu_, ready, [this] { mode_->UpdateMenuItems(); }, &context_,
                              [this] { return skins_.Engine().ThemeColor(); }, &settings_});
    tape_ = std::make_unique<CalculatorTape>(CalculatorTape::Window{
        this, &context_, [this](const QString& text) { display_.PasteText(text); }, &settings_});
    tray_ = std::make_unique<NotificationArea>(
        NotificationArea::Window{this, ready, [this] { return options_->TopMost(); },
                                 [this] { placement_.RestoreOnce(); }, [this] { CloseAsAsked(); }});

    const std::pair<QAction*, std::function<void()>> handlers[] = {
        {menu_.modeItem, [this] { mode_->Switch(); }},
        {menu_.showStackItem, [this] { mode_->ToggleStack(); }},
        {menu_.tapeItem,
         [this] {
             if (WindowReady()) tape_->Toggle();
         }},
        {menu_.aboutItem,
         [this] {
             if (WindowReady())
                 OpenAboutBox(this, skins_.Engine().ThemeColor(),
                              IsHighContrastSkin(skins_.Engine().Current().Colors));
         }},
        {menu_.quickHelpItem,
         [this] {
             if (WindowReady()) ShowQuickHelp(this);
         }},
        {menu_.skinItem, [this] { skins_.OpenChooser(); }},
        {menu_.minimizeItem, [this] { tray_->Toggle(); }},
        // The two close requests without a guard: they work even while the window is not
        // ready.
        {menu_.closeItem, [this] { close(); }},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
    connect(menu_.menu, &QMenu::aboutToHide, this, [this] { FocusXAfterMenu(); });
}

// The menus and the panel take their colours from the new look; a transparent window takes its
// new shape from it.
void CalculatorWindow::AfterSkin() {
    const DerivedSkinColors colors = ApplyMainAfterSkin(
        palette().color(QPalette::Window), menu_.menu, controls_.backgroundPanel, tray_->Menu());
    skins_.Engine().SetThemeColor(colors.Theme);
    options_->ReapplyTransparency();
}

void CalculatorWindow::ConnectKeypad() {
    KeypadWindow window;
    window.pressKey = [this](Key key) { display_.PressKey(key); };
    window.runCommand = [this](WindowCommand command) { RunWindowCommand(command); };
    window.isClassic = [this] { return display_.Engine().IsClassic(); };
    keypad_ = new Keypad(controls_, std::move(window), this);
    connect(controls_.fixBox, &QSpinBox::valueChanged, this,
            [this](int value) { display_.OnFixStep(value); });
    controls_.fixBox->installEventFilter(this);
    for (QWidget* child : controls_.fixBox->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// The window's side of the keypad's window buttons and shortcuts.
void CalculatorWindow::RunWindowCommand(WindowCommand command) {
    switch (command) {
    case WindowCommand::SwitchMode:
        return mode_->Switch();
    case WindowCommand::ShowStack:
        return mode_->ToggleStack();
    case WindowCommand::CopyXButton:
        if (WindowReady()) CopyX();
        return;
    case WindowCommand::Minimize:
        return tray_->Toggle();
    case WindowCommand::Exit:
        close();
        return;
    case WindowCommand::Menu:
        return options_->OpenMainMenuAtPointer();
    case WindowCommand::QuickHelp:
        ShowQuickHelp(this);
        return;
    case WindowCommand::CopyX:
        return CopyX();
    case WindowCommand::TopMost:
        options_->ToggleTopMost();
        return SayCheckState(menu_.topMostItem);
    case WindowCommand::Hints:
        options_->ToggleHints();
        return SayCheckState(menu_.hintsItem);
    case WindowCommand::Transparent:
        options_->ToggleTransparency();
        return SayCheckState(menu_.transparencyItem);
    case WindowCommand::Paste:
        return display_.PasteIntoX();
    case WindowCommand::FocusStack:
        return FocusStackList();
    case WindowCommand::Undo:
        return display_.Undo([this] { mode_->FollowUndo(); });
    case WindowCommand::Redo:
        return display_.Redo([this] { mode_->FollowRedo(); });
    case WindowCommand::Tape:
        return tape_->Toggle();
    case WindowCommand::None:
    case WindowCommand::PressKey:
        return;
    }
}

// F4: the keyboard goes into the stack list (RPN mode; the stack panel is shown first when it
// was hidden), where the arrows, Home, End and the page keys read its rows; Escape comes back.
void CalculatorWindow::FocusStackList() {
    if (display_.Engine().IsClassic()) return;
    if (!controls_.stackPanel->isVisible()) mode_->ToggleStack();
    controls_.stackList->TakeFocus();
}

// A check item flipped by its shortcut (the menu closed): a screen reader says the item, without
// its key, and its new state.
void CalculatorWindow::SayCheckState(const QAction* item) {
    const QString name = item->text().section(QStringLiteral(" ("), 0, 0).trimmed();
    SayToScreenReader(
        controls_.xField,
        name + (item->isChecked() ? QStringLiteral(" : coché") : QStringLiteral(" : non coché")));
}

void CalculatorWindow::CopyX() {
    display_.CopyXToClipboard();
}

void CalculatorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (controls_.backgroundPanel != nullptr) controls_.backgroundPanel->setGeometry(rect());
}

void CalculatorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    SetTopMost(this, options_->TopMost());
    setFocus(Qt::ActiveWindowFocusReason);
    if (!tapeOpened_) {
        tapeOpened_ = true;
        QTimer::singleShot(0, this, [this] { tape_->OpenAsLeft(); });
    }
}

void CalculatorWindow::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    options_->OpenMainMenuAtPointer();
}

void CalculatorWindow::StartMinimized() {
    tray_->StartMinimized();
}

// The register fields and the stack list only show: they take neither the mouse nor the
// focus, yet stay enabled so that a screen reader presents them as read-only, not unavailable.
// The X field stands in for the window when the window has the focus, so that the focused
// object a reader follows carries X (and the mode, in its name); the keys it receives go on to
// the window's own handling, exactly as if the window held the focus (eventFilter).
void CalculatorWindow::FreezeDisplays() {
    for (QWidget* display :
         {static_cast<QWidget*>(controls_.yField), static_cast<QWidget*>(controls_.xField),
          static_cast<QWidget*>(controls_.memoryField), static_cast<QWidget*>(controls_.stackList)})
        MakeDisplayOnly(display);
    LetControlHoldWindowFocus(this, controls_.xField);
    controls_.xField->installEventFilter(this);
    LetWheelScrollStackList(controls_.stackList);
    connect(controls_.stackList, &StackList::focusReturned, this,
            [this] { setFocus(Qt::OtherFocusReason); });
    controls_.stackPanel->hide();
}

void CalculatorWindow::StartEngine() {
    // A fresh engine in the saved mode, with the saved Fix; the window takes the mode's layout
    // (the stack panel hidden) and the mode is written back, so a first start records it. In RPN
    // the window is already laid out that way and nothing moves. The Fix box shows the engine's
    // Fix from the first mirror on.
    const pivella::Mode mode = settings_.Mode();
    display_.Gate().Alter([this, mode](pivella::Calculator& calc) {
        calc = pivella::Calculator(settings_.Fix(), mode);
        calc.OnFixChanged = [this](int digits) { settings_.SetFix(digits); };
        calc.OnModeChanged = [this](pivella::Mode changed) { settings_.SetMode(changed); };
        calc.OnModeChanged(mode);
        calc.OnTapeLine = [this](const std::string& line) { tape_->Add(line); };
    });
    tape_->Start();
    ApplyModeLayout(this, controls_,
                    mode == pivella::Mode::Classic ? ModeLayout::Classic : ModeLayout::Rpn);
}
