/*
 * Builds and runs the skin chooser dialog. FillList reads the sorted skin names and selects the
 * recorded skin without previewing it. Once PrepareToShow sets ready_, each row change goes
 * through OnSkinSelected, which asks the engine to apply the file and shows the refusal text when
 * the engine declines. OnOk, OnDefault and OnCancel keep the engine's recorded skin and the look
 * on screen in step. HandleKey serves Escape and Delete both for the dialog and, through the event
 * filter, for the list.
 */
#include "ui/skins/SkinChooser.h"

#include "toolbox/ApplicationWindows.h"
#include "toolbox/FileDelete.h"
#include "toolbox/MessageForm.h"
#include "toolbox/PathHelpers.h"
#include "toolbox/PlainText.h"
#include "toolbox/ScreenFit.h"
#include "toolbox/SkinFolders.h"
#include "toolbox/TextHelpers.h"
#include "toolbox/ToolBox.h"
#include "toolbox/WindowHelpers.h"
#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The top of the refusal text inside the list's panel; the list ends just above it meanwhile.
constexpr int RefusalTop = 256;

// §0 is replaced by the skin's base name through FormatPlaceholders in OnDelete.
const char* const DeleteQuestion =
    "Confirmez la suppression du skin §0\n( Par sécurité ce skin sera mis dans la corbeille )";

// The Delete button's picture: a small bin with a lid.
QIcon BinIcon() {
    // Drawn at run time on a transparent 20 by 20 pixmap, the icon size set on deleteButton.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3A, 0x3A, 0x3A), 1.2));
    p.setBrush(QColor(0xB8, 0xC4, 0xCC));
    p.drawRoundedRect(QRectF(5.5, 6.5, 9, 11), 1.5, 1.5);
    p.drawLine(QPointF(3.5, 5), QPointF(16.5, 5));
    p.drawRect(QRectF(8, 2.5, 4, 2.5));
    for (double x : {8.0, 10.0, 12.0})
        p.drawLine(QPointF(x, 8.5), QPointF(x, 15.5));
    return QIcon(pixmap);
}

QPushButton* MakeTextButton(QWidget* parent, const char* name, const QString& caption,
                            const QRect& place) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(caption);
    button->setGeometry(place);
    button->setFont(PixelFont(QStringLiteral("Arial"), 13));
    // Not auto-default, so a focused text button does not take over Return; only okButton is made
    // the default.
    button->setAutoDefault(false);
    return button;
}

// A name as it is compared for sorting: accents taken off the letters, then case folded.
QString SortKey(const QString& name) {
    // Compatibility decomposition splits an accented letter into its base and a non-spacing mark,
    // e.g. É into E and U+0301, and the loop drops the mark.
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) key.append(c);
    return key.toCaseFolded();
}

} // namespace

QStringList SortedSkinNames(QStringList names) {
    // SortKey is computed anew for each comparison; names with equal keys are then ordered by
    // their raw strings, e.g. "Azur" before "azur", because uppercase code units come first.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int byKey = SortKey(a).compare(SortKey(b));
        return byKey != 0 ? byKey < 0 : a < b;
    });
    return names;
}

SkinChooser::SkinChooser(SkinEngine& engine, const SkinStore& store, QWidget* parent)
    : QDialog(parent), engine_(engine), store_(store) {
    setObjectName(QStringLiteral("Frm_SkinCalc"));
    setWindowTitle(QStringLiteral(" Skin du programme"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(357, 370);
    setFont(PixelFont(QStringLiteral("Arial"), 12));
    setContextMenuPolicy(Qt::PreventContextMenu);
    QPalette face = palette();
    // The dialog's bare area takes the button face colour.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    listFrame = new FramedPanel(this);
    listFrame->setObjectName(QStringLiteral("PanelOlm1"));
    listFrame->setGeometry(4, 4, 349, 329);
    listFrame->SetColor(QColor(0x61, 0x5C, 0x4E));
    listFrame->SetBorderWidth(1);

    skinList = new QListWidget(listFrame);
    skinList->setObjectName(QStringLiteral("Lbx_Skin"));
    skinList->setAccessibleName(QStringLiteral("Skins"));
    skinList->setGeometry(1, 1, 347, 327);
    skinList->setFont(PixelFont(QStringLiteral("Arial"), 12));
    skinList->setFrameShape(QFrame::NoFrame);
    skinList->setUniformItemSizes(true);
    skinList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The dialog filters the list's key presses so that Escape and Delete reach HandleKey before
    // the list acts on them.
    skinList->installEventFilter(this);

    refusalLabel = new QLabel(listFrame);
    refusalLabel->setObjectName(QStringLiteral("Lbl_Refusal"));
    // Covers the panel from RefusalTop down to the list's bottom edge at 327: height 327 − 256 + 1
    // = 72 pixels.
    refusalLabel->setGeometry(1, RefusalTop, 347, 327 - RefusalTop + 1);
    refusalLabel->setFont(PixelFont(QStringLiteral("Arial"), 12));
    refusalLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    refusalLabel->setWordWrap(true);
    refusalLabel->setMargin(6);
    // On the list's colours, a line of the panel between them.
    refusalLabel->setBackgroundRole(QPalette::Base);
    refusalLabel->setForegroundRole(QPalette::Text);
    refusalLabel->setAutoFillBackground(true);
    refusalLabel->setFrameShape(QFrame::NoFrame);
    refusalLabel->setVisible(false);

    deleteButton = new QToolButton(this);
    deleteButton->setObjectName(QStringLiteral("Nbt_Delete"));
    deleteButton->setAccessibleName(QStringLiteral("Supprimer le skin"));
    deleteButton->setGeometry(3, 337, 28, 28);
    deleteButton->setIcon(BinIcon());
    deleteButton->setIconSize(QSize(20, 20));
    deleteButton->setAutoRaise(true);
    // Not focusable, so clicking it leaves the keyboard focus on the list.
    deleteButton->setFocusPolicy(Qt::NoFocus);
    deleteButton->setToolTip(QStringLiteral("Supprimer le skin sélectionné ( SUPPR )"));
    // Stays hidden until PrepareToShow calls UpdateDeleteButton.
    deleteButton->setVisible(false);

    defaultButton =
        MakeTextButton(this, "Button1", QStringLiteral("Par défaut"), {60, 337, 96, 28});
    defaultButton->setToolTip(
        QStringLiteral("Quitter en réinstallant le skin par défaut du programme"));
    okButton = MakeTextButton(this, "Nbt_OK", QStringLiteral("Ok"), {159, 337, 96, 28});
    cancelButton =
        MakeTextButton(this, "Nbt_Cancel", QStringLiteral("Abandonner"), {257, 337, 96, 28});
    // Return in the list accepts the previewed skin, as "Ok" does.
    okButton->setDefault(true);

    // Every place that sets the row from code blocks this signal, so only the user's moves reach
    // OnSkinSelected.
    connect(skinList, &QListWidget::currentRowChanged, this, [this] { OnSkinSelected(); });
    connect(deleteButton, &QToolButton::clicked, this, [this] { OnDelete(); });
    connect(defaultButton, &QPushButton::clicked, this, [this] { OnDefault(); });
    connect(okButton, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });

    FillList();
}

void SkinChooser::FillList() {
    MakeSkinsFolder(engine_.Context().folders);
    ReadList();
    const QString recorded = engine_.RecordedSkinFile();
    // Starts as the recorded skin, so OnCancel sees no preview until the engine has actually
    // applied another one.
    PreviewSkinFile = recorded;

    int index = -1;
    if (!recorded.isEmpty()) {
        const QString name = QFileInfo(recorded).fileName();
        for (int i = 0; i < skinList->count() && index < 0; ++i)
            if (TextEquals(skinList->item(i)->text(), name, false)) index = i;
    }
    // An empty list leaves index at −1, so no row is current.
    if (index < 0 && skinList->count() > 0) index = 0;
    {
        const QSignalBlocker quiet(skinList); // selecting from code previews nothing
        skinList->setCurrentRow(index);
    }
    // Ok starts disabled when the recorded skin is selected, since choosing it again would change
    // nothing.
    UpdateOkButton();
    skinList->setFocus();
}

void SkinChooser::ReadList() {
    {
        const QSignalBlocker quiet(skinList);
        skinList->clear();
        const QStringList names = SortedSkinNames(ListedSkinNames(engine_.Context().folders));
        for (const QString& name : names) {
            auto* item = new QListWidgetItem(name, skinList);
            // With uniform item sizes each row is 18 pixels high; the width of 0 leaves the width
            // to the view.
            item->setSizeHint(QSize(0, 18));
            // A screen reader says the skin's name, not its file's.
            item->setData(Qt::AccessibleTextRole, QFileInfo(name).completeBaseName());
        }
        // The list is left with no current row; FillList and OnDelete choose one afterwards.
        skinList->setCurrentRow(-1);
    }
    OnSkinSelected(); // the list was read again: no selection, so no preview
}

void SkinChooser::PrepareToShow(int left, int top) {
    // A left of 0 means no placement was given: the dialog is centred on the primary screen and
    // top is ignored. On a 1920 by 1080 screen at the origin this gives (781, 355).
    if (left != 0) {
        move(left, top);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    setToolTip(windowTitle());
    // Its frame will be the calculator window's.
    FitOnScreenBeforeShow(this, parentWidget() != nullptr ? FrameMargins(parentWidget()->window())
                                                          : QMargins());
    UpdateDeleteButton();
    // ready_ becomes true only here, so row changes and deletes requested while the dialog is
    // being built do nothing.
    ready_ = true;
    InSkinChange = false;
}

bool SkinChooser::HasSelection() const {
    return skinList->count() > 0 && skinList->currentRow() >= 0;
}

QString SkinChooser::SelectedSkinFile() const {
    if (!HasSelection()) return {};
    // The list holds file names; ListedSkinFile turns the name into a full path.
    return ListedSkinFile(engine_.Context().folders, skinList->currentItem()->text());
}

bool SkinChooser::DeleteAllowed() const {
    const ProgramFolders& folders = engine_.Context().folders;
    // Needs the development folders, a selection and a file that IsUserSkinFile accepts; if any
    // one is false, the Delete button is hidden.
    return IsDevelopmentFolder(folders) && HasSelection() &&
           IsUserSkinFile(folders, SelectedSkinFile());
}

void SkinChooser::UpdateOkButton() {
    const QString selected = SelectedSkinFile();
    // Disabled for the recorded skin and for the skin just refused, whose reason stays shown.
    okButton->setEnabled(HasSelection() &&
                         !TextEquals(selected, engine_.RecordedSkinFile(), false) &&
                         selected != RefusedSkinFile);
}

void SkinChooser::ShowRefusal(const QString& file, const QString& reason) {
    // An empty reason also clears RefusedSkinFile, so UpdateOkButton can enable Ok again.
    RefusedSkinFile = reason.isEmpty() ? QString() : file;
    const bool shown = !reason.isEmpty();
    if (shown) {
        // The file's name and the reader's reason (which may quote the file) are shown as
        // written, never read as rich text.
        const QString text =
            QStringLiteral("Skin refusé : %1\n%2").arg(QFileInfo(file).fileName(), reason);
        SetPlainText(refusalLabel, text);
        refusalLabel->setToolTip(PlainToolTip(text));
    }
    // The list shrinks to end one pixel above the label and keeps its current item in view; 327
    // restores its full height.
    skinList->resize(skinList->width(), shown ? RefusalTop - 1 : 327);
    if (shown) skinList->scrollToItem(skinList->currentItem());
    refusalLabel->setVisible(shown);
}

void SkinChooser::UpdateDeleteButton() {
    deleteButton->setVisible(DeleteAllowed());
}

void SkinChooser::OnSkinSelected() {
    // processEvents below may deliver another row change; while this one runs, that change
    // previews nothing.
    if (InSkinChange) return;
    InSkinChange = true;
    if (ready_ && HasSelection()) {
        const QString path = SelectedSkinFile();
        // A file the engine refuses leaves the look unchanged and ends the preview there; the
        // reason takes the preview's place and the dialog stays usable.
        QString refusal;
        // On failure the engine fills refusal and the look stays as it was; only an accepted file
        // becomes PreviewSkinFile.
        if (engine_.SetSkinFile(path, &refusal)) {
            engine_.SkinForm(this);
            PreviewSkinFile = path;
        }
        // Called either way: an empty refusal hides the label again.
        ShowRefusal(path, refusal);
    } else {
        ShowRefusal(QString(), QString());
    }
    UpdateOkButton();
    UpdateDeleteButton();
    // Pending events are handled while InSkinChange is still set.
    QCoreApplication::processEvents();
    InSkinChange = false;
}

void SkinChooser::OnOk() {
    if (!ready_ || !HasSelection()) return;
    const QString path = SelectedSkinFile();
    if (TextEquals(path, engine_.RecordedSkinFile(), false)) return;
    // Never recorded unless it reads: a refused skin would only be refused again at the next
    // start.
    if (const SkinReadResult read = ReadSkinFile(path); !read.Ok) {
        // The dialog stays open and shows the reason; UpdateOkButton then disables Ok for this
        // file.
        ShowRefusal(path, SkinRefusalText(read));
        UpdateOkButton();
        return;
    }
    engine_.RecordSkinFile(path);
    done(QDialog::Accepted);
}

void SkinChooser::OnCancel() {
    const QString recorded = engine_.RecordedSkinFile();
    // The recorded file is applied again when it exists. Otherwise the built-in skin is loaded
    // from the store, but only when something other than the record was previewed.
    if (!recorded.isEmpty() && QFileInfo::exists(recorded))
        engine_.SetSkinFile(recorded);
    else if (PreviewSkinFile != recorded)
        engine_.LoadFromStore(store_, 0);
    done(QDialog::Rejected);
}

void SkinChooser::OnDefault() {
    engine_.LoadFromStore(store_, 0);
    // An empty path records the built-in skin.
    engine_.RecordSkinFile(QString());
    done(QDialog::Accepted);
}

void SkinChooser::OnDelete() {
    if (!ready_) return;
    if (DeleteAllowed()) {
        // The row number is kept so that, once the list is read again, the selection lands on the
        // skin that followed the deleted one, or on the last skin.
        const int index = skinList->currentRow();
        const QString path = SelectedSkinFile();
        const QString question =
            FormatPlaceholders(QString::fromUtf8(DeleteQuestion), BaseNameOfPath(path));
        if (ConfirmBox(this, question, 0, 0, MrYes, true, {engine_.ThemeColor()})) {
            DeleteFileSafe(engine_.Context().folders, path, true, false);
            // Redrawing stops while the list is emptied and refilled; OnSkinSelected then previews
            // the newly selected skin before redrawing resumes.
            StopRedraw(skinList);
            ReadList();
            if (skinList->count() > 0) {
                const QSignalBlocker quiet(skinList);
                // Deleting the last of five skins (row 4) leaves four rows, so row 3 is selected.
                skinList->setCurrentRow(std::min(index, skinList->count() - 1));
            }
            OnSkinSelected();
            ResumeRedraw(skinList, false);
        }
    }
    UpdateDeleteButton();
}

bool SkinChooser::HandleKey(int key) {
    if (key == Qt::Key_Escape) {
        // Goes through the Cancel button's click, so Escape puts the recorded skin back exactly as
        // "Abandonner" does.
        cancelButton->click();
        return true;
    }
    if (key == Qt::Key_Delete && DeleteAllowed()) {
        OnDelete();
        return true;
    }
    return false;
}

void SkinChooser::keyPressEvent(QKeyEvent* event) {
    // Only keys without modifiers are tried; any other key goes to QDialog's own handling.
    if (event->modifiers() == Qt::NoModifier && HandleKey(event->key())) return;
    QDialog::keyPressEvent(event);
}

bool SkinChooser::eventFilter(QObject* watched, QEvent* event) {
    // The list sees keys first; Escape and Delete belong to the dialog.
    if (watched == skinList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true consumes the key, so the list never receives a handled Escape or Delete.
        if (key->modifiers() == Qt::NoModifier && HandleKey(key->key())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

int OpenSkinChooser(QWidget* caller, int left, int top, SkinEngine& engine,
                    const SkinStore& store) {
    // QPointer becomes null if the dialog is destroyed during exec; deleting null then does
    // nothing.
    QPointer<SkinChooser> dialog = new SkinChooser(engine, store, caller);
    dialog->PrepareToShow(left, top);
    const int result = dialog->exec();
    // The caller is brought to the front and pending events are handled before the dialog is
    // deleted.
    BringWindowControlToFront(caller);
    QCoreApplication::processEvents();
    delete dialog.data();
    return result;
}
