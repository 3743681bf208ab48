#include "ui/keypad/ModeLayouts.h"

#include "toolbox/ScreenFit.h"
#include "ui/glyphs/GlyphList.h"
#include "ui/keypad/KeypadKeys.h"

namespace {

template <auto member> QWidget* Member(const WindowControls& controls) {
    return controls.*member;
}

// The form as built (BuildWindowControls) is the RPN layout with the stack panel hidden (it is
// built, hidden, before its first showing: a layout passes over it until then). In classic
// mode the Fix field takes Last X's place, its label and the memory box follow it right by the
// field's width (47); the keypad's buttons follow the keypad table (ui/keypad/KeypadKeys): the
// RPN-only keys hide and the Clear button spreads over the place of the hidden stack toggle.
constexpr int FixWidth = FixBoxPlace.width();
constexpr int LastXLeft = 311;
// clang-format off
const ModeControl Displays[] = {
    // control               RPN                           RPN, stack shown              classic
    {"Pan_Mem", &Member<&WindowControls::memoryPanel>, {MemoryPanelPlace, true}, {MemoryPanelPlace, true}, {MemoryPanelPlace.adjusted(0, 0, FixWidth, 0), true}},
    {"Lab_Fix", &Member<&WindowControls::fixLabel>,    {FixLabelPlace, true},    {FixLabelPlace, true},    {FixLabelPlace.translated(FixWidth, 0), true}},
    {"Chp_Fix", &Member<&WindowControls::fixBox>,      {FixBoxPlace, true},      {FixBoxPlace, true},      {FixBoxPlace.translated(LastXLeft - FixBoxPlace.left(), 0), true}},
};
const ModeControl StackPanel =
    {"Pan_P", &Member<&WindowControls::stackPanel>,    {StackPanelPlace, false}, {StackPanelPlace, true},  {StackPanelPlace, false}};
// clang-format on

ModeControl KeyRow(const KeypadKey& key) {
    const ModePlace rpn{key.place, true};
    QRect classic = key.place;
    if (key.modes.classicWidth != 0) classic.setWidth(key.modes.classicWidth);
    return {key.name,
            [&key](const WindowControls& controls) -> QWidget* { return ButtonOf(controls, key); },
            rpn,
            rpn,
            {classic, !key.modes.rpnOnly}};
}

// The table: the displays, the keypad buttons the mode places, the stack panel last.
std::vector<ModeControl> BuildTable() {
    std::vector<ModeControl> rows(std::begin(Displays), std::end(Displays));
    for (const KeypadKey& key : KeypadKeys())
        if (key.modes.placedBySwitch) rows.push_back(KeyRow(key));
    rows.push_back(StackPanel);
    return rows;
}

const std::vector<ModeControl>& Table() {
    static const std::vector<ModeControl> table = BuildTable();
    return table;
}

// clang-format off
const ModeFaces RpnFaces = {
    " Calculatrice RPN",
    "Termine la saisie du nombre et introduit celle du nombre suivant",
    "Entrée", NoGlyph, 0, Qt::ToolButtonTextOnly,
    "", Qt::ToolButtonIconOnly,
};
const ModeFaces ClassicFaces = {
    " Calculatrice classique",
    "Termine l'opération en cours et en affiche le résultat",
    "", GlyphClassicEnter, 32, Qt::ToolButtonIconOnly,
    "Clear", Qt::ToolButtonTextBesideIcon,
};
// clang-format on

void ApplyFaces(QWidget* form, const WindowControls& controls, const ModeFaces& faces) {
    form->setWindowTitle(QString::fromUtf8(faces.title));
    FlatButton* enter = controls.enterButton;
    enter->SetHint(QString::fromUtf8(faces.enterHint));
    enter->setText(QString::fromUtf8(faces.enterCaption));
    if (faces.enterGlyph == NoGlyph) {
        enter->setIcon(QIcon());
    } else {
        enter->setIcon(QIcon(GlyphFromList(faces.enterGlyph, faces.enterGlyphSize)));
        enter->setIconSize(QSize(faces.enterGlyphSize, faces.enterGlyphSize));
    }
    enter->setToolButtonStyle(faces.enterStyle);
    controls.clearAllButton->setText(QString::fromUtf8(faces.clearCaption));
    controls.clearAllButton->setToolButtonStyle(faces.clearStyle);
}

void ApplyPlaces(const WindowControls& controls, ModeLayout layout) {
    for (const ModeControl& row : Table()) {
        const ModePlace& place = row.In(layout);
        QWidget* control = row.control(controls);
        if (control == nullptr) continue; // the stack panel before its first showing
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
    return layout == ModeLayout::RpnWithStack ? rpnWithStack : rpn;
}

std::span<const ModeControl> ModeControls() {
    return Table();
}

const ModeFaces& FacesOf(ModeLayout layout) {
    return IsClassicLayout(layout) ? ClassicFaces : RpnFaces;
}

int ModeClientWidth(ModeLayout layout) {
    switch (layout) {
    case ModeLayout::RpnWithStack:
        return CalcWideWidth;
    case ModeLayout::ClassicFromStack:
        return CalcClassicFromStackWidth;
    case ModeLayout::Rpn:
    case ModeLayout::Classic:
        break;
    }
    return CalcNarrowWidth;
}

void ApplyModeLayout(QWidget* form, const WindowControls& controls, ModeLayout layout) {
    ApplyFaces(form, controls, FacesOf(layout));
    const int width = ModeClientWidth(layout);
    const bool widening = width > form->width();
    if (widening) form->setFixedSize(width, CalcClientHeight);
    ApplyPlaces(controls, layout);
    if (!widening) form->setFixedSize(width, CalcClientHeight);
    // A window that grew stays wholly on its screen, frame included.
    if (widening && form->isVisible()) KeepWhereItIsOnScreen(form);
}
