/*
 * Builds the calculator window's widget tree and returns pointers to its controls in a CalcLayout.
 * A bordered main panel, Pan_Fd, carries a transparent pane holding every key and caption, while
 * the display panels and the Fix spin box are made afterwards as children of Pan_Fd so that they
 * stack above that pane. Keys come from the KeypadKeys table, and each is stored in the layout
 * slot that ButtonOf gives for it. The register stack panel is a hidden child of the form beside
 * the face. KeypadButtons reads the buttons back in the same table order.
 */
#include "ui/CalcLayout.h"

#include "toolbox/GlyphList.h"
#include "toolbox/SettingsTable.h"
#include "toolbox/Unskinned.h"
#include "ui/FixSpinBox.h"
#include "ui/Fonts.h"
#include "ui/HintLook.h"
#include "ui/KeypadKeys.h"
#include "ui/QuickHelp.h"
#include "ui/StackList.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The keypad's pane: every key and caption of the window's face lies on it, over the whole of
// Pan_Fd and under the displays, so that the skin's style sheet is set (and read) once for
// all of them rather than once per key. It paints nothing and handles no event: clicks, hints
// and menus on its empty parts go on to Pan_Fd as before.
class KeypadPane : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// A key whose glyph equals this value shows its caption text instead of a picture.
constexpr int NoGlyph = -1;

// Object names are read as Latin-1, while hints, captions and accessible names are read as UTF-8.
// A key with a glyph gets a 20-pixel icon and no text, and any other key gets its caption.
TSpeedButton* MakeButton(QWidget* parent, const KeypadKey& key) {
    auto* button = new TSpeedButton(parent);
    button->setObjectName(QString::fromLatin1(key.name));
    button->setGeometry(key.place);
    button->SetNormalFont(
        PixelFont(QString::fromLatin1(key.font.family), key.font.pixelSize, key.font.bold));
    button->SetShowsTooltip(key.showsTooltip);
    button->SetHint(QString::fromUtf8(key.hint));
    button->setAccessibleName(QString::fromUtf8(key.accessibleName));
    if (key.glyph != NoGlyph) {
        button->setIconSize(QSize(20, 20));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIcon(QIcon(GlyphFromList(key.glyph, 20)));
    } else {
        button->setText(QString::fromUtf8(key.caption));
    }
    return button;
}

// The panel is kept out of the skin, so its colour and border stay as given here. The border
// colour is set apart from the fill, because F_BorderColorSameColor is cleared.
TPanelOlm* MakePanel(QWidget* parent, const char* name, const QRect& place, const QColor& color,
                     const QColor& border, int borderWidth) {
    auto* panel = new TPanelOlm(parent);
    panel->setObjectName(QString::fromLatin1(name));
    KeepUnskinned(panel);
    panel->setGeometry(place);
    panel->SetColor(color);
    panel->F_BorderColorSameColor = false;
    panel->SetBorderColor(border);
    panel->SetBorderWidth(borderWidth);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  const QFont& font) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(font);
    return label;
}

// Builds a display field that the user can read but never type into, focus or open a menu on. The
// hint serves both as the tooltip and as the accessible description.
QLineEdit* MakeField(QWidget* parent, const char* name, const QString& accessibleName,
                     const QString& hint, const QFont& font, const QString& style) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    KeepUnskinned(field);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFont(font);
    field->setToolTip(hint);
    field->setAccessibleName(accessibleName);
    field->setAccessibleDescription(hint);
    field->setStyleSheet(style);
    field->setContextMenuPolicy(Qt::NoContextMenu);
    return field;
}

void BuildDisplays(CalcLayout& l, QWidget* pane) {
    // The Y field's background follows the palette's tooltip colour, taken as a colour name for
    // use in a style sheet.
    const QString tipBase = l.Pan_Fd->palette().color(QPalette::ToolTipBase).name();
    l.Pan_Top =
        MakePanel(l.Pan_Fd, "Pan_Top", {7, 9, 352, 45}, Qt::white, QColor(0x5C, 0x59, 0x4B), 1);
    auto* column = new QVBoxLayout(l.Pan_Top);
    // The one-pixel margins keep the panel's border visible around the two stacked fields.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    l.Chp_Y = MakeField(l.Pan_Top, "Chp_Y", "Registre Y", "1er terme de l'opération à effectuer",
                        PixelFont("Courier", 13),
                        // Dark grey: set apart from X's black, yet 7.3:1 on the tooltip cream.
                        "QLineEdit { border: none; color: #555555; background: " + tipBase + "; }");
    l.Chp_Y->setFixedHeight(18);
    l.Chp_1 = MakeField(
        l.Pan_Top, "Chp_1", "Registre X",
        "Résultat ou 2ème terme de l'opération à effectuer ( CTRL + C pour copier dans le "
        "presse-papier )",
        PixelFont("Courier", 19, true),
        "QLineEdit { border: none; border-top: 1px solid #5C594B; background: white; "
        "color: black; }");
    column->addWidget(l.Chp_Y);
    // Y is fixed at 18 pixels high, and X takes all the rest through its stretch: 45 − 2 − 18 = 25
    // pixels.
    column->addWidget(l.Chp_1, 1);

    const QFont courier13 = PixelFont("Courier", 13);
    const QFont arial13 = PixelFont("Arial", 13);
    // The register letters and captions go on the keypad pane, while the fields they name sit on
    // panels above it.
    l.Lab_Y = MakeLabel(pane, "Lab_Y", "Y", {364, 15, 12, 16}, courier13);
    l.Lab_X = MakeLabel(pane, "Lab_X", "X", {364, 35, 12, 16}, courier13);
    l.RzLabel7 = MakeLabel(pane, "RzLabel7", "M", {8, 64, 16, 16}, arial13);

    l.Pan_Mem = MakePanel(l.Pan_Fd, "Pan_Mem", {26, 61, 203, 22}, QColor(0xF5, 0xF5, 0xF5),
                          QColor(0x66, 0x62, 0x53), 1);
    auto* memoryRow = new QHBoxLayout(l.Pan_Mem);
    // The panel's own margins keep its one-pixel frame clear: the field sits inside it.
    memoryRow->setContentsMargins(0, 0, 0, 0);
    // The stretch before the fixed-size field pushes the field to the right edge, leaving 203 −
    // 196 = 7 pixels empty on the left.
    memoryRow->addStretch(1);
    l.Chp_M = MakeField(l.Pan_Mem, "Chp_M", "Mémoire", "Contenu de mémoire", courier13,
                        "QLineEdit { border: none; background: #F5F5F5; color: black; }");
    l.Chp_M->setFixedSize(196, 20);
    memoryRow->addWidget(l.Chp_M);

    l.Lab_Fix = MakeLabel(pane, "Lab_Fix", "Fix", {237, 64, 32, 16}, arial13);
    l.Chp_Fix = new TFixSpinBox(l.Pan_Fd);
    l.Chp_Fix->setObjectName("Chp_Fix");
    KeepUnskinned(l.Chp_Fix);
    l.Chp_Fix->setGeometry(261, 61, 47, 22);
    // The spin box's range follows the Fix setting's own limits, so a stored value always fits.
    l.Chp_Fix->setRange(Settings::Fix.Min, Settings::Fix.Max);
    l.Chp_Fix->setFocusPolicy(Qt::NoFocus);
    l.Chp_Fix->setFont(PixelFont("Courier New", 13));
    l.Chp_Fix->setToolTip("Nombre maximum de décimales affichées");
    l.Chp_Fix->setAccessibleName("Fix");
    l.Chp_Fix->setAccessibleDescription("Nombre maximum de décimales affichées");
    l.Chp_Fix->setContextMenuPolicy(Qt::NoContextMenu);
    // The value changes only through the arrow buttons: its text cannot be edited.
    if (auto* text = l.Chp_Fix->findChild<QLineEdit*>()) {
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::NoFocus);
        text->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

void BuildStackPanel(QWidget* form, CalcLayout& l, QWidget* pane) {
    l.RzLabel9 = MakeLabel(pane, "RzLabel9", "Registres\nPile opérationnelle X Y Z T",
                           {433, 7, 159, 33}, PixelFont("Arial", 13));
    l.RzLabel9->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l.RzLabel9->setWordWrap(true);

    // The stack panel is a child of the form, not of Pan_Fd, and starts hidden. Its fill is the
    // form's tooltip colour.
    const QColor tipBase = form->palette().color(QPalette::ToolTipBase);
    l.Pan_P = MakePanel(form, "Pan_P", {413, 42, 182, 237}, tipBase, QColor(0x50, 0x4D, 0x41), 2);
    static const char* const rowNames[] = {"X", "Y", "Z", "T"};
    static const int rowTops[] = {5, 21, 36, 53};
    // The row names on a pane of their own, under the list, for the same reason as the keys.
    auto* rowPane = new KeypadPane(l.Pan_P);
    rowPane->setObjectName(QStringLiteral("Pan_Rows"));
    rowPane->setAccessibleName(QStringLiteral("Registres"));
    rowPane->setGeometry(0, 0, 182, 237);
    for (int row = 0; row < 4; ++row) {
        // The label is made without a name and then named after its row, for example "Lab_RowX".
        // Its black style keeps the letter's colour fixed.
        QLabel* label = MakeLabel(rowPane, "", rowNames[row], {5, rowTops[row], 10, 16},
                                  PixelFont("Courier", 13));
        label->setObjectName(QStringLiteral("Lab_Row%1").arg(rowNames[row]));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("color: black;");
        l.RowLabels[row] = label;
    }
    // The list panel starts at x = 182 − 2 − 158 = 22 and ends at 180. This leaves Pan_P's
    // two-pixel border clear on the right and the 22-pixel column on the left for the row letters.
    l.PanelOlm1 = MakePanel(l.Pan_P, "PanelOlm1", {182 - 2 - 158, 4, 158, 229}, Qt::white,
                            QColor(0x50, 0x4D, 0x41), 0);
    l.PanelOlm1->setContentsMargins(1, 0, 0, 0);
    l.PanelOlm1->setStyleSheet("TPanelOlm#PanelOlm1 { border-left: 1px solid #504D41; }");
    auto* fill = new QVBoxLayout(l.PanelOlm1);
    fill->setContentsMargins(1, 0, 0, 0);
    l.Lbx_1 = MakeStackList(l.PanelOlm1);
    fill->addWidget(l.Lbx_1);
    l.Pan_P->hide();
}

} // namespace

CalcLayout BuildCalcLayout(QWidget* form) {
    // Font substitutions are registered first so that every font made below resolves through them.
    RegisterFontSubstitutions();
    // The hint look is the application's own style: set once, before any control is polished
    // and skinned, since a change of style polishes every widget of the program again.
    InstallHintLook();
    CalcLayout l;
    form->setFont(PixelFont("Arial", 13));
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(CalcWindowColor));
    form->setPalette(palette);
    form->setAutoFillBackground(true);

    l.Pan_Fd = MakePanel(form, "Pan_Fd", {0, 0, CalcWideWidth, CalcClientHeight},
                         QColor(0xE6, 0xE4, 0xDA), QColor(0x65, 0x61, 0x52), 1);
    // The tooltip is the text before the first '|' of the hint, so "a|b" shows "a". The whole
    // string is kept in the "Hint" property.
    l.Pan_Fd->setToolTip(PanFdHint().section('|', 0, 0));
    l.Pan_Fd->setProperty("Hint", PanFdHint());
    // The pane must be created before BuildDisplays, because the display panels are later children
    // of Pan_Fd and so stack above it. Created afterwards, it would cover them.
    auto* pane = new KeypadPane(l.Pan_Fd);
    pane->setObjectName(QStringLiteral("Pan_Keys"));
    pane->setAccessibleName(QStringLiteral("Clavier"));
    pane->setGeometry(0, 0, CalcWideWidth, CalcClientHeight);

    BuildDisplays(l, pane);
    for (const KeypadKey& key : KeypadKeys())
        ButtonOf(l, key) = MakeButton(pane, key);
    BuildStackPanel(form, l, pane);
    return l;
}

// Builds one entry per table key, in KeypadKeys order.
std::vector<TSpeedButton*> KeypadButtons(const CalcLayout& layout) {
    std::vector<TSpeedButton*> buttons;
    for (const KeypadKey& key : KeypadKeys())
        buttons.push_back(ButtonOf(layout, key));
    return buttons;
}

#include "CalcLayout.moc"
