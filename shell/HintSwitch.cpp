#include "shell/HintSwitch.h"

#include "ui/HintLook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QWidget>

HintSwitch::HintSwitch(QObject* owner) : QObject(owner) {
    InstallHintLook();
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

// Drops every hint while hints are off; otherwise shows a control's own hint in the program's
// hint look (other hints, such as those of list items, go their usual way).
bool HintSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip) return false;
    if (!shown_) return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget != nullptr && ShowHint(widget, static_cast<QHelpEvent*>(event)->globalPos());
}
