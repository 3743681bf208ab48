/*
 * Installs an accessibility factory that gives each FlatButton an accessible button object. The
 * object reports the button's Keys as its accelerator text and as the key binding of its press
 * action, takes its pressed state from isDown, and presses the button only while it is enabled.
 */
#include "ui/keypad/KeypadButtonAccessible.h"

#include "ui/keypad/FlatButton.h"

#include <QAccessibleWidget>

namespace {

class AccessibleKeypadButton : public QAccessibleWidget {
public:
    explicit AccessibleKeypadButton(FlatButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    FlatButton* Button() const { return static_cast<FlatButton*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Accelerator) return Button()->Keys();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The base state is kept; only pressed is taken from whether the button is held down.
        state.pressed = Button()->isDown();
        return state;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            // A disabled button ignores the press action.
            if (Button()->isEnabled()) Button()->click();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override {
        if (actionName == pressAction() && !Button()->Keys().isEmpty()) return {Button()->Keys()};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }
};

QAccessibleInterface* KeypadButtonInterface(const QString& className, QObject* object) {
    // Returning nullptr for any other class lets Qt try its other factories.
    if (className != QLatin1String("FlatButton")) return nullptr;
    auto* button = qobject_cast<FlatButton*>(object);
    return button != nullptr ? new AccessibleKeypadButton(button) : nullptr;
}

} // namespace

void InstallKeypadButtonAccessibility() {
    // The static is initialised on the first call only, so later calls install no second factory.
    static const bool installed = [] {
        QAccessible::installFactory(&KeypadButtonInterface);
        return true;
    }();
    (void)installed;
}
