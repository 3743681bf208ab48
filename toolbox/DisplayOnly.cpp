#include "toolbox/DisplayOnly.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

namespace {

// Hands the pointer's events to the parent controls: an ignored event that a filter has
// taken goes on to the parent, exactly as one that a disabled control does not handle.
class PassPointerOn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

const char* const FocusHeldByControl = "pivellaFocusHeldByControl";

// The window as assistive technology sees it, without the focus its stand-in holds: one
// focused object only, the one a screen reader should follow. It is a window, named by its
// caption (a reader's "read title" says it).
class WindowWithStandIn : public QAccessibleWidget {
public:
    explicit WindowWithStandIn(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = false;
        return state;
    }
};

QAccessibleInterface* AccessibleWindowWithStandIn(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType() ||
        !object->property(FocusHeldByControl).toBool())
        return nullptr;
    return new WindowWithStandIn(static_cast<QWidget*>(object));
}

} // namespace

void LetControlHoldWindowFocus(QWidget* window, QWidget* standIn) {
    if (window == nullptr || standIn == nullptr) return;
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleWindowWithStandIn);
        return true;
    }();
    (void)installed;
    window->setProperty(FocusHeldByControl, true);
    // An interface made for the window before (its name being set, say) is made again.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(window))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    window->setFocusProxy(standIn);
}

void MakeDisplayOnly(QWidget* control) {
    if (control == nullptr) return;
    control->setEnabled(true);
    control->setFocusPolicy(Qt::NoFocus);
    control->setAcceptDrops(false);
    auto* filter = new PassPointerOn(control);
    control->installEventFilter(filter);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        area->viewport()->installEventFilter(filter);
}
