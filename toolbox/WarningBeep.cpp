#include "toolbox/WarningBeep.h"

#include <QGuiApplication>

#include <cstdlib>

#if __has_include(<xcb/xcb.h>) && defined(PIVELLA_HAS_XCB)
#include <xcb/xcb.h>
#define PIVELLA_X11_BELL 1
#endif

namespace {

#ifdef PIVELLA_X11_BELL
xcb_connection_t* X11Connection() {
    auto* app = qGuiApp;
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::optional<bool> ReadX11Bell() {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return std::nullopt;
    xcb_get_keyboard_control_reply_t* reply =
        xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr);
    if (!reply) return std::nullopt;
    const bool on = reply->bell_percent > 0;
    std::free(reply);
    return on;
}

void WriteX11Bell(bool on) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    // -1 puts the bell back at the server's default volume.
    const uint32_t percent = on ? static_cast<uint32_t>(-1) : 0;
    xcb_change_keyboard_control(connection, XCB_KB_BELL_PERCENT, &percent);
    xcb_flush(connection);
}
#endif

} // namespace

TBeepSwitch SystemBeepSwitch() {
#ifdef PIVELLA_X11_BELL
    return {ReadX11Bell, WriteX11Bell};
#else
    return {[] { return std::optional<bool>(); }, [](bool) {}};
#endif
}

void SetWarningBeep(const TBeepSwitch& beep, bool on) {
    if (!beep.Read || !beep.Write) return;
    const std::optional<bool> current = beep.Read();
    if (current && *current != on) beep.Write(on);
}
