// The manual's viewer: found beside the program, opened once, closed by Escape, saving an exact
// copy of the file and printing (through the print module, or a message when it is missing),
// on a real temporary program folder.
#include "ProgramTestFolder.h"
#include "UiTestSupport.h"

#include "ui/manual/ManualViewer.h"
#include "ui/manual/PrintDocument.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

class ManualViewerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramTestFolder> dir;
    // The program's folders in the temporary folder, the print module built beside the tests.
    ProgramFolders folders;
    // The context the viewer is opened in: its folders, and the viewer it keeps while open.
    ProgramContext context;
    QByteArray manual;

    QString ManualPath() const { return folders.Manual; }

    void Install() {
        QVERIFY(QDir(folders.AppFolder).mkpath(QStringLiteral("Help")));
        QFile file(ManualPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(manual);
    }

private slots:
    void init() {
        dir = std::make_unique<ProgramTestFolder>();
        QVERIFY(dir->IsValid());
        folders = dir->Folders();
        folders.Modules = QStringLiteral(PIVELLA_MODULE_FOLDER "/");
        context = ProgramContext(folders);
        QFile shipped(QStringLiteral(PIVELLA_SHIPPED_MANUAL));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        manual = shipped.readAll();
    }

    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete qobject_cast<ManualViewer*>(w);
    }

    // State: no Help folder. Expected: the manual is reported missing and opening does nothing.
    void missing_manual_opens_nothing() {
        QVERIFY(!ManualExists(folders));
        QCOMPARE(OpenManual(nullptr, context), nullptr);
        QVERIFY(QDir(folders.AppFolder).mkpath(QStringLiteral("Help/Pivella.rtf"))); // a folder
        QVERIFY(!ManualExists(folders));
        QCOMPARE(OpenManual(nullptr, context), nullptr);
    }

    void opens_the_manual_once_with_its_caption() {
        Install();
        QVERIFY(ManualExists(folders));
        QPointer<ManualViewer> viewer = OpenManual(nullptr, context);
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Pivella : manuel de prise en main..."));
        QVERIFY(viewer->textView->isReadOnly());
        // The file is read in the background: printing waits for it.
        QTRY_VERIFY(viewer->IsRead());
        QVERIFY(viewer->printButton->isEnabled());
        QVERIFY(viewer->textView->toPlainText().startsWith(QStringLiteral("Pivella\n")));
        // A second opening brings the same viewer forward.
        QCOMPARE(OpenManual(nullptr, context), viewer.data());
    }

    // Action: Escape in the viewer. Expected: the window closes and frees itself, and the next
    // opening makes a new one.
    void escape_closes_the_viewer() {
        Install();
        QPointer<ManualViewer> viewer = OpenManual(nullptr, context);
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QTest::keyClick(viewer->textView, Qt::Key_Escape);
        QTRY_VERIFY(viewer.isNull());
        QPointer<ManualViewer> again = OpenManual(nullptr, context);
        QVERIFY(again);
    }

    // Expected: the text is a read-only text with a keyboard caret (a screen reader reads it by
    // caret and Say All), where the viewer opens; Tab reaches its three buttons in turn.
    void text_has_a_keyboard_caret_and_tab_reaches_the_buttons() {
        Install();
        QPointer<ManualViewer> viewer = OpenManual(nullptr, context);
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QTRY_VERIFY(viewer->IsRead());
        viewer->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(viewer->textView));
        QVERIFY(viewer->textView->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(viewer->textView);
        QCOMPARE(text->role(), QAccessible::EditableText);
        QVERIFY(text->state().readOnly);
        QVERIFY(text->textInterface() != nullptr);
        QCOMPARE(text->textInterface()->cursorPosition(), 0);
        QTest::keyClick(viewer->textView, Qt::Key_Down);
        QVERIFY(text->textInterface()->cursorPosition() > 0);
        for (QWidget* next :
             {static_cast<QWidget*>(viewer->saveButton), static_cast<QWidget*>(viewer->printButton),
              static_cast<QWidget*>(viewer->closeButton)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        viewer->close();
    }

    // Action: Ctrl+End, then Ctrl+Home, with the focus on the text and on a button.
    // Expected: the view goes to the end of the manual, then back to its start.
    void ctrl_end_and_ctrl_home_go_to_the_end_and_the_start() {
        Install();
        QPointer<ManualViewer> viewer = OpenManual(nullptr, context);
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QTRY_VERIFY(viewer->IsRead());
        QScrollBar* bar = viewer->textView->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        for (QWidget* focused : {static_cast<QWidget*>(viewer->textView),
                                 static_cast<QWidget*>(viewer->closeButton)}) {
            QCOMPARE(bar->value(), bar->minimum());
            QTest::keyClick(focused, Qt::Key_End, Qt::ControlModifier);
            QCOMPARE(bar->value(), bar->maximum());
            QTest::keyClick(focused, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(bar->value(), bar->minimum());
        }
        viewer->close();
    }

    void saves_an_exact_copy_and_replaces_an_existing_file() {
        Install();
        ManualViewer viewer(ManualPath(), nullptr, ManualReading::AtOnce, folders.Modules);
        const QString target = dir->Path(QStringLiteral("copie.rtf"));
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("older and longer contents that must disappear entirely ........");
        }
        QVERIFY(viewer.SaveCopyTo(target));
        QFile copy(target);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), manual);
    }

    void failed_copy_reports_false_and_writes_nothing() {
        Install();
        ManualViewer viewer(ManualPath(), nullptr, ManualReading::AtOnce, folders.Modules);
        QVERIFY(!viewer.SaveCopyTo(dir->Path(QStringLiteral("no/such/folder/copie.rtf"))));
        ManualViewer gone(dir->Path(QStringLiteral("gone.rtf")));
        const QString target = dir->Path(QStringLiteral("copie.rtf"));
        QVERIFY(!gone.SaveCopyTo(target));
        QVERIFY(!QFile::exists(target));
    }

    void prints_the_text() {
        Install();
        ManualViewer viewer(ManualPath(), nullptr, ManualReading::AtOnce, folders.Modules);
        const QString pdf = dir->Path(QStringLiteral("manuel.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        viewer.PrintOn(&printer);
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.read(4) == "%PDF");
        QVERIFY(printed.size() > 10'000);
    }

    // State: the print module is missing or is no module. Action: a click on "Imprimer...".
    // Expected: a message that says why, and the viewer stays as it was.
    void print_without_a_usable_module_says_why_and_keeps_the_viewer_data() {
        QTest::addColumn<QString>("folder"); // relative to the test's folder; "-": unknown
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QString>("why");
        QTest::addColumn<bool>("pathShown");
        QTest::newRow("unknown folder") << "-" << QByteArray() << "est introuvable" << false;
        QTest::newRow("folder without it")
            << "modules/" << QByteArray() << "est introuvable" << true;
        QTest::newRow("a file that is no library")
            << "modules/" << QByteArray("not a library\n") << "n'a pas pu être chargé" << true;
    }
    void print_without_a_usable_module_says_why_and_keeps_the_viewer() {
        QFETCH(QString, folder);
        QFETCH(QByteArray, module);
        QFETCH(QString, why);
        QFETCH(bool, pathShown);
        Install();
        folders.Modules = folder == u"-" ? QString() : folders.AppFolder + folder;
        if (!folders.Modules.isEmpty()) QVERIFY(QDir().mkpath(folders.Modules));
        context.folders.Modules = folders.Modules;
        if (!module.isEmpty()) {
            QFile file(PrintModulePath(folders.Modules));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(module);
        }
        QPointer<ManualViewer> viewer = OpenManual(nullptr, context);
        QVERIFY(viewer);
        QTRY_VERIFY(viewer->IsRead());
        const QString before = viewer->textView->toPlainText();
        QString title, text, kind;
        const auto answered = AnswerNextModal([&](QWidget* modal) {
            kind = QString::fromLatin1(modal->metaObject()->className());
            title = modal->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) text = box->text();
            modal->close();
        });
        QTest::mouseClick(viewer->printButton, Qt::LeftButton);
        QTRY_VERIFY(*answered);
        QCOMPARE(kind, QStringLiteral("QMessageBox"));
        QCOMPARE(title, QStringLiteral("Pivella"));
        QVERIFY2(text.startsWith(QStringLiteral("L'impression n'est pas disponible : le module "
                                                "d'impression ")) &&
                     text.contains(why),
                 qPrintable(text));
        if (pathShown) QVERIFY2(text.contains(PrintModulePath(folders.Modules)), qPrintable(text));
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->textView->toPlainText(), before);
    }

    // The module built beside the program: its dialog has the manual's title, and closing it
    // prints nothing.
    void print_dialog_comes_from_the_module_and_cancel_prints_nothing() {
        Install();
        ManualViewer viewer(ManualPath(), nullptr, ManualReading::AtOnce, folders.Modules);
        QString title, kind;
        const auto answered = AnswerNextModal([&](QWidget* modal) {
            kind = QString::fromLatin1(modal->metaObject()->className());
            title = modal->windowTitle();
            modal->close();
        });
        QCOMPARE(PrintDocument(&viewer, viewer.textView->document(),
                               QStringLiteral("Imprimer le manuel"), folders.Modules),
                 PrintOutcome::Cancelled);
        QVERIFY(*answered);
        QCOMPARE(kind, QStringLiteral("QPrintDialog"));
        QCOMPARE(title, QStringLiteral("Imprimer le manuel"));
    }

    // The module's dialog accepted with a PDF file as its output: the manual is in that file.
    void print_to_a_pdf_file_through_the_module() {
        Install();
        ManualViewer viewer(ManualPath(), nullptr, ManualReading::AtOnce, folders.Modules);
        const QString pdf = dir->Path(QStringLiteral("imprime.pdf"));
        bool fileChosen = false;
        const auto answered = AnswerNextModal([&](QWidget* modal) {
            auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (printers && file) {
                printers->setCurrentIndex(printers->count() - 1); // "Print to File (PDF)"
                file->setText(pdf);
                fileChosen = true;
                qobject_cast<QDialog*>(modal)->accept();
            } else {
                modal->close();
            }
        });
        const PrintOutcome outcome = PrintDocument(&viewer, viewer.textView->document(),
                                                   QStringLiteral("Imprimer"), folders.Modules);
        QVERIFY(*answered);
        QVERIFY(fileChosen);
        QCOMPARE(outcome, PrintOutcome::Printed);
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        QVERIFY(printed.read(4) == "%PDF");
        QVERIFY(printed.size() > 10'000);
    }

    // A damaged manual still opens, with what could be read.
    void damaged_manual_opens_with_what_could_be_read() {
        manual = manual.left(manual.indexOf("Premier coup") + 7);
        Install();
        QPointer<ManualViewer> viewer = OpenManual(nullptr, context);
        QVERIFY(viewer);
        QTRY_VERIFY(viewer->IsRead());
        QVERIFY(viewer->textView->toPlainText().endsWith(QStringLiteral("Premier")));
    }
};

int main(int argc, char** argv) {
    PrivateHome();
    QApplication app(argc, argv);
    ManualViewerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ManualViewerTest.moc"
