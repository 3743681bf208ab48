// The user manual: the rich-text file "Help/Pivella.rtf" (the folders' Manual, beside the
// program or in its installed data folder), read by the
// program's own RTF reader and shown in a viewer window that closes with Escape, saves a copy of
// the file and prints the text.
#pragma once

#include "toolbox/ProgramContext.h"
#include "toolbox/ProgramFolders.h"

#include <QDialog>
#include <QString>

class QPagedPaintDevice;
class QTextEdit;
class QToolButton;

// True while the manual file of the program's folders exists (the main menu shows its item
// only then).
bool ManualExists(const ProgramFolders& folders);

// When the viewer reads its file: before its constructor returns, or on a worker thread while
// the program keeps answering (the view shows "Lecture du manuel..." meanwhile, and printing
// waits for the text).
enum class ManualReading { AtOnce, InTheBackground };

class ManualViewer : public QDialog {
    Q_OBJECT
public:
    // Shows the manual file at path; a file that cannot be read leaves the view empty. The
    // print module is looked for in modulesFolder (PrintDocument.h).
    explicit ManualViewer(const QString& path, QWidget* parent = nullptr,
                          ManualReading reading = ManualReading::AtOnce,
                          const QString& modulesFolder = QString());

    // True once the file has been read and the view shows it.
    bool IsRead() const { return read_; }

    // The text view: read only, with a keyboard caret (arrows, selection, a screen reader's
    // Say All); its buttons are reached with Tab.
    QTextEdit* textView = nullptr;
    QToolButton* saveButton = nullptr;
    QToolButton* printButton = nullptr;
    QToolButton* closeButton = nullptr;

    // Writes an exact copy of the manual file to target, replacing it atomically; false, with
    // target untouched, when the file cannot be read or the copy cannot be written.
    bool SaveCopyTo(const QString& target) const;
    // Prints the text on the given device (a printer, or a PDF writer).
    void PrintOn(QPagedPaintDevice* device) const;

    // The buttons' handlers: a file dialog, then SaveCopyTo; the print module's dialog, then the
    // same printing as PrintOn (ui/manual/PrintDocument.h), or a message when printing is
    // unavailable.
    void SaveManualAs();
    void PrintManual();

private:
    void ReadInTheBackground();
    // Shows a document read on the worker thread (and now living on this one).
    void TakeDocument(class QTextDocument* document);

    QString path_;
    QString modulesFolder_;
    bool read_ = false;
};

// Opens the manual of the context's folders in its viewer, or brings the viewer already open
// (the context's open manual) to the front. Does nothing and returns null when the manual file
// does not exist. The viewer is not modal, reads the file in the background and frees itself
// when closed.
ManualViewer* OpenManual(QWidget* parent, const ProgramContext& context);
