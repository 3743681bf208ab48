// What the program's parts need to know of its place and its run: its folders, decided once at
// the start (ProgramFolders.h), its settings file (IniFile.h), the one those folders name, the
// windows that must be found again while it runs, and how its error box is shown. The program
// start makes one and hands it to the calculator window, which passes it on to what needs it;
// tests make their own, pointing at a temporary folder.
#pragma once

#include "toolbox/IniFile.h"
#include "toolbox/ProgramFolders.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// The program's windows that another part finds again while they are open: the calculator
// window (a second start of the program brings it back) and the manual's viewer (a second
// opening brings it forward). Each is null while it is not open.
struct OpenWindows {
    QPointer<QWidget> calculator;
    QPointer<QWidget> manual;
};

// Shows an error box: its owner, its title and its text.
using ErrorBoxHandler =
    std::function<void(QWidget* parent, const QString& title, const QString& text)>;

struct ProgramContext {
    ProgramContext() = default;
    // Folders that name no settings file (the executable's folder unknown) give no file.
    explicit ProgramContext(const ProgramFolders& programFolders)
        : folders(programFolders), settings(programFolders.SettingsFile.isEmpty()
                                                ? SettingsFile()
                                                : SettingsFile(programFolders.SettingsFile)) {}

    ProgramFolders folders;
    SettingsFile settings;
    // One record for the whole run: every copy of this context shares it, so a part handed a
    // copy finds what another part opened.
    std::shared_ptr<OpenWindows> windows = std::make_shared<OpenWindows>();
    // Empty: the program's own modal error box. Tests give their own, so that no modal box ever
    // blocks them.
    ErrorBoxHandler errorBox;
};
