// The calculator window's options as one value: top-most, hints, the Fix, the mode and the
// tape's (open, kept, its place), each with its key, default and range from
// shell/SettingsKeys.h. The window reads them once at its start into this value; from then on
// the part that owns an option (the options for top-most and the hints, the engine for the Fix
// and the mode, the tape for its own) changes it through its setter, which keeps the new value
// and writes it to the settings file at once. The widgets (the menu's check marks, the Fix box)
// only show what the value and the engine hold. The window's placement and the skin are kept by
// their own stores (shell/PlacementStore.h, ui/skins/RecordedSkinKey.h).
#pragma once

#include "engine/Mode.h"
#include "shell/SettingsKeys.h"
#include "toolbox/IniFile.h"

#include <QPoint>
#include <QSize>

class WindowSettings {
public:
    // Every option at its default, tied to no settings file.
    WindowSettings() = default;
    // The options stored in `file`, each read as its key says (a number brought into its range,
    // a missing or unreadable value read as the default); the setters write to `file`.
    static WindowSettings Read(const SettingsFile& file);

    bool TopMost() const { return topMost_; }
    void SetTopMost(bool on);
    bool HintsShown() const { return hintsShown_; }
    void SetHintsShown(bool shown);
    int Fix() const { return fix_; }
    void SetFix(int digits);
    pivella::Mode Mode() const { return mode_; }
    void SetMode(pivella::Mode mode);
    bool TapeOpen() const { return tapeOpen_; }
    void SetTapeOpen(bool open);
    bool TapeKept() const { return tapeKept_; }
    void SetTapeKept(bool kept);
    // The tape window's place: (-1, -1) before it was ever placed (beside the calculator).
    QPoint TapePosition() const { return tapePosition_; }
    QSize TapeSize() const { return tapeSize_; }
    void SetTapePlace(QPoint position, QSize size);

private:
    SettingsFile file_;
    bool topMost_ = Settings::TopMost.Default;
    bool hintsShown_ = Settings::ShowHint.Default;
    int fix_ = Settings::Fix.Default;
    pivella::Mode mode_ = Settings::Mode.Default ? pivella::Mode::Classic : pivella::Mode::Rpn;
    bool tapeOpen_ = Settings::TapeOpen.Default;
    bool tapeKept_ = Settings::TapeKept.Default;
    QPoint tapePosition_{Settings::TapeLeft.Default, Settings::TapeTop.Default};
    QSize tapeSize_{Settings::TapeWidth.Default, Settings::TapeHeight.Default};
};
