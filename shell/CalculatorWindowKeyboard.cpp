// The keyboard: every key reaches the window (no control keeps the focus) and goes to the
// keypad (ui/Keypad), which acts as the buttons do. Also the copy of X to the clipboard and the
// paste of a number into it, the quick help, and the refusal to maximise.
#include "shell/CalculatorWindow.h"

#include "ui/Clipboard.h"
#include "ui/Keypad.h"
#include "ui/QuickHelp.h"

#include <QKeyEvent>
#include <QTimer>

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    if (keypad_ != nullptr) keypad_->KeyPressed(*event);
    event->accept();
}

void CalculatorWindow::OnCopyButton() {
    if (WindowReady()) CopyX();
}

void CalculatorWindow::CopyX() {
    engine_.Alter([this](pivella::Calculator& calc) {
        const double x = calc.State().XValue;
        if (x == 0 || x != x) return; // zero or not a number: the clipboard keeps what it had
        CopyFieldToClipboard(controls_.xField);
        calc.RefreshStack();
        MirrorEngine();
        controls_.xField->end(false);
    });
}

// The clipboard's number goes into X as if its characters had been typed; a text that is not a
// number pastes nothing and changes nothing.
void CalculatorWindow::PasteIntoX() {
    const std::optional<std::string> number = PastedNumber(ClipboardPlainText());
    if (!number) return;
    engine_.Alter(
        [this, text = *number](pivella::Calculator& calc) { Run(calc.EnterNumber(text)); });
}

void CalculatorWindow::ShowQuickHelpPopup() {
    ShowQuickHelp(this);
}

void CalculatorWindow::ReturnFocusFromFixBox() {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    setFocus(Qt::OtherFocusReason);
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.xField) {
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
        QTimer::singleShot(0, this, [this] { ReturnFocusFromFixBox(); });
    }
    return QWidget::eventFilter(watched, event);
}

void CalculatorWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMaximized()) {
        // Maximise is refused: the window keeps its size.
        QTimer::singleShot(0, this,
                           [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
    }
}
