// The toolbox: created first by the main window, it fills the process-wide values
// (ToolBoxValues.h), prepares the program's folders beside the executable, fixes the
// settings file path and follows the application's activation (AppActivity.h). It is ready
// (ToolBoxReady) 200 ms after creation. Its destruction removes the scratch folder and puts
// the warning-beep switch back as it was found.
//
// Folders that cannot be created (a read-only program folder) are silently left missing.
#pragma once

#include "toolbox/AppActivity.h"
#include "toolbox/OlmThreadTimer.h"
#include "toolbox/WarningBeep.h"

#include <QObject>
#include <QString>

#include <memory>

class TOlmToolBox : public QObject {
public:
    // `exePath` is the program's path (default: the running executable); the folders are
    // prepared beside it.
    explicit TOlmToolBox(QObject* owner = nullptr, const QString& exePath = {},
                         TBeepSwitch beep = SystemBeepSwitch());
    ~TOlmToolBox() override;

    bool ToolBoxReady() const { return toolBoxReady_; }
    TAppActivity& Activity() { return *activity_; }

private:
    void DataModuleCreate(const QString& exePath);
    void DataModuleDestroy();
    void Tmr_InitTimer();

    bool toolBoxReady_ = false;
    TOlmThreadTimer Tmr_Init;
    std::unique_ptr<TAppActivity> activity_;
};

// True when AppFolder, upper-cased, lies in one of the maker's development folders
// "/DEVOLM/" or "/DEVQX/".
bool IsDevelopmentFolder();
