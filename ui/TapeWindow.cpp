/*
 * Builds a tool window over a TapeLines model and routes every key that reaches its list or its
 * controls. Keys that move or select in the list, or step between controls, get normal handling.
 * Ctrl+C on the list, Enter on the list and Escape become the copySelected, recall and
 * backToCalculator signals. Every other key is swallowed here and handed on through calculatorKey.
 * Buttons and the check box only emit signals, so the owner performs the copying, clearing, saving
 * and recalling. Moves, resizes and user closes are reported so the owner can keep the window's
 * place.
 */
#include "ui/TapeWindow.h"

#include "ui/Fonts.h"
#include "ui/TapeLines.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

QPushButton* Button(const char* text, const char* hint, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setToolTip(QString::fromUtf8(hint));
    button->setAccessibleName(button->text());
    // Stops the button from becoming the default button when it takes the focus.
    button->setAutoDefault(false);
    return button;
}

// Keys that stay in the tape window: they move in the list, select lines or go from one of the
// window's controls to the next. Every other key is the calculator's.
bool MovesInTheTape(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Space:
        // With Alt held, even these keys belong to the calculator.
        return !key.modifiers().testFlag(Qt::AltModifier);
    case Qt::Key_A: // select every line
        return key.modifiers() == Qt::ControlModifier;
    default:
        return false;
    }
}

} // namespace

TapeWindow::TapeWindow(TapeLines* lines, QWidget* calculator)
    : QWidget(calculator, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      calculator_(calculator) {
    setObjectName(QStringLiteral("Frm_Tape"));
    setWindowTitle(QStringLiteral("Bande"));
    setAccessibleName(QStringLiteral("Bande de calcul"));

    dropped_ = new QLabel(this);
    dropped_->setObjectName(QStringLiteral("Lab_TapeDropped"));
    dropped_->hide();

    list = new QListView(this);
    list->setObjectName(QStringLiteral("Lbx_Tape"));
    list->setAccessibleName(QStringLiteral("Bande de calcul"));
    list->setModel(lines);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setFont(PixelFont(QStringLiteral("Courier New"), 13));
    // The filter sees the list's keys before the list does, which lets it divert them.
    list->installEventFilter(this);
    connect(list, &QListView::doubleClicked, this, [this] { RecallCurrent(); });

    copyButton = Button("Copier la bande", "Copier toute la bande dans le presse-papiers", this);
    clearButton = Button("Effacer la bande", "Effacer toutes les lignes de la bande", this);
    saveButton =
        Button("Enregistrer la bande...", "Enregistrer la bande dans un fichier texte", this);
    keepBox = new QCheckBox(QStringLiteral("Garder la bande d'une session à l'autre"), this);
    keepBox->setAccessibleName(keepBox->text());
    connect(copyButton, &QPushButton::clicked, this, &TapeWindow::copyAll);
    connect(clearButton, &QPushButton::clicked, this, &TapeWindow::clearAll);
    connect(saveButton, &QPushButton::clicked, this, &TapeWindow::saveAs);
    connect(keepBox, &QCheckBox::toggled, this, &TapeWindow::keepChanged);
    // The buttons and the check box are filtered the same way, so a calculator key typed while one
    // of them has the focus still reaches the calculator.
    for (QWidget* control : {static_cast<QWidget*>(copyButton), static_cast<QWidget*>(clearButton),
                             static_cast<QWidget*>(saveButton), static_cast<QWidget*>(keepBox)})
        control->installEventFilter(this);

    // Two buttons a row, so that the window stays narrow whatever the skin's padding and the
    // scale; the layout's minimum size keeps every caption whole.
    auto* buttons = new QGridLayout;
    buttons->addWidget(copyButton, 0, 0);
    buttons->addWidget(clearButton, 0, 1);
    buttons->addWidget(saveButton, 1, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(dropped_);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    layout->addWidget(keepBox);
    // Focusing the window puts the focus on the list.
    setFocusProxy(list);
}

void TapeWindow::SetDroppedNotice(const QString& text) {
    dropped_->setText(text);
    dropped_->setVisible(!text.isEmpty());
}

void TapeWindow::SetKept(bool kept) {
    // Blocking signals stops the owner's own update from coming back to it as keepChanged.
    const QSignalBlocker quiet(keepBox);
    keepBox->setChecked(kept);
}

QString TapeWindow::SelectedText() const {
    QModelIndexList rows = list->selectionModel()->selectedRows();
    // selectedRows comes in selection order, not row order. Sorting makes the copied text read top
    // to bottom.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList lines;
    for (const QModelIndex& row : rows)
        lines << row.data().toString();
    return lines.join(QLatin1Char('\n'));
}

bool TapeWindow::ShowsLastLine() const {
    const QScrollBar* bar = list->verticalScrollBar();
    // When the list cannot scroll, maximum is 0 and value is 0, so this holds.
    return bar->value() >= bar->maximum();
}

void TapeWindow::FollowNewLines(bool focusedOnLast) {
    const int rows = list->model()->rowCount();
    // An empty tape has no last row to show.
    if (rows == 0) return;
    const QModelIndex last = list->model()->index(rows - 1, 0);
    if (focusedOnLast && list->hasFocus()) list->setCurrentIndex(last);
    list->scrollTo(last);
}

void TapeWindow::RecallCurrent() {
    const QModelIndex current = list->currentIndex();
    // With no current line, the recall signal still fires, carrying an empty string.
    emit recall(current.isValid() ? current.data().toString() : QString());
}

bool TapeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease &&
        event->type() != QEvent::ShortcutOverride)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    // This test comes before the ShortcutOverride case, so that Tab, the arrows and Ctrl+A keep
    // their usual handling on the list and the buttons.
    if (MovesInTheTape(*key)) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // No shortcut of the tape window takes a key before the filter sees it.
        event->accept();
        return true;
    }
    // Only the list turns Ctrl+C into copySelected; on a button the key goes on to the calculator.
    // Both press and release are consumed, and only the press emits.
    if (key->matches(QKeySequence::Copy) && watched == list) {
        if (press) emit copySelected();
        return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched == list &&
        key->modifiers() == Qt::NoModifier) {
        if (press) RecallCurrent();
        return true;
    }
    // Escape works from any filtered control, not just the list.
    if (key->key() == Qt::Key_Escape) {
        if (press) emit backToCalculator();
        return true;
    }
    // Press and release are both handed on, so the calculator sees the same pairs it would receive
    // directly.
    emit calculatorKey(key);
    return true;
}

void TapeWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Only a close that comes from outside the program, such as the title bar's button, counts as
    // the user's close. A call to close() from code emits nothing.
    if (event->spontaneous()) emit closedByUser();
}

void TapeWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    emit placeChanged();
}

void TapeWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit placeChanged();
}
