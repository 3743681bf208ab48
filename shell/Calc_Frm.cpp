// TFrm_Calc's creation, in the order the rest of the window relies on, and its destruction.
#include "shell/Calc_Frm.h"

#include "shell/HintSwitch.h"
#include "shell/ToolBoxStart.h"
#include "toolbox/DisplayOnly.h"
#include "toolbox/ExitCleanUp.h"
#include "toolbox/SettingsTable.h"
#include "toolbox/SkinFolders.h"
#include "toolbox/ToolBox.h"
#include "toolbox/WindowHelpers.h"
#include "ui/ProgramIcon.h"

TFrm_Calc::TFrm_Calc(const ProgramContext& context, QWidget* parent)
    : QWidget(parent), context_(context), Sto_Main(context_.settings), Skn_Main(nullptr, context_) {
    setObjectName("Frm_Calc");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(" Calculatrice...");
    setAccessibleName("Calculatrice");
    setWindowIcon(ProgramWindowIcon());
    setFocusPolicy(Qt::StrongFocus);
    L = BuildCalcLayout(this);
    M = BuildMainMenu(this);
    ConnectKeypad();
    ConnectMenu();
    SetUpSkinEngine();

    // Start order: the toolbox and its folders, the skin, the settings section, the window
    // options, then the engine and the displays it drives.
    CreateToolBox();
    MakeSkinsFolder(context_.folders);
    Skn_Main.ReadRecordedSkin();
    ApplyRecordedSkin();
    Sto_Main.SetSection(Settings::PlacementSection); // in the context's settings file
    ReadWindowOptions();                             // always on top, hints
    // The engine starts in the saved mode, its entry state, pending operator and Last X at 0.
    FreezeDisplays();
    SetClientWidth(CalcNarrowWidth); // stack hidden
    L.Nbt_Pi->SetHint(QString::fromStdString(pivella::Calculator::PiHint()));
    ReadFixSetting();
    StartEngine();
    UpdateModeTexts();
    // The manual viewer gets its caption when it is built, at its first opening.
    Tag = 1; // the window is ready: its menu and key handlers now act
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    L.Pan_Fd->setGeometry(rect());
    Calc.Alter([](pivella::Calculator& calc) { calc.RefreshStack(); });
    MirrorEngine();
}

TFrm_Calc::~TFrm_Calc() {
    // The program's process ends normally after its main window: nothing is terminated here.
    // The state watcher calls into this window, which is no longer one once this body ends.
    if (stateWatcher_ != nullptr) removeEventFilter(stateWatcher_);
    exitCleanUp_.reset();
    Calc.Alter([](pivella::Calculator& calc) {
        calc.OnFixChanged = nullptr;
        calc.OnModeChanged = nullptr;
    });
}

void TFrm_Calc::CreateToolBox() {
    toolBox_ = StartToolBox(this, context_.folders);
    exitCleanUp_ = std::make_unique<TExitCleanUp>([this] { CleanUpAtExit(); });
}

void TFrm_Calc::ReadWindowOptions() {
    const bool topMost = ReadSetting(context_.settings, Settings::TopMost);
    M.Dxb_TopMost->setChecked(topMost);
    SetTopMost(this, topMost);
    const bool showHint = ReadSetting(context_.settings, Settings::ShowHint);
    M.Dxb_Bulles->setChecked(showHint);
    hints_ = new THintSwitch(this);
    hints_->SetShown(showHint);
}

bool TFrm_Calc::HintsShown() const {
    return hints_ == nullptr || hints_->Shown();
}

// The register fields and the stack list only show: they take neither the mouse nor the
// focus, yet stay enabled so that a screen reader presents them as read-only, not unavailable.
// The X field stands in for the window when the window has the focus, so that the focused
// object a reader follows carries X (and the mode, in its name); the keys it receives go on to
// the window's own handling, exactly as if the window held the focus (eventFilter).
void TFrm_Calc::FreezeDisplays() {
    for (QWidget* display : {static_cast<QWidget*>(L.Chp_Y), static_cast<QWidget*>(L.Chp_1),
                             static_cast<QWidget*>(L.Chp_M), static_cast<QWidget*>(L.Lbx_1)})
        MakeDisplayOnly(display);
    LetControlHoldWindowFocus(this, L.Chp_1);
    L.Chp_1->installEventFilter(this);
    L.Pan_P->hide();
}

void TFrm_Calc::ReadFixSetting() {
    // The spin box holds 0 to 10; a saved value beyond is brought to the nearest bound so the
    // box and the decimals shown always agree.
    const int fix = ReadSetting(context_.settings, Settings::Fix);
    const QSignalBlocker quiet(L.Chp_Fix);
    L.Chp_Fix->setValue(fix);
}

void TFrm_Calc::StartEngine() {
    // A fresh engine in the saved mode, with the Fix the spin box shows; the window takes the
    // mode's layout (the stack panel hidden) and the setting is written back, so a first start
    // records it. In RPN the window is already laid out that way and nothing moves.
    const pivella::Mode mode = ReadSetting(context_.settings, Settings::Mode)
                                   ? pivella::Mode::Classic
                                   : pivella::Mode::Rpn;
    Calc.Alter([this, mode](pivella::Calculator& calc) {
        calc = pivella::Calculator(L.Chp_Fix->value(), mode);
        calc.OnFixChanged = [settings = context_.settings](int digits) {
            WriteSetting(settings, Settings::Fix, digits);
        };
        calc.OnModeChanged = [settings = context_.settings](pivella::Mode changed) {
            WriteSetting(settings, Settings::Mode, changed == pivella::Mode::Classic);
        };
        calc.OnModeChanged(mode);
    });
    if (mode == pivella::Mode::Classic)
        ApplyClassicLayout(false);
    else
        ApplyRpnLayout(false);
}
