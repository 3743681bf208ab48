// Process-wide values of the toolbox: the program's folders, the settings file path,
// the shell folders, the theme colour and the skin in use. They are plain variables,
// filled once by the toolbox start-up and readable by every part of the program; they
// keep their contents until the process ends.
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
// AppFolder + "Images/".
extern QString ImagesFolder;
// AppFolder + "Datas/".
extern QString DatasFolder;
// AppFolder + ExeBaseName + "_TMP/": the program's scratch folder, removed at shutdown.
extern QString AppTempFolder;
// AppFolder + "AppSkins/" (the main window fills it only if it is still empty).
extern QString SkinsFolder;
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
// The skin file in use; empty for the built-in skin.
extern QString CurrentSkinFile;
// The colour menus, panels and dialogs are tinted from. Invalid (never set) until the
// toolbox start-up gives it the system button-face colour.
extern QColor ThemeColor;
