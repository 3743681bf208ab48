/*
 * Reads and writes typed settings through a SettingsFile. Each setting names its section and key
 * as byte strings in an IniKey, and carries its own default. Number readings are held to the
 * setting's range. Text readings may take a default from the caller instead of the setting's own.
 * Each write returns what the file's write returned.
 */
#include "toolbox/SettingsTable.h"

#include "toolbox/IniFile.h"

#include <algorithm>

namespace {

// Converted as Latin-1, so each byte of the name becomes exactly one character.
QString Section(const IniKey& where) {
    return QString::fromLatin1(where.Section);
}

QString Key(const IniKey& where) {
    return QString::fromLatin1(where.Key);
}

} // namespace

bool ReadSetting(const SettingsFile& file, const FlagSetting& setting) {
    return file.ReadBool(Section(setting.Where), Key(setting.Where), setting.Default);
}

bool WriteSetting(const SettingsFile& file, const FlagSetting& setting, bool value) {
    return file.WriteBool(Section(setting.Where), Key(setting.Where), value);
}

// The result is clamped, so a default outside the range is clamped too. Example: with Min 0 and
// Max 10, a stored 25 reads as 10. Min must not exceed Max, as std::clamp requires.
int ReadSetting(const SettingsFile& file, const NumberSetting& setting) {
    const int read = file.ReadInteger(Section(setting.Where), Key(setting.Where), setting.Default);
    return std::clamp(read, setting.Min, setting.Max);
}

bool WriteSetting(const SettingsFile& file, const NumberSetting& setting, int value) {
    return file.WriteInteger(Section(setting.Where), Key(setting.Where), value);
}

// The default is decoded as UTF-8, unlike the Latin-1 section and key.
QString ReadSetting(const SettingsFile& file, const TextSetting& setting) {
    return ReadSetting(file, setting, QString::fromUtf8(setting.Default));
}

QString ReadSetting(const SettingsFile& file, const TextSetting& setting,
                    const QString& defaultValue) {
    return file.ReadString(Section(setting.Where), Key(setting.Where), defaultValue);
}

bool WriteSetting(const SettingsFile& file, const TextSetting& setting, const QString& value) {
    return file.WriteString(Section(setting.Where), Key(setting.Where), value);
}
