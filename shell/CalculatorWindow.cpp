// CalculatorWindow's creation, in the order the rest of the window relies on, the wiring of its
// parts, and its destruction.
#include "shell/CalculatorWindow.h"

#include "shell/ToolBoxStart.h"
#include "toolbox/DisplayOnly.h"
#include "toolbox/ExitCleanUp.h"
#include "toolbox/ScreenReaderNews.h"
#include "toolbox/SkinFolders.h"
#include "toolbox/ToolBox.h"
#include "toolbox/WindowHelpers.h"
#include "ui/ProgramIcon.h"
#include "ui/StackList.h"
#include "ui/keypad/Keypad.h"
#include "ui/keypad/ModeLayouts.h"
#include "ui/skins/SkinDerivedColors.h"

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
    controller_.Gate().Alter([](pivella::Calculator& calc) { calc.RefreshStack(); });
    controller_.Mirror();
}

CalculatorWindow::~CalculatorWindow() {
    // The program's process ends normally after its main window: nothing is terminated here.
    // The notification area watches this window, which is no longer one once this body ends.
    tray_.reset();
    exitCleanUp_.reset();
    // The stack list reads the engine's levels: the engine goes before the list.
    if (controls_.stackList != nullptr) controls_.stackList->ForgetLevels();
    controller_.Gate().Alter([](pivella::Calculator& calc) {
        calc.OnFixChanged = nullptr;
        calc.OnModeChanged = nullptr;
        calc.OnTapeLine = nullptr;
    });
}

void CalculatorWindow::CreateToolBox() {
    toolBox_ = StartToolBox(this, context_.folders);
    exitCleanUp_ = std::make_unique<ExitCleanUp>([this] { CleanUpAtExit(); });
}

// The window's parts, then its commands' wiring: the menu items and keys run the command table's
// rows; the notification area's timer, balloon and state watch are set up with it.
void CalculatorWindow::BuildParts() {
    mode_ = std::make_unique<WindowMode>(this, controls_, menu_, controller_,
                                         [this] { BuildStackPanelNow(); });
    options_ =
        std::make_unique<WindowOptions>(this, menu_, context_, settings_, *mode_, skins_.Engine());
    tape_ = std::make_unique<CalculatorTape>(this, context_, settings_, controller_);
    tray_ = std::make_unique<NotificationArea>(this, *this, *options_, placement_);
    ConnectCommands();
    connect(menu_.menu, &QMenu::aboutToHide, this, [this] { FocusXAfterMenu(); });
}

// The menus and the panel take their colours from the new look; a transparent window takes its
// new shape from it.
void CalculatorWindow::AfterSkin() {
    if (!firstSkinPalette_) firstSkinPalette_ = palette();
    const DerivedSkinColors colors = ApplyMainAfterSkin(
        palette().color(QPalette::Window), menu_.menu, controls_.backgroundPanel, tray_->Menu());
    skins_.Engine().SetThemeColor(colors.Theme);
    options_->ReapplyTransparency();
}

void CalculatorWindow::ConnectKeypad() {
    KeypadWindow window;
    window.pressKey = [this](Key key) { controller_.PressKey(key); };
    window.commands = this;
    window.isClassic = [this] { return controller_.Engine().IsClassic(); };
    keypad_ = new Keypad(controls_, std::move(window), this);
    connect(controls_.fixBox, &QSpinBox::valueChanged, this,
            [this] { Run(WindowCommand::FixStep, Trigger::Control); });
    controls_.fixBox->installEventFilter(this);
    for (QWidget* child : controls_.fixBox->findChildren<QWidget*>())
        child->installEventFilter(this);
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
    Run(WindowCommand::Menu, Trigger::Control);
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
          static_cast<QWidget*>(controls_.memoryField)})
        MakeDisplayOnly(display);
    LetControlHoldWindowFocus(this, controls_.xField);
    controls_.xField->installEventFilter(this);
}

void CalculatorWindow::BuildStackPanelNow() {
    if (controls_.stackPanel != nullptr) return;
    BuildStackPanel(this, controls_);
    if (firstSkinPalette_) controls_.stackPanel->setPalette(*firstSkinPalette_);
    StackList* list = controls_.stackList;
    MakeDisplayOnly(list);
    LetWheelScrollStackList(list);
    connect(list, &StackList::focusReturned, this, [this] { setFocus(Qt::OtherFocusReason); });
    ShowStackLevels(list, controller_.Engine().Stack());
    // The skin in use reaches the new panel; the window's shape follows it.
    skins_.Engine().SkinForm(this);
}

void CalculatorWindow::StartEngine() {
    // A fresh engine in the saved mode, with the saved Fix; the window takes the mode's layout
    // (the stack panel hidden) and the mode is written back, so a first start records it. In RPN
    // the window is already laid out that way and nothing moves. The Fix box shows the engine's
    // Fix from the first mirror on.
    const pivella::Mode mode = settings_.Mode();
    controller_.Gate().Alter([this, mode](pivella::Calculator& calc) {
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
