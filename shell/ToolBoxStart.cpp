#include "shell/ToolBoxStart.h"

#include "toolbox/ToolBox.h"

TOlmToolBox* StartToolBox(QObject* owner, const QString& exePath) {
    return new TOlmToolBox(owner, exePath);
}

void StopToolBox(QObject*& toolBox) {
    delete toolBox;
    toolBox = nullptr;
}
