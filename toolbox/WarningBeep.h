// The system's warning-beep switch. On X11 it is the X server's keyboard bell, on while
// its volume is above 0; elsewhere (Wayland, offscreen) the switch cannot be read, reads
// as unknown and is never written.
#pragma once

#include <functional>
#include <optional>

struct TBeepSwitch {
    std::function<std::optional<bool>()> Read; // unknown when the switch cannot be read
    std::function<void(bool on)> Write;
};

// The switch of the display the program runs on.
TBeepSwitch SystemBeepSwitch();

// Sets the switch to `on`, writing only when it reads differently; an unknown switch is
// left alone.
void SetWarningBeep(const TBeepSwitch& beep, bool on);
