/*
 * A dialog that shows the RTF manual in a read-only text browser, with buttons to save a copy of
 * the file and to print it. The manual is either read on the calling thread, or read on a worker
 * thread that hands the finished QTextDocument back to the main thread through a queued call on
 * qApp. TakeDocument is the single point where a document is installed, and it also re-enables
 * printing. OpenManual keeps at most one viewer through a static QPointer: a second call brings
 * that viewer forward, and closing it deletes it and clears the pointer.
 */
#include "ui/ManualViewer.h"

#include "toolbox/PlainText.h"
#include "toolbox/SafeRead.h"
#include "ui/Fonts.h"
#include "ui/PrintDocument.h"
#include "ui/RtfReader.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The viewer in use, so a second opening brings it forward instead of opening another one.
QPointer<TManualViewer>& OpenViewer() {
    // The QPointer clears itself when the viewer is deleted on close, so the next OpenManual call
    // builds a new viewer.
    static QPointer<TManualViewer> viewer;
    return viewer;
}

QToolButton* ToolButton(const QString& text, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAccessibleName(text);
    button->setAutoRaise(true);
    // With no focus policy, the buttons never take the focus away from the text browser.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(PixelFont(QStringLiteral("Arial"), 13));
    return button;
}

} // namespace

bool ManualExists(const TProgramFolders& folders) {
    // An empty path is refused before touching the disk; isFile also rejects a folder or a missing
    // file.
    return !folders.Manual.isEmpty() && QFileInfo(folders.Manual).isFile();
}

TManualViewer::TManualViewer(const QString& path, QWidget* parent, ManualReading reading,
                             const QString& modulesFolder)
    : QDialog(parent), path_(path), modulesFolder_(modulesFolder) {
    setWindowTitle(QStringLiteral("Pivella : manuel de prise en main..."));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(760, 620);

    Nbt_Save = ToolButton(QStringLiteral("Enregistrer une copie..."),
                          QStringLiteral("Enregistrer une copie du manuel au format RTF"), this);
    Nbt_Print =
        ToolButton(QStringLiteral("Imprimer..."), QStringLiteral("Imprimer le manuel"), this);
    Nbt_Close =
        ToolButton(QStringLiteral("Fermer"), QStringLiteral("Fermer le manuel ( ESC )"), this);
    connect(Nbt_Save, &QToolButton::clicked, this, &TManualViewer::Nbt_SaveClick);
    connect(Nbt_Print, &QToolButton::clicked, this, &TManualViewer::Nbt_PrintClick);
    connect(Nbt_Close, &QToolButton::clicked, this, &TManualViewer::close);

    Chp_Manual = new QTextBrowser(this);
    Chp_Manual->setObjectName(QStringLiteral("Chp_Manual"));
    Chp_Manual->setAccessibleName(QStringLiteral("Manuel"));
    // Links in the manual are not followed, so a click never replaces the manual in the browser.
    Chp_Manual->setOpenLinks(false);
    Chp_Manual->setFont(PixelFont(QStringLiteral("Arial"), 13));
    // AtOnce blocks the caller until ReadRtfFile returns; the document is already parented to
    // Chp_Manual.
    if (reading == ManualReading::AtOnce) {
        auto* document = new QTextDocument(Chp_Manual);
        ReadRtfFile(path_, document);
        TakeDocument(document);
    } else {
        ReadInTheBackground();
    }

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 0);
    bar->addWidget(Nbt_Save);
    bar->addWidget(Nbt_Print);
    bar->addStretch();
    bar->addWidget(Nbt_Close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(bar);
    layout->addWidget(Chp_Manual);

    // Ctrl+Home and Ctrl+End go to the start and the end of the manual, wherever the focus is.
    auto* toStart = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this);
    connect(toStart, &QShortcut::activated, this, [this] {
        Chp_Manual->moveCursor(QTextCursor::Start);
        // Moving the cursor only scrolls far enough to show it, so the scroll bar is also driven
        // fully to its end.
        Chp_Manual->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    });
    auto* toEnd = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this);
    connect(toEnd, &QShortcut::activated, this, [this] {
        Chp_Manual->moveCursor(QTextCursor::End);
        Chp_Manual->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    });
}

void TManualViewer::ReadInTheBackground() {
    // Even a file within the reader's limits takes the reading a second or more: the calculator
    // keeps answering meanwhile.
    Nbt_Print->setEnabled(false);
    // The placeholder shows only while the browser still holds its own empty document;
    // TakeDocument clears it.
    Chp_Manual->setPlaceholderText(QStringLiteral("Lecture du manuel..."));
    // This becomes null if the viewer is deleted before the reading ends, which the queued lambda
    // checks.
    QPointer<TManualViewer> viewer(this);
    QThread* home = thread();
    // The worker captures a copy of path_ and never touches the viewer itself.
    QThread* worker = QThread::create([path = path_, viewer, home] {
        // Created without a parent on the worker thread, the document belongs to that thread until
        // it is moved back to the viewer's thread.
        auto* document = new QTextDocument;
        ReadRtfFile(path, document);
        document->moveToThread(home);
        // The call is queued on qApp, which lives on the main thread, so it still runs if the
        // viewer is gone and can delete the document. A call queued on the viewer would be dropped
        // along with the viewer.
        QMetaObject::invokeMethod(
            qApp,
            [viewer, document] {
                if (viewer)
                    viewer->TakeDocument(document);
                else
                    delete document; // the viewer was closed meanwhile
            },
            Qt::QueuedConnection);
    });
    // The thread object deletes itself once its lambda has returned.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // A program that ends meanwhile lets the reading (a second at most) finish first.
    connect(qApp, &QCoreApplication::aboutToQuit, worker, [worker] { worker->wait(); });
    worker->start();
}

void TManualViewer::TakeDocument(QTextDocument* document) {
    // Parenting the document to the browser ties its lifetime to the browser; setDocument alone
    // does not take ownership.
    document->setParent(Chp_Manual);
    // The font and margin are set before setDocument, so the first layout already uses them.
    document->setDefaultFont(Chp_Manual->font());
    document->setDocumentMargin(18);
    Chp_Manual->setDocument(document);
    Chp_Manual->moveCursor(QTextCursor::Start); // the reading left it at the end
    Chp_Manual->setPlaceholderText(QString());
    Nbt_Print->setEnabled(true);
    read_ = true;
}

bool TManualViewer::SaveCopyTo(const QString& target) const {
    // The copy is of the file the viewer could show: a regular file within the reader's
    // limit, read without blocking.
    const SafeReadResult source = SafeReadFile(path_, rtf::MaxInputBytes);
    if (source.state != SafeReadState::Read) return false;
    // QSaveFile replaces the target only at commit; cancelWriting leaves an existing file at that
    // path as it was.
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly)) return false;
    // A short write counts as a failure.
    if (copy.write(source.bytes) != source.bytes.size()) {
        copy.cancelWriting();
        return false;
    }
    return copy.commit();
}

void TManualViewer::PrintOn(QPagedPaintDevice* device) const {
    // Prints whatever document the browser holds at the moment, including the 18-pixel margin set
    // in TakeDocument.
    Chp_Manual->document()->print(device);
}

void TManualViewer::Nbt_SaveClick() {
    const QString target = QFileDialog::getSaveFileName(
        this, QStringLiteral("Enregistrer une copie du manuel"),
        QDir::homePath() + QStringLiteral("/Pivella.rtf"),
        QStringLiteral("Documents RTF (*.rtf);;Tous les fichiers (*)"));
    // An empty name means the file dialog was cancelled.
    if (target.isEmpty()) return;
    if (!SaveCopyTo(target))
        ShowPlainMessage(this, QMessageBox::Warning, QStringLiteral("Pivella"),
                         QStringLiteral("La copie du manuel n'a pas pu être enregistrée "
                                        "dans :\n%1")
                             .arg(QDir::toNativeSeparators(target)));
}

void TManualViewer::Nbt_PrintClick() {
    // The Print button stays disabled until TakeDocument, so this prints the manual, never the
    // empty placeholder document.
    PrintDocument(this, Chp_Manual->document(), QStringLiteral("Imprimer le manuel"),
                  modulesFolder_);
}

TManualViewer* OpenManual(QWidget* parent, const TProgramFolders& folders) {
    // The QPointer converts to null once the previous viewer has been deleted.
    if (TManualViewer* viewer = OpenViewer()) {
        // showNormal restores a minimized viewer before it is raised.
        viewer->showNormal();
        viewer->raise();
        viewer->activateWindow();
        return viewer;
    }
    // With no manual file there is no viewer, and the caller gets nullptr.
    if (!ManualExists(folders)) return nullptr;
    auto* viewer =
        new TManualViewer(folders.Manual, parent, ManualReading::InTheBackground, folders.Modules);
    // Deleting the viewer on close is what clears OpenViewer for the next call.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    OpenViewer() = viewer;
    viewer->show();
    return viewer;
}
