// The toolbox: created first by the main window, it fills the process-wide values
// (ToolBoxValues.h) from the program's layout (ProgramFolders.h), prepares its folders, fixes
// the settings file path and follows the application's activation (AppActivity.h). It is ready
// (ToolBoxReady) 200 ms after creation. Its destruction removes the scratch folder and puts
// the warning-beep switch back as it was found.
//
// Folders that cannot be created (a read-only program folder) are silently left missing.
// When the executable's folder cannot be found, no folder is created or deleted and the
// program says so once on its standard error.
#pragma once

#include "toolbox/AppActivity.h"
#include "toolbox/ProgramFolders.h"
#include "toolbox/WarningBeep.h"

#include <QObject>
#include <QString>

#include <memory>

class TOlmToolBox : public QObject {
public:
    // `exePath` is the program's path (default: the running executable); its folders follow
    // the layout rule in the current environment.
    explicit TOlmToolBox(QObject* owner = nullptr, const QString& exePath = {},
                         TBeepSwitch beep = SystemBeepSwitch());
    // The toolbox for folders already decided.
    TOlmToolBox(QObject* owner, const TProgramFolders& folders, TBeepSwitch beep);
    ~TOlmToolBox() override;

    bool ToolBoxReady() const { return toolBoxReady_; }
    TAppActivity& Activity() { return *activity_; }

private:
    void DataModuleCreate(const TProgramFolders& folders);
    void DataModuleDestroy();

    bool toolBoxReady_ = false;
    std::unique_ptr<TAppActivity> activity_;
};

// True when AppFolder, upper-cased, lies in one of the maker's development folders
// "/DEVOLM/" or "/DEVQX/".
bool IsDevelopmentFolder();
