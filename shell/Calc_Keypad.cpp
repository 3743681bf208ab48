// The keypad: each handler presses its key on the engine, after which the window shows what
// the engine holds. An arithmetic fault shows the error box and leaves the display as it was.
#include "shell/Calc_Frm.h"

#include "engine/Fault.h"
#include "shell/ErrorBox.h"
#include "ui/StackList.h"

using pivella::Fault;
using pivella::Key;

void TFrm_Calc::Run(Fault fault) {
    ShowFault(fault);
    MirrorEngine();
}

void TFrm_Calc::ShowFault(Fault fault) {
    if (fault != Fault::None) ShowErrorBox(this, QString::fromUtf8(pivella::FaultText(fault)));
}

void TFrm_Calc::MirrorEngine() {
    L.Chp_1->setText(QString::fromStdString(Calc.XText()));
    L.Chp_Y->setText(QString::fromStdString(Calc.YText()));
    L.Chp_M->setText(QString::fromStdString(Calc.MemoryText()));
    ShowStackLevels(L.Lbx_1, Calc.Stack());
    L.Nbt_LastX->setEnabled(Calc.LastXEnabled());
    if (L.Chp_Fix->value() != Calc.State().FixDigits) {
        const QSignalBlocker quiet(L.Chp_Fix);
        L.Chp_Fix->setValue(Calc.State().FixDigits);
    }
}

void TFrm_Calc::Nbt_7Click(TSpeedButton* sender) {
    Run(Calc.Press(pivella::DigitKey(sender->Tag)));
}
void TFrm_Calc::Nbt_PointClick() {
    Run(Calc.Press(Key::Point));
}
void TFrm_Calc::Nbt_PmClick() {
    Run(Calc.Press(Key::ChangeSign));
}
void TFrm_Calc::Nbt_BSClick() {
    Run(Calc.Press(Key::Backspace));
}
void TFrm_Calc::Nbt_ClxClick() {
    Run(Calc.Press(Key::ClearX));
}
void TFrm_Calc::Nbt_ClearAllClick() {
    Run(Calc.Press(Key::ClearAll));
}
void TFrm_Calc::Nbt_EnterClick() {
    Run(Calc.Press(Key::Enter));
}
void TFrm_Calc::Nbt_PlusClick() {
    Run(Calc.Press(Key::Plus));
}
void TFrm_Calc::Nbt_MoinsClick() {
    Run(Calc.Press(Key::Minus));
}
void TFrm_Calc::Nbt_MultClick() {
    Run(Calc.Press(Key::Multiply));
}
void TFrm_Calc::Nbt_DivClick() {
    Run(Calc.Press(Key::Divide));
}
void TFrm_Calc::Nbt_PerClick() {
    Run(Calc.Press(Key::Percent));
}
void TFrm_Calc::Nbt_MODClick() {
    Run(Calc.Press(Key::Mod));
}
void TFrm_Calc::Nbt_DivEClick() {
    Run(Calc.Press(Key::DivE));
}
void TFrm_Calc::Nbt_YPXClick() {
    Run(Calc.Press(Key::Power));
}
void TFrm_Calc::Nbt_MoyClick() {
    Run(Calc.Press(Key::Mean));
}
void TFrm_Calc::Nbt_XyClick() {
    Run(Calc.Press(Key::Exchange));
}
void TFrm_Calc::Nbt_RotHClick() {
    Run(Calc.Press(Key::RollUp));
}
void TFrm_Calc::Nbt_RotBClick() {
    Run(Calc.Press(Key::RollDown));
}
void TFrm_Calc::Nbt_1XClick() {
    Run(Calc.Press(Key::Inverse));
}
void TFrm_Calc::Nbt_X2Click() {
    Run(Calc.Press(Key::Square));
}
void TFrm_Calc::Nbt_X3Click() {
    Run(Calc.Press(Key::Cube));
}
void TFrm_Calc::Nbt_SqrtClick() {
    Run(Calc.Press(Key::SquareRoot));
}
void TFrm_Calc::Nbt_IntClick() {
    Run(Calc.Press(Key::IntPart));
}
void TFrm_Calc::Nbt_FrcClick() {
    Run(Calc.Press(Key::FracPart));
}
void TFrm_Calc::Nbt_RndClick() {
    Run(Calc.Press(Key::RoundMoney));
}
void TFrm_Calc::Nbt_FactClick() {
    Run(Calc.Press(Key::Factorial));
}
void TFrm_Calc::Nbt_PiClick() {
    Run(Calc.Press(Key::Pi));
}
void TFrm_Calc::Nbt_MplusClick() {
    Run(Calc.Press(Key::MemoryAdd));
}
void TFrm_Calc::Nbt_MMoinsClick() {
    Run(Calc.Press(Key::MemorySubtract));
}
void TFrm_Calc::Nbt_MRClick() {
    Run(Calc.Press(Key::MemoryRecall));
}
void TFrm_Calc::Nbt_MCClick() {
    Run(Calc.Press(Key::MemoryClear));
}
void TFrm_Calc::Nbt_LastXClick() {
    Run(Calc.Press(Key::LastX));
}

void TFrm_Calc::Chp_FixButtonClick() {
    if (!WindowReady()) return;
    Calc.ApplyFix(L.Chp_Fix->value());
    MirrorEngine();
}

void TFrm_Calc::ConnectKeypad() {
    for (TSpeedButton* digit : L.Digits)
        connect(digit, &QToolButton::clicked, this, [this, digit] { Nbt_7Click(digit); });
    const std::pair<TSpeedButton*, void (TFrm_Calc::*)()> handlers[] = {
        {L.Nbt_LastX, &TFrm_Calc::Nbt_LastXClick},
        {L.Nbt_Mode, &TFrm_Calc::Dxb_ModeClick},
        {L.Nbt_Div, &TFrm_Calc::Nbt_DivClick},
        {L.Nbt_1X, &TFrm_Calc::Nbt_1XClick},
        {L.Nbt_Fact, &TFrm_Calc::Nbt_FactClick},
        {L.Nbt_Pi, &TFrm_Calc::Nbt_PiClick},
        {L.Nbt_MR, &TFrm_Calc::Nbt_MRClick},
        {L.Nbt_Mult, &TFrm_Calc::Nbt_MultClick},
        {L.Nbt_X2, &TFrm_Calc::Nbt_X2Click},
        {L.Nbt_X3, &TFrm_Calc::Nbt_X3Click},
        {L.Nbt_YPX, &TFrm_Calc::Nbt_YPXClick},
        {L.Nbt_Mplus, &TFrm_Calc::Nbt_MplusClick},
        {L.Nbt_Moins, &TFrm_Calc::Nbt_MoinsClick},
        {L.Nbt_Sqrt, &TFrm_Calc::Nbt_SqrtClick},
        {L.Nbt_Rnd, &TFrm_Calc::Nbt_RndClick},
        {L.Nbt_Moy, &TFrm_Calc::Nbt_MoyClick},
        {L.Nbt_MMoins, &TFrm_Calc::Nbt_MMoinsClick},
        {L.Nbt_Point, &TFrm_Calc::Nbt_PointClick},
        {L.Nbt_Pm, &TFrm_Calc::Nbt_PmClick},
        {L.Nbt_Plus, &TFrm_Calc::Nbt_PlusClick},
        {L.Nbt_DivE, &TFrm_Calc::Nbt_DivEClick},
        {L.Nbt_Int, &TFrm_Calc::Nbt_IntClick},
        {L.Nbt_Clx, &TFrm_Calc::Nbt_ClxClick},
        {L.Nbt_MC, &TFrm_Calc::Nbt_MCClick},
        {L.Nbt_Enter, &TFrm_Calc::Nbt_EnterClick},
        {L.Nbt_BS, &TFrm_Calc::Nbt_BSClick},
        {L.Nbt_Per, &TFrm_Calc::Nbt_PerClick},
        {L.Nbt_MOD, &TFrm_Calc::Nbt_MODClick},
        {L.Nbt_Frc, &TFrm_Calc::Nbt_FrcClick},
        {L.Nbt_ClearAll, &TFrm_Calc::Nbt_ClearAllClick},
        {L.Nbt_ShowStack, &TFrm_Calc::Nbt_ShowStackClick},
        {L.Nbt_Xy, &TFrm_Calc::Nbt_XyClick},
        {L.Nbt_RotH, &TFrm_Calc::Nbt_RotHClick},
        {L.Nbt_RotB, &TFrm_Calc::Nbt_RotBClick},
        {L.Nbt_Clip, &TFrm_Calc::Nbt_ClipClick},
        {L.Nbt_Minimize, &TFrm_Calc::Nbt_MinimizeClick},
        {L.Nbt_Exit, &TFrm_Calc::Nbt_ExitClick},
        {L.Nbt_Menu, &TFrm_Calc::Nbt_MenuClick},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QToolButton::clicked, this, handler);
    connect(L.Chp_Fix, &QSpinBox::valueChanged, this, [this] { Chp_FixButtonClick(); });
    L.Chp_Fix->installEventFilter(this);
    for (QWidget* child : L.Chp_Fix->findChildren<QWidget*>())
        child->installEventFilter(this);
}
