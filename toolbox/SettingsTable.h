// Every key of the settings file (IniFile.h): its section, its name, its default and, for a
// number, the range a value read is brought into. Every reader and writer of the settings goes
// through these entries, so a key's name, default and range are written here only.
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
#include "toolbox/IniFile.h"

#include <QString>

#include <limits>

struct IniKey {
    const char* Section;
    const char* Key;
};

// Stored as "1" or "0"; any other integer reads as on, anything else as the default.
struct FlagSetting {
    IniKey Where;
    bool Default;
};

// Stored in decimal. A value read outside Min to Max is brought to the nearest bound; anything
// that is not an integer reads as the default.
struct NumberSetting {
    IniKey Where;
    int Default;
    int Min = std::numeric_limits<int>::min();
    int Max = std::numeric_limits<int>::max();
};

// Stored as written; a key present with nothing after "=" reads as the empty text.
struct TextSetting {
    IniKey Where;
    const char* Default;
};

namespace Settings {

inline constexpr char CalcSection[] = "Calc";
inline constexpr char ApplicationSection[] = "Application";

// The window's options.
inline constexpr FlagSetting TopMost{{CalcSection, "TopMost"}, false};
inline constexpr FlagSetting ShowHint{{CalcSection, "ShowHint"}, true};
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

// The skin the user chose: the full path of its file; empty for the built-in skin. The default
// is the file of that name in the skins folders (ListedSkinFile).
inline constexpr TextSetting SkinFile{{ApplicationSection, "SkinFile"}, "Guirelax.skn"};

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

// Reading and writing through the entries, in the settings file given (IniFile.h). Writes
// return false when the value could not be stored.
bool ReadSetting(const SettingsFile& file, const FlagSetting& setting);
bool WriteSetting(const SettingsFile& file, const FlagSetting& setting, bool value);
int ReadSetting(const SettingsFile& file, const NumberSetting& setting);
bool WriteSetting(const SettingsFile& file, const NumberSetting& setting, int value);
QString ReadSetting(const SettingsFile& file, const TextSetting& setting);
// The stored text, or `defaultValue` when the key is absent (a default worked out at run time).
QString ReadSetting(const SettingsFile& file, const TextSetting& setting,
                    const QString& defaultValue);
bool WriteSetting(const SettingsFile& file, const TextSetting& setting, const QString& value);
