#include "shell/HintSwitch.h"

#include "ui/HintLook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QObject>
#include <QWidget>

namespace {

// Drops every hint while hints are off; otherwise shows a control's own hint in the program's
// hint look (other hints, such as those of list items, go their usual way).
class ToolTipFilter : public QObject {
public:
    bool shown = true;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        if (!shown) return true;
        auto* widget = qobject_cast<QWidget*>(watched);
        return widget != nullptr && ShowHint(widget, static_cast<QHelpEvent*>(event)->globalPos());
    }
};

ToolTipFilter* Filter() {
    static ToolTipFilter* filter = nullptr;
    if (filter == nullptr && QCoreApplication::instance() != nullptr) {
        InstallHintLook();
        filter = new ToolTipFilter;
        filter->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
        QObject::connect(filter, &QObject::destroyed, filter, [] { filter = nullptr; });
    }
    return filter;
}

} // namespace

void SetHintsShown(bool shown) {
    if (ToolTipFilter* filter = Filter()) filter->shown = shown;
}

bool HintsShown() {
    const ToolTipFilter* filter = Filter();
    return filter == nullptr || filter->shown;
}
