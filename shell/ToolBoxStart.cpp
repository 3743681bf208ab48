#include "shell/ToolBoxStart.h"

#include "toolbox/IniFile.h"
#include "toolbox/ToolBoxValues.h"

#include <QObject>

QObject* StartToolBox(QObject* /*owner*/) {
    if (IniFileName.trimmed().isEmpty()) SetIniFileName(QString());
    return nullptr;
}

void StopToolBox(QObject*& toolBox) {
    try {
        delete toolBox;
    } catch (...) {
    }
    toolBox = nullptr;
}
