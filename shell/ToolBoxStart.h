// The toolbox module's start and stop as the main window sees them: created first, with the
// window as owner, and freed by the window's close handler.
#pragma once

#include "toolbox/ProgramFolders.h"

class QObject;
class ToolBox;

// Creates the toolbox module owned by `owner` for the program's folders: they are ready
// afterwards.
ToolBox* StartToolBox(QObject* owner, const ProgramFolders& folders);

// Frees the module (its shutdown runs: the scratch folder goes, the warning-beep switch is put
// back); any error is ignored. `toolBox` becomes null.
void StopToolBox(ToolBox*& toolBox);
