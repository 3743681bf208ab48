// Where the program keeps each of its files, in its two layouts.
//
// Portable: everything lies in the executable's folder (the settings file named after the
// executable, AppSkins/, Help/, Images/, Datas/, the scratch folder <name>_TMP/ and the
// modules loaded on demand, such as the print module).
//
// Installed: chosen when the executable runs from the install prefix's binary folder
// compiled into the build (/usr/bin for the package). Nothing is ever written beside the
// executable: the settings go to $XDG_CONFIG_HOME/pivella/, the user's skins, pictures and
// data to $XDG_DATA_HOME/pivella/, the scratch folder to $XDG_CACHE_HOME/pivella/, and the
// shipped skins and manual are read from <datadir>/pivella/ and the modules loaded on demand
// from the private library folder <libdir>/pivella/. Shortcuts start the program by its name.
//
// Unknown: the executable's folder could not be found. Every folder is empty: the program
// creates, writes and deletes nothing, and never takes the current folder instead.
//
// Every folder value is an absolute path ending in "/", or empty when it is unknown.
#pragma once

#include <QString>

enum class ProgramLayout { Unknown, Portable, Installed };

// The base folders of the freedesktop layout, as the environment gives them (raw values:
// a relative or empty XDG value is ignored, as the freedesktop rules say).
struct XdgHomes {
    QString Home;
    QString ConfigHome;
    QString DataHome;
    QString CacheHome;
};

// Where the build installs the program: its binary folder, its data folder (datadir) and its
// library folder (libdir).
struct InstallPlace {
    QString BinFolder;
    QString DataFolder;
    QString LibFolder;
};

struct ProgramFolders {
    ProgramLayout Layout = ProgramLayout::Unknown;
    QString ExePath;     // the executable, as the program reaches it
    QString AppFolder;   // the executable's folder
    QString ExeBaseName; // the executable's name without its extension
    QString SettingsFile;
    QString SettingsFolder; // the settings file's folder, made before the first write
    QString ShippedSkins;   // the skins that came with the program (read only when installed)
    QString UserSkins;      // the user's own skins: the only ones that may be deleted
    QString Manual;         // the manual file
    QString Images;
    QString Datas;
    QString Scratch;    // removed at close
    QString DataFolder; // "inside the program folder" for the safe-delete rule
    QString Modules;    // the modules the program loads only when needed (printing)
    // How desktop entries start the program and which picture they show: the absolute
    // path (portable) or the bare name (installed). Empty when no desktop entry can name the
    // program (its path is not valid UTF-8).
    QString LaunchTarget;
    QString LaunchIcon;
    // The white picture shown where a picture is missing: Datas + "ImgNotFound.Jpg".
    QString PlaceholderPicture;
    // The desktop's folders where shortcuts go (SpecialFolders.h), read from the environment
    // when the folders are decided for a running program; the all-users desktop is empty.
    QString Desktop;
    QString Startup;
    QString CommonDesktop;
    QString CommonStartup;
};

// The layout rule: every folder for the executable at exePath (absolute; empty when it is
// not known). `launchable` is false when the path is only a private alias of the real one
// (see RunningExecutablePath), so no desktop entry may carry it.
ProgramFolders DecideProgramFolders(const QString& exePath, const XdgHomes& homes,
                                    const InstallPlace& place, bool launchable = true);

// The environment's HOME and XDG_* base folders, read now.
XdgHomes CurrentXdgHomes();
// The install place compiled into the build, its binary folder resolved to its real location.
InstallPlace CompiledInstallPlace();

// The running executable's path, from /proc/self/exe, whatever the bytes of its name. A path
// that the file-name codec cannot give back byte for byte is reached through an alias
// ("/proc/self/fd/<n>/<name>", the folder held open for the process's life) and `aliased` is
// set. Empty when the executable cannot be found.
QString RunningExecutablePath(bool* aliased = nullptr);

// The running program's own settings file, as its folders name it (RunningProgramFolders):
// empty when the executable's folder is unknown.
QString RunningProgramSettingsFile();
// DecideProgramFolders for the running executable in the current environment, the desktop's
// folders included. The program decides its folders once, at its start, with this call.
ProgramFolders RunningProgramFolders();
// The same for a program at exePath (the running executable when empty). The executable is a
// file by definition: its folder and base name are taken as such, even when the path is not
// there (yet) or its name has no extension.
ProgramFolders ProgramFoldersFor(const QString& exePath);

// True when the program's folder, upper-cased, lies in one of the maker's development folders
// "/DEVOLM/" or "/DEVQX/".
bool IsDevelopmentFolder(const ProgramFolders& folders);
