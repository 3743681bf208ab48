#include "ui/CalcLayout.h"

#include "toolbox/GlyphList.h"
#include "toolbox/SettingsTable.h"
#include "toolbox/Unskinned.h"
#include "ui/FixSpinBox.h"
#include "ui/Fonts.h"
#include "ui/HintLook.h"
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

constexpr int NoGlyph = -1;

// One keypad button as laid out: place, face (caption or picture), hint, font and notes.
struct KeyFace {
    TSpeedButton* CalcLayout::*member;
    int digit; // >= 0 for a digit button (its tag), else -1
    const char* name;
    int x, y, width, height;
    const char* caption;
    int glyph;
    const char* hint;
    const char* accessibleName;
    const char* family;
    int pixelSize;
    bool bold;
    bool showsTooltip;
};

#define KEY(m) &CalcLayout::m, -1, #m
#define DIGIT(d) nullptr, d, "Nbt_" #d

// clang-format off
const KeyFace Keypad[] = {
    {KEY(Nbt_LastX), 311, 57, 47, 30, "Last X", NoGlyph, "Rappel de la valeur affichée dans X avant la dernière foction de calcul exécutée", "Last X", "Arial", 11, false, true},
    {KEY(Nbt_Mode), 361, 57, 47, 30, "Mode", NoGlyph, "", "Mode", "Arial", 11, false, true},
    {DIGIT(7), 7, 89, 47, 30, "7", NoGlyph, "", "7", "Verdana", 16, true, false},
    {DIGIT(8), 57, 89, 47, 30, "8", NoGlyph, "", "8", "Verdana", 16, true, false},
    {DIGIT(9), 107, 89, 47, 30, "9", NoGlyph, "", "9", "Verdana", 16, true, false},
    {KEY(Nbt_Div), 161, 89, 47, 30, "/", NoGlyph, "Division Y / X", "Division", "Verdana", 13, true, false},
    {KEY(Nbt_1X), 211, 89, 47, 30, "1/x", NoGlyph, "Inverse de X", "Inverse", "Verdana", 13, true, true},
    {KEY(Nbt_Fact), 261, 89, 47, 30, "x!", NoGlyph, "Factorielle de X", "Factorielle", "Verdana", 13, true, true},
    {KEY(Nbt_Pi), 311, 89, 47, 30, "Pi", NoGlyph, "", "Pi", "Verdana", 13, true, true},
    {KEY(Nbt_MR), 361, 89, 47, 30, "MR", NoGlyph, "Affecter la valeur contenue da la mémoire à X", "Rappel mémoire", "Verdana", 13, true, true},
    {DIGIT(4), 7, 121, 47, 30, "4", NoGlyph, "", "4", "Verdana", 16, true, false},
    {DIGIT(5), 57, 121, 47, 30, "5", NoGlyph, "", "5", "Verdana", 16, true, false},
    {DIGIT(6), 107, 121, 47, 30, "6", NoGlyph, "", "6", "Verdana", 16, true, false},
    {KEY(Nbt_Mult), 161, 121, 47, 30, "", GlyphMultiply, "Multiplication Y x X", "Multiplication", "Verdana", 13, true, false},
    {KEY(Nbt_X2), 211, 121, 47, 30, "x^2", NoGlyph, "Carré de X", "Carré", "Verdana", 13, true, true},
    {KEY(Nbt_X3), 261, 121, 47, 30, "x^3", NoGlyph, "X Puissance 3", "Cube", "Verdana", 13, true, true},
    {KEY(Nbt_YPX), 311, 121, 47, 30, "y^x", NoGlyph, "Y Puissance X", "Puissance", "Verdana", 13, true, true},
    {KEY(Nbt_Mplus), 361, 121, 47, 30, "M+", NoGlyph, "Ajouter X à la valeur contenue dans la mémoire", "Mémoire plus", "Verdana", 13, true, true},
    {DIGIT(1), 7, 153, 47, 30, "1", NoGlyph, "", "1", "Verdana", 16, true, false},
    {DIGIT(2), 57, 153, 47, 30, "2", NoGlyph, "", "2", "Verdana", 16, true, false},
    {DIGIT(3), 107, 153, 47, 30, "3", NoGlyph, "", "3", "Verdana", 16, true, false},
    {KEY(Nbt_Moins), 161, 153, 47, 30, "", GlyphMinus, "Soustraction Y - X", "Soustraction", "Verdana", 13, true, false},
    {KEY(Nbt_Sqrt), 211, 153, 47, 30, "", GlyphSquareRoot, "Extraire la racine carrée de X", "Racine carrée", "Verdana", 13, true, true},
    {KEY(Nbt_Rnd), 261, 153, 47, 30, "Rnd", NoGlyph, "Arrondi monétaire ( 2 chiffres après la virgule )", "Arrondi monétaire", "Verdana", 13, true, true},
    {KEY(Nbt_Moy), 311, 153, 47, 30, "Moy", NoGlyph, "Moyenne de Y et X", "Moyenne", "Verdana", 13, true, true},
    {KEY(Nbt_MMoins), 361, 153, 47, 30, "M-", NoGlyph, "Retirer X de la valeur contenue dans la mémoire", "Mémoire moins", "Verdana", 13, true, true},
    {DIGIT(0), 7, 185, 47, 30, "0", NoGlyph, "", "0", "Verdana", 16, true, false},
    {KEY(Nbt_Point), 57, 185, 47, 30, ".", NoGlyph, "", "Point", "Verdana", 16, true, false},
    {KEY(Nbt_Pm), 107, 185, 47, 30, "+/-", NoGlyph, "Inverse le signe de la valeur affichée dans X", "Changer le signe", "Verdana", 13, true, false},
    {KEY(Nbt_Plus), 161, 185, 47, 30, "", GlyphPlus, "Addition Y + X", "Addition", "Verdana", 13, true, false},
    {KEY(Nbt_DivE), 211, 185, 47, 30, "DIV", NoGlyph, "Division entière  Y DIV  X", "Division entière", "Verdana", 12, true, true},
    {KEY(Nbt_Int), 261, 185, 47, 30, "Int", NoGlyph, "Effacer les décimales", "Partie entière", "Verdana", 13, true, true},
    {KEY(Nbt_Clx), 311, 185, 47, 30, "Clx", NoGlyph, "Effacer le contenu de X ( Suppr )", "Effacer X", "Verdana", 13, true, true},
    {KEY(Nbt_MC), 361, 185, 47, 30, "MC", NoGlyph, "Remettre la mémoire à \"0\"", "Effacer la mémoire", "Verdana", 13, true, true},
    {KEY(Nbt_Enter), 7, 217, 97, 62, "Entrée", NoGlyph, "", "Entrée", "Arial", 13, true, true},
    {KEY(Nbt_BS), 107, 217, 47, 30, "", GlyphBackspace, "Effacement arrière", "Effacement arrière", "Arial", 13, true, true},
    {KEY(Nbt_Per), 161, 217, 47, 30, "%", NoGlyph, "X pourcent de Y", "Pourcentage", "Verdana", 12, true, true},
    {KEY(Nbt_MOD), 211, 217, 47, 30, "MOD", NoGlyph, "Y Modulo X  ( Reste de la division entière Y DIV X )", "Modulo", "Verdana", 13, true, true},
    {KEY(Nbt_Frc), 261, 217, 47, 30, "Frc", NoGlyph, "Effacer la partie entière", "Partie décimale", "Verdana", 13, true, true},
    {KEY(Nbt_ClearAll), 311, 217, 47, 30, "", GlyphClearAll, "Reinitialiser la calculette ( CTRL + Suppr ) Vide base de registres et la pile opérationnelle", "Réinitialiser", "Arial", 13, true, true},
    {KEY(Nbt_ShowStack), 361, 217, 47, 30, "", GlyphShowStack, "Afficher / Masquer la base de registres ( F3 )", "Afficher / Masquer la pile", "Verdana", 13, false, true},
    {KEY(Nbt_Xy), 107, 249, 47, 30, "x~y", NoGlyph, "Echanger les contenus de X et Y", "Échanger X et Y", "Verdana", 13, true, false},
    {KEY(Nbt_RotH), 161, 249, 47, 30, "", GlyphRollUp, "Rotation de la pile opérationnelle vers le haut ( Flèche Haut )", "Rotation vers le haut", "Verdana", 12, true, true},
    {KEY(Nbt_RotB), 211, 249, 47, 30, "", GlyphRollDown, "Rotation de la pile opérationnelle vers le bas  ( Flèche Bas )", "Rotation vers le bas", "Verdana", 12, true, true},
    {KEY(Nbt_Clip), 261, 249, 47, 30, "", GlyphClipboard, "Copie le nombre affiché dans le presse-papiers ( CTRL + C ).", "Copier X", "Arial", 13, false, true},
    {KEY(Nbt_Minimize), 311, 249, 47, 30, "", GlyphMinimize, "Réduire la calculatrice ( ESC )", "Réduire", "Arial", 12, false, true},
    {KEY(Nbt_Exit), 361, 249, 47, 30, "", GlyphDoor, "Quitter la calculatrice", "Quitter", "Arial", 12, false, true},
    {KEY(Nbt_Menu), 379, 8, 29, 45, "", GlyphTools, "Fonctions d'aide et de configuration de la calculatice ( clic droit )", "Menu", "Verdana", 11, false, true},
};
// clang-format on
static_assert(std::size(Keypad) == 48);

#undef KEY
#undef DIGIT

TSpeedButton* MakeButton(QWidget* parent, const KeyFace& face) {
    auto* button = new TSpeedButton(parent);
    button->setObjectName(QString::fromLatin1(face.name));
    button->setGeometry(face.x, face.y, face.width, face.height);
    button->SetNormalFont(PixelFont(QString::fromLatin1(face.family), face.pixelSize, face.bold));
    button->SetShowsTooltip(face.showsTooltip);
    button->SetHint(QString::fromUtf8(face.hint));
    button->setAccessibleName(QString::fromUtf8(face.accessibleName));
    if (face.glyph != NoGlyph) {
        button->setIconSize(QSize(20, 20));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIcon(QIcon(GlyphFromList(face.glyph, 20)));
    } else {
        button->setText(QString::fromUtf8(face.caption));
    }
    if (face.digit >= 0) button->Tag = face.digit;
    return button;
}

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
    const QString tipBase = l.Pan_Fd->palette().color(QPalette::ToolTipBase).name();
    l.Pan_Top =
        MakePanel(l.Pan_Fd, "Pan_Top", {7, 9, 352, 45}, Qt::white, QColor(0x5C, 0x59, 0x4B), 1);
    auto* column = new QVBoxLayout(l.Pan_Top);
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
    column->addWidget(l.Chp_1, 1);

    const QFont courier13 = PixelFont("Courier", 13);
    const QFont arial13 = PixelFont("Arial", 13);
    l.Lab_Y = MakeLabel(pane, "Lab_Y", "Y", {364, 15, 12, 16}, courier13);
    l.Lab_X = MakeLabel(pane, "Lab_X", "X", {364, 35, 12, 16}, courier13);
    l.RzLabel7 = MakeLabel(pane, "RzLabel7", "M", {8, 64, 16, 16}, arial13);

    l.Pan_Mem = MakePanel(l.Pan_Fd, "Pan_Mem", {26, 61, 203, 22}, QColor(0xF5, 0xF5, 0xF5),
                          QColor(0x66, 0x62, 0x53), 1);
    auto* memoryRow = new QHBoxLayout(l.Pan_Mem);
    // The panel's own margins keep its one-pixel frame clear: the field sits inside it.
    memoryRow->setContentsMargins(0, 0, 0, 0);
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
        QLabel* label = MakeLabel(rowPane, "", rowNames[row], {5, rowTops[row], 10, 16},
                                  PixelFont("Courier", 13));
        label->setObjectName(QStringLiteral("Lab_Row%1").arg(rowNames[row]));
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet("color: black;");
        l.RowLabels[row] = label;
    }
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
    l.Pan_Fd->setToolTip(PanFdHint().section('|', 0, 0));
    l.Pan_Fd->setProperty("Hint", PanFdHint());
    auto* pane = new KeypadPane(l.Pan_Fd);
    pane->setObjectName(QStringLiteral("Pan_Keys"));
    pane->setAccessibleName(QStringLiteral("Clavier"));
    pane->setGeometry(0, 0, CalcWideWidth, CalcClientHeight);

    BuildDisplays(l, pane);
    for (const KeyFace& face : Keypad) {
        TSpeedButton* button = MakeButton(pane, face);
        if (face.digit >= 0)
            l.Digits[face.digit] = button;
        else
            l.*(face.member) = button;
    }
    BuildStackPanel(form, l, pane);
    return l;
}

std::array<TSpeedButton*, 48> KeypadButtons(const CalcLayout& layout) {
    std::array<TSpeedButton*, 48> buttons{};
    std::size_t i = 0;
    for (const KeyFace& face : Keypad)
        buttons[i++] = face.digit >= 0 ? layout.Digits[face.digit] : layout.*(face.member);
    return buttons;
}

#include "CalcLayout.moc"
