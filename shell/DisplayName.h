// Which display the program shows its windows on, as a short text fit for a file name. Two
// starts on different displays (two X servers, an X display and a Wayland session) have
// different names; two starts on the same display the same one.
#pragma once

#include <QString>

// The display of the running application: its X display (from DISPLAY) under X11, its
// Wayland display (WAYLAND_DISPLAY) under Wayland, else the platform's own name.
QString CurrentDisplayName();

// The same for a platform name ("xcb", "wayland", ...) and the two environment values:
// - X11: "host:D" with the screen number dropped (":0.1" is ":0"; "unix:0" is ":0");
// - Wayland: the socket's name ("wayland-0" when none is given);
// - anything else: the platform's name.
// Characters other than letters, digits and ".:_-" become "_"; a name longer than 40
// characters is replaced by a digest of it.
QString DisplayNameFor(const QString& platform, const QString& x11Display,
                       const QString& waylandDisplay);
