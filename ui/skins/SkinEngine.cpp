#include "ui/skins/SkinEngine.h"

#include "toolbox/Unskinned.h"
#include "ui/keypad/FlatButton.h"
#include "ui/keypad/SharedButtonFace.h"
#include "ui/skins/SkinSheet.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QSet>
#include <QToolButton>

namespace {

// Dynamic properties the engine keeps on the widgets it has touched.
constexpr char OwnPaletteKey[] = "SkinOwnPalette";
constexpr char OwnSheetKey[] = "SkinOwnStyleSheet";
constexpr char GenerationKey[] = "SkinGeneration";

// The style sheet a widget had before the engine first touched it. A sheet of bare
// declarations ("color: black;") is given a selector naming the widget, so that it still
// reads, and still wins, once it follows the skin's rules.
QString OwnSheet(QWidget* widget) {
    if (!widget->property(OwnSheetKey).isValid()) {
        QString own = widget->styleSheet();
        if (!own.trimmed().isEmpty() && !own.contains(QLatin1Char('{'))) {
            // As specific as the skin's own rules (a class name), more with an object name.
            QString selector = QString::fromLatin1(widget->metaObject()->className());
            if (!widget->objectName().isEmpty()) selector += u'#' + widget->objectName();
            own = selector + QStringLiteral(" { ") + own + QStringLiteral(" }");
        }
        widget->setProperty(OwnSheetKey, own);
    }
    return widget->property(OwnSheetKey).toString();
}

// An excluded widget keeps the palette it has when the engine first meets it: every role is
// set on the widget itself, so a skinned parent no longer passes its colours down.
void FreezePalette(QWidget* widget) {
    if (widget->property(OwnPaletteKey).isValid()) return;
    widget->setProperty(OwnPaletteKey, true);
    QPalette own = widget->palette();
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            own.setColor(group, role, own.color(group, role));
        }
    widget->setPalette(own);
}

void SetSheet(QWidget* widget, const QString& sheet) {
    if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}

// The widget's child widgets that belong to the same window.
QList<QWidget*> SameWindowChildren(QWidget* widget) {
    QList<QWidget*> children;
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w != nullptr && !w->isWindow()) children.append(w);
    }
    return children;
}

// The hidden button of a pane whose buttons share a face (ui/keypad/SharedButtonFace.h).
constexpr char FaceModelName[] = "SkinButtonFace";

bool IsFaceModel(const QWidget* widget) {
    return widget->objectName() == QLatin1String(FaceModelName) &&
           SharesButtonFace(widget->parentWidget());
}

// Whether every widget under the pane is one that draws its face with the model (a keypad
// button) or a label: then the sheet's rules for other controls reach nothing there. `buttons`
// tells whether any button is there.
bool HoldsButtonsAndLabelsOnly(const QWidget* pane, bool& buttons) {
    for (QObject* child : pane->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w == nullptr || w->isWindow() || IsFaceModel(w)) continue;
        if (qobject_cast<FlatButton*>(w) != nullptr)
            buttons = true;
        else if (qobject_cast<QLabel*>(w) == nullptr)
            return false;
        if (!HoldsButtonsAndLabelsOnly(w, buttons)) return false;
    }
    return true;
}

// The pane's model button, made at its first use: hidden, never focused, and of the class the
// sheet's rules for keypad buttons name.
QWidget* FaceModelOf(QWidget* pane) {
    for (QObject* child : pane->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w != nullptr && IsFaceModel(w)) return w;
    }
    auto* model = new QToolButton(pane);
    model->setObjectName(QLatin1String(FaceModelName));
    model->setAutoRaise(true);
    model->setFocusPolicy(Qt::NoFocus);
    model->hide();
    return model;
}

} // namespace

void SetSkinOwnStyleSheet(QWidget* widget, const QString& sheet) {
    widget->setProperty(OwnSheetKey, sheet);
}

void SkinStore::Add(const QString& name, QByteArrayView text) {
    items_.push_back({name, text.toByteArray()});
}

const SkinStore::Item* SkinStore::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &items_[std::size_t(index)];
}

SkinStore MakeMainStore() {
    SkinStore store;
    store.Add(QStringLiteral("SkinItem0"), BuiltInSkinText());
    return store;
}

SkinEngine::SkinEngine(QObject* owner, const ProgramContext& context)
    : QObject(owner), context_(context) {
    setObjectName(QStringLiteral("Skn_Main"));
    const SkinReadResult builtIn = ParseSkinText(BuiltInSkinText());
    Q_ASSERT(builtIn.Ok);
    skin_ = builtIn.Skin;
    palette_ = MakeSkinPalette(skin_);
    labelPalette_ = MakeSkinLabelPalette(skin_);
    sheet_ = MakeSkinStyleSheet(skin_);
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
}

SkinEngine::~SkinEngine() = default;

bool SkinEngine::SetSkinFile(const QString& path, QString* refusal) {
    const SkinReadResult read = ReadSkinFile(path);
    if (refusal != nullptr) *refusal = SkinRefusalText(read);
    if (!read.Ok) return false;
    Use(read.Skin, path);
    return true;
}

bool SkinEngine::LoadFromStore(const SkinStore& store, int index) {
    const SkinStore::Item* item = store.At(index);
    if (item == nullptr) return false;
    const SkinReadResult read = ParseSkinText(item->Text);
    if (!read.Ok) return false;
    Use(read.Skin, QString());
    return true;
}

void SkinEngine::Use(const SkinData& skin, const QString& file) {
    skin_ = skin;
    skinFile_ = file;
    palette_ = MakeSkinPalette(skin_);
    labelPalette_ = MakeSkinLabelPalette(skin_);
    sheet_ = MakeSkinStyleSheet(skin_);
    ++generation_;
    SkinAllWindows();
}

// Hint windows keep the desktop's tool-tip look in every skin.
static bool Skinnable(const QWidget* window) {
    return window->windowType() != Qt::Desktop && window->windowType() != Qt::ToolTip;
}

void SkinEngine::SkinAllWindows() {
    // The main form last: its after-skin handler may recolour the other windows (its menus).
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        if (Skinnable(window) && window != MainForm) SkinForm(window);
    if (MainForm != nullptr) SkinForm(MainForm);
}

void SkinEngine::SkinForm(QWidget* window) {
    if (window == nullptr) return;
    window->setProperty(GenerationKey, generation_);
    // Parts of the window holding an excluded control get no style sheet of their own: it
    // would reach the excluded control too.
    QSet<QWidget*> holdsExcluded;
    std::function<bool(QWidget*)> mark = [&](QWidget* w) {
        bool any = IsExcluded(w);
        for (QWidget* child : SameWindowChildren(w))
            any = mark(child) || any;
        if (any) holdsExcluded.insert(w);
        return any;
    };
    mark(window);

    // A pane whose buttons share a face, while the skin's sheet is made of its colours alone.
    const bool colourSheet = skin_.StyleSheet.trimmed().isEmpty();
    const auto sharesFace = [&](QWidget* w, const QString& ownSheet, bool& buttons) {
        return colourSheet && ownSheet.isEmpty() && SharesButtonFace(w) &&
               HoldsButtonsAndLabelsOnly(w, buttons);
    };

    // sheetAbove: the skin's sheet reaches the widget from a parent; labelsOfSheet: it would,
    // but a pane sharing its buttons' face stands for it, and labels take its text colour.
    std::function<void(QWidget*, bool, bool)> apply = [&](QWidget* w, bool sheetAbove,
                                                          bool labelsOfSheet) {
        bool sheetHere = sheetAbove;
        if (IsExcluded(w)) {
            FreezePalette(w); // and its style sheet stays as it is
        } else {
            // The style sheet first: changing it puts back the palette the widget had when the
            // previous sheet was applied.
            const QString ownSheet = OwnSheet(w);
            if (!sheetAbove && !holdsExcluded.contains(w)) {
                bool buttons = false;
                if (sharesFace(w, ownSheet, buttons)) {
                    SetSheet(w, ownSheet);
                    // A pane of labels alone needs no model.
                    QWidget* model = buttons ? FaceModelOf(w) : nullptr;
                    if (model != nullptr) {
                        SetSheet(model, sheet_);
                        model->setPalette(palette_);
                    }
                    SetButtonFaceModel(w, model);
                    labelsOfSheet = true;
                } else {
                    if (SharesButtonFace(w)) SetButtonFaceModel(w, nullptr);
                    SetSheet(w,
                             ownSheet.isEmpty() ? sheet_ : sheet_ + QLatin1Char('\n') + ownSheet);
                }
                sheetHere = true;
            } else {
                SetSheet(w, ownSheet);
            }
            w->setPalette(labelsOfSheet && qobject_cast<QLabel*>(w) != nullptr ? labelPalette_
                                                                               : palette_);
        }
        for (QWidget* child : SameWindowChildren(w))
            if (!IsFaceModel(child)) apply(child, sheetHere, labelsOfSheet);
    };
    apply(window, false, false);
    window->update();

    if (OnAfterSkinForm) OnAfterSkinForm(this, window, window->objectName());
}

bool SkinEngine::IsExcluded(const QWidget* widget) const {
    return KeptUnskinned(widget);
}

bool SkinEngine::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && Skinnable(widget) &&
            widget->property(GenerationKey).toInt() != generation_)
            SkinForm(widget);
    }
    return QObject::eventFilter(watched, event);
}
