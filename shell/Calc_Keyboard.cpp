// The keyboard: every key reaches the window (no control keeps the focus); the key-code table
// and the character table of ui/KeyMap call the same handlers as the buttons. Also the copy of
// X to the clipboard and the paste of a number into it, the quick help, and the refusal to
// maximise.
#include "shell/Calc_Frm.h"

#include "ui/Clipboard.h"
#include "ui/KeyMap.h"
#include "ui/QuickHelp.h"

#include <QKeyEvent>
#include <QTimer>

namespace {

// The numeric keypad's decimal key by its place on the keyboard: X key code 91 (<KPDL>, in the
// evdev and the older xfree86 key codes alike). Layouts that give it a plain "," or "."
// (kpdl:commaoss) make Qt see it as a main-keyboard key; its place tells it apart.
bool AtKeypadDecimalPlace(const QKeyEvent& event) {
    constexpr quint32 KeypadDecimalKeyCode = 91;
    return event.nativeScanCode() == KeypadDecimalKeyCode;
}

} // namespace

void TFrm_Calc::keyPressEvent(QKeyEvent* event) {
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    FormKeyDown(VirtualKeyOf(event->key(), keypad), event->modifiers());
    // A character comes with the key unless Ctrl or Alt turn the key into a shortcut.
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier;
    if (!(event->modifiers() & chord) && event->text().size() == 1) {
        const bool decimalKey =
            IsKeypadDecimalKey(event->key(), keypad, AtKeypadDecimalPlace(*event));
        FormKeyPress(TypedCharacter(event->text().front(), decimalKey));
    }
    event->accept();
}

void TFrm_Calc::FormKeyDown(int virtualKey, Qt::KeyboardModifiers shift) {
    const KeyAction action = FormKeyDownAction(virtualKey, shift, Calc->IsClassic());
    switch (action.command) {
    case KeyCommand::Backspace:
        return Nbt_BSClick();
    case KeyCommand::Enter:
        return Nbt_EnterClick();
    case KeyCommand::MinimizeToggle:
        return tray_->Toggle();
    case KeyCommand::RollUp:
        return Nbt_RotHClick();
    case KeyCommand::RollDown:
        return Nbt_RotBClick();
    case KeyCommand::ClearAll:
        return Nbt_ClearAllClick();
    case KeyCommand::ClearX:
        return Nbt_ClxClick();
    case KeyCommand::QuickHelp:
        return ShowQuickHelpPopup();
    case KeyCommand::ShowStack:
        return mode_->ToggleStack();
    case KeyCommand::CopyX:
        return CopyX();
    case KeyCommand::TopMost:
        return options_->ToggleTopMost();
    case KeyCommand::Hints:
        return options_->ToggleHints();
    case KeyCommand::Transparent:
        return options_->ToggleTransparency();
    case KeyCommand::Exchange:
        return Nbt_XyClick();
    case KeyCommand::Paste:
        return PasteIntoX();
    case KeyCommand::MainMenu:
        return options_->OpenMainMenuAtPointer();
    default:
        return;
    }
}

void TFrm_Calc::FormKeyPress(QChar key) {
    const KeyAction action = FormKeyPressAction(key, Calc->IsClassic());
    switch (action.command) {
    case KeyCommand::Enter:
        return Nbt_EnterClick();
    case KeyCommand::Digit:
        return Nbt_7Click(L.Digits[static_cast<std::size_t>(action.digit)]);
    case KeyCommand::Point:
        return Nbt_PointClick();
    case KeyCommand::Plus:
        return Nbt_PlusClick();
    case KeyCommand::Minus:
        return Nbt_MoinsClick();
    case KeyCommand::Multiply:
        return Nbt_MultClick();
    case KeyCommand::Divide:
        return Nbt_DivClick();
    case KeyCommand::Percent:
        return Nbt_PerClick();
    default:
        return;
    }
}

void TFrm_Calc::Nbt_ClipClick() {
    if (WindowReady()) CopyX();
}

void TFrm_Calc::CopyX() {
    Calc.Alter([this](pivella::Calculator& calc) {
        const double x = calc.State().XValue;
        if (x == 0 || x != x) return; // zero or not a number: the clipboard keeps what it had
        CopyFieldToClipboard(L.Chp_1);
        calc.RefreshStack();
        MirrorEngine();
        L.Chp_1->end(false);
    });
}

// The clipboard's number goes into X as if its characters had been typed; a text that is not a
// number pastes nothing and changes nothing.
void TFrm_Calc::PasteIntoX() {
    const std::optional<std::string> number = PastedNumber(ClipboardPlainText());
    if (!number) return;
    Calc.Alter([this, text = *number](pivella::Calculator& calc) { Run(calc.EnterNumber(text)); });
}

void TFrm_Calc::ShowQuickHelpPopup() {
    ShowQuickHelp(this);
}

void TFrm_Calc::Chp_FixEnter() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    setFocus(Qt::OtherFocusReason);
}

bool TFrm_Calc::eventFilter(QObject* watched, QEvent* event) {
    if (watched == L.Chp_1) {
        // The X field holds the focus for the window: its keys are the window's.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            this->event(event);
            return true;
        default:
            return false;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // The Fix box gives the focus up as soon as it gets it.
        QTimer::singleShot(0, this, [this] { Chp_FixEnter(); });
    }
    return QWidget::eventFilter(watched, event);
}

void TFrm_Calc::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMaximized()) {
        // Maximise is refused: the window keeps its size.
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
    }
}
