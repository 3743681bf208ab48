// TFrm_Calc's creation, in the order the rest of the window relies on, and its destruction.
#include "shell/Calc_Frm.h"

#include "shell/HintSwitch.h"
#include "shell/ToolBoxStart.h"
#include "toolbox/IniFile.h"
#include "toolbox/SkinFolders.h"
#include "toolbox/ToolBox.h"
#include "toolbox/ToolBoxValues.h"
#include "toolbox/WindowHelpers.h"
#include "ui/ProgramIcon.h"

#include <QDir>
#include <QFileInfo>

TFrm_Calc::TFrm_Calc(QWidget* parent, const QString& exePath) : QWidget(parent), exePath_(exePath) {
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
    ReadSkinSetting();
    ApplyRecordedSkin();
    Sto_Main.SetSection("Calc"); // the settings file is IniFileName
    ReadWindowOptions();         // always on top, hints
    // The engine starts with its entry state, mode, pending operator and Last X at 0.
    FreezeDisplays();
    SetClientWidth(CalcNarrowWidth); // stack hidden
    L.Nbt_Pi->SetHint(QString::fromStdString(pivella::Calculator::PiHint()));
    Calc.ClearAll();
    ReadFixSetting();
    ApplySavedMode();
    UpdateModeTexts();
    // The manual viewer gets its caption when it is built, at its first opening.
    Tag = 1; // the window is ready: its menu and key handlers now act
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    L.Pan_Fd->setGeometry(rect());
    Calc.RefreshStack();
    MirrorEngine();
}

TFrm_Calc::~TFrm_Calc() {
    // The program's process ends normally after its main window: nothing is terminated here.
    Calc.OnFixChanged = nullptr;
    Calc.OnModeChanged = nullptr;
}

void TFrm_Calc::CreateToolBox() {
    toolBox_ = StartToolBox(this, exePath_);
}

void TFrm_Calc::ReadSkinSetting() {
    if (!SkinsFolder.isEmpty() && !QFileInfo(SkinsFolder).isDir()) QDir().mkpath(SkinsFolder);
    CurrentSkinFile = ReadIniString("Application", "SkinFile", ListedSkinFile("Guirelax.skn"));
}

void TFrm_Calc::ReadWindowOptions() {
    const bool topMost = ReadIniBool("Calc", "TopMost", false);
    M.Dxb_TopMost->setChecked(topMost);
    SetTopMost(this, topMost);
    const bool showHint = ReadIniBool("Calc", "ShowHint", true);
    M.Dxb_Bulles->setChecked(showHint);
    SetHintsShown(showHint);
}

void TFrm_Calc::FreezeDisplays() {
    FreezePanel(L.Pan_P);
    FreezePanel(L.Pan_Top);
    FreezePanel(L.Pan_Mem);
    L.Pan_P->hide();
}

void TFrm_Calc::ReadFixSetting() {
    // The spin box holds 0 to 10; a saved value beyond is brought to the nearest bound so the
    // box and the decimals shown always agree.
    const int fix = std::clamp<int>(ReadIniInteger("Calc", "Fix", 4), 0, 10);
    Calc.ApplyFix(fix);
    const QSignalBlocker quiet(L.Chp_Fix);
    L.Chp_Fix->setValue(fix);
    Calc.OnFixChanged = [](int digits) { WriteIniInteger("Calc", "Fix", digits); };
}

void TFrm_Calc::ApplySavedMode() {
    Calc.OnModeChanged = [](int classicMode) {
        WriteIniInteger("Calc", "Mode", classicMode != 0 ? 1 : 0);
    };
    // The switch flips the mode: it starts from the opposite of the saved one, so it applies
    // the saved mode's layout and writes the setting back. In RPN the window is already laid
    // out that way and nothing moves while it is being created.
    Calc.SetClassicModeBeforeSwitch(ReadIniInteger("Calc", "Mode", 1) != 0 ? 0 : 1);
    Dxb_ModeClick();
}
