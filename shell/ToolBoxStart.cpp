#include "shell/ToolBoxStart.h"

#include "toolbox/ToolBox.h"

TOlmToolBox* StartToolBox(QObject* owner, const TProgramFolders& folders) {
    return new TOlmToolBox(owner, folders);
}

void StopToolBox(QObject*& toolBox) {
    delete toolBox;
    toolBox = nullptr;
}
