// What the program's parts need to know of its place: its folders, decided once at the start
// (ProgramFolders.h), and its settings file (IniFile.h), the one those folders name. The
// program start makes one and hands it to the calculator window, which passes it on to what
// needs it; tests make their own, pointing at a temporary folder.
#pragma once

#include "toolbox/IniFile.h"
#include "toolbox/ProgramFolders.h"

struct ProgramContext {
    ProgramContext() = default;
    // Folders that name no settings file (the executable's folder unknown) give no file.
    explicit ProgramContext(const ProgramFolders& programFolders)
        : folders(programFolders), settings(programFolders.SettingsFile.isEmpty()
                                                ? SettingsFile()
                                                : SettingsFile(programFolders.SettingsFile)) {}

    ProgramFolders folders;
    SettingsFile settings;
};
