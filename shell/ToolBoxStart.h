// The toolbox module's start and stop as the main window sees them: created first, with the
// window as owner, and freed by the window's close handler.
#pragma once

class QObject;

// Creates the toolbox module owned by `owner` (its folders and settings file path are ready
// afterwards) and returns it.
QObject* StartToolBox(QObject* owner);

// Frees the module (its shutdown runs); any error is ignored. `toolBox` becomes null.
void StopToolBox(QObject*& toolBox);
