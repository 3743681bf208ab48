// The stack list: one level per line, level 0 (X) on the first line, drawn by the program in
// 16-pixel rows. It is a view of the calculator's stack and is redrawn from it after every
// operation; it keeps no stack of its own. It shows whole rows only and no scroll bar: the
// list passes the mouse on to the window, so a scroll bar could not be used.
#pragma once

#include <QFont>
#include <QListWidget>
#include <string>
#include <vector>

inline constexpr int StackRowHeight = 16;

// The list box `stackList`, empty, with its drawing and accessible name set up.
QListWidget* MakeStackList(QWidget* parent);

// The name of stack level `level` (0 is X): "X", "Y", "Z", "T", then "Niveau 5" and on.
QString StackLevelName(int level);

// Replaces the lines of the list with the stack's texts; each row's accessible name is its
// level's name and its text ("X : 3"). Rows whose text is unchanged are left alone.
void ShowStackLevels(QListWidget* list, const std::vector<std::string>& levels);

// The font a level's text is drawn in: the list's font when the text fits `width` pixels,
// otherwise the same face one pixel smaller at a time, down to 8 pixels.
QFont StackTextFont(const QFont& listFont, const QString& text, int width);

// The text drawn for a level in `width` pixels with `font`: the text itself when it fits,
// otherwise shortened in the middle (an ellipsis replaces digits of the mantissa) so that its
// sign, its first digits and its exponent stay whole.
QString StackTextShown(const QFont& font, const QString& text, int width);
