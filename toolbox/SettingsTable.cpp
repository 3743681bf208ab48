#include "toolbox/SettingsTable.h"

#include "toolbox/IniFile.h"

#include <algorithm>

namespace {

QString Section(const IniKey& where) {
    return QString::fromLatin1(where.Section);
}

QString Key(const IniKey& where) {
    return QString::fromLatin1(where.Key);
}

} // namespace

bool ReadSetting(const FlagSetting& setting) {
    return ReadIniBool(Section(setting.Where), Key(setting.Where), setting.Default);
}

bool WriteSetting(const FlagSetting& setting, bool value) {
    return WriteIniBool(Section(setting.Where), Key(setting.Where), value);
}

int ReadSetting(const NumberSetting& setting) {
    const int read = ReadIniInteger(Section(setting.Where), Key(setting.Where), setting.Default);
    return std::clamp(read, setting.Min, setting.Max);
}

bool WriteSetting(const NumberSetting& setting, int value) {
    return WriteIniInteger(Section(setting.Where), Key(setting.Where), value);
}

QString ReadSetting(const TextSetting& setting) {
    return ReadSetting(setting, QString::fromUtf8(setting.Default));
}

QString ReadSetting(const TextSetting& setting, const QString& defaultValue) {
    return ReadIniString(Section(setting.Where), Key(setting.Where), defaultValue);
}

bool WriteSetting(const TextSetting& setting, const QString& value) {
    return WriteIniString(Section(setting.Where), Key(setting.Where), value);
}
