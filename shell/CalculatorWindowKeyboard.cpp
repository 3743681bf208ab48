// The keyboard and the focus: every key reaches the window (no control keeps the focus) and goes
// to the keypad (ui/keypad/Keypad), which acts as the buttons do and runs the window's commands,
// but for the keys of the screen reader (F6, F7, F8); no input method composes text for the window;
// the X field has the focus again, and a screen reader follows it there, when the menu or a pop-up
// closes; the window refuses to be maximised. Qt alone calls these: nothing else of the window
// does.
#include "shell/CalculatorWindow.h"

#include "toolbox/ScreenReaderNews.h"
#include "ui/keypad/Keypad.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

// The registers a screen reader says on request, X being said after each change: F6 the Y
// register, F7 the memory, F8 the Fix setting. Nothing for another key.
QString RegisterSaidFor(const QKeyEvent& event, const WindowControls& controls) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return {};
    const auto shown = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("vide") : text;
    };
    switch (event.key()) {
    case Qt::Key_F6:
        return QStringLiteral("Registre Y : ") + shown(controls.yField->text());
    case Qt::Key_F7:
        return QStringLiteral("Mémoire : ") + shown(controls.memoryField->text());
    case Qt::Key_F8:
        return QStringLiteral("Fix : ") + QString::number(controls.fixBox->value());
    default:
        return {};
    }
}

} // namespace

void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (const QString said = RegisterSaidFor(*event, controls_); !said.isEmpty())
        return SayToScreenReader(controls_.xField, said);
    if (keypad_ != nullptr) keypad_->KeyPressed(*event);
}

// After the main menu or a pop-up (the quick help) closes, whatever the menu's item did, the X
// field has the focus again and a screen reader follows it there (Qt does not tell it, the
// focus having never left the window).
void CalculatorWindow::FocusXAfterMenu() {
    if (focusBackPending_) return;
    focusBackPending_ = true;
    QTimer::singleShot(0, this, [this] {
        focusBackPending_ = false;
        if (!isActiveWindow() || QApplication::activePopupWidget() != nullptr ||
            QApplication::activeModalWidget() != nullptr)
            return;
        if (QWidget* focused = focusWidget(); focused != nullptr && focused != controls_.xField)
            focused->clearFocus();
        setFocus(Qt::PopupFocusReason);
        QAccessibleEvent focus(controls_.xField, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
        controller_.XFieldFocused();
    });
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
        case QEvent::FocusIn:
            // Back from the main menu or a pop-up, the reader is told as it closes.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
                FocusXAfterMenu();
            else
                controller_.XFieldFocused();
            return false;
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
