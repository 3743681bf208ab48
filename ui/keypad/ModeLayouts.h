// The calculator window's mode layouts as data: for every control that a mode moves, resizes,
// shows or hides, its place in each layout; the faces of the Enter and Clear buttons, the
// window's caption and the Enter button's hint in each mode; the window's client width in each
// layout. Applying a layout sets all of them to the table's values, whatever state the window
// was in before, so switching twice, or from a disturbed window, always lands on the table.
#pragma once

#include "ui/WindowControls.h"
#include "ui/glyphs/GlyphList.h"

#include <QRect>
#include <functional>
#include <span>

// The window's layouts. Classic mode entered while the stack panel was shown leaves the window
// 4 pixels wider than classic mode reached otherwise; the controls sit alike in both.
enum class ModeLayout { Rpn, RpnWithStack, Classic, ClassicFromStack };

bool IsClassicLayout(ModeLayout layout);

// One control's place in one layout, relative to its parent.
struct ModePlace {
    QRect geometry;
    bool visible;
};

// One row of the table: the control, by its object name and its member of WindowControls, and its
// place in RPN mode, in RPN mode with the stack panel shown, and in classic mode.
struct ModeControl {
    const char* name;
    std::function<QWidget*(const WindowControls&)> control;
    ModePlace rpn;
    ModePlace rpnWithStack;
    ModePlace classic;

    const ModePlace& In(ModeLayout layout) const;
};

// Every row of the table.
std::span<const ModeControl> ModeControls();

// What the mode changes besides places: the window's caption, the Enter button's hint, caption,
// picture (NoGlyph: none) and button style, and the Clear button's caption and style (its
// picture stays).
struct ModeFaces {
    const char* title;
    const char* enterHint;
    const char* enterCaption;
    int enterGlyph;
    int enterGlyphSize;
    Qt::ToolButtonStyle enterStyle;
    const char* clearCaption;
    Qt::ToolButtonStyle clearStyle;
};
const ModeFaces& FacesOf(ModeLayout layout);

// The window's client width in a layout (its height is always CalcClientHeight).
int ModeClientWidth(ModeLayout layout);

// Gives `form` (the window the controls were built on) the layout: caption, faces, every
// table control's place and visibility, and the client width. A narrowing window hides the
// stack panel first; a widening one takes its width before the panel shows.
void ApplyModeLayout(QWidget* form, const WindowControls& controls, ModeLayout layout);
