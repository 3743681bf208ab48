// Which display the program can open, decided before the application object exists: Qt ends
// the process with its own English message (status 134) when the platform it is given cannot
// start, so the start checks first and says in French what is missing.
#pragma once

#include <functional>
#include <optional>
#include <string>

// What the start knows of the session. The probes are functions so that the choice can be
// tested without a display.
struct DisplaySession {
    std::string platform;                     // QT_QPA_PLATFORM, empty when not set
    std::string xDisplay;                     // DISPLAY, empty when not set
    std::string waylandDisplay;               // WAYLAND_DISPLAY, empty when not set
    std::function<bool()> xReachable;         // an X server answers on xDisplay
    std::function<bool()> waylandReachable;   // a compositor listens on waylandDisplay
    std::function<bool()> waylandPluginThere; // Qt's Wayland platform module is installed
    std::function<int()> xDepth; // bits per pixel of the X screen on xDisplay, 0 when unknown
    // QT_SCALE_FACTOR as set (nullopt when it is not set).
    std::optional<std::string> scaleFactor;
};

struct DisplayChoice {
    bool usable = true;
    // The platform to give Qt (QT_QPA_PLATFORM); empty leaves the user's own choice alone.
    std::string platform;
    // One line for the standard error, in French; empty says nothing.
    std::string message;
    // The window runs as a native Wayland client: no top-most band, no placement, and a
    // window sent away cannot be brought back by the program.
    bool nativeWayland = false;
};

// The choice for a session: an X display when one answers (always when the user asked for
// none in particular or for X11), Wayland when the user asked for it and it works, X11 instead
// (said once) when it does not, and no display at all, with the cause named, when neither works.
// A platform other than X11 or Wayland (offscreen, vnc…) is left to Qt unchecked. An X screen
// of fewer than 15 bits per pixel cannot show the window's colours and counts as no display.
// Whatever the platform, a scale factor (QT_SCALE_FACTOR) that Qt reads as a number outside
// 0.25 to 8 (0, "nan", 1000: an invisible window, or one that takes gigabytes) is refused.
DisplayChoice ChooseDisplay(const DisplaySession& session);

// The smallest and largest scale factors the window is usable at.
inline constexpr double SmallestScaleFactor = 0.25;
inline constexpr double LargestScaleFactor = 8;

// The session of this process: its environment, with probes that connect to the X server and
// to the Wayland socket and look for Qt's Wayland module.
DisplaySession CurrentDisplaySession();

// True where a window the program hides or minimises can be brought back by the program
// itself (X11, and the test platforms); false on a native Wayland display. Needs the
// application object.
bool WindowCanBeBroughtBack();
