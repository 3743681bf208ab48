#include "toolbox/DisplayOnly.h"

#include <QAbstractScrollArea>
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

} // namespace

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
