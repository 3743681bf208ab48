// Follows the program's activation and deactivation (the user switching to or away from
// any of its windows) and ties the warning-beep switch to it: while active the switch is
// held at ActiveBeepSetting, when the program loses activation it goes back to
// StartBeepSetting, the value found at start, with the volume found at start. The switch is
// written only while it still is what the program found or set (see BellKeeper): a change
// the user makes while the program runs is kept. After each handled deactivation, both
// events are ignored for 300 ms; nothing is done before the toolbox is ready.
#pragma once

#include "toolbox/ThreadTimer.h"
#include "toolbox/WarningBeep.h"

#include <QObject>

class AppActivity : public QObject {
public:
    // Reads the switch into StartBeepSetting and ActiveBeepSetting (false when unknown) and
    // starts following the application's state.
    explicit AppActivity(BeepSwitch beep, QObject* parent = nullptr);
    ~AppActivity() override;

    // Events are ignored until the toolbox is ready.
    void SetToolBoxReady(bool ready) { toolBoxReady_ = ready; }

    void OnActivated();
    void OnDeactivated();
    void OnDeactivationSettled();

    bool StartBeepSetting() const { return startBeepSetting_; }
    bool ActiveBeepSetting() const { return activeBeepSetting_; }
    bool DeactivationPending() const { return deactivationPending_; }

private:
    void StateChanged(Qt::ApplicationState state);

    void HoldBeep(bool on);

    BellKeeper beep_;
    bool startBeepSetting_ = false;
    bool activeBeepSetting_ = false;
    bool deactivationPending_ = false;
    bool toolBoxReady_ = false;
    bool active_ = false;
    ThreadTimer deactivationTimer;
};
