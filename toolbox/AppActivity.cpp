#include "toolbox/AppActivity.h"

#include <QGuiApplication>

TAppActivity::TAppActivity(TBeepSwitch beep, QObject* parent)
    : QObject(parent), beep_(std::move(beep)) {
    startBeepSetting_ = beep_.Found().value_or(0) > 0;
    activeBeepSetting_ = startBeepSetting_;
    Tmr_DeactiveApp.SetInterval(300);
    Tmr_DeactiveApp.SetOnTimer([this](TOlmThreadTimer*) { Tmr_DeactiveAppTimer(); });
    if (qGuiApp) {
        active_ = QGuiApplication::applicationState() == Qt::ApplicationActive;
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                &TAppActivity::StateChanged);
    }
}

TAppActivity::~TAppActivity() {
    Tmr_DeactiveApp.SetEnabled(false);
    beep_.PutBack();
}

// The switch on or off: "on" is the volume found at start (the program never switches on a
// bell that was off at start, as ActiveBeepSetting never differs from StartBeepSetting).
void TAppActivity::HoldBeep(bool on) {
    if (on == startBeepSetting_)
        beep_.PutBack();
    else if (!on)
        beep_.Set(0);
}

void TAppActivity::StateChanged(Qt::ApplicationState state) {
    const bool active = state == Qt::ApplicationActive;
    if (active == active_) return;
    active_ = active;
    if (active)
        App_ToolBoxActivate();
    else
        App_ToolBoxDeactivate();
}

void TAppActivity::App_ToolBoxActivate() {
    if (!deactivationPending_ && toolBoxReady_) HoldBeep(activeBeepSetting_);
}

void TAppActivity::App_ToolBoxDeactivate() {
    if (!toolBoxReady_ || deactivationPending_) return;
    deactivationPending_ = true;
    Tmr_DeactiveApp.SetEnabled(true);
    HoldBeep(startBeepSetting_);
}

void TAppActivity::Tmr_DeactiveAppTimer() {
    Tmr_DeactiveApp.SetEnabled(false);
    deactivationPending_ = false;
}
