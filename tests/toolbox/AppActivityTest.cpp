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
    FakeBeep beep(50);
    AppActivity activity(beep.Switch());
    activity.OnActivated();
    activity.OnDeactivated();
    EXPECT_EQ(beep.state->writes, 0);
    EXPECT_FALSE(activity.DeactivationPending());
}

// The user changes the bell while the program runs (switched off, switched on at another
// volume, or only the volume changed): no activation, deactivation or shutdown writes it.
TEST(AppActivity, TheUsersChangeOfTheBellIsKept) {
    struct Case {
        const char* name;
        int atStart;
        int byUser;
    };
    const Case cases[] = {
        {"switched off", 50, 0},
        {"switched on", 0, 80},
        {"volume changed", 50, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBeep beep(c.atStart);
        {
            AppActivity activity(beep.Switch());
            activity.SetToolBoxReady(true);
            EXPECT_EQ(activity.StartBeepSetting(), c.atStart > 0);
            beep.state->percent = c.byUser;
            activity.OnActivated();
            EXPECT_EQ(beep.state->percent, c.byUser);
            activity.OnDeactivated();
            EXPECT_EQ(beep.state->percent, c.byUser);
        }
        EXPECT_EQ(beep.state->percent, c.byUser);
        EXPECT_EQ(beep.state->writes, 0);
    }
}

TEST(AppActivity, EventsWithin300msOfADeactivationAreIgnored) {
    FakeBeep beep(50);
    AppActivity activity(beep.Switch());
    activity.SetToolBoxReady(true);
    QElapsedTimer clock;
    clock.start();
    activity.OnDeactivated();
    EXPECT_TRUE(activity.DeactivationPending());
    activity.OnActivated();
    activity.OnDeactivated();
    ASSERT_TRUE(SpinUntil([&] { return !activity.DeactivationPending(); }));
    EXPECT_GE(clock.elapsed(), 295);
    EXPECT_EQ(beep.state->writes, 0);
}

TEST(AppActivity, UnknownSwitchIsNeverWritten) {
    FakeBeep beep(std::nullopt);
    {
        AppActivity activity(beep.Switch());
        activity.SetToolBoxReady(true);
        activity.OnActivated();
        activity.OnDeactivated();
    }
    EXPECT_EQ(beep.state->writes, 0);
}

// The keeper writes only while the bell still reads what it found or wrote last, and puts
// back exactly the volume found at start.
TEST(BellKeeper, WritesOnlyWhileTheBellIsItsOwn) {
    struct Case {
        const char* name;
        int atStart;
        int setTo;                 // what the program sets
        std::optional<int> byUser; // what the user sets afterwards, if anything
        int atEnd;                 // after PutBack
        int writes;
    };
    const Case cases[] = {
        {"off, then put back at its volume", 37, 0, std::nullopt, 37, 2},
        {"off, then switched on by the user", 37, 0, 80, 80, 1},
        {"off, then the user switches it on at the volume found", 37, 0, 37, 37, 1},
        {"set to what it is: nothing written", 37, 37, std::nullopt, 37, 0},
        {"volume changed, then put back", 100, 5, std::nullopt, 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeBeep beep(c.atStart);
        BellKeeper keeper(beep.Switch());
        EXPECT_EQ(keeper.Found(), c.atStart);
        keeper.Set(c.setTo);
        EXPECT_EQ(beep.state->percent, c.setTo);
        if (c.byUser) beep.state->percent = *c.byUser;
        keeper.PutBack();
        EXPECT_EQ(beep.state->percent, c.atEnd);
        EXPECT_EQ(beep.state->writes, c.writes);
    }
}

// Offscreen the switch is unknown; on an X server (run under xvfb-run with
// QT_QPA_PLATFORM=xcb) it is the keyboard bell, written and read back with its volume.
TEST(AppActivity, SystemSwitchIsTheX11KeyboardBell) {
    const BeepSwitch beep = SystemBeepSwitch();
    const std::optional<int> found = beep.Read();
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        EXPECT_FALSE(found.has_value());
        return;
    }
    ASSERT_TRUE(found.has_value());
    for (const int percent : {0, 37, *found}) {
        SetWarningBeep(beep, percent);
        EXPECT_EQ(beep.Read(), percent);
    }
}

} // namespace
