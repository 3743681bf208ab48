#include "toolbox/UsableDisplay.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#ifdef PIVELLA_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace {

const char* const Prefix = "Pivella : ";

std::string Quoted(const std::string& text) {
    return "« " + text + " »";
}

// The first platform of the user's choice ("wayland;xcb" tries wayland first; options follow
// a colon).
std::string FirstPlatform(const std::string& platform) {
    return platform.substr(0, platform.find_first_of(";:"));
}

bool IsWayland(const std::string& name) {
    return name.rfind("wayland", 0) == 0;
}

// Fewer bits per pixel than this cannot show the window's colours (an 8-bit screen draws it
// black).
constexpr int SmallestDepth = 15;

// Why X11 cannot be used, or empty when it can.
std::string WhyNoX(const DisplaySession& session) {
    if (session.xDisplay.empty()) return "la variable DISPLAY n'est pas définie";
    if (!session.xReachable || !session.xReachable())
        return "l'écran X " + Quoted(session.xDisplay) + " ne répond pas";
    const int depth = session.xDepth ? session.xDepth() : 0;
    if (depth > 0 && depth < SmallestDepth)
        return "l'écran X " + Quoted(session.xDisplay) + " n'a que " + std::to_string(depth) +
               " bits par pixel (il en faut " + std::to_string(SmallestDepth) + " au moins)";
    return {};
}

// The value as one line can show it: at most 40 bytes, every byte outside printable ASCII
// shown as "?".
std::string Shown(const std::string& value) {
    std::string shown;
    for (const char c : value.substr(0, 40))
        shown += (c >= 0x20 && c < 0x7F) ? c : '?';
    return value.size() > 40 ? shown + "..." : shown;
}

// Why the scale factor cannot be used, or empty when it can (or Qt ignores it: a text that is
// no number).
std::string WhyNoScale(const std::optional<std::string>& factor) {
    if (!factor) return {};
    bool ok = false;
    const double value = QString::fromLocal8Bit(factor->c_str()).toDouble(&ok);
    if (!ok || (value >= SmallestScaleFactor && value <= LargestScaleFactor)) return {};
    return Prefix + std::string("le facteur d'échelle QT_SCALE_FACTOR=") + Shown(*factor) +
           " n'est pas utilisable : il doit être compris entre 0,25 et 8.";
}

// Why Wayland cannot be used, or empty when it can.
std::string WhyNoWayland(const DisplaySession& session) {
    if (!session.waylandPluginThere || !session.waylandPluginThere())
        return "le module Wayland de Qt n'est pas installé";
    const std::string name = session.waylandDisplay.empty() ? "wayland-0" : session.waylandDisplay;
    if (!session.waylandReachable || !session.waylandReachable())
        return "aucun compositeur Wayland ne répond sur " + Quoted(name);
    return {};
}

const char* const WaylandLimits =
    "Pivella : sous Wayland, la fenêtre ne peut ni rester au premier plan, ni reprendre sa "
    "place, ni revenir depuis la zone de notification ; Échap ne la réduit donc pas "
    "(QT_QPA_PLATFORM=xcb la fait passer par XWayland, où tout fonctionne).";

} // namespace

DisplayChoice ChooseDisplay(const DisplaySession& session) {
    DisplayChoice choice;
    if (std::string noScale = WhyNoScale(session.scaleFactor); !noScale.empty()) {
        choice.usable = false;
        choice.message = std::move(noScale);
        return choice;
    }
    const std::string asked = FirstPlatform(session.platform);
    const bool askedX = asked.empty() || asked == "xcb";
    if (!askedX && !IsWayland(asked)) return choice; // offscreen, vnc…: Qt's own affair

    if (askedX) {
        const std::string noX = WhyNoX(session);
        if (noX.empty()) {
            if (asked.empty()) choice.platform = "xcb"; // the user's own "xcb:…" stays as given
            return choice;
        }
        // Without an X display, a desktop that runs Wayland still shows the window when the
        // user did not insist on X11.
        if (asked.empty() && WhyNoWayland(session).empty()) {
            choice.platform = "wayland";
            choice.nativeWayland = true;
            choice.message = WaylandLimits;
            return choice;
        }
        choice.usable = false;
        choice.message = Prefix + std::string("aucun écran n'est disponible : ") + noX + ".";
        return choice;
    }

    const std::string noWayland = WhyNoWayland(session);
    if (noWayland.empty()) {
        choice.nativeWayland = true;
        choice.message = WaylandLimits;
        return choice;
    }
    const std::string noX = WhyNoX(session);
    if (noX.empty()) {
        choice.platform = "xcb";
        choice.message = Prefix + std::string("Wayland n'est pas utilisable (") + noWayland +
                         ") : la calculatrice s'ouvre sur l'écran X " + Quoted(session.xDisplay) +
                         ".";
        return choice;
    }
    choice.usable = false;
    choice.message =
        Prefix + std::string("aucun écran n'est disponible : ") + noWayland + ", et " + noX + ".";
    return choice;
}

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// What one connection to the X server tells: whether it answers, and its screen's depth.
struct XServerProbe {
    bool answers = false;
    int depth = 0;
};

XServerProbe ProbeXServer(const std::string& display) {
    XServerProbe probe;
#ifdef PIVELLA_HAS_XCB
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    probe.answers = xcb_connection_has_error(connection) == 0;
    if (probe.answers) {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screen.rem > 0; ++i)
            xcb_screen_next(&screen);
        if (screen.rem > 0) probe.depth = screen.data->root_depth;
    }
    xcb_disconnect(connection);
#else
    probe.answers = !display.empty();
#endif
    return probe;
}

// A compositor listens on the Wayland socket: WAYLAND_DISPLAY (default "wayland-0") under
// XDG_RUNTIME_DIR, or an absolute path. A socket handed over by the parent (WAYLAND_SOCKET)
// counts as there.
bool CompositorListens(const std::string& display) {
    if (!Environment("WAYLAND_SOCKET").empty()) return true;
    const std::string name = display.empty() ? "wayland-0" : display;
    std::string path = name;
    if (name.front() != '/') {
        const std::string runtime = Environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) return false;
        path = runtime + "/" + name;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool listens =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return listens;
}

bool WaylandModuleInstalled() {
    QStringList folders;
    const QString own = QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH"));
    if (!own.isEmpty()) folders << own;
    for (const QString& root : QString::fromLocal8Bit(qgetenv("QT_PLUGIN_PATH")).split(':'))
        if (!root.isEmpty()) folders << root + "/platforms";
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
    for (const QString& folder : folders) {
        if (!QDir(folder).entryList({"libqwayland*.so"}, QDir::Files).isEmpty()) return true;
    }
    return false;
}

} // namespace

DisplaySession CurrentDisplaySession() {
    DisplaySession session;
    session.platform = Environment("QT_QPA_PLATFORM");
    session.xDisplay = Environment("DISPLAY");
    session.waylandDisplay = Environment("WAYLAND_DISPLAY");
    // One connection answers both questions, made when the first is asked.
    auto probe = std::make_shared<std::optional<XServerProbe>>();
    const auto probed = [probe, display = session.xDisplay]() -> const XServerProbe& {
        if (!*probe) *probe = ProbeXServer(display);
        return **probe;
    };
    session.xReachable = [probed] { return probed().answers; };
    session.xDepth = [probed] { return probed().depth; };
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        session.scaleFactor = Environment("QT_SCALE_FACTOR");
    session.waylandReachable = [display = session.waylandDisplay] {
        return CompositorListens(display);
    };
    session.waylandPluginThere = &WaylandModuleInstalled;
    return session;
}

bool WindowCanBeBroughtBack() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
