// The display chosen before the application starts: one row per session kind.
#include "toolbox/UsableDisplay.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// One session kind per row: the environment (QT_QPA_PLATFORM and DISPLAY), what each probe
// answers, and the choice expected from ChooseDisplay.
struct Case {
    const char* name;
    const char* platform; // QT_QPA_PLATFORM
    const char* display;  // DISPLAY
    // xAnswers, waylandPlugin and compositor are what the X probe, the Wayland plugin probe and
    // the compositor probe return.
    bool xAnswers;
    bool waylandPlugin;
    bool compositor;
    bool usable;
    const char* chosen;      // platform given to Qt, "" for none
    const char* messagePart; // a part of the one line said, "" for silence
    // nativeWayland is whether the choice reports that the program runs on Wayland itself.
    bool nativeWayland;
};

// The rows trace the decisions. With nothing asked and X answering, the choice is "xcb". An
// explicit "xcb" is kept as it is, so no platform is given. With no DISPLAY but a compositor and
// the plugin, the choice is "wayland". When Wayland is asked but unusable and X answers, the
// choice falls back to "xcb" with one line saying why. With "wayland;xcb", only the first entry is
// judged. offscreen and vnc pass untouched and silent.
const Case Cases[] = {
    {"x11 by default", "", ":1", true, false, false, true, "xcb", "", false},
    {"x11 asked", "xcb", ":1", true, true, true, true, "", "", false},
    {"x11 asked with options", "xcb:nograb", ":1", true, true, true, true, "", "", false},
    {"no display at all", "", "", false, false, false, false, "", "DISPLAY n'est pas définie",
     false},
    {"unreachable display", "", ":99", false, false, false, false, "", "« :99 » ne répond pas",
     false},
    {"x11 asked without display", "xcb", "", false, true, true, false, "",
     "DISPLAY n'est pas définie", false},
    {"x11 asked, wayland there", "xcb", ":99", false, true, true, false, "", "ne répond pas",
     false},
    {"no x, wayland there", "", "", false, true, true, true, "wayland", "sous Wayland", true},
    {"wayland without its module, x there", "wayland", ":1", true, false, true, true, "xcb",
     "module Wayland de Qt n'est pas installé) : la calculatrice s'ouvre sur l'écran X « :1 »",
     false},
    {"wayland without compositor, x there", "wayland", ":1", true, true, false, true, "xcb",
     "aucun compositeur Wayland ne répond", false},
    {"wayland-egl without compositor, x there", "wayland-egl", ":1", true, true, false, true, "xcb",
     "Wayland n'est pas utilisable", false},
    {"wayland without compositor nor x", "wayland", "", false, true, false, false, "",
     "aucun compositeur Wayland ne répond sur « wayland-0 », et la variable DISPLAY", false},
    {"wayland, x unreachable", "wayland", ":99", false, false, false, false, "",
     "« :99 » ne répond pas", false},
    {"wayland that works", "wayland", ":1", true, true, true, true, "", "sous Wayland", true},
    {"wayland first in a list", "wayland;xcb", ":1", true, true, false, true, "xcb",
     "Wayland n'est pas utilisable", false},
    {"offscreen left alone", "offscreen", "", false, false, false, true, "", "", false},
    {"vnc with options left alone", "vnc:size=800x600", "", false, false, false, true, "", "",
     false},
};

class ChooseDisplayTest : public testing::TestWithParam<Case> {};

// Every probe lambda counts its calls, so the test can tell whether ChooseDisplay looked at the
// session at all.
TEST_P(ChooseDisplayTest, SaysWhatItChoosesInOneLine) {
    const Case& c = GetParam();
    int probes = 0;
    DisplaySession session;
    session.platform = c.platform;
    session.xDisplay = c.display;
    // The comma operator counts the call, then returns the row's answer.
    session.xReachable = [&] { return ++probes, c.xAnswers; };
    session.waylandReachable = [&] { return ++probes, c.compositor; };
    session.waylandPluginThere = [&] { return ++probes, c.waylandPlugin; };
    const DisplayChoice choice = ChooseDisplay(session);
    EXPECT_EQ(choice.usable, c.usable);
    EXPECT_EQ(choice.platform, c.chosen);
    EXPECT_EQ(choice.nativeWayland, c.nativeWayland);
    // An empty messagePart means the choice must say nothing. Otherwise the message must contain
    // the part and stay on a single line.
    if (*c.messagePart == '\0') {
        EXPECT_EQ(choice.message, "");
    } else {
        EXPECT_NE(choice.message.find(c.messagePart), std::string::npos) << choice.message;
        EXPECT_EQ(choice.message.find('\n'), std::string::npos);
    }
    // An offscreen platform must be decided without running any probe.
    if (std::string(c.platform) == "offscreen") {
        EXPECT_EQ(probes, 0);
    }
}

// gtest accepts only letters, digits and '_' in parameter names, so every other character of the
// row name becomes '_'.
INSTANTIATE_TEST_SUITE_P(Sessions, ChooseDisplayTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// A screen that cannot show the window, and scale factors that leave no usable window: refused
// with one line naming the cause, like a missing display. A factor Qt ignores (no number) is
// not the program's concern.
struct Refusal {
    const char* name;
    const char* platform; // QT_QPA_PLATFORM
    // depth comes back from the xDepth probe.
    int depth;            // of the X screen, 0 unknown
    const char* scale;    // QT_SCALE_FACTOR, nullptr when not set
    bool usable;
    const char* messagePart; // "" for silence
};

// X screens of 15 bits or more are accepted; 8 and 1 bits are refused ("il en faut 15"). Scale
// factors from 0.25 to 8 are accepted, including with blanks around them; zero, negative, nan, inf
// and values out of range are refused. Text that is not a number ("abc", empty, or "1e9" followed
// by control bytes) passes silently. A refused "1000\t" shows its tab as '?'.
const Refusal Refusals[] = {
    {"24 bits", "", 24, nullptr, true, ""},
    {"16 bits", "", 16, nullptr, true, ""},
    {"15 bits", "xcb", 15, nullptr, true, ""},
    {"8 bits", "", 8, nullptr, false,
     "aucun écran n'est disponible : l'écran X « :1 » n'a que 8 bits par pixel"},
    {"8 bits asked for", "xcb", 8, nullptr, false, "n'a que 8 bits par pixel (il en faut 15"},
    {"1 bit", "", 1, nullptr, false, "n'a que 1 bits par pixel"},
    {"depth unknown", "", 0, nullptr, true, ""},
    {"scale 1", "", 24, "1", true, ""},
    {"scale 2", "", 24, "2", true, ""},
    {"smallest scale", "", 24, "0.25", true, ""},
    {"largest scale", "", 24, " 8 ", true, ""},
    {"scale 1000", "", 24, "1000", false,
     "Pivella : le facteur d'échelle QT_SCALE_FACTOR=1000 n'est pas utilisable : il doit être "
     "compris entre 0,25 et 8."},
    {"scale 0", "", 24, "0", false, "QT_SCALE_FACTOR=0 n'est pas"},
    {"scale 0.2", "", 24, "0.2", false, "QT_SCALE_FACTOR=0.2 n'est pas"},
    {"negative scale", "", 24, "-1", false, "QT_SCALE_FACTOR=-1 n'est pas"},
    {"scale nan", "", 24, "nan", false, "QT_SCALE_FACTOR=nan n'est pas"},
    {"scale inf", "", 24, "inf", false, "QT_SCALE_FACTOR=inf n'est pas"},
    {"scale 8.5", "", 24, "8.5", false, "QT_SCALE_FACTOR=8.5 n'est pas"},
    {"scale that is no number with control bytes", "", 24, "1e9\x1b[2J", true, ""},
    {"huge scale written 1e9", "", 24, "1e9", false, "QT_SCALE_FACTOR=1e9 n'est pas"},
    {"huge scale with a tab", "", 24, "1000\t", false, "QT_SCALE_FACTOR=1000? n'est pas"},
    {"scale no number", "", 24, "abc", true, ""},
    {"scale empty", "", 24, "", true, ""},
    {"scale 1000 offscreen", "offscreen", 0, "1000", false, "QT_SCALE_FACTOR=1000"},
};

class DisplayRefusalTest : public testing::TestWithParam<Refusal> {};

// X answers on ":1" with the row's depth and Wayland is unavailable, so only the depth and the
// scale factor decide the result.
TEST_P(DisplayRefusalTest, SaysWhyInOneLine) {
    const Refusal& c = GetParam();
    DisplaySession session;
    session.platform = c.platform;
    session.xDisplay = ":1";
    session.xReachable = [] { return true; };
    session.xDepth = [&c] { return c.depth; };
    session.waylandReachable = [] { return false; };
    session.waylandPluginThere = [] { return false; };
    // A nullptr scale leaves scaleFactor untouched, which stands for QT_SCALE_FACTOR not being
    // set.
    if (c.scale != nullptr) session.scaleFactor = c.scale;
    const DisplayChoice choice = ChooseDisplay(session);
    EXPECT_EQ(choice.usable, c.usable) << choice.message;
    if (*c.messagePart == '\0') {
        EXPECT_EQ(choice.message, "");
    } else {
        EXPECT_NE(choice.message.find(c.messagePart), std::string::npos) << choice.message;
        EXPECT_EQ(choice.message.find('\n'), std::string::npos);
        // The message must carry no escape byte, so control bytes taken from the environment never
        // reach the terminal.
        EXPECT_EQ(choice.message.find('\x1b'), std::string::npos);
    }
}

// Names are built the same way as for ChooseDisplayTest, because gtest names allow only letters,
// digits and '_'.
INSTANTIATE_TEST_SUITE_P(Refusals, DisplayRefusalTest, testing::ValuesIn(Refusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

} // namespace
