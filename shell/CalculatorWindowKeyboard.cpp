// The keyboard and the focus: every key reaches the window (no control keeps the focus) and goes
// to the keypad (ui/Keypad), which acts as the buttons do; no input method composes text for
// the window; the window refuses to be maximised.
// Qt alone calls these: nothing else of the window does.
#include "shell/CalculatorWindow.h"

#include "ui/Keypad.h"

#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QTimer>

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    if (keypad_ != nullptr) keypad_->KeyPressed(*event);
    event->accept();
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
        case QEvent::InputMethodQuery: {
            // The window composes no text: a dead key reaches the keypad as a key of its own,
            // and the key after it as itself ("^" then "2" is y^x then 2, never "²").
            auto* query = static_cast<QInputMethodQueryEvent*>(event);
            if (!query->queries().testFlag(Qt::ImEnabled)) return false;
            query->setValue(Qt::ImEnabled, false);
            query->accept();
            return true;
        }
        case QEvent::InputMethod:
            // Nor does any text reach X from elsewhere: only the calculator's keys change it.
            event->accept();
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
