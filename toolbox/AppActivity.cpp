/*
 * Turns Qt's application-state signal into OnActivated and OnDeactivated calls, which move the
 * beep switch through HoldBeep. A handled deactivation sets deactivationPending_ and starts the
 * 300 ms timer, whose tick clears the flag; until then, activations change nothing. Neither
 * handler acts before SetToolBoxReady(true).
 */
#include "toolbox/AppActivity.h"

#include <QGuiApplication>

AppActivity::AppActivity(BeepSwitch beep, QObject* parent)
    : QObject(parent), beep_(std::move(beep)) {
    // A found volume of 0, or none found (nullopt), counts as off; for example, 3 gives true.
    startBeepSetting_ = beep_.Found().value_or(0) > 0;
    activeBeepSetting_ = startBeepSetting_;
    deactivationTimer.SetInterval(300);
    deactivationTimer.SetOnTimer([this](ThreadTimer*) { OnDeactivationSettled(); });
    if (qGuiApp) {
        active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &AppActivity::StateChanged);
    }
}

AppActivity::~AppActivity() {
    deactivationTimer.SetEnabled(false);
    beep_.PutBack();
}

// The switch on or off: "on" is the volume found at start (the program never switches on a
// bell that was off at start, as ActiveBeepSetting never differs from StartBeepSetting).
void AppActivity::HoldBeep(bool on) {
    if (on == startBeepSetting_)
        beep_.PutBack();
    else if (!on)
        beep_.Set(0);
}

void AppActivity::StateChanged(Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    // A state that matches the one already recorded is dropped, so each handler runs only on a
    // real change.
    if (active == active_) return;
    active_ = active;
    if (active)
        OnActivated();
    else
        OnDeactivated();
}

void AppActivity::OnActivated() {
    if (!deactivationPending_ && toolBoxReady_) HoldBeep(activeBeepSetting_);
}

void AppActivity::OnDeactivated() {
    if (!toolBoxReady_ || deactivationPending_) return;
    deactivationPending_ = true;
    deactivationTimer.SetEnabled(true);
    HoldBeep(startBeepSetting_);
}

void AppActivity::OnDeactivationSettled() {
    deactivationTimer.SetEnabled(false);
    deactivationPending_ = false;
}
