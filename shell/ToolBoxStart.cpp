/*
 * Creates the toolbox module under its owner and deletes it on stop.
 */
#include "shell/ToolBoxStart.h"

#include "toolbox/ToolBox.h"

ToolBox* StartToolBox(QObject* owner, const ProgramFolders& folders) {
    return new ToolBox(owner, folders);
}

void StopToolBox(ToolBox*& toolBox) {
    delete toolBox;
    // A repeated stop then deletes null, which does nothing.
    toolBox = nullptr;
}
