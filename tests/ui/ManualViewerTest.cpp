// The manual's viewer: found beside the program, opened once, closed by Escape, saving an exact
// copy of the file and printing, on a real temporary program folder.
#include "UiTestSupport.h"

#include "toolbox/ToolBoxValues.h"
#include "ui/ManualViewer.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPrinter>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

// Each slot runs against its own temporary program folder, which init sets up through AppFolder
// and ManualFile; cleanup destroys every viewer still open so the next slot's OpenManual builds a
// new one.
class ManualViewerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Bytes of the shipped manual, reloaded in init; Install writes them unchanged, the copy test
    // compares against them, and the damaged-manual test truncates them before installing.
    QByteArray manual;

    // mkpath also succeeds when Help already exists; the write opens only if ManualPath() lies in
    // that folder, as init arranges.
    void Install() {
        QVERIFY(QDir(AppFolder).mkpath(QStringLiteral("Help")));
        QFile file(ManualPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(manual);
    }

private slots:
    void init() {
        // Replacing the pointer destroys the previous QTemporaryDir and its contents, so a Help
        // folder or copie.rtf never carries over between slots.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        // The trailing slash is needed because ManualFile and other paths are built by plain
        // concatenation onto AppFolder.
        AppFolder = dir->path() + QLatin1Char('/');
        ManualFile = AppFolder + QStringLiteral("Help/Pivella.rtf");
        // Reading the shipped file again here undoes the truncation made by
        // damaged_manual_opens_with_what_could_be_read.
        QFile shipped(QStringLiteral(PIVELLA_SHIPPED_MANUAL));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        manual = shipped.readAll();
    }

    void cleanup() {
        // qobject_cast yields null for any other top-level widget, and deleting null does nothing,
        // so only viewers are freed; without this a viewer kept from one slot would be handed back
        // by the next OpenManual.
        for (QWidget* w : QApplication::topLevelWidgets())
            delete qobject_cast<TManualViewer*>(w);
    }

    // State: no Help folder. Expected: the manual is reported missing and opening does nothing.
    void missing_manual_opens_nothing() {
        QVERIFY(!ManualExists());
        QCOMPARE(OpenManual(nullptr), nullptr);
        // A folder carrying the manual's name must not count as the manual.
        QVERIFY(QDir(AppFolder).mkpath(QStringLiteral("Help/Pivella.rtf"))); // a folder
        QVERIFY(!ManualExists());
        QCOMPARE(OpenManual(nullptr), nullptr);
    }

    void opens_the_manual_once_with_its_caption() {
        Install();
        QVERIFY(ManualExists());
        QPointer<TManualViewer> viewer = OpenManual(nullptr);
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("Pivella : manuel de prise en main..."));
        QVERIFY(viewer->Chp_Manual->isReadOnly());
        // Raw RTF starts with a brace group, so text starting with "Pivella\n" shows the file was
        // converted rather than shown as markup.
        QVERIFY(viewer->Chp_Manual->toPlainText().startsWith(QStringLiteral("Pivella\n")));
        // A second opening brings the same viewer forward.
        QCOMPARE(OpenManual(nullptr), viewer.data());
    }

    // Action: Escape in the viewer. Expected: the window closes and frees itself, and the next
    // opening makes a new one.
    void escape_closes_the_viewer() {
        Install();
        QPointer<TManualViewer> viewer = OpenManual(nullptr);
        QVERIFY(viewer);
        // Key events reach the viewer only once its window is actually shown.
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QTest::keyClick(viewer->Chp_Manual, Qt::Key_Escape);
        // QTRY_VERIFY keeps running the event loop, so a deletion that happens after the key press
        // is still seen.
        QTRY_VERIFY(viewer.isNull());
        QPointer<TManualViewer> again = OpenManual(nullptr);
        QVERIFY(again);
    }

    void saves_an_exact_copy_and_replaces_an_existing_file() {
        Install();
        // Built directly with a path, this viewer is not the shared one that OpenManual hands out.
        TManualViewer viewer(ManualPath());
        const QString target = dir->filePath(QStringLiteral("copie.rtf"));
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            // If SaveCopyTo did not truncate the existing file, leftover bytes from it would make
            // the byte-for-byte comparison below fail.
            old.write("older and longer contents that must disappear entirely ........");
        }
        QVERIFY(viewer.SaveCopyTo(target));
        QFile copy(target);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), manual);
    }

    void failed_copy_reports_false_and_writes_nothing() {
        Install();
        TManualViewer viewer(ManualPath());
        // SaveCopyTo does not create missing parent folders, so the copy fails.
        QVERIFY(!viewer.SaveCopyTo(dir->filePath(QStringLiteral("no/such/folder/copie.rtf"))));
        // A viewer on a file that does not exist has nothing to copy; the failure must leave no
        // target file behind.
        TManualViewer gone(dir->filePath(QStringLiteral("gone.rtf")));
        const QString target = dir->filePath(QStringLiteral("copie.rtf"));
        QVERIFY(!gone.SaveCopyTo(target));
        QVERIFY(!QFile::exists(target));
    }

    void prints_the_text() {
        Install();
        TManualViewer viewer(ManualPath());
        const QString pdf = dir->filePath(QStringLiteral("manuel.pdf"));
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        viewer.PrintOn(&printer);
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        // "%PDF" is the header every PDF file starts with; the size threshold asks for the printed
        // text, not an empty document.
        QVERIFY(printed.read(4) == "%PDF");
        QVERIFY(printed.size() > 10'000);
    }

    // A damaged manual still opens, with what could be read.
    void damaged_manual_opens_with_what_could_be_read() {
        // Adding 7 to the offset of "Premier coup" keeps exactly the seven letters of "Premier"
        // and cuts the RTF mid-group, so the text must end right there.
        manual = manual.left(manual.indexOf("Premier coup") + 7);
        Install();
        QPointer<TManualViewer> viewer = OpenManual(nullptr);
        QVERIFY(viewer);
        QVERIFY(viewer->Chp_Manual->toPlainText().endsWith(QStringLiteral("Premier")));
    }
};

int main(int argc, char** argv) {
    // The home folder must be redirected before QApplication is built, so no settings land in the
    // real one.
    PrivateHome();
    QApplication app(argc, argv);
    ManualViewerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ManualViewerTest.moc"
