// Activation bookkeeping and the warning-beep switch, with a switch in memory. The user
// changing the switch while the program runs is played by writing the fake directly.
#include "toolbox/AppActivity.h"

#include "FakeBeep.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "EventLoopWait.h"

#include <thread>

namespace {

TEST(AppActivity, NothingHappensBeforeTheToolboxIsReady) {
    FakeBeep beep(true);
    TAppActivity activity(beep.Switch());
    beep.state->on = false; // the user switches the beep off
    activity.App_ToolBoxActivate();
    activity.App_ToolBoxDeactivate();
    EXPECT_EQ(beep.state->on, false);
    EXPECT_EQ(beep.state->writes, 0);
    EXPECT_FALSE(activity.DeactivationPending());
}

TEST(AppActivity, ActivationAndDeactivationPutTheStartSettingBack) {
    FakeBeep beep(true);
    TAppActivity activity(beep.Switch());
    activity.SetToolBoxReady(true);
    EXPECT_TRUE(activity.StartBeepSetting());

    activity.App_ToolBoxActivate(); // already as wanted: nothing written
    EXPECT_EQ(beep.state->writes, 0);

    beep.state->on = false;
    activity.App_ToolBoxActivate();
    EXPECT_EQ(beep.state->on, true);
    EXPECT_EQ(beep.state->writes, 1);

    beep.state->on = false;
    activity.App_ToolBoxDeactivate();
    EXPECT_EQ(beep.state->on, true);
    EXPECT_TRUE(activity.DeactivationPending());
}

TEST(AppActivity, EventsWithin300msOfADeactivationAreIgnored) {
    FakeBeep beep(true);
    TAppActivity activity(beep.Switch());
    activity.SetToolBoxReady(true);
    QElapsedTimer clock;
    clock.start();
    activity.App_ToolBoxDeactivate();
    beep.state->on = false;
    activity.App_ToolBoxActivate();
    activity.App_ToolBoxDeactivate();
    EXPECT_EQ(beep.state->on, false);

    ASSERT_TRUE(SpinUntil([&] { return !activity.DeactivationPending(); }));
    EXPECT_GE(clock.elapsed(), 295);
    activity.App_ToolBoxActivate();
    EXPECT_EQ(beep.state->on, true);
}

TEST(AppActivity, DestructionRestoresTheStartSettingInEveryState) {
    for (const bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "waiting" : "idle");
        FakeBeep beep(true);
        {
            TAppActivity activity(beep.Switch());
            activity.SetToolBoxReady(true);
            if (pending) activity.App_ToolBoxDeactivate();
            beep.state->on = false;
        }
        EXPECT_EQ(beep.state->on, true);
    }
}

TEST(AppActivity, UnknownSwitchIsNeverWritten) {
    FakeBeep beep(std::nullopt);
    {
        TAppActivity activity(beep.Switch());
        activity.SetToolBoxReady(true);
        activity.App_ToolBoxActivate();
        activity.App_ToolBoxDeactivate();
    }
    EXPECT_EQ(beep.state->writes, 0);
}

// Offscreen the switch is unknown; on an X server (run under xvfb-run with
// QT_QPA_PLATFORM=xcb) it is the keyboard bell, and it is put back as found.
TEST(AppActivity, SystemSwitchIsTheX11KeyboardBell) {
    const TBeepSwitch beep = SystemBeepSwitch();
    const std::optional<bool> found = beep.Read();
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        EXPECT_FALSE(found.has_value());
        return;
    }
    ASSERT_TRUE(found.has_value());
    for (const bool on : {!*found, *found}) {
        SetWarningBeep(beep, on);
        EXPECT_EQ(beep.Read(), on);
    }
}

} // namespace
