// The keypad: each handler presses its key on the engine, after which the window shows what
// the engine holds. An arithmetic fault shows the error box and leaves the display as it was.
#include "shell/Calc_Frm.h"

#include "engine/Fault.h"
#include "shell/ErrorBox.h"
#include "toolbox/HeldInput.h"
#include "ui/StackList.h"

#include <QLineEdit>

using pivella::Fault;
using pivella::Key;

void TFrm_Calc::Run(Fault fault) {
    ShowFault(fault);
    MirrorEngine();
}

// y^x does every step of its loop when no shortcut applies, seconds with the largest
// exponents: a key that may compute it (y^x itself in RPN mode; in classic mode "=", an
// operator, π or MR completing a pending y^x) runs on a copy of the engine on a worker thread,
// while the window repaints and keeps the keys typed meanwhile for afterwards. Until the window
// has taken the result, nothing else changes the engine (see EngineGate.h), and the Fix box
// does not step.
void TFrm_Calc::PressKey(Key key) {
    Calc.Alter([this, key](pivella::Calculator& calc) {
        const bool mayBeLong = calc.IsClassic()
                                   ? calc.State().PendingOp == pivella::ClassicCode::Power
                                   : key == Key::Power;
        if (!mayBeLong) return Run(calc.Press(key));
        L.Chp_Fix->setReadOnly(true); // also ends an auto-repeat under way
        const Fault fault =
            Calc.Compute([key](pivella::Calculator& copy) { return copy.Press(key); });
        L.Chp_Fix->setReadOnly(false);
        // Keys typed during the computation wait for the error box to close, then count.
        THeldInput typedMeanwhile;
        if (fault != Fault::None) typedMeanwhile.HoldWaiting();
        Run(fault);
        typedMeanwhile.Deliver();
        if (closeWhenDone_) {
            closeWhenDone_ = false;
            CloseAsAsked();
        }
    });
}

void TFrm_Calc::ShowFault(Fault fault) {
    if (fault != Fault::None) ShowErrorBox(this, QString::fromUtf8(pivella::FaultText(fault)));
}

namespace {

// A field is written only when its text changes: every write tells assistive technology that
// the whole text was replaced, and a screen reader would repeat an unchanged register.
void ShowText(QLineEdit* field, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (field->text() != shown) field->setText(shown);
}

} // namespace

void TFrm_Calc::MirrorEngine() {
    const pivella::Calculator& calc = *Calc;
    ShowText(L.Chp_1, calc.XText());
    ShowText(L.Chp_Y, calc.YText());
    ShowText(L.Chp_M, calc.MemoryText());
    ShowStackLevels(L.Lbx_1, calc.Stack());
    L.Nbt_LastX->setEnabled(calc.LastXEnabled());
    if (L.Chp_Fix->value() != calc.State().FixDigits) {
        const QSignalBlocker quiet(L.Chp_Fix);
        L.Chp_Fix->setValue(calc.State().FixDigits);
    }
}

void TFrm_Calc::Nbt_7Click(TSpeedButton* sender) {
    PressKey(pivella::DigitKey(sender->Tag));
}
void TFrm_Calc::Nbt_PointClick() {
    PressKey(Key::Point);
}
void TFrm_Calc::Nbt_PmClick() {
    PressKey(Key::ChangeSign);
}
void TFrm_Calc::Nbt_BSClick() {
    PressKey(Key::Backspace);
}
void TFrm_Calc::Nbt_ClxClick() {
    PressKey(Key::ClearX);
}
void TFrm_Calc::Nbt_ClearAllClick() {
    PressKey(Key::ClearAll);
}
void TFrm_Calc::Nbt_EnterClick() {
    PressKey(Key::Enter);
}
void TFrm_Calc::Nbt_PlusClick() {
    PressKey(Key::Plus);
}
void TFrm_Calc::Nbt_MoinsClick() {
    PressKey(Key::Minus);
}
void TFrm_Calc::Nbt_MultClick() {
    PressKey(Key::Multiply);
}
void TFrm_Calc::Nbt_DivClick() {
    PressKey(Key::Divide);
}
void TFrm_Calc::Nbt_PerClick() {
    PressKey(Key::Percent);
}
void TFrm_Calc::Nbt_MODClick() {
    PressKey(Key::Mod);
}
void TFrm_Calc::Nbt_DivEClick() {
    PressKey(Key::DivE);
}
void TFrm_Calc::Nbt_YPXClick() {
    PressKey(Key::Power);
}
void TFrm_Calc::Nbt_MoyClick() {
    PressKey(Key::Mean);
}
void TFrm_Calc::Nbt_XyClick() {
    PressKey(Key::Exchange);
}
void TFrm_Calc::Nbt_RotHClick() {
    PressKey(Key::RollUp);
}
void TFrm_Calc::Nbt_RotBClick() {
    PressKey(Key::RollDown);
}
void TFrm_Calc::Nbt_1XClick() {
    PressKey(Key::Inverse);
}
void TFrm_Calc::Nbt_X2Click() {
    PressKey(Key::Square);
}
void TFrm_Calc::Nbt_X3Click() {
    PressKey(Key::Cube);
}
void TFrm_Calc::Nbt_SqrtClick() {
    PressKey(Key::SquareRoot);
}
void TFrm_Calc::Nbt_IntClick() {
    PressKey(Key::IntPart);
}
void TFrm_Calc::Nbt_FrcClick() {
    PressKey(Key::FracPart);
}
void TFrm_Calc::Nbt_RndClick() {
    PressKey(Key::RoundMoney);
}
void TFrm_Calc::Nbt_FactClick() {
    PressKey(Key::Factorial);
}
void TFrm_Calc::Nbt_PiClick() {
    PressKey(Key::Pi);
}
void TFrm_Calc::Nbt_MplusClick() {
    PressKey(Key::MemoryAdd);
}
void TFrm_Calc::Nbt_MMoinsClick() {
    PressKey(Key::MemorySubtract);
}
void TFrm_Calc::Nbt_MRClick() {
    PressKey(Key::MemoryRecall);
}
void TFrm_Calc::Nbt_MCClick() {
    PressKey(Key::MemoryClear);
}
void TFrm_Calc::Nbt_LastXClick() {
    PressKey(Key::LastX);
}

void TFrm_Calc::Chp_FixButtonClick() {
    if (!WindowReady()) return;
    // A step that reaches the box during a computation (it is read-only then) is refused: the
    // box goes back to the engine's Fix.
    if (Calc.Computing()) return MirrorEngine();
    const int value = L.Chp_Fix->value();
    Calc.Alter([this, value](pivella::Calculator& calc) {
        calc.ApplyFix(value);
        MirrorEngine();
    });
}

void TFrm_Calc::ConnectKeypad() {
    for (TSpeedButton* digit : L.Digits)
        connect(digit, &QToolButton::clicked, this, [this, digit] { Nbt_7Click(digit); });
    const std::pair<TSpeedButton*, void (TFrm_Calc::*)()> handlers[] = {
        {L.Nbt_LastX, &TFrm_Calc::Nbt_LastXClick},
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
        {L.Nbt_Xy, &TFrm_Calc::Nbt_XyClick},
        {L.Nbt_RotH, &TFrm_Calc::Nbt_RotHClick},
        {L.Nbt_RotB, &TFrm_Calc::Nbt_RotBClick},
        {L.Nbt_Clip, &TFrm_Calc::Nbt_ClipClick},
    };
    for (const auto& [button, handler] : handlers)
        connect(button, &QToolButton::clicked, this, handler);
    connect(L.Chp_Fix, &QSpinBox::valueChanged, this, [this] { Chp_FixButtonClick(); });
    L.Chp_Fix->installEventFilter(this);
    for (QWidget* child : L.Chp_Fix->findChildren<QWidget*>())
        child->installEventFilter(this);
}
