// The keypad's side of the window: its keys pressed on the engine, after which the window shows
// what the engine holds (an arithmetic fault shows the error box and leaves the display as it
// was), its window commands, and the Fix box.
#include "shell/CalculatorWindow.h"

#include "engine/Fault.h"
#include "shell/ErrorBox.h"
#include "toolbox/HeldInput.h"
#include "ui/Keypad.h"
#include "ui/StackList.h"

#include <QLineEdit>

using pivella::Fault;
using pivella::Key;

void CalculatorWindow::Run(Fault fault) {
    ShowFault(fault);
    MirrorEngine();
}

// y^x does every step of its loop when no shortcut applies, seconds with the largest
// exponents: a key that may compute it (y^x itself in RPN mode; in classic mode "=", an
// operator, π or MR completing a pending y^x) runs on a copy of the engine on a worker thread,
// while the window repaints and keeps the keys typed meanwhile for afterwards. Until the window
// has taken the result, nothing else changes the engine (see EngineGate.h), and the Fix box
// does not step.
void CalculatorWindow::PressKey(Key key) {
    engine_.Alter([this, key](pivella::Calculator& calc) {
        const bool mayBeLong = calc.IsClassic()
                                   ? calc.State().PendingOp == pivella::ClassicCode::Power
                                   : key == Key::Power;
        if (!mayBeLong) return Run(calc.Press(key));
        controls_.fixBox->setReadOnly(true); // also ends an auto-repeat under way
        const Fault fault =
            engine_.Compute([key](pivella::Calculator& copy) { return copy.Press(key); });
        controls_.fixBox->setReadOnly(false);
        // Keys typed during the computation wait for the error box to close, then count.
        HeldInput typedMeanwhile;
        if (fault != Fault::None) typedMeanwhile.HoldWaiting();
        Run(fault);
        typedMeanwhile.Deliver();
        if (closeWhenDone_) {
            closeWhenDone_ = false;
            CloseAsAsked();
        }
    });
}

void CalculatorWindow::ShowFault(Fault fault) {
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

void CalculatorWindow::MirrorEngine() {
    const pivella::Calculator& calc = *engine_;
    ShowText(controls_.xField, calc.XText());
    ShowText(controls_.yField, calc.YText());
    ShowText(controls_.memoryField, calc.MemoryText());
    ShowStackLevels(controls_.stackList, calc.Stack());
    controls_.lastXButton->setEnabled(calc.LastXEnabled());
    if (controls_.fixBox->value() != calc.State().FixDigits) {
        const QSignalBlocker quiet(controls_.fixBox);
        controls_.fixBox->setValue(calc.State().FixDigits);
    }
}

void CalculatorWindow::OnFixStep() {
    if (!WindowReady()) return;
    // A step that reaches the box during a computation (it is read-only then) is refused: the
    // box goes back to the engine's Fix.
    if (engine_.Computing()) return MirrorEngine();
    const int value = controls_.fixBox->value();
    engine_.Alter([this, value](pivella::Calculator& calc) {
        calc.ApplyFix(value);
        MirrorEngine();
    });
}

// The window's side of the keypad's window buttons and shortcuts.
void CalculatorWindow::RunWindowCommand(WindowCommand command) {
    switch (command) {
    case WindowCommand::SwitchMode:
        return mode_->Switch();
    case WindowCommand::ShowStack:
        return mode_->ToggleStack();
    case WindowCommand::CopyXButton:
        return OnCopyButton();
    case WindowCommand::Minimize:
        return tray_->Toggle();
    case WindowCommand::Exit:
        close();
        return;
    case WindowCommand::Menu:
        return options_->OpenMainMenuAtPointer();
    case WindowCommand::QuickHelp:
        return ShowQuickHelpPopup();
    case WindowCommand::CopyX:
        return CopyX();
    case WindowCommand::TopMost:
        return options_->ToggleTopMost();
    case WindowCommand::Hints:
        return options_->ToggleHints();
    case WindowCommand::Transparent:
        return options_->ToggleTransparency();
    case WindowCommand::Paste:
        return PasteIntoX();
    case WindowCommand::None:
    case WindowCommand::PressKey:
        return;
    }
}

void CalculatorWindow::ConnectKeypad() {
    KeypadWindow window;
    window.pressKey = [this](Key key) { PressKey(key); };
    window.runCommand = [this](WindowCommand command) { RunWindowCommand(command); };
    window.isClassic = [this] { return engine_->IsClassic(); };
    keypad_ = new Keypad(controls_, std::move(window), this);
    connect(controls_.fixBox, &QSpinBox::valueChanged, this, [this] { OnFixStep(); });
    controls_.fixBox->installEventFilter(this);
    for (QWidget* child : controls_.fixBox->findChildren<QWidget*>())
        child->installEventFilter(this);
}
