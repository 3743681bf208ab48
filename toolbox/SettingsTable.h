// The kinds of settings a program keeps in its settings file (IniFile.h): a key is named by its
// section and its name, and has a default and, for a number, the range a value read is brought
// into. A program lists its own keys as constants of these kinds (the calculator's are in
// shell/SettingsKeys.h), so that a key's name, default and range are written in one place, and
// reads and writes them through the functions below.
#pragma once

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
