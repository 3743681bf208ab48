/*
 * A dialog for choosing the calculator's skin from a sorted list of skin files. Selecting a row
 * previews the skin at once, by loading it into the engine and reskinning the dialog; a file the
 * engine refuses leaves the look unchanged and shows the reason in a strip under the list. OK
 * records the selection only if it still reads. Cancel restores the recorded skin or the store's
 * default. Default loads the store's default and records an empty path. Delete shows only for user
 * skins in a development folder and asks for confirmation first. OpenSkinChooser builds the
 * dialog, positions it, runs it modally and deletes it.
 */
#include "ui/SkinCalc_Frm.h"

#include "toolbox/ApplicationWindows.h"
#include "toolbox/FileDelete.h"
#include "toolbox/MessageForm.h"
#include "toolbox/PathHelpers.h"
#include "toolbox/PlainText.h"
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

// FormatPlaceholders replaces §0 with the skin's base name.
const char* const DeleteQuestion =
    "Confirmez la suppression du skin §0\n( Par sécurité ce skin sera mis dans la corbeille )";

// The Delete button's picture: a small bin with a lid.
QIcon BinIcon() {
    // The picture is drawn at 20 by 20 pixels, the same size as the button's icon size, so it is
    // not scaled.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x3A, 0x3A, 0x3A), 1.2));
    p.setBrush(QColor(0xB8, 0xC4, 0xCC));
    p.drawRoundedRect(QRectF(5.5, 6.5, 9, 11), 1.5, 1.5);
    // The lid's line and handle sit above the body, and the three vertical strokes are drawn
    // inside it.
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
    // A button that is not auto-default does not become the dialog's default when it gets the
    // focus, so Return does not press it.
    button->setAutoDefault(false);
    return button;
}

// Moves the window so that it lies wholly inside the available area of its monitor.
void KeepOnItsMonitor(QWidget* window) {
    // Before the window is shown, the frame geometry can be smaller than the client area, so the
    // larger of the two sizes is used.
    const QRect frame(window->pos(), window->frameGeometry().size().expandedTo(window->size()));
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    // When the window's centre lies on no screen, the primary screen is used.
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // For example, on an area 1920 pixels wide a 357-pixel frame at x 1800 gives min(1800, 1920 -
    // 357) = 1563.
    int x = std::min(frame.left(), area.right() + 1 - frame.width());
    int y = std::min(frame.top(), area.bottom() + 1 - frame.height());
    // max is applied after min, so a window larger than the area keeps its top-left corner inside
    // the area.
    window->move(std::max(x, area.left()), std::max(y, area.top()));
}

// A name as it is compared for sorting: accents taken off the letters, then case folded.
QString SortKey(const QString& name) {
    // NFKD decomposition splits "é" into "e" plus a combining accent, which is a non-spacing mark
    // and is dropped. For example, "Été" becomes "Ete" and then case-folds to "ete".
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) key.append(c);
    return key.toCaseFolded();
}

} // namespace

QStringList SortedSkinNames(QStringList names) {
    // Names with the same key, such as "ete" and "Été", fall back to plain comparison, so their
    // order does not depend on the listing order.
    std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int byKey = SortKey(a).compare(SortKey(b));
        return byKey != 0 ? byKey < 0 : a < b;
    });
    return names;
}

TFrm_SkinCalc::TFrm_SkinCalc(TSkinEngine& engine, const TSkinStore& store, QWidget* parent)
    : QDialog(parent), engine_(engine), store_(store) {
    setObjectName(QStringLiteral("Frm_SkinCalc"));
    setWindowTitle(QStringLiteral(" Skin du programme"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The size is fixed, so every geometry below is in absolute pixels.
    setFixedSize(357, 370);
    setFont(PixelFont(QStringLiteral("Arial"), 12));
    setContextMenuPolicy(Qt::PreventContextMenu);
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);

    PanelOlm1 = new TPanelOlm(this);
    PanelOlm1->setObjectName(QStringLiteral("PanelOlm1"));
    // Inside the 349 by 329 panel, the list at (1, 1) with size 347 by 327 leaves a one-pixel
    // border of panel colour around it.
    PanelOlm1->setGeometry(4, 4, 349, 329);
    PanelOlm1->SetColor(QColor(0x61, 0x5C, 0x4E));
    PanelOlm1->SetBorderWidth(1);

    Lbx_Skin = new QListWidget(PanelOlm1);
    Lbx_Skin->setObjectName(QStringLiteral("Lbx_Skin"));
    Lbx_Skin->setAccessibleName(QStringLiteral("Skins"));
    Lbx_Skin->setGeometry(1, 1, 347, 327);
    Lbx_Skin->setFont(PixelFont(QStringLiteral("Arial"), 12));
    Lbx_Skin->setFrameShape(QFrame::NoFrame);
    Lbx_Skin->setUniformItemSizes(true);
    Lbx_Skin->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter catches Escape and Delete before the list uses them itself.
    Lbx_Skin->installEventFilter(this);

    Lbl_Refusal = new QLabel(PanelOlm1);
    Lbl_Refusal->setObjectName(QStringLiteral("Lbl_Refusal"));
    // The strip runs from row 256 down to row 327 (327 - 256 + 1 = 72 pixels), the bottom of the
    // list's full height.
    Lbl_Refusal->setGeometry(1, RefusalTop, 347, 327 - RefusalTop + 1);
    Lbl_Refusal->setFont(PixelFont(QStringLiteral("Arial"), 12));
    Lbl_Refusal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Lbl_Refusal->setWordWrap(true);
    Lbl_Refusal->setMargin(6);
    // On the list's colours, a line of the panel between them.
    Lbl_Refusal->setBackgroundRole(QPalette::Base);
    Lbl_Refusal->setForegroundRole(QPalette::Text);
    Lbl_Refusal->setAutoFillBackground(true);
    Lbl_Refusal->setFrameShape(QFrame::NoFrame);
    Lbl_Refusal->setVisible(false);

    Nbt_Delete = new QToolButton(this);
    Nbt_Delete->setObjectName(QStringLiteral("Nbt_Delete"));
    Nbt_Delete->setAccessibleName(QStringLiteral("Supprimer le skin"));
    Nbt_Delete->setGeometry(3, 337, 28, 28);
    Nbt_Delete->setIcon(BinIcon());
    Nbt_Delete->setIconSize(QSize(20, 20));
    Nbt_Delete->setAutoRaise(true);
    Nbt_Delete->setFocusPolicy(Qt::NoFocus);
    Nbt_Delete->setToolTip(QStringLiteral("Supprimer le skin sélectionné ( SUPPR )"));
    // Stays hidden until UpdateDeleteButton finds deletion allowed for the current row.
    Nbt_Delete->setVisible(false);

    Button1 = MakeTextButton(this, "Button1", QStringLiteral("Par défaut"), {60, 337, 96, 28});
    Button1->setToolTip(QStringLiteral("Quitter en réinstallant le skin par défaut du programme"));
    Nbt_OK = MakeTextButton(this, "Nbt_OK", QStringLiteral("Ok"), {159, 337, 96, 28});
    Nbt_Cancel =
        MakeTextButton(this, "Nbt_Cancel", QStringLiteral("Abandonner"), {257, 337, 96, 28});

    // Each row change previews a skin; code that sets the row wraps it in a QSignalBlocker to stay
    // silent.
    connect(Lbx_Skin, &QListWidget::currentRowChanged, this, [this] { Lbx_SkinChange(); });
    connect(Nbt_Delete, &QToolButton::clicked, this, [this] { Nbt_DeleteClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Nbt_OK, &QPushButton::clicked, this, [this] { Nbt_OKClick(); });
    connect(Nbt_Cancel, &QPushButton::clicked, this, [this] { Nbt_CancelClick(); });

    // Lbx_SkinChange previews only when ready_ is set, and that happens in PrepareToShow.
    FormCreate();
}

void TFrm_SkinCalc::FormCreate() {
    // The skins folder is created before it is listed.
    MakeSkinsFolder(engine_.Context().folders);
    ReadList();
    const QString recorded = engine_.RecordedSkinFile();
    PreviewSkinFile = recorded;

    int index = -1;
    if (!recorded.isEmpty()) {
        const QString name = QFileInfo(recorded).fileName();
        // Only the recorded file's name is compared, without case, against the row texts; the
        // first match wins.
        for (int i = 0; i < Lbx_Skin->count() && index < 0; ++i)
            if (TextEquals(Lbx_Skin->item(i)->text(), name, false)) index = i;
    }
    // With no recorded skin, or none found, the first row is chosen; an empty list keeps -1,
    // meaning no selection.
    if (index < 0 && Lbx_Skin->count() > 0) index = 0;
    {
        const QSignalBlocker quiet(Lbx_Skin); // selecting from code previews nothing
        Lbx_Skin->setCurrentRow(index);
    }
    UpdateOkButton();
    Lbx_Skin->setFocus();
}

void TFrm_SkinCalc::ReadList() {
    {
        const QSignalBlocker quiet(Lbx_Skin);
        Lbx_Skin->clear();
        // The names are listed from the folders and then put in SortKey order.
        const QStringList names = SortedSkinNames(ListedSkinNames(engine_.Context().folders));
        for (const QString& name : names) {
            auto* item = new QListWidgetItem(name, Lbx_Skin);
            // Each row is 18 pixels high, and with uniformItemSizes the list lays every row out at
            // that height.
            item->setSizeHint(QSize(0, 18));
        }
        // The selection is cleared silently, and the explicit Lbx_SkinChange call then hides any
        // refusal strip.
        Lbx_Skin->setCurrentRow(-1);
    }
    Lbx_SkinChange(); // the list was read again: no selection, so no preview
}

void TFrm_SkinCalc::PrepareToShow(int left, int top) {
    // A left of 0 means no position was given, and top is then ignored. For example, on a 1920 by
    // 1080 screen the dialog goes to ((1920 - 357) / 2, (1080 - 370) / 2) = (781, 355).
    if (left != 0) {
        move(left, top);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    setToolTip(windowTitle());
    // The window is clamped after the move, so a given position off the monitor's edge is pulled
    // back inside.
    KeepOnItsMonitor(this);
    UpdateDeleteButton();
    // From here on, a row change previews a skin.
    ready_ = true;
    InSkinChange = false;
}

bool TFrm_SkinCalc::HasSelection() const {
    // A current row of -1 means nothing is selected.
    return Lbx_Skin->count() > 0 && Lbx_Skin->currentRow() >= 0;
}

QString TFrm_SkinCalc::SelectedSkinFile() const {
    if (!HasSelection()) return {};
    // The row's text is mapped back to a full path through ListedSkinFile.
    return ListedSkinFile(engine_.Context().folders, Lbx_Skin->currentItem()->text());
}

bool TFrm_SkinCalc::DeleteAllowed() const {
    const TProgramFolders& folders = engine_.Context().folders;
    // Deletion needs all three: a development folder, a selected row, and a skin that is a user
    // skin file.
    return IsDevelopmentFolder(folders) && HasSelection() &&
           IsUserSkinFile(folders, SelectedSkinFile());
}

void TFrm_SkinCalc::UpdateOkButton() {
    const QString selected = SelectedSkinFile();
    // OK is disabled with no selection, when the selection matches the recorded file (ignoring
    // case), or when the selection is the file refused last.
    Nbt_OK->setEnabled(HasSelection() && !TextEquals(selected, engine_.RecordedSkinFile(), false) &&
                       selected != RefusedSkinFile);
}

void TFrm_SkinCalc::ShowRefusal(const QString& file, const QString& reason) {
    // An empty reason clears RefusedSkinFile and hides the strip.
    RefusedSkinFile = reason.isEmpty() ? QString() : file;
    const bool shown = !reason.isEmpty();
    if (shown) {
        // The file's name and the reader's reason (which may quote the file) are shown as
        // written, never read as rich text.
        const QString text =
            QStringLiteral("Skin refusé : %1\n%2").arg(QFileInfo(file).fileName(), reason);
        SetPlainText(Lbl_Refusal, text);
        Lbl_Refusal->setToolTip(PlainToolTip(text));
    }
    // The list shrinks to 255 pixels so the strip fits beneath it, and the selected row is
    // scrolled back into view.
    Lbx_Skin->resize(Lbx_Skin->width(), shown ? RefusalTop - 1 : 327);
    if (shown) Lbx_Skin->scrollToItem(Lbx_Skin->currentItem());
    Lbl_Refusal->setVisible(shown);
}

void TFrm_SkinCalc::UpdateDeleteButton() {
    Nbt_Delete->setVisible(DeleteAllowed());
}

void TFrm_SkinCalc::Lbx_SkinChange() {
    // A nested call, for example one delivered through the processEvents call below, returns at
    // once.
    if (InSkinChange) return;
    InSkinChange = true;
    if (ready_ && HasSelection()) {
        const QString path = SelectedSkinFile();
        // A file the engine refuses leaves the look unchanged and ends the preview there; the
        // reason takes the preview's place and the dialog stays usable.
        QString refusal;
        // On success the dialog is reskinned and PreviewSkinFile advances; on failure the refusal
        // text is filled in and the look stays as it was.
        if (engine_.SetSkinFile(path, &refusal)) {
            engine_.SkinForm(this);
            PreviewSkinFile = path;
        }
        // This is called in both cases, so a successful preview hides a strip left over from an
        // earlier refusal.
        ShowRefusal(path, refusal);
    } else {
        ShowRefusal(QString(), QString());
    }
    UpdateOkButton();
    UpdateDeleteButton();
    // Pending events, such as the repaint in the new look, run before the guard is released.
    QCoreApplication::processEvents();
    InSkinChange = false;
}

void TFrm_SkinCalc::Nbt_OKClick() {
    if (!ready_ || !HasSelection()) return;
    const QString path = SelectedSkinFile();
    // Choosing the skin that is already recorded leaves the dialog open and changes nothing.
    if (TextEquals(path, engine_.RecordedSkinFile(), false)) return;
    // Never recorded unless it reads: a refused skin would only be refused again at the next
    // start.
    if (const SkinReadResult read = ReadSkinFile(path); !read.Ok) {
        // The refused path becomes RefusedSkinFile, so UpdateOkButton then disables OK for it.
        ShowRefusal(path, SkinRefusalText(read));
        UpdateOkButton();
        return;
    }
    // The skin is recorded before the dialog closes as accepted.
    engine_.RecordSkinFile(path);
    done(QDialog::Accepted);
}

void TFrm_SkinCalc::Nbt_CancelClick() {
    const QString recorded = engine_.RecordedSkinFile();
    // If the recorded file still exists it is loaded again. Otherwise the store's default is
    // reloaded, but only if a preview actually changed the look. For example, with nothing
    // recorded and no successful preview, both paths are empty and nothing is reloaded.
    if (!recorded.isEmpty() && QFileInfo::exists(recorded))
        engine_.SetSkinFile(recorded);
    else if (PreviewSkinFile != recorded)
        engine_.LoadFromStore(store_, 0);
    done(QDialog::Rejected);
}

void TFrm_SkinCalc::Button1Click() {
    // The store's default skin is loaded and an empty path is recorded.
    engine_.LoadFromStore(store_, 0);
    engine_.RecordSkinFile(QString());
    done(QDialog::Accepted);
}

void TFrm_SkinCalc::Nbt_DeleteClick() {
    if (!ready_) return;
    if (DeleteAllowed()) {
        // The row is remembered so that a neighbour can be selected after the list is read again.
        const int index = Lbx_Skin->currentRow();
        const QString path = SelectedSkinFile();
        const QString question =
            FormatPlaceholders(QString::fromUtf8(DeleteQuestion), BaseNameOfPath(path));
        if (ConfirmBox(this, question, 0, 0, MrYes, true, {engine_.ThemeColor()})) {
            DeleteFileSafe(engine_.Context().folders, path, true, false);
            // Redraw of the list is held while it is rebuilt and reselected.
            StopRedraw(Lbx_Skin);
            ReadList();
            if (Lbx_Skin->count() > 0) {
                const QSignalBlocker quiet(Lbx_Skin);
                // The same row index is kept, or the last row if the deleted one was last. For
                // example, deleting row 4 of 5 leaves 4 rows and selects min(4, 3) = 3.
                Lbx_Skin->setCurrentRow(std::min(index, Lbx_Skin->count() - 1));
            }
            // The selection was set silently, so the preview is run here explicitly.
            Lbx_SkinChange();
            ResumeRedraw(Lbx_Skin, false);
        }
    }
    // The button's visibility is updated whether or not the deletion was confirmed.
    UpdateDeleteButton();
}

bool TFrm_SkinCalc::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) {
        // Escape goes through Cancel's click, so the look is restored as it is on Cancel.
        Nbt_Cancel->click();
        return true;
    }
    // When deletion is not allowed, Delete is left to the default handling.
    if (key == Qt::Key_Delete && DeleteAllowed()) {
        Nbt_DeleteClick();
        return true;
    }
    return false;
}

void TFrm_SkinCalc::keyPressEvent(QKeyEvent* event) {
    // Only keys pressed without modifiers reach FormKeyDown.
    if (event->modifiers() == Qt::NoModifier && FormKeyDown(event->key())) return;
    QDialog::keyPressEvent(event);
}

bool TFrm_SkinCalc::eventFilter(QObject* watched, QEvent* event) {
    // The list sees keys first; Escape and Delete belong to the dialog.
    if (watched == Lbx_Skin && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true consumes the key, so the list does not act on it as well.
        if (key->modifiers() == Qt::NoModifier && FormKeyDown(key->key())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

int OpenSkinChooser(QWidget* caller, int left, int top, TSkinEngine& engine,
                    const TSkinStore& store) {
    // The QPointer turns null if the dialog is destroyed during exec, and deleting null does
    // nothing.
    QPointer<TFrm_SkinCalc> dialog = new TFrm_SkinCalc(engine, store, caller);
    dialog->PrepareToShow(left, top);
    const int result = dialog->exec();
    // The caller's window is brought forward again once the modal dialog has ended.
    BringWindowControlToFront(caller);
    QCoreApplication::processEvents();
    delete dialog.data();
    return result;
}
