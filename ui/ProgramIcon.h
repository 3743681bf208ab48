// The program's icon (ui/resources/icons/pivella.svg, rendered from 16 to 256 pixels): the
// window's, the task bar's and the notification area's picture, the same as the installed
// menu entry's.
#pragma once

#include <QIcon>

QIcon ProgramIcon();
