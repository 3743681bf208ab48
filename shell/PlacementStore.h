// The window placement store: saves the window's position into the settings file at the close
// request and puts it back when the window is first shown, as long as the screen's dots per
// inch have not changed. Keys (shell/SettingsKeys.h), in its placement section: "FormVersion",
// "Flags", "ShowCmd", "PixelsPerInch", "MinMaxPos", "NormPos" and "Visible".
#pragma once

#include "shell/SettingsKeys.h"
#include "toolbox/ScreenFit.h"

#include <QRect>
#include <QString>

class QWidget;

class PlacementStore {
public:
    static constexpr int Version = 0;

    // The store for the settings file given.
    explicit PlacementStore(const SettingsFile& settings = {}) : settings_(settings) {}

    // Writes the placement keys for `window` ("Visible" as given) in one replacement of the
    // settings file. With `keepSavedPlace`, a place already saved is written back as it was
    // read, not taken from the window (a window never shown in the run has not been framed by
    // the window manager: its frame is not known, and the place would shift by it). A place
    // off every screen is never saved either: the saved one stays.
    void Save(const QWidget* window, bool visible, bool keepSavedPlace = false) const;

    // Moves `window` to the saved position when one was saved at the current dots per inch.
    // A saved place where the window would not lie wholly on the available area of its screen
    // (the one it overlaps most, else the nearest) is moved, not resized, to the nearest place
    // where it does; a place that fits is kept exactly. Returns true when moved.
    bool Restore(QWidget* window) const;

    // The screen's dots per inch as saved ("PixelsPerInch").
    static int ScreenPixelsPerInch(const QWidget* window);

private:
    SettingsFile settings_;
    const QString section_ = QString::fromLatin1(Settings::PlacementSection);
};
