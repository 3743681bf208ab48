#include "toolbox/AppActivity.h"

#include <QGuiApplication>

TAppActivity::TAppActivity(TBeepSwitch beep, QObject* parent)
    : QObject(parent), beep_(std::move(beep)) {
    const std::optional<bool> found = beep_.Read ? beep_.Read() : std::nullopt;
    startBeepSetting_ = found.value_or(false);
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
    SetWarningBeep(beep_, startBeepSetting_);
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
    if (!deactivationPending_ && toolBoxReady_) SetWarningBeep(beep_, activeBeepSetting_);
}

void TAppActivity::App_ToolBoxDeactivate() {
    if (!toolBoxReady_ || deactivationPending_) return;
    deactivationPending_ = true;
    Tmr_DeactiveApp.SetEnabled(true);
    SetWarningBeep(beep_, startBeepSetting_);
}

void TAppActivity::Tmr_DeactiveAppTimer() {
    Tmr_DeactiveApp.SetEnabled(false);
    deactivationPending_ = false;
}
