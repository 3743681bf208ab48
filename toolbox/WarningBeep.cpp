/*
 * Reads and writes the X server's keyboard bell volume through Qt's own X11 connection when XCB
 * support is built in; otherwise the switch always reads as unknown and ignores writes. BellKeeper
 * remembers the volume found at its construction and writes only while the bell still reads what
 * it last held.
 */
#include "toolbox/WarningBeep.h"

#include <QGuiApplication>

#include <cstdlib>

#if __has_include(<xcb/xcb.h>) && defined(PIVELLA_HAS_XCB)
#include <xcb/xcb.h>
#define PIVELLA_X11_BELL 1
#endif

namespace {

#ifdef PIVELLA_X11_BELL
// Null when there is no application object or Qt is not running on X11, so callers then read
// unknown and write nothing.
xcb_connection_t* X11Connection() {
    auto* app = qGuiApp;
    if (!app) return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

std::optional<int> ReadX11Bell() {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return std::nullopt;
    xcb_get_keyboard_control_reply_t* reply =
        xcb_get_keyboard_control_reply(connection, xcb_get_keyboard_control(connection), nullptr);
    if (!reply) return std::nullopt;
    const int percent = reply->bell_percent;
    std::free(reply);
    return percent;
}

void WriteX11Bell(int percent) {
    xcb_connection_t* connection = X11Connection();
    if (!connection || percent < 0 || percent > 100) return;
    const uint32_t value = static_cast<uint32_t>(percent);
    xcb_change_keyboard_control(connection, XCB_KB_BELL_PERCENT, &value);
    xcb_flush(connection);
}
#endif

} // namespace

BeepSwitch SystemBeepSwitch() {
#ifdef PIVELLA_X11_BELL
    return {ReadX11Bell, WriteX11Bell};
#else
    return {[] { return std::optional<int>(); }, [](int) {}};
#endif
}

void SetWarningBeep(const BeepSwitch& beep, int percent) {
    if (!beep.Read || !beep.Write) return;
    const std::optional<int> current = beep.Read();
    if (current && *current != percent) beep.Write(percent);
}

BellKeeper::BellKeeper(BeepSwitch beep) : beep_(std::move(beep)) {
    if (beep_.Read) found_ = beep_.Read();
    held_ = found_;
}

// Example: found 50, Set(0) writes 0 and holds 0; if the user then sets 30, Read gives 30, which
// differs from the held 0, so nothing more is written, PutBack included.
void BellKeeper::Set(int percent) {
    if (!held_ || !beep_.Read || !beep_.Write) return;
    const std::optional<int> current = beep_.Read();
    if (current != held_) return; // changed by someone else: it is theirs now
    if (*current == percent) return;
    beep_.Write(percent);
    held_ = percent;
}

void BellKeeper::PutBack() {
    if (found_) Set(*found_);
}
