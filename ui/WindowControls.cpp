#include "ui/WindowControls.h"

#include "engine/FixDigits.h"
#include "toolbox/Unskinned.h"
#include "ui/FixSpinBox.h"
#include "ui/Fonts.h"
#include "ui/HintLook.h"
#include "ui/StackList.h"
#include "ui/dialogs/QuickHelp.h"
#include "ui/glyphs/GlyphList.h"
#include "ui/keypad/KeyLabels.h"
#include "ui/keypad/KeypadButtonAccessible.h"
#include "ui/keypad/KeypadKeys.h"
#include "ui/keypad/SharedButtonFace.h"
#include "ui/skins/SkinEngine.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include <limits>

namespace {

// The keypad's pane: every key and caption of the window's face lies on it, over the whole of
// backgroundPanel and under the displays, so that the skin's style sheet is set (and read) once for
// all of them rather than once per key. It paints nothing and handles no event: clicks, hints
// and menus on its empty parts go on to backgroundPanel as before.
class KeypadPane : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

FlatButton* MakeButton(QWidget* parent, const KeypadKey& key) {
    auto* button = new FlatButton(parent);
    button->setObjectName(QString::fromLatin1(key.name));
    button->setGeometry(key.place);
    button->SetNormalFont(
        WindowFont(QString::fromLatin1(key.font.family), key.font.pixelSize, key.font.bold));
    button->SetShowsTooltip(key.showsTooltip);
    button->SetHint(QString::fromUtf8(key.hint));
    button->setAccessibleName(QString::fromUtf8(key.accessibleName));
    button->SetKeys(KeyLabel(key.keys));
    if (key.glyph != NoGlyph) {
        button->setIconSize(QSize(20, 20));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIcon(QIcon(GlyphFromList(key.glyph, 20)));
    } else {
        button->setText(QString::fromUtf8(key.caption));
    }
    return button;
}

FramedPanel* MakePanel(QWidget* parent, const char* name, const QRect& place, const QColor& color,
                       const QColor& border, int borderWidth) {
    auto* panel = new FramedPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    KeepUnskinned(panel);
    panel->setGeometry(place);
    panel->SetColor(color);
    panel->borderFollowsColor = false;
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

void BuildDisplays(WindowControls& controls, QWidget* pane) {
    const QString tipBase = controls.backgroundPanel->palette().color(QPalette::ToolTipBase).name();
    controls.registersPanel = MakePanel(controls.backgroundPanel, "Pan_Top", {7, 9, 352, 45},
                                        Qt::white, QColor(0x5C, 0x59, 0x4B), 1);
    auto* column = new QVBoxLayout(controls.registersPanel);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    controls.yField =
        MakeField(controls.registersPanel, "Chp_Y", "Registre Y",
                  "1er terme de l'opération à effectuer", WindowFont("Courier", 13),
                  // Dark grey: set apart from X's black, yet 7.3:1 on the tooltip cream.
                  "QLineEdit { border: none; color: #555555; background: " + tipBase + "; }");
    controls.yField->setFixedHeight(18);
    controls.xField = MakeField(
        controls.registersPanel, "Chp_1", "Registre X",
        "Résultat ou 2ème terme de l'opération à effectuer ( CTRL + C pour copier dans le "
        "presse-papier )",
        WindowFont("Courier", 19, true),
        "QLineEdit { border: none; border-top: 1px solid #5C594B; background: white; "
        "color: black; }");
    // The whole entry text, however long (the field's default stops at 32,767 characters).
    controls.xField->setMaxLength(std::numeric_limits<int>::max());
    // X is 19 high under Y's 18: the panel's white shows below it.
    controls.xField->setFixedHeight(19);
    column->addWidget(controls.yField);
    column->addWidget(controls.xField);
    column->addStretch(1);

    const QFont courier13 = WindowFont("Courier", 13);
    const QFont arial13 = WindowFont("Arial", 13);
    controls.yLabel = MakeLabel(pane, "Lab_Y", "Y", {364, 15, 12, 16}, courier13);
    controls.xLabel = MakeLabel(pane, "Lab_X", "X", {364, 35, 12, 16}, courier13);
    controls.memoryLabel = MakeLabel(pane, "RzLabel7", "M", {8, 64, 16, 16}, arial13);

    controls.memoryPanel = MakePanel(controls.backgroundPanel, "Pan_Mem", MemoryPanelPlace,
                                     QColor(0xF5, 0xF5, 0xF5), QColor(0x66, 0x62, 0x53), 1);
    auto* memoryRow = new QHBoxLayout(controls.memoryPanel);
    // The panel's own margins keep its one-pixel frame clear: the field sits inside it.
    memoryRow->setContentsMargins(0, 0, 0, 0);
    memoryRow->addStretch(1);
    controls.memoryField =
        MakeField(controls.memoryPanel, "Chp_M", "Mémoire", "Contenu de mémoire", courier13,
                  "QLineEdit { border: none; background: #F5F5F5; color: black; }");
    controls.memoryField->setFixedSize(196, 20);
    memoryRow->addWidget(controls.memoryField);

    controls.fixLabel = MakeLabel(pane, "Lab_Fix", "Fix", FixLabelPlace, arial13);
    controls.fixBox = new FixSpinBox(controls.backgroundPanel);
    controls.fixBox->setObjectName("Chp_Fix");
    KeepUnskinned(controls.fixBox);
    controls.fixBox->setGeometry(FixBoxPlace);
    controls.fixBox->setRange(pivella::MinFixDigits, pivella::MaxFixDigits);
    controls.fixBox->setFocusPolicy(Qt::NoFocus);
    controls.fixBox->setFont(WindowFont("Courier New", 13));
    controls.fixBox->setToolTip("Nombre maximum de décimales affichées");
    controls.fixBox->setAccessibleName("Fix");
    controls.fixBox->setAccessibleDescription("Nombre maximum de décimales affichées");
    controls.fixBox->setContextMenuPolicy(Qt::NoContextMenu);
    // The value changes only through the arrow buttons: its text cannot be edited.
    if (auto* text = controls.fixBox->findChild<QLineEdit*>()) {
        text->setReadOnly(true);
        text->setFocusPolicy(Qt::NoFocus);
        text->setContextMenuPolicy(Qt::NoContextMenu);
    }
}

void BuildRegistersCaption(WindowControls& controls, QWidget* pane) {
    controls.registersCaption =
        MakeLabel(pane, "RzLabel9", "Registres\nPile opérationnelle X Y Z T", {433, 7, 159, 33},
                  WindowFont("Arial", 13));
    controls.registersCaption->setAlignment(Qt::AlignRight | Qt::AlignTop);
    controls.registersCaption->setWordWrap(true);
}

} // namespace

WindowControls BuildWindowControls(QWidget* form) {
    RegisterFontSubstitutions();
    // The hint look is the application's own style: set once, before any control is polished
    // and skinned, since a change of style polishes every widget of the program again.
    InstallHintLook();
    WindowControls controls;
    form->setFont(WindowFont("Arial", 13));
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(CalcWindowColor));
    form->setPalette(palette);
    form->setAutoFillBackground(true);

    controls.backgroundPanel = MakePanel(form, "Pan_Fd", {0, 0, CalcWideWidth, CalcClientHeight},
                                         QColor(0xE6, 0xE4, 0xDA), QColor(0x65, 0x61, 0x52), 1);
    controls.backgroundPanel->setToolTip(PanFdHint().section('|', 0, 0));
    auto* pane = new KeypadPane(controls.backgroundPanel);
    pane->setObjectName(QStringLiteral("Pan_Keys"));
    pane->setAccessibleName(QStringLiteral("Clavier"));
    pane->setGeometry(0, 0, CalcWideWidth, CalcClientHeight);
    ShareButtonFace(pane);

    {
        const DefaultFontWhileBuilding windowFontFirst(form->font());
        BuildDisplays(controls, pane);
    }
    InstallKeypadButtonAccessibility();
    for (const KeypadKey& key : KeypadKeys()) {
        FlatButton* button = MakeButton(pane, key);
        controls.keypadButtons.push_back(button);
        if (key.member != nullptr) controls.*(key.member) = button;
    }
    BuildRegistersCaption(controls, pane);
    return controls;
}

void BuildStackPanel(QWidget* form, WindowControls& controls) {
    if (controls.stackPanel != nullptr) return;
    // The desktop's hint colour, as the form had it before any skin: the panel may be built
    // after a skin has coloured the form.
    const QColor tipBase = QApplication::palette(form).color(QPalette::ToolTipBase);
    controls.stackPanel =
        MakePanel(form, "Pan_P", StackPanelPlace, tipBase, QColor(0x50, 0x4D, 0x41), 2);
    static const char* const rowNames[] = {"X", "Y", "Z", "T"};
    static const int rowTops[] = {5, 21, 36, 53};
    // The row names on a pane of their own, under the list, for the same reason as the keys.
    auto* rowPane = new KeypadPane(controls.stackPanel);
    rowPane->setObjectName(QStringLiteral("Pan_Rows"));
    rowPane->setAccessibleName(QStringLiteral("Registres"));
    rowPane->setGeometry(0, 0, 182, 237);
    ShareButtonFace(rowPane);
    for (int row = 0; row < 4; ++row) {
        QLabel* label = MakeLabel(rowPane, "", rowNames[row], {5, rowTops[row], 10, 16},
                                  WindowFont("Courier", 13));
        label->setObjectName(QStringLiteral("Lab_Row%1").arg(rowNames[row]));
        label->setAlignment(Qt::AlignCenter);
        // Black in every skin; named, so that the rule still wins after the skin's own rules
        // (the skin engine need not name it itself, which would set the sheet a second time).
        label->setStyleSheet(
            QStringLiteral("QLabel#%1 { color: black; }").arg(label->objectName()));
        controls.stackRowLabels[row] = label;
    }
    controls.listFrame = MakePanel(controls.stackPanel, "PanelOlm1", {182 - 2 - 158, 4, 158, 229},
                                   Qt::white, QColor(0x50, 0x4D, 0x41), 0);
    controls.listFrame->setContentsMargins(1, 0, 0, 0);
    controls.listFrame->setStyleSheet("FramedPanel#PanelOlm1 { border-left: 1px solid #504D41; }");
    auto* fill = new QVBoxLayout(controls.listFrame);
    fill->setContentsMargins(1, 0, 0, 0);
    controls.stackList = MakeStackList(controls.listFrame);
    // The list has no border of its own (no frame), nor under a skin, whose rule for list boxes
    // would give them one.
    SetSkinOwnStyleSheet(controls.stackList, QStringLiteral("QListView { border: none; }"));
    fill->addWidget(controls.stackList);
    // Its place in the frame from the start, as the layout will give it: the hidden panel lays
    // nothing out, and the list counts the rows it offers (to a screen reader too) by its height.
    controls.stackList->setGeometry(
        controls.listFrame->contentsRect().marginsRemoved(fill->contentsMargins()));
    // The names X, Y, Z and T stand beside the first four rows: they go while the list is
    // scrolled to deeper levels.
    QObject::connect(controls.stackList->LevelScrollBar(), &QScrollBar::valueChanged, rowPane,
                     [rowPane](int first) { rowPane->setVisible(first == 0); });
    controls.stackPanel->hide();
}

#include "WindowControls.moc"
