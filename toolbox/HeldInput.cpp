#include "toolbox/HeldInput.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

HeldInput::HeldInput() = default;

HeldInput::~HeldInput() = default;

void HeldInput::HoldWaiting() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    holding_ = true;
    app->installEventFilter(this);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    app->removeEventFilter(this);
    holding_ = false;
}

void HeldInput::StartHolding() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || holding_) return;
    holding_ = true;
    app->installEventFilter(this);
}

void HeldInput::StopHolding() {
    if (!holding_) return;
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    holding_ = false;
}

void HeldInput::Deliver() {
    // Taken out first: what is delivered may show another message and hold input again.
    std::vector<Held> waiting = std::move(held_);
    held_.clear();
    for (Held& input : waiting)
        if (input.window) QCoreApplication::sendEvent(input.window, input.event.get());
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event) {
    if (!holding_) return false;
    // A key's shortcut check comes first; the key itself is kept and delivered as a key.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Input reaches the window first, which hands it to its widgets: it is kept at that step.
    if (!watched->isWindowType() || !IsUserInput(event->type())) return false;
    held_.push_back({watched, std::unique_ptr<QEvent>(event->clone())});
    return true;
}
