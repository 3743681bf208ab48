// Minimised state of the program's windows and raising a window, on the offscreen platform.
#include "toolbox/ApplicationWindows.h"

#include <QCoreApplication>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

TEST(ApplicationWindows, MinimizedOnlyWhenEveryShownWindowIs) {
    EXPECT_FALSE(IsApplicationMinimized()); // no window at all

    QWindow main;
    QWindow dialog;
    main.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsApplicationMinimized());

    main.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsApplicationMinimized());

    dialog.show(); // another window still on screen
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsApplicationMinimized());

    dialog.hide();
    main.hide(); // hidden in the notification area: not minimised
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsApplicationMinimized());
}

TEST(ApplicationWindows, BringingToFrontIgnoresWhatCannotBeRaised) {
    QWindow window;
    window.show();
    BringWindowControlToFront(&window);
    BringWindowControlToFront(nullptr);
    QObject notAWindow;
    BringWindowControlToFront(&notAWindow);
    EXPECT_TRUE(window.isVisible());
}

} // namespace
