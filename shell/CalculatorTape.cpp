/*
 * Keeps the calculator's tape: each line the engine writes goes into tape_, and, once the tape
 * window has been built at its first opening, into the TapeLines model and the TapeWindow view,
 * which follow new lines. Two single-shot timers delay the writes: the window's place goes to the
 * settings after a pause in moves, and the kept tape file is written after a pause in new lines.
 * The destructor flushes a write still waiting. An event filter on the calculator window hides the
 * tape window with it and shows it again, without taking the keyboard, when the calculator comes
 * back.
 */
#include "shell/CalculatorTape.h"

#include "shell/EngineController.h"
#include "shell/ErrorBox.h"
#include "toolbox/ScreenFit.h"
#include "toolbox/WholeFile.h"
#include "ui/TapeLines.h"
#include "ui/TapeWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>

namespace {

// A kept tape larger than this is not read back (10,000 long lines are far less).
constexpr qint64 kKeptFileLimit = 16 * 1024 * 1024;
// Writes of the place and of the kept tape wait for a pause.
constexpr int kPlaceDelayMs = 500;
constexpr int kKeptDelayMs = 1000;

} // namespace

CalculatorTape::CalculatorTape(QWidget* window, const ProgramContext& context,
                               WindowSettings& settings, EngineController& controller)
    : window_(window), context_(context), settings_(settings), controller_(controller) {
    placeTimer_.setSingleShot(true);
    placeTimer_.setInterval(kPlaceDelayMs);
    connect(&placeTimer_, &QTimer::timeout, this, [this] { SavePlace(); });
    keptTimer_.setSingleShot(true);
    keptTimer_.setInterval(kKeptDelayMs);
    connect(&keptTimer_, &QTimer::timeout, this, [this] { WriteKept(); });
    window_->installEventFilter(this);
}

// Acts only once the view exists. hiddenWithCalculator_ records that the tape was on screen when
// the calculator hid, so a tape window the user had closed stays closed when the calculator
// returns. The event is never taken: it still reaches the window.
bool CalculatorTape::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && view_) {
        if (event->type() == QEvent::Hide && view_->isVisible()) {
            hiddenWithCalculator_ = true;
            view_->hide();
        } else if (event->type() == QEvent::Show && hiddenWithCalculator_) {
            hiddenWithCalculator_ = false;
            // Shown without activation, so a restore leaves the keyboard with the calculator.
            view_->setAttribute(Qt::WA_ShowWithoutActivating, true);
            view_->show();
        }
    }
    return QObject::eventFilter(watched, event);
}

// A change made less than a delay before destruction would otherwise never reach the disk.
CalculatorTape::~CalculatorTape() {
    if (placeTimer_.isActive()) SavePlace();
    if (keptTimer_.isActive()) WriteKept();
}

// For a settings file such as /home/u/.config/pivella.ini this gives
// /home/u/.config/pivella-bande.txt. With no settings path it is empty, and the kept tape is then
// neither read, written nor removed.
QString CalculatorTape::KeptFile() const {
    const QString settings = context_.settings.Path();
    if (settings.isEmpty()) return {};
    const QFileInfo info(settings);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral("-bande.txt"));
}

void CalculatorTape::Start() {
    kept_ = settings_.TapeKept();
    if (kept_) ReadKept();
}

void CalculatorTape::OpenAsLeft() {
    if (settings_.TapeOpen()) Open(false);
}

void CalculatorTape::Add(const std::string& line) {
    tape_.Add(line);
    if (kept_) WriteKeptSoon();
    if (!view_) return;
    // The view jumps to new lines only when its end was visible or the current row was the last
    // one (or there is none). A user reading row 3 of 10, with the end out of sight, keeps that
    // place.
    const bool atEnd = view_->ShowsLastLine();
    const QModelIndex current = view_->list->currentIndex();
    // The row count is read before Follow, so it is the last row as it was before this line.
    const bool onLast = !current.isValid() || current.row() == lines_->rowCount() - 1;
    lines_->Follow();
    ShowNotice();
    if (atEnd || onLast) view_->FollowNewLines(onLast);
}

void CalculatorTape::Toggle() {
    // An explicit toggle cancels a pending return with the calculator.
    hiddenWithCalculator_ = false;
    if (view_ && view_->isVisible())
        Close();
    else
        Open(true);
}

void CalculatorTape::Build() {
    lines_ = new TapeLines(tape_, this);
    view_ = new TapeWindow(lines_, window_);
    view_->SetKept(kept_);
    connect(view_, &TapeWindow::copyAll, this, [this] { CopyAll(); });
    connect(view_, &TapeWindow::copySelected, this, [this] { CopySelected(); });
    connect(view_, &TapeWindow::clearAll, this, [this] { Clear(); });
    connect(view_, &TapeWindow::saveAs, this, [this] { SaveAs(); });
    connect(view_, &TapeWindow::keepChanged, this, [this](bool kept) { SetKept(kept); });
    connect(view_, &TapeWindow::recall, this, [this](const QString& line) { Recall(line); });
    connect(view_, &TapeWindow::calculatorKey, this, [this](QKeyEvent* key) { PassKey(key); });
    connect(view_, &TapeWindow::backToCalculator, this, [this] { BackToCalculator(); });
    connect(view_, &TapeWindow::closedByUser, this, [this] {
        SavePlace();
        settings_.SetTapeOpen(false);
    });
    connect(view_, &TapeWindow::placeChanged, this, [this] {
        // Moves reported before PlaceOnScreen has finished, or while the window is hidden, start
        // no write.
        if (placed_ && view_->isVisible()) placeTimer_.start();
    });
    ShowNotice();
}

void CalculatorTape::Open(bool takeKeyboard) {
    if (!view_) Build();
    lines_->Follow();
    ShowNotice();
    // Placed once per run: later openings keep the window where it was last.
    if (!placed_) PlaceOnScreen();
    view_->setAttribute(Qt::WA_ShowWithoutActivating, !takeKeyboard);
    view_->show();
    view_->FollowNewLines(false);
    if (takeKeyboard) {
        view_->raise();
        view_->activateWindow();
        view_->list->setFocus(Qt::OtherFocusReason);
        const int rows = lines_->rowCount();
        // The current row goes to the newest line, so arrow keys start from there.
        if (rows > 0) view_->list->setCurrentIndex(lines_->index(rows - 1, 0));
    }
    settings_.SetTapeOpen(true);
}

void CalculatorTape::Close() {
    SavePlace();
    const bool hadKeyboard = view_->isActiveWindow();
    view_->hide();
    settings_.SetTapeOpen(false);
    if (hadKeyboard) BackToCalculator();
}

// The saved place, or beside the calculator the first time; always brought onto the screen,
// whatever its size and the scale.
void CalculatorTape::PlaceOnScreen() {
    const QSize size = settings_.TapeSize();
    QPoint place = settings_.TapePosition();
    // (-1, -1) stands for no saved place.
    if (place.x() == -1 && place.y() == -1) {
        // Beside the calculator: on its right, or on its left when the right has no room.
        const QRect calculator = window_->frameGeometry();
        place = calculator.topRight() + QPoint(8, 0);
        const QRect area = AvailableAreaNearest(
            {calculator.left(), calculator.top(), calculator.width(), calculator.height()});
        // Example: the calculator's left is 1400 and its top-right x is 1699, so place.x is 1707.
        // A 300-wide tape ends at 2007, past an area whose right edge is 1919, so x becomes
        // max(area.left, 1400 - 316) = 1084.
        if (!area.isEmpty() && place.x() + size.width() > area.right())
            place.setX(std::max(area.left(), calculator.left() - 8 - size.width() - 8));
    }
    view_->resize(size);
    view_->move(place);
    // Made smaller when the screen is (never below what its buttons need), and moved wholly
    // onto it, as the program's other windows are.
    FitOnScreenBeforeShow(view_, FrameMargins(window_));
    placed_ = true;
}

void CalculatorTape::SavePlace() {
    // Stopping the timer keeps a pending write from saving the same place again.
    placeTimer_.stop();
    if (!view_ || !placed_) return;
    settings_.SetTapePlace(view_->pos(), view_->size());
}

void CalculatorTape::ShowNotice() {
    if (view_) view_->SetDroppedNotice(QString::fromStdString(tape_.DroppedLine()));
}

void CalculatorTape::CopyAll() {
    QGuiApplication::clipboard()->setText(QString::fromStdString(tape_.Text()));
}

void CalculatorTape::CopySelected() {
    const QString text = view_->SelectedText();
    if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void CalculatorTape::Clear() {
    tape_.Clear();
    lines_->Follow();
    ShowNotice();
    if (kept_) WriteKeptSoon();
}

void CalculatorTape::SaveAs() {
    const QString target = QFileDialog::getSaveFileName(
        view_, QStringLiteral("Enregistrer la bande"),
        QDir::homePath() + QStringLiteral("/Bande.txt"),
        QStringLiteral("Fichiers texte (*.txt);;Tous les fichiers (*)"));
    if (target.isEmpty()) return;
    if (!ReplaceWholeFile(target, QByteArray::fromStdString(tape_.Text())))
        ShowErrorBox(view_,
                     QStringLiteral("La bande n'a pas pu être enregistrée dans « %1 ».")
                         .arg(QDir::toNativeSeparators(target)),
                     context_.errorBox);
}

void CalculatorTape::SetKept(bool kept) {
    kept_ = kept;
    // Turning the option on writes the file at once. Turning it off cancels a waiting write and
    // deletes the file, so the next start reads nothing back.
    settings_.SetTapeKept(kept);
    if (kept) {
        WriteKept();
    } else {
        keptTimer_.stop();
        const QString path = KeptFile();
        if (!path.isEmpty()) QFile::remove(path);
    }
}

void CalculatorTape::WriteKeptSoon() {
    // The timer is not restarted while it runs, so a steady stream of lines is still written about
    // a second after the first unwritten one.
    if (!keptTimer_.isActive()) keptTimer_.start();
}

void CalculatorTape::WriteKept() {
    keptTimer_.stop();
    const QString path = KeptFile();
    if (path.isEmpty()) return;
    std::string text;
    // Every line ends with a newline. ReadKept skips the empty pieces, so the final newline adds
    // no blank line.
    for (const std::string& line : tape_.Lines())
        text += line + "\n";
    (void)ReplaceWholeFile(path, QByteArray::fromStdString(text));
}

void CalculatorTape::ReadKept() {
    const QString path = KeptFile();
    if (path.isEmpty()) return;
    const WholeFileContents kept = ReadWholeFile(path, kKeptFileLimit);
    // A file over the limit, missing or unreadable leaves the tape as it was.
    if (kept.state != WholeFileState::Read) return;
    for (const QString& line : QString::fromUtf8(kept.bytes).split(QLatin1Char('\n'))) {
        if (!line.isEmpty()) tape_.Add(line.toStdString());
    }
}

void CalculatorTape::Recall(const QString& line) {
    controller_.PasteText(QString::fromStdString(pivella::Tape::ResultOf(line.toStdString())));
}

void CalculatorTape::PassKey(QKeyEvent* event) {
    // Keys typed in the tape window reach the calculator window as if typed there.
    QCoreApplication::sendEvent(window_, event);
}

void CalculatorTape::BackToCalculator() {
    window_->raise();
    window_->activateWindow();
    window_->setFocus(Qt::OtherFocusReason);
}
