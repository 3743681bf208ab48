// The program's icon (ui/resources/icons/pivella.svg, rendered from 16 to 256 pixels): the
// window's, the task bar's and the notification area's picture, the same as the installed
// menu entry's.
#pragma once

#include <QIcon>

// Its pictures up to `largest` pixels. Each window hands all of its icon's pictures to the
// window manager when it is made, which costs memory and time for the large ones.
QIcon ProgramIcon(int largest = 256);

// Its pictures up to 128 pixels, each read when it is asked for and kept by no one: for the
// calculator window, which hands them to the window manager once, when it is made.
QIcon ProgramWindowIcon();

// The largest picture of the icon the program's dialogs need.
inline constexpr int SmallIconSize = 64;
