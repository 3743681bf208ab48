/*
 * Sets the calculator form up for one of four mode layouts. A table gives each switching control a
 * geometry and a visibility per layout, and two face records give the title and the Enter and
 * Clear buttons' captions, hints, glyphs and styles. ApplyModeLayout applies the faces, then
 * resizes the form and places the controls, in an order chosen by whether the form grows or
 * shrinks. The two classic layouts share one column of the table and one face record; they differ
 * only in the form's width.
 */
#include "ui/ModeLayouts.h"

#include "toolbox/GlyphList.h"

namespace {

// Reads one pointer member of a CalcLayout, so each table row can hold a plain function pointer
// for its control.
template <auto member> QWidget* Member(const CalcLayout& controls) {
    return controls.*member;
}

// Gives a row the member's name as text and the reader of that member.
#define CONTROL(m) #m, &Member < &CalcLayout::m>

// The form as built (BuildCalcLayout) is the RPN layout with the stack panel hidden. In classic
// mode Last X and the four stack keys hide; the Fix field takes Last X's place, its label and
// the memory box follow it right by the field's width (47), and the Clear button spreads over
// the place of the hidden stack toggle.
// clang-format off
const ModeControl Table[] = {
    // control               RPN                           RPN, stack shown              classic
    {CONTROL(Pan_Mem),       {{26, 61, 203, 22}, true},    {{26, 61, 203, 22}, true},    {{26, 61, 250, 22}, true}},
    {CONTROL(Lab_Fix),       {{237, 64, 32, 16}, true},    {{237, 64, 32, 16}, true},    {{284, 64, 32, 16}, true}},
    {CONTROL(Chp_Fix),       {{261, 61, 47, 22}, true},    {{261, 61, 47, 22}, true},    {{311, 61, 47, 22}, true}},
    {CONTROL(Nbt_LastX),     {{311, 57, 47, 30}, true},    {{311, 57, 47, 30}, true},    {{311, 57, 47, 30}, false}},
    {CONTROL(Nbt_Enter),     {{7, 217, 97, 62}, true},     {{7, 217, 97, 62}, true},     {{7, 217, 97, 62}, true}},
    {CONTROL(Nbt_ClearAll),  {{311, 217, 47, 30}, true},   {{311, 217, 47, 30}, true},   {{311, 217, 97, 30}, true}},
    {CONTROL(Nbt_ShowStack), {{361, 217, 47, 30}, true},   {{361, 217, 47, 30}, true},   {{361, 217, 47, 30}, false}},
    {CONTROL(Nbt_Xy),        {{107, 249, 47, 30}, true},   {{107, 249, 47, 30}, true},   {{107, 249, 47, 30}, false}},
    {CONTROL(Nbt_RotH),      {{161, 249, 47, 30}, true},   {{161, 249, 47, 30}, true},   {{161, 249, 47, 30}, false}},
    {CONTROL(Nbt_RotB),      {{211, 249, 47, 30}, true},   {{211, 249, 47, 30}, true},   {{211, 249, 47, 30}, false}},
    {CONTROL(Pan_P),         {{413, 42, 182, 237}, false}, {{413, 42, 182, 237}, true},  {{413, 42, 182, 237}, false}},
};

// The fields, in order: title, Enter hint, Enter caption, Enter glyph, glyph size, Enter style,
// Clear caption, Clear style. In RPN mode Enter shows only its text and Clear only its icon.
const ModeFaces RpnFaces = {
    " Calculatrice RPN",
    "Termine la saisie du nombre et introduit celle du nombre suivant",
    "Entrée", NoModeGlyph, 0, Qt::ToolButtonTextOnly,
    "", Qt::ToolButtonIconOnly,
};
// In classic mode Enter shows a 32-pixel glyph and no text, and Clear shows its caption beside its
// icon.
const ModeFaces ClassicFaces = {
    " Calculatrice classique",
    "Termine l'opération en cours et en affiche le résultat",
    "", GlyphClassicEnter, 32, Qt::ToolButtonIconOnly,
    "Clear", Qt::ToolButtonTextBesideIcon,
};
// clang-format on

#undef CONTROL

void ApplyFaces(QWidget* form, const CalcLayout& controls, const ModeFaces& faces) {
    form->setWindowTitle(QString::fromUtf8(faces.title));
    TSpeedButton* enter = controls.Nbt_Enter;
    enter->SetHint(QString::fromUtf8(faces.enterHint));
    enter->setText(QString::fromUtf8(faces.enterCaption));
    // With NoModeGlyph the icon is cleared, and the glyph size of 0 is never used.
    if (faces.enterGlyph == NoModeGlyph) {
        enter->setIcon(QIcon());
    } else {
        enter->setIcon(QIcon(GlyphFromList(faces.enterGlyph, faces.enterGlyphSize)));
        // The icon size matches the drawn glyph, so the glyph is not rescaled.
        enter->setIconSize(QSize(faces.enterGlyphSize, faces.enterGlyphSize));
    }
    enter->setToolButtonStyle(faces.enterStyle);
    controls.Nbt_ClearAll->setText(QString::fromUtf8(faces.clearCaption));
    controls.Nbt_ClearAll->setToolButtonStyle(faces.clearStyle);
}

void ApplyPlaces(const CalcLayout& controls, ModeLayout layout) {
    // Every row sets both the geometry and the visibility, so any layout fully replaces whichever
    // one came before it.
    for (const ModeControl& row : Table) {
        const ModePlace& place = row.In(layout);
        QWidget* control = row.control(controls);
        control->setGeometry(place.geometry);
        control->setVisible(place.visible);
    }
}

} // namespace

bool IsClassicLayout(ModeLayout layout) {
    return layout == ModeLayout::Classic || layout == ModeLayout::ClassicFromStack;
}

const ModePlace& ModeControl::In(ModeLayout layout) const {
    if (IsClassicLayout(layout)) return classic;
    // Any layout that is not classic and not RpnWithStack uses the plain RPN column.
    return layout == ModeLayout::RpnWithStack ? rpnWithStack : rpn;
}

std::span<const ModeControl> ModeControls() {
    return Table;
}

const ModeFaces& FacesOf(ModeLayout layout) {
    return IsClassicLayout(layout) ? ClassicFaces : RpnFaces;
}

int ModeClientWidth(ModeLayout layout) {
    // The switch has no default, so a new ModeLayout value draws a compiler warning here rather
    // than silently getting a width.
    switch (layout) {
    case ModeLayout::RpnWithStack:
        return CalcWideWidth;
    case ModeLayout::ClassicFromStack:
        return CalcClassicFromStackWidth;
    case ModeLayout::Rpn:
    case ModeLayout::Classic:
        break;
    }
    // Rpn and Classic share the narrow width; ClassicFromStack has its own width.
    return CalcNarrowWidth;
}

void ApplyModeLayout(QWidget* form, const CalcLayout& controls, ModeLayout layout) {
    ApplyFaces(form, controls, FacesOf(layout));
    const int width = ModeClientWidth(layout);
    // Widening before placing and shrinking after placing keeps the form at least as wide as the
    // controls being moved. For example, Pan_P's place runs from x 413 to 595, so it is shown only
    // after the form has taken its wide width.
    const bool widening = width > form->width();
    if (widening) form->setFixedSize(width, CalcClientHeight);
    ApplyPlaces(controls, layout);
    if (!widening) form->setFixedSize(width, CalcClientHeight);
}
