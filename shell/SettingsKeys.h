// Every key of the calculator's settings file (toolbox/IniFile.h): its section, its name, its
// default and, for a number, the range a value read is brought into. Every reader and writer of
// the settings goes through these entries (of the kinds in toolbox/SettingsTable.h), so a key's
// name, default and range are written here only; the skin's key is beside the skin engine that
// reads it (ui/skins/RecordedSkinKey.h).
//
//   section        key            kind    default                       range
//   "Calc"         "TopMost"      flag    off
//   "Calc"         "ShowHint"     flag    on
//   "Calc"         "Fix"          number  4 (engine/FixDigits.h)        0 to 10
//   "Calc"         "Mode"         flag    on (classic mode; off: RPN)
//   "Calc"         the placement keys below (the placement store's section)
//   "Application"  "SkinFile"     text    "Guirelax.skn" in the skins folders (SkinFolders.h)
//   "Tape"         "Open"         flag    off (the tape window shown)
//   "Tape"         "Keep"         flag    off (the tape kept from one run to the next)
//   "Tape"         "Left" "Top"   number  -1 (no place yet: beside the calculator)
//   "Tape"         "Width" "Height" number 320, 360
//
// The placement keys are written together by the placement store (shell/PlacementStore.h);
// those it reads back take the window's own values as defaults (its frame, the screen's dots
// per inch), so only their names and fixed defaults are here.
#pragma once

#include "engine/FixDigits.h"
#include "toolbox/SettingsTable.h"
#include "ui/skins/RecordedSkinKey.h"

namespace Settings {

inline constexpr char CalcSection[] = "Calc";

// The window's options.
inline constexpr FlagSetting TopMost{{CalcSection, "TopMost"}, false};
inline constexpr FlagSetting ShowHint{{CalcSection, "ShowHint"}, true};
// The engine's Fix: its default and its bounds are the engine's.
inline constexpr NumberSetting Fix{
    {CalcSection, "Fix"}, pivella::DefaultFixDigits, pivella::MinFixDigits, pivella::MaxFixDigits};
// On: classic mode; off: RPN mode.
inline constexpr FlagSetting Mode{{CalcSection, "Mode"}, true};

// The window's placement.
inline constexpr char PlacementSection[] = "Calc";
inline constexpr NumberSetting FormVersion{{PlacementSection, "FormVersion"}, 0};
inline constexpr TextSetting PlacementFlags{{PlacementSection, "Flags"}, "0"};
// 1: shown normally; 2: minimised or hidden in the notification area.
inline constexpr NumberSetting ShowCmd{{PlacementSection, "ShowCmd"}, 1, 1, 2};
inline constexpr IniKey PixelsPerInch{PlacementSection, "PixelsPerInch"};
inline constexpr TextSetting MinMaxPos{{PlacementSection, "MinMaxPos"}, "-1,-1,-1,-1"};
inline constexpr IniKey NormPos{PlacementSection, "NormPos"};
inline constexpr FlagSetting Visible{{PlacementSection, "Visible"}, true};

// The tape window: whether it is open, where, and whether the tape is kept between runs (in a
// file of its own beside the settings file). A section of its own, so that a settings file
// written before it reads as before.
inline constexpr char TapeSection[] = "Tape";
inline constexpr FlagSetting TapeOpen{{TapeSection, "Open"}, false};
inline constexpr FlagSetting TapeKept{{TapeSection, "Keep"}, false};
inline constexpr NumberSetting TapeLeft{{TapeSection, "Left"}, -1};
inline constexpr NumberSetting TapeTop{{TapeSection, "Top"}, -1};
inline constexpr NumberSetting TapeWidth{{TapeSection, "Width"}, 320, 120, 4000};
inline constexpr NumberSetting TapeHeight{{TapeSection, "Height"}, 360, 80, 4000};

// Every key above, for checks over the whole file.
inline constexpr IniKey AllKeys[] = {
    TopMost.Where,        ShowHint.Where,  Fix.Where,        Mode.Where,      FormVersion.Where,
    PlacementFlags.Where, ShowCmd.Where,   PixelsPerInch,    MinMaxPos.Where, NormPos,
    Visible.Where,        SkinFile.Where,  TapeOpen.Where,   TapeKept.Where,  TapeLeft.Where,
    TapeTop.Where,        TapeWidth.Where, TapeHeight.Where,
};
// The numbers whose values read are kept within a range.
inline constexpr const NumberSetting* RangedNumbers[] = {&Fix, &ShowCmd, &TapeWidth, &TapeHeight};

} // namespace Settings
