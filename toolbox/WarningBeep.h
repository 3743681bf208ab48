// The system's warning-beep switch. On X11 it is the X server's keyboard bell, on while
// its volume is above 0; elsewhere (Wayland, offscreen) the switch cannot be read, reads
// as unknown and is never written.
#pragma once

#include <functional>
#include <optional>

struct BeepSwitch {
    // The bell's volume in percent, 0 when it is off; unknown when it cannot be read.
    std::function<std::optional<int>()> Read;
    std::function<void(int percent)> Write;
};

// The switch of the display the program runs on.
BeepSwitch SystemBeepSwitch();

// Sets the bell to `percent`, writing only when it reads differently; an unknown switch is
// left alone.
void SetWarningBeep(const BeepSwitch& beep, int percent);

// The bell as the program holds it. The bell belongs to the user: the keeper writes it only
// while it still reads what the keeper found at start or wrote last, so a change made by
// anyone else meanwhile stays. Putting it back writes exactly the volume found at start.
class BellKeeper {
public:
    explicit BellKeeper(BeepSwitch beep);

    // The volume found at start; unknown when the switch cannot be read.
    std::optional<int> Found() const { return found_; }
    // Sets the bell to `percent`, if it is still the keeper's.
    void Set(int percent);
    // Puts back the volume found at start, if the bell is still the keeper's.
    void PutBack();

private:
    BeepSwitch beep_;
    std::optional<int> found_;
    std::optional<int> held_; // what the bell read at start or was last written to
};
