// The settings key of the skin the user chose, read at the start and written by the skin
// chooser (RecordedSkin.cpp); listed with the calculator's other keys (shell/SettingsKeys.h).
#pragma once

#include "toolbox/SettingsTable.h"

namespace Settings {

inline constexpr char ApplicationSection[] = "Application";

// The skin the user chose: the full path of its file; empty for the built-in skin. The default
// is the file of that name in the skins folders (ListedSkinFile).
inline constexpr TextSetting SkinFile{{ApplicationSection, "SkinFile"}, "Guirelax.skn"};

} // namespace Settings
