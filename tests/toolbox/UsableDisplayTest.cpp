// The display chosen before the application starts: one row per session kind.
#include "toolbox/UsableDisplay.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct Case {
    const char* name;
    const char* platform; // QT_QPA_PLATFORM
    const char* display;  // DISPLAY
    bool xAnswers;
    bool waylandPlugin;
    bool compositor;
    bool usable;
    const char* chosen;      // platform given to Qt, "" for none
    const char* messagePart; // a part of the one line said, "" for silence
    bool nativeWayland;
};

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

TEST_P(ChooseDisplayTest, SaysWhatItChoosesInOneLine) {
    const Case& c = GetParam();
    int probes = 0;
    DisplaySession session;
    session.platform = c.platform;
    session.xDisplay = c.display;
    session.xReachable = [&] { return ++probes, c.xAnswers; };
    session.waylandReachable = [&] { return ++probes, c.compositor; };
    session.waylandPluginThere = [&] { return ++probes, c.waylandPlugin; };
    const DisplayChoice choice = ChooseDisplay(session);
    EXPECT_EQ(choice.usable, c.usable);
    EXPECT_EQ(choice.platform, c.chosen);
    EXPECT_EQ(choice.nativeWayland, c.nativeWayland);
    if (*c.messagePart == '\0') {
        EXPECT_EQ(choice.message, "");
    } else {
        EXPECT_NE(choice.message.find(c.messagePart), std::string::npos) << choice.message;
        EXPECT_EQ(choice.message.find('\n'), std::string::npos);
    }
    if (std::string(c.platform) == "offscreen") {
        EXPECT_EQ(probes, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Sessions, ChooseDisplayTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

} // namespace
