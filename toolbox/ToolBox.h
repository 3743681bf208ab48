// The toolbox: created first by the main window with the program's folders as decided at the
// start (ProgramFolders.h), it prepares those folders and follows the application's activation
// (AppActivity.h). It is ready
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

class ToolBox : public QObject {
public:
    // The toolbox for the program's folders (ProgramFolders.h), decided before.
    ToolBox(QObject* owner, const ProgramFolders& folders, BeepSwitch beep = SystemBeepSwitch());
    ~ToolBox() override;

    bool ToolBoxReady() const { return toolBoxReady_; }
    AppActivity& Activity() { return *activity_; }

private:
    void SetUp(const ProgramFolders& folders);
    void TearDown();

    ProgramFolders folders_; // its scratch folder is removed at destruction
    bool toolBoxReady_ = false;
    std::unique_ptr<AppActivity> activity_;
};
