#include "ui/manual/ManualViewer.h"

#include "toolbox/PlainText.h"
#include "toolbox/SafeRead.h"
#include "toolbox/ScreenFit.h"
#include "ui/Fonts.h"
#include "ui/manual/PrintDocument.h"
#include "ui/manual/RtfReader.h"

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
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* ToolButton(const QString& text, const QString& hint, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAccessibleName(text);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFont(PixelFont(QStringLiteral("Arial"), 13));
    return button;
}

} // namespace

bool ManualExists(const ProgramFolders& folders) {
    return !folders.Manual.isEmpty() && QFileInfo(folders.Manual).isFile();
}

ManualViewer::ManualViewer(const QString& path, QWidget* parent, ManualReading reading,
                           const QString& modulesFolder)
    : QDialog(parent), path_(path), modulesFolder_(modulesFolder) {
    setWindowTitle(QStringLiteral("Pivella : manuel de prise en main..."));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    resize(760, 620);

    saveButton = ToolButton(QStringLiteral("Enregistrer une copie..."),
                            QStringLiteral("Enregistrer une copie du manuel au format RTF"), this);
    printButton =
        ToolButton(QStringLiteral("Imprimer..."), QStringLiteral("Imprimer le manuel"), this);
    closeButton =
        ToolButton(QStringLiteral("Fermer"), QStringLiteral("Fermer le manuel ( ESC )"), this);
    connect(saveButton, &QToolButton::clicked, this, &ManualViewer::SaveManualAs);
    connect(printButton, &QToolButton::clicked, this, &ManualViewer::PrintManual);
    connect(closeButton, &QToolButton::clicked, this, &ManualViewer::close);

    // A read-only text edit rather than a browser: assistive technology meets it as a text it
    // can read by caret, where a browser is shown as a label. The manual opens no links.
    textView = new QTextEdit(this);
    textView->setObjectName(QStringLiteral("Chp_Manual"));
    textView->setAccessibleName(QStringLiteral("Manuel"));
    textView->setReadOnly(true);
    textView->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    textView->setTabChangesFocus(true);
    textView->setFont(PixelFont(QStringLiteral("Arial"), 13));
    if (reading == ManualReading::AtOnce) {
        auto* document = new QTextDocument(textView);
        ReadRtfFile(path_, document);
        TakeDocument(document);
    } else {
        ReadInTheBackground();
    }

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(6, 4, 6, 0);
    bar->addWidget(saveButton);
    bar->addWidget(printButton);
    bar->addStretch();
    bar->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(bar);
    layout->addWidget(textView);
    // The text first: the viewer opens with the caret at the start of the manual.
    setTabOrder(textView, saveButton);
    setTabOrder(saveButton, printButton);
    setTabOrder(printButton, closeButton);
    textView->setFocus();

    // Ctrl+Home and Ctrl+End go to the start and the end of the manual, wherever the focus is.
    auto* toStart = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), this);
    connect(toStart, &QShortcut::activated, this, [this] {
        textView->moveCursor(QTextCursor::Start);
        textView->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    });
    auto* toEnd = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_End), this);
    connect(toEnd, &QShortcut::activated, this, [this] {
        textView->moveCursor(QTextCursor::End);
        textView->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    });
}

void ManualViewer::ReadInTheBackground() {
    // Even a file within the reader's limits takes the reading a second or more: the calculator
    // keeps answering meanwhile.
    printButton->setEnabled(false);
    textView->setPlaceholderText(QStringLiteral("Lecture du manuel..."));
    QPointer<ManualViewer> viewer(this);
    QThread* home = thread();
    QThread* worker = QThread::create([path = path_, viewer, home] {
        auto* document = new QTextDocument;
        ReadRtfFile(path, document);
        document->moveToThread(home);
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
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // A program that ends meanwhile lets the reading (a second at most) finish first.
    connect(qApp, &QCoreApplication::aboutToQuit, worker, [worker] { worker->wait(); });
    worker->start();
}

void ManualViewer::TakeDocument(QTextDocument* document) {
    document->setParent(textView);
    document->setDefaultFont(textView->font());
    document->setDocumentMargin(18);
    textView->setDocument(document);
    textView->moveCursor(QTextCursor::Start); // the reading left it at the end
    textView->setPlaceholderText(QString());
    printButton->setEnabled(true);
    read_ = true;
}

bool ManualViewer::SaveCopyTo(const QString& target) const {
    // The copy is of the file the viewer could show: a regular file within the reader's
    // limit, read without blocking.
    const SafeReadResult source = SafeReadFile(path_, rtf::MaxInputBytes);
    if (source.state != SafeReadState::Read) return false;
    QSaveFile copy(target);
    if (!copy.open(QIODevice::WriteOnly)) return false;
    if (copy.write(source.bytes) != source.bytes.size()) {
        copy.cancelWriting();
        return false;
    }
    return copy.commit();
}

void ManualViewer::PrintOn(QPagedPaintDevice* device) const {
    textView->document()->print(device);
}

void ManualViewer::SaveManualAs() {
    const QString target = QFileDialog::getSaveFileName(
        this, QStringLiteral("Enregistrer une copie du manuel"),
        QDir::homePath() + QStringLiteral("/Pivella.rtf"),
        QStringLiteral("Documents RTF (*.rtf);;Tous les fichiers (*)"));
    if (target.isEmpty()) return;
    if (!SaveCopyTo(target))
        ShowPlainMessage(this, QMessageBox::Warning, QStringLiteral("Pivella"),
                         QStringLiteral("La copie du manuel n'a pas pu être enregistrée "
                                        "dans :\n%1")
                             .arg(QDir::toNativeSeparators(target)));
}

void ManualViewer::PrintManual() {
    PrintDocument(this, textView->document(), QStringLiteral("Imprimer le manuel"), modulesFolder_);
}

ManualViewer* OpenManual(QWidget* parent, const ProgramContext& context) {
    // The viewer in use: a second opening brings it forward instead of opening another one.
    if (auto* viewer = qobject_cast<ManualViewer*>(context.windows->manual)) {
        viewer->showNormal();
        viewer->raise();
        viewer->activateWindow();
        return viewer;
    }
    const ProgramFolders& folders = context.folders;
    if (!ManualExists(folders)) return nullptr;
    auto* viewer =
        new ManualViewer(folders.Manual, parent, ManualReading::InTheBackground, folders.Modules);
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    context.windows->manual = viewer;
    // Its frame will be the calculator window's.
    FitOnScreenBeforeShow(viewer, parent != nullptr ? FrameMargins(parent->window()) : QMargins());
    viewer->show();
    return viewer;
}
