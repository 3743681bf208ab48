// Ending the program's own process by its executable name. Only ever the program itself:
// another process is never signalled, whatever its name.
#pragma once

#include <QString>

// When the file-name part of `name` (ExePath when `name` is blank) is the running
// executable's file name, compared without regard to case, ends this process at once with
// `exitCode`: nothing after the call runs. Otherwise does nothing.
void TerminateProcessByName(const QString& name, int exitCode = 0);
