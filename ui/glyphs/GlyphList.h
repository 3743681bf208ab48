// The toolbox's list of 37 small pictures (16 x 16, numbered from 0) for buttons and menu
// items, drawn by the program itself on first use (GlyphDrawing.h), except those the window
// shows as it opens, which are built in as ready pixels (GlyphPixels.h).
#pragma once

#include <QPixmap>

class QObject;

inline constexpr int GlyphCount = 37;
// No picture: a button or item that shows its caption instead.
inline constexpr int NoGlyph = -1;

// The pictures the calculator uses by number.
enum GlyphNumber : int {
    GlyphCalculator = 0,
    GlyphStackWindow = 1,
    GlyphInfo = 2,
    GlyphHelp = 3,
    GlyphBook = 4,
    GlyphBrush = 5,
    GlyphMinimize = 6,
    GlyphDoor = 7,
    GlyphPin = 8,
    GlyphTransparent = 9,
    GlyphBubble = 10,
    GlyphDesktop = 11,
    GlyphStartup = 12,
    GlyphMultiply = 13,
    GlyphMinus = 14,
    GlyphPlus = 15,
    GlyphSquareRoot = 16,
    GlyphBackspace = 17,
    GlyphClearAll = 18,
    GlyphShowStack = 19,
    GlyphRollUp = 20,
    GlyphRollDown = 21,
    GlyphClassicEnter = 22,
    GlyphClipboard = 23,
    GlyphTools = 24,
};

// Picture number n at size x size pixels (an empty pixmap when n is out of range).
QPixmap GlyphFromList(int n, int size = 16);

// Gives a button (QAbstractButton) or a menu item (QAction) picture n of the list; other
// objects are left alone.
void SetGlyphFromList(QObject* component, int n);
