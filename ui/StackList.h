// The stack list: one level per line, level 0 (X) on the first line, drawn by the program in
// 16-pixel rows. It is a view of the calculator's stack and is redrawn from it after every
// operation; it keeps no stack of its own.
#pragma once

#include <QListWidget>
#include <string>
#include <vector>

// The list box `Lbx_1`, empty, with its drawing and accessible name set up.
QListWidget* MakeStackList(QWidget* parent);

// Replaces the lines of the list with the stack's texts.
void ShowStackLevels(QListWidget* list, const std::vector<std::string>& levels);
