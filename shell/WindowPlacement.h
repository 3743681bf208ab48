// The calculator window's place on the screen: the saved place comes back just before the
// first show (centred on the screen at a first run), and is saved at the close.
#pragma once

#include "shell/PlacementStore.h"

class QWidget;

class WindowPlacement {
public:
    // The place is saved in `settings`.
    WindowPlacement(QWidget* window, const SettingsFile& settings)
        : window_(window), store_(settings) {}

    // The saved place, once per run. It is given while the window has no native window yet:
    // its position is then taken as that of its frame, which the window manager puts there.
    // (Moved once shown, the frame's position would be taken for the client area's, and the
    // window would creep by its title bar at every start.)
    void RestoreOnce();
    bool Restored() const { return restored_; }
    // Just before each show: the saved place at the first one; at every later one that brings
    // the window back (from the notification area, minimised), the same fit on its screen as
    // at the start, since the screen may have changed while it was away.
    void BeforeShow();
    // Saves the window's place as it is now; a window never shown in this run keeps the place
    // saved before.
    void Save() const;

private:
    QWidget* const window_;
    PlacementStore store_;
    bool restored_ = false;
    bool shown_ = false;
};
