#include "shell/HintSwitch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

class ToolTipFilter : public QObject {
public:
    bool shown = true;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        return !shown && event->type() == QEvent::ToolTip;
    }
};

ToolTipFilter* Filter() {
    static ToolTipFilter* filter = nullptr;
    if (filter == nullptr && QCoreApplication::instance() != nullptr) {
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
