// Process-wide values of the toolbox: the program's folders (decided by ProgramFolders.h), the
// settings file path, the shell folders and the theme colour. The folders are plain variables,
// filled once by the toolbox start-up and readable by every part of the program; they keep their
// contents until the process ends.
//
// Every folder value is an absolute path ending in "/", or the empty text when the
// folder is unknown (no "/" is ever added to an empty text).
#pragma once

#include <QColor>
#include <QString>

// Full path of the running executable.
extern QString ExePath;
// Folder of the executable, ending in "/".
extern QString AppFolder;
// File name of the executable without its extension ("pivella").
extern QString ExeBaseName;
// Full path of the settings file; empty until set (see IniFile.h: SetIniFileName).
extern QString IniFileName;
// Pictures (portable: AppFolder + "Images/").
extern QString ImagesFolder;
// Data files (portable: AppFolder + "Datas/").
extern QString DatasFolder;
// The program's scratch folder (portable: AppFolder + ExeBaseName + "_TMP/"), removed at
// shutdown.
extern QString AppTempFolder;
// The user's own skins (portable: AppFolder + "AppSkins/"); the only skins that may be deleted.
extern QString SkinsFolder;
// The skins shipped with the program (portable: the same folder as SkinsFolder).
extern QString ShippedSkinsFolder;
// The manual file (portable: AppFolder + "Help/Pivella.rtf").
extern QString ManualFile;
// The folder of the modules loaded only when needed, such as the print module (portable:
// AppFolder; installed: <libdir>/pivella/).
extern QString ModulesFolder;
// The folder whose tree counts as the program's own for the safe-delete rule (portable:
// AppFolder).
extern QString ProgramDataFolder;
// How desktop entries start the program and their picture (see ProgramFolders.h); empty when
// no desktop entry can name the program.
extern QString LaunchTarget;
extern QString LaunchIcon;
// The user's desktop folder.
extern QString DesktopFolder;
// The user's autostart folder.
extern QString StartupFolder;
// The all-users desktop folder (none on Linux: empty).
extern QString CommonDesktopFolder;
// The all-users autostart folder.
extern QString CommonStartupFolder;
// DatasFolder + "ImgNotFound.Jpg".
extern QString PlaceholderPicture;
// The colour menus, panels and dialogs are tinted from: the main window's colour as the last
// skin applied left it, or the system button-face colour while no skin has been applied (or
// after SetThemeColor with an invalid colour).
QColor ThemeColor();
// Only the main window's after-skin step sets it (ui/SkinDerivedColors.h: ApplyMainAfterSkin).
void SetThemeColor(const QColor& color);
