// The skin chooser, the skin engine and the colours derived after a skin, on real temporary
// folders (skins folder, settings file, Trash) with the offscreen platform.
#include "ProgramTestFolder.h"
#include "UiTestSupport.h"

#include "toolbox/FramedPanel.h"
#include "toolbox/IniFile.h"
#include "toolbox/MessageForm.h"
#include "toolbox/PlainText.h"
#include "toolbox/Unskinned.h"
#include "ui/keypad/FlatButton.h"
#include "ui/manual/PrintDocument.h"
#include "ui/skins/SkinChooser.h"
#include "ui/skins/SkinDerivedColors.h"
#include "ui/skins/SkinEngine.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

// Builds the smallest skin text these checks use: a [Skin] section with format 1, the given window
// colour written as is, and a fixed button colour #DDDDDD, which the later button check expects.
QByteArray SkinText(const char* window) {
    return QByteArray("[Skin]\nFormat = 1\nWindow = ") + window + "\nButton = #DDDDDD\n";
}

// Overwrites or creates the file at path; if it cannot be opened, QVERIFY records the failure and
// returns only from this helper, so the calling check carries on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The Window role of the palette is the colour each skin check compares against.
QColor WindowColorOf(const QWidget* w) {
    return w->palette().color(QPalette::Window);
}

} // namespace

// Each check gets fresh state: init() builds a temporary program folder, a main window and an
// engine that skins it, and cleanup() tears them down in reverse after confirming no modal dialog
// was left open.
class SkinChooserTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramTestFolder> folder;
    // A copy of the folder layout that checks edit, for example the application or shipped skins
    // folder, before calling UseFolders() so a new engine sees the change.
    ProgramFolders folders;
    SkinStore store = MakeMainStore();
    std::unique_ptr<SkinEngine> engine;
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<ModalWatchdog> watchdog;
    // The main window's colour under the built-in skin, captured in init() before any skin file is
    // applied.
    QColor builtInWindow;

    // A fresh engine for the program's folders as the test has set them, skinning the main
    // window.
    void UseFolders() {
        // The engine is rebuilt rather than updated, so any earlier engine and its settings are
        // dropped together with the old folder layout.
        engine = std::make_unique<SkinEngine>(nullptr, ProgramContext(folders));
        engine->MainForm = mainWindow.get();
        // Skinning the main window here means every check starts with it already showing whatever
        // skin the engine loads at creation.
        engine->SkinForm(mainWindow.get());
    }

    // A skins folder holding the named skins; each has its own window colour.
    void MakeSkins(const QStringList& names) {
        // Shades step by 0x30, so "Alpha", "Beta", "Gamma" get #4020A0, #4050A0 and #4080A0; up to
        // five names keep the shade at two hex digits (0xE0 for the fifth).
        int shade = 0x20;
        for (const QString& name : names) {
            const QByteArray color = QByteArray("#40") + QByteArray::number(shade, 16) + "A0";
            WriteFile(folders.UserSkins + name, SkinText(color.constData()));
            shade += 0x30;
        }
    }
    QColor ColorOfSkin(const QString& name) const {
        // Reads the skin's file again, independently of the engine, so a preview can be compared
        // with what the file itself says.
        return ReadSkinFile(folders.UserSkins + name).Skin.Colors.Window;
    }
    QString Recorded() const {
        return folder->Settings().ReadString("Application", "SkinFile", "<none>");
    }
    // The skin recorded before the dialog opens, as a start finds it in the settings.
    void RecordBeforehand(const QString& path) const {
        QVERIFY(folder->Settings().WriteString("Application", "SkinFile", path));
        // The engine rereads the settings, just as it would at start-up, so its recorded skin
        // matches what was just written.
        engine->ReadRecordedSkin();
    }

private slots:
    void init() {
        // The watchdog is made first so that a modal dialog opened while the rest of the state is
        // being built is also caught.
        watchdog = std::make_unique<ModalWatchdog>();
        folder = std::make_unique<ProgramTestFolder>();
        folders = folder->Folders(); // portable: one skins folder
        QDir().mkpath(folders.UserSkins);
        mainWindow = std::make_unique<QWidget>();
        UseFolders();
        // No skin file is recorded yet, so this is the built-in skin's colour.
        builtInWindow = WindowColorOf(mainWindow.get());
    }
    void cleanup() {
        // Checked before teardown, while the watchdog still reflects this check alone.
        QVERIFY2(!watchdog->Fired(), "an unexpected modal dialog was left open");
        mainWindow.reset();
        engine.reset();
        // The temporary folder goes last because the engine and the layout still refer to paths
        // inside it until then.
        folder.reset();
    }

    void emptyFolder_listEmptyOkDisabledDeleteHidden_defaultAndCancelStillWork() {
        // Deleting is offered with this application folder, so the hidden Delete button below is
        // due to the empty list alone.
        folders.AppFolder = "/DEVOLM/pivella/";
        UseFolders();
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        QCOMPARE(chooser.skinList->count(), 0);
        QVERIFY(!chooser.okButton->isEnabled());
        QVERIFY(chooser.deleteButton->isHidden());
        chooser.OnOk();
        // With no row to accept, Ok leaves the dialog's result at its initial Rejected value.
        QCOMPARE(chooser.result(), int(QDialog::Rejected)); // stays open, nothing recorded
        QCOMPARE(Recorded(), QString("<none>"));

        chooser.cancelButton->click();
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        QCOMPARE(Recorded(), QString("<none>"));

        // A second dialog is used so that Default is tried on a dialog that Cancel has not already
        // closed.
        SkinChooser again(*engine, store);
        again.PrepareToShow(0, 0);
        again.defaultButton->click();
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(Recorded(), QString(""));
    }

    // Installed: the shipped skins and the user's own are listed together, each name once; the
    // user's skin of a shipped skin's name stands for it; only the user's own can be deleted.
    void shippedAndUserSkins_listedTogether_userWins_onlyUserSkinsDeletable() {
        folders.AppFolder = "/DEVOLM/pivella/";
        UseFolders();
        // Shipped skins get their own folder, and the engine is rebuilt so it sees the split
        // layout.
        folders.ShippedSkins = folder->Folder() + "/shipped/";
        UseFolders();
        QDir().mkpath(folders.ShippedSkins);
        WriteFile(folders.ShippedSkins + "Alpha.skn", SkinText("#102030"));
        WriteFile(folders.ShippedSkins + "Beta.skn", SkinText("#203040"));
        WriteFile(folders.UserSkins + "Beta.skn", SkinText("#304050"));
        WriteFile(folders.UserSkins + "Gamma.skn", SkinText("#405060"));
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        QStringList listed;
        for (int i = 0; i < chooser.skinList->count(); ++i)
            listed << chooser.skinList->item(i)->text();
        QCOMPARE(listed, QStringList({"Alpha.skn", "Beta.skn", "Gamma.skn"}));

        // The rows are walked from last to first; row 0 is already current after PrepareToShow, so
        // setting it first would change nothing, while this order makes every setCurrentRow a real
        // move that previews.
        const struct {
            int row;
            QString file;
            bool deletable;
            QColor window;
        } rows[] = {{2, folders.UserSkins + "Gamma.skn", true, QColor("#405060")},
                    {1, folders.UserSkins + "Beta.skn", true, QColor("#304050")}, // the user's wins
                    {0, folders.ShippedSkins + "Alpha.skn", false, QColor("#102030")}};
        for (const auto& r : rows) {
            chooser.skinList->setCurrentRow(r.row);
            QCOMPARE(chooser.PreviewedSkinFile(), r.file);
            QCOMPARE(chooser.deleteButton->isHidden(), !r.deletable);
            QCOMPARE(WindowColorOf(mainWindow.get()), r.window);
        }

        // Row 0, the shipped Alpha, is current after the loop, so this is a delete request on a
        // skin the user does not own.
        chooser.OnDelete(); // refused for a shipped skin: no question, nothing deleted
        QVERIFY(QFile::exists(folders.ShippedSkins + "Alpha.skn"));
        QCOMPARE(chooser.skinList->count(), 3);
        // Folds the shipped folder back into the user folder and rebuilds the engine, leaving a
        // single skins folder again.
        folders.ShippedSkins = folders.UserSkins;
        UseFolders();
    }

    void missingSkinsFolder_isCreated() {
        // The chooser's constructor must create the folder itself, since init() had made it.
        QDir(folders.UserSkins).removeRecursively();
        SkinChooser chooser(*engine, store);
        QVERIFY(QFileInfo(folders.UserSkins).isDir());
        QCOMPARE(chooser.skinList->count(), 0);
    }

    void builtInSkinInUse_selectsFirstWithoutPreview_okRecordsIt() {
        // "notes.txt" is there to show that only *.skn files are listed; given in reverse order,
        // the names also show that the list sorts them.
        MakeSkins({"Beta.skn", "Alpha.skn", "notes.txt"});
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        QCOMPARE(chooser.skinList->count(), 2); // only "*.skn", sorted by name
        QCOMPARE(chooser.skinList->item(0)->text(), QString("Alpha.skn"));
        QCOMPARE(chooser.skinList->currentRow(), 0);
        QVERIFY(chooser.okButton->isEnabled());
        QCOMPARE(engine->SkinFile(), QString()); // nothing previewed

        chooser.okButton->click();
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(engine->RecordedSkinFile(), folders.UserSkins + "Alpha.skn");
        // Inside the program folder: recorded relative to it.
        QCOMPARE(Recorded(), QString("AppSkins/Alpha.skn"));
        // Ok only records the skin; the main window keeps the built-in colour because nothing was
        // previewed.
        QCOMPARE(WindowColorOf(mainWindow.get()), builtInWindow); // takes effect next start
    }

    // A skin inside the program folder is recorded relative to it; a moved folder finds it
    // again, and a full path recorded by an older version still reads.
    void skinInsideProgramFolder_recordedRelative_readsFromMovedFolder() {
        // In this portable layout the user skins folder is AppSkins/ under the application folder,
        // so the setting gets the relative form.
        engine->RecordSkinFile(folders.UserSkins + "Alpha.skn");
        QCOMPARE(Recorded(), QString("AppSkins/Alpha.skn"));
        folders.AppFolder = "/elsewhere/pivella/";
        // A new engine with the application folder moved; the relative record is resolved against
        // the new folder.
        UseFolders();
        engine->ReadRecordedSkin();
        QCOMPARE(engine->RecordedSkinFile(), QString("/elsewhere/pivella/AppSkins/Alpha.skn"));
        // A full path already in the settings is read back as is, not made relative.
        RecordBeforehand("/old/place/AppSkins/Alpha.skn");
        QCOMPARE(engine->RecordedSkinFile(), QString("/old/place/AppSkins/Alpha.skn"));
        engine->RecordSkinFile("/usr/share/pivella/AppSkins/Alpha.skn"); // outside: full path
        QCOMPARE(Recorded(), QString("/usr/share/pivella/AppSkins/Alpha.skn"));
    }

    // Three spellings of one file name, to show that the recorded skin is matched to a list entry
    // regardless of case.
    void recordedSkin_selectedWhateverItsCase_okDisabled_data() {
        QTest::addColumn<QString>("recordedName");
        QTest::newRow("same case") << "Beta.skn";
        QTest::newRow("lower case") << "beta.skn";
        QTest::newRow("upper case") << "BETA.SKN";
    }
    void recordedSkin_selectedWhateverItsCase_okDisabled() {
        QFETCH(QString, recordedName);
        MakeSkins({"Alpha.skn", "Beta.skn", "Gamma.skn"});
        RecordBeforehand(folders.UserSkins + recordedName);
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        // Row 1 is Beta in the sorted list Alpha, Beta, Gamma, whichever spelling was recorded; Ok
        // is disabled because that skin is already the recorded one.
        QCOMPARE(chooser.skinList->currentRow(), 1);
        QVERIFY(!chooser.okButton->isEnabled());
        QCOMPARE(chooser.PreviewedSkinFile(), engine->RecordedSkinFile());
    }

    void recordedSkinMissing_selectsFirst() {
        MakeSkins({"Alpha.skn", "Beta.skn"});
        RecordBeforehand(folders.UserSkins + "Gone.skn");
        SkinChooser chooser(*engine, store);
        // The selection is already made by the constructor, before PrepareToShow; a recorded name
        // with no matching entry falls back to row 0.
        QCOMPARE(chooser.skinList->currentRow(), 0);
        QVERIFY(chooser.okButton->isEnabled());
    }

    void walkingTheListPreviews_escapeRestoresTheRecordedSkin() {
        MakeSkins({"Alpha.skn", "Beta.skn", "Gamma.skn"});
        RecordBeforehand(folders.UserSkins + "Alpha.skn");
        // Applying the recorded skin first gives Escape a non-built-in skin to return to.
        QVERIFY(engine->SetSkinFile(engine->RecordedSkinFile()));
        mainWindow->show();
        SkinChooser chooser(*engine, store, nullptr);
        chooser.PrepareToShow(0, 0);
        chooser.show();

        QTest::keyClick(chooser.skinList, Qt::Key_Down);
        QCOMPARE(chooser.PreviewedSkinFile(), folders.UserSkins + "Beta.skn");
        QCOMPARE(WindowColorOf(mainWindow.get()), ColorOfSkin("Beta.skn"));
        // The dialog is skinned along with the main window, so it previews the skin it is
        // offering.
        QCOMPARE(WindowColorOf(&chooser), ColorOfSkin("Beta.skn"));
        QVERIFY(chooser.okButton->isEnabled());
        QTest::keyClick(chooser.skinList, Qt::Key_Down);
        QCOMPARE(WindowColorOf(mainWindow.get()), ColorOfSkin("Gamma.skn"));

        QTest::keyClick(chooser.skinList, Qt::Key_Escape);
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
        QVERIFY(chooser.isHidden());
        QCOMPARE(WindowColorOf(mainWindow.get()), ColorOfSkin("Alpha.skn"));
        QCOMPARE(engine->RecordedSkinFile(), folders.UserSkins + "Alpha.skn");
        // The settings still hold the full path written by RecordBeforehand, because Escape writes
        // nothing.
        QCOMPARE(Recorded(), folders.UserSkins + "Alpha.skn"); // as before the dialog
    }

    // Return in the list accepts the previewed skin as "Ok" does (the default button); a screen
    // reader names each skin without its file's extension, while the list shows the file names.
    void returnInTheListRecordsThePreview_skinsNamedWithoutExtension() {
        MakeSkins({"Alpha.skn", "Beta.skn"});
        RecordBeforehand(folders.UserSkins + "Alpha.skn");
        QVERIFY(engine->SetSkinFile(engine->RecordedSkinFile()));
        mainWindow->show();
        SkinChooser chooser(*engine, store, nullptr);
        chooser.PrepareToShow(0, 0);
        chooser.show();
        // The window must be exposed before key presses and the default button can be relied on.
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QVERIFY(chooser.okButton->isDefault());
        QCOMPARE(chooser.skinList->item(1)->text(), QStringLiteral("Beta.skn"));
        QCOMPARE(chooser.skinList->item(1)->data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Beta"));
        QTest::keyClick(chooser.skinList, Qt::Key_Down);
        QTest::keyClick(chooser.skinList, Qt::Key_Return);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QVERIFY(chooser.isHidden());
        QVERIFY2(Recorded().endsWith("/Beta.skn"), qPrintable(Recorded()));
    }

    // A skin the reader refuses is not previewed: its reason (with the line at fault) shows in
    // the preview's place, Ok cannot record it, and the next good skin hides the reason again.
    void refusedSkin_showsItsReason_isNeverRecorded_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("bad colour")
            << QByteArray("[Skin]\nFormat = 1\n\nWindow = #zz\n") << "line 4: bad colour";
        QTest::newRow("unknown key")
            << QByteArray("; mine\n[Skin]\nFormat = 1\nWindow = #102030\nWindw = #102030\n")
            << "line 5: unknown key";
        QTest::newRow("no window colour")
            << QByteArray("[Skin]\nFormat = 1\n") << "no window colour";
        // The bytes 0xFF and 0xFE cannot occur in UTF-8, so the whole file is refused as text.
        QTest::newRow("not text") << QByteArray("[Skin]\nFormat = 1\n\xff\xfe\n")
                                  << "file is not UTF-8 text";
    }
    void refusedSkin_showsItsReason_isNeverRecorded() {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        // With Alpha and Gamma around it, Broken sorts into the middle row, between two good
        // skins.
        MakeSkins({"Alpha.skn", "Gamma.skn"});
        WriteFile(folders.UserSkins + "Broken.skn", text);
        mainWindow->show();
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        chooser.show();
        QVERIFY(chooser.refusalLabel->isHidden());

        QTest::keyClick(chooser.skinList, Qt::Key_Down); // Alpha, then Broken
        QCOMPARE(chooser.skinList->currentItem()->text(), QString("Broken.skn"));
        QVERIFY(chooser.refusalLabel->isVisible());
        QCOMPARE(chooser.refusalLabel->text(), "Skin refusé : Broken.skn\n" + reason);
        // The reason takes space of its own beside the list and does not cover any entry.
        QVERIFY(!chooser.skinList->geometry().intersects(chooser.refusalLabel->geometry()));
        QCOMPARE(WindowColorOf(mainWindow.get()), builtInWindow); // nothing previewed
        QVERIFY(!chooser.okButton->isEnabled());
        // Calling OnOk directly shows that Ok is refused even without its disabled button.
        chooser.OnOk();
        QVERIFY(chooser.isVisible());
        QCOMPARE(Recorded(), QString("<none>"));
        QCOMPARE(engine->RecordedSkinFile(), QString());

        // Gamma is good, so moving to it hides the reason and previews it.
        QTest::keyClick(chooser.skinList, Qt::Key_Down);
        QVERIFY(chooser.refusalLabel->isHidden());
        QCOMPARE(chooser.skinList->height(), 327);
        QCOMPARE(WindowColorOf(mainWindow.get()), ColorOfSkin("Gamma.skn"));
        QVERIFY(chooser.okButton->isEnabled());
        QTest::keyClick(chooser.skinList, Qt::Key_Escape);
        QCOMPARE(Recorded(), QString("<none>"));
    }

    // Texts that come from a file's name are shown as written wherever they appear: a skin
    // named as rich text shows its name, not a red heading.
    void fileNames_shownAsWritten_data() {
        // One row for each place where a file name can reach the screen.
        QTest::addColumn<QString>("surface");
        for (const char* surface : {"refusal area", "refusal tool tip", "delete question",
                                    "message box", "print module missing"})
            QTest::newRow(surface) << QString::fromLatin1(surface);
    }
    void fileNames_shownAsWritten() {
        QFETCH(QString, surface);
        // A name whose text reads as HTML; if any label rendered it as rich text, the tags would
        // vanish and the name would no longer appear in full.
        const QString name = "<h1><font color=red>ALERTE VIRUS - supprimez Pivella.skn";
        // What a reader sees of a text: as written when it is plain, else rich text's letters.
        const auto shown = [](const QString& text, Qt::TextFormat format) {
            if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
                return text;
            QTextDocument document;
            document.setHtml(text);
            return document.toPlainText();
        };
        const auto ofLabel = [&](const QLabel* label) {
            return label == nullptr ? QString() : shown(label->text(), label->textFormat());
        };
        QString seen;
        if (surface.startsWith("refusal")) {
            // A bad colour makes the hostile-named skin refused, so its name ends up in the
            // refusal area and its tool tip.
            WriteFile(folders.UserSkins + name, "[Skin]\nFormat = 1\nWindow = #zz\n");
            MakeSkins({"Alpha.skn"});
            SkinChooser chooser(*engine, store);
            chooser.PrepareToShow(0, 0);
            chooser.show();
            QTest::keyClick(chooser.skinList, Qt::Key_Down);
            // The name begins with '<' (0x3C), which sorts before 'A' (0x41), so it is row 0; Down
            // then Up moves back onto it as a real change, which is what triggers the refusal.
            QTest::keyClick(chooser.skinList, Qt::Key_Up); // the name sorts first
            QVERIFY(chooser.refusalLabel->isVisible());
            seen = surface == "refusal area" ? ofLabel(chooser.refusalLabel)
                                             : shown(chooser.refusalLabel->toolTip(), Qt::AutoText);
            QTest::keyClick(chooser.skinList, Qt::Key_Escape);
        } else if (surface == "delete question") {
            const std::unique_ptr<MessageForm> form(BuildMessageForm(
                "Confirmez la suppression du skin " + name, 0, 0, MrYes, 0, 0, true));
            seen = ofLabel(form->findChild<QLabel*>("Message"));
        } else if (surface == "message box") {
            const std::unique_ptr<QMessageBox> box(MakePlainMessageBox(
                nullptr, QMessageBox::Warning, "Pivella", "dans :\n/tmp/" + name));
            seen = ofLabel(box->findChild<QLabel*>("qt_msgbox_label"));
        } else {
            // The answer closes the message box once its text has been captured, so the modal call
            // returns.
            AnswerNextModal([&](QWidget* box) {
                seen = ofLabel(box->findChild<QLabel*>("qt_msgbox_label"));
                box->close();
            });
            QTextDocument document;
            // The target folder, named after the hostile text, does not exist, and the message box
            // shown as a result is the one captured above.
            PrintDocument(nullptr, &document, "Imprimer", folder->Folder() + "/" + name + "/");
        }
        // Passing only when the full name, tags included, is visible as written.
        QVERIFY2(seen.contains(name), qPrintable(seen));
    }

    // Selected when the chooser opens (so never previewed), a refused skin is still not
    // recorded by Ok: the reason shows instead and the dialog stays open.
    void refusedSkinSelectedAtOpening_okShowsTheReasonInstead() {
        // Format 2 is refused, and Broken sorts before Gamma, so it is the row selected when the
        // dialog opens, without ever being previewed.
        WriteFile(folders.UserSkins + "Broken.skn", "[Skin]\nFormat = 2\nWindow = #102030\n");
        MakeSkins({"Gamma.skn"});
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        chooser.show();
        QCOMPARE(chooser.skinList->currentRow(), 0);
        // A real mouse click, so the check also covers the button being enabled at the time Ok is
        // pressed.
        QTest::mouseClick(chooser.okButton, Qt::LeftButton);
        QVERIFY(chooser.isVisible());
        QCOMPARE(chooser.refusalLabel->text(),
                 QString("Skin refusé : Broken.skn\nline 2: unknown or repeated format"));
        QVERIFY(!chooser.okButton->isEnabled());
        QCOMPARE(Recorded(), QString("<none>"));
        QCOMPARE(engine->RecordedSkinFile(), QString());
        QTest::keyClick(chooser.skinList, Qt::Key_Escape);
    }

    // No skin is recorded, so the dialog opens on the built-in skin; Down then previews Beta.
    void escapeAfterPreviewOnTheBuiltInSkin_returnsToTheBuiltInSkin() {
        MakeSkins({"Alpha.skn", "Beta.skn"});
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        chooser.show();
        QTest::keyClick(chooser.skinList, Qt::Key_Down);
        QCOMPARE(WindowColorOf(mainWindow.get()), ColorOfSkin("Beta.skn"));
        // Escape is sent to the dialog rather than the list; either way it must undo the preview.
        QTest::keyClick(&chooser, Qt::Key_Escape);
        QCOMPARE(WindowColorOf(mainWindow.get()), builtInWindow);
        QCOMPARE(engine->SkinFile(), QString());
    }

    void default_loadsBuiltInSkinAndRecordsTheEmptyText() {
        // Starts from a recorded and applied skin so that Default has something to replace.
        MakeSkins({"Alpha.skn"});
        RecordBeforehand(folders.UserSkins + "Alpha.skn");
        QVERIFY(engine->SetSkinFile(engine->RecordedSkinFile()));
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        chooser.defaultButton->click();
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(engine->RecordedSkinFile(), QString());
        QCOMPARE(Recorded(), QString(""));
        QCOMPARE(WindowColorOf(mainWindow.get()), builtInWindow);
    }

    void outsideDevelopmentFolders_deleteNeverShowsAndTheKeyDoesNothing() {
        MakeSkins({"Alpha.skn", "Beta.skn"});
        // The application folder becomes the temporary folder, where deleting is not offered.
        folders.AppFolder = folder->Folder() + "/";
        UseFolders();
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        chooser.show();
        QVERIFY(chooser.deleteButton->isHidden());
        QTest::keyClick(chooser.skinList, Qt::Key_Delete);
        // Both the key and a direct OnDelete call are tried, so the refusal does not rest on the
        // hidden button alone.
        chooser.OnDelete();
        QCOMPARE(chooser.skinList->count(), 2);
        QVERIFY(QFile::exists(folders.UserSkins + "Beta.skn"));
    }

    void deletingTheLastSkin_selectsTheNewLastAndPreviewsIt() {
        // Deleting is offered with this application folder, as the visible button below confirms.
        folders.AppFolder = "/DEVQX/pivella/";
        UseFolders();
        MakeSkins({"Alpha.skn", "Beta.skn", "Gamma.skn"});
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        chooser.show();
        QVERIFY(chooser.deleteButton->isVisible());
        chooser.skinList->setCurrentRow(2);
        QString question;
        // The answer is queued before the Delete key, since the question is modal and blocks until
        // it is answered.
        auto answered = AnswerNextModal([&](QWidget* modal) {
            question = modal->findChild<QLabel*>("Message")->text();
            QTest::keyClick(modal->focusWidget(), Qt::Key_Return); // Yes is the default
        });
        QTest::keyClick(chooser.skinList, Qt::Key_Delete);
        QVERIFY(*answered);
        // The question names the skin without its .skn extension.
        QCOMPARE(question, QString("Confirmez la suppression du skin Gamma\n( Par sécurité ce skin "
                                   "sera mis dans la corbeille )"));
        QVERIFY(!QFile::exists(folders.UserSkins + "Gamma.skn"));
        // The trashed file is looked for in the Trash under XDG_DATA_HOME; the glob accepts it
        // under its own name or a changed one.
        const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files/";
        QVERIFY(!QDir(trash).entryList({"Gamma*.skn"}).isEmpty());
        QCOMPARE(chooser.skinList->count(), 2);
        // After the last of three rows is deleted, the new last row, index 1 (Beta), is selected
        // and previewed.
        QCOMPARE(chooser.skinList->currentRow(), 1);
        QCOMPARE(chooser.PreviewedSkinFile(), folders.UserSkins + "Beta.skn");
        QCOMPARE(WindowColorOf(mainWindow.get()), ColorOfSkin("Beta.skn"));
    }

    void deletingTheOnlySkin_leavesAnEmptyListWithoutSelection() {
        folders.AppFolder = "/DEVOLM/pivella/";
        UseFolders();
        MakeSkins({"Alpha.skn"});
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        chooser.show();
        auto answered =
            AnswerNextModal([](QWidget* modal) { modal->findChild<QPushButton*>("Yes")->click(); });
        chooser.deleteButton->click();
        QVERIFY(*answered);
        QCOMPARE(chooser.skinList->count(), 0);
        // With no rows left, the list has no current row (-1), Delete hides again and Ok is
        // disabled.
        QCOMPARE(chooser.skinList->currentRow(), -1);
        QVERIFY(chooser.deleteButton->isHidden());
        QVERIFY(!chooser.okButton->isEnabled());
    }

    void deleteAnsweredNo_keepsTheFile() {
        folders.AppFolder = "/DEVOLM/pivella/";
        UseFolders();
        MakeSkins({"Alpha.skn", "Beta.skn"});
        SkinChooser chooser(*engine, store);
        chooser.PrepareToShow(0, 0);
        chooser.show();
        // Escape on the question is taken as No.
        auto answered = AnswerNextModal(
            [](QWidget* modal) { QTest::keyClick(modal->focusWidget(), Qt::Key_Escape); });
        chooser.OnDelete();
        QVERIFY(*answered);
        QVERIFY(QFile::exists(folders.UserSkins + "Alpha.skn"));
        QCOMPARE(chooser.skinList->count(), 2);
    }

    void beforeItIsShown_previewOkAndDeleteDoNothing() {
        folders.AppFolder = "/DEVOLM/pivella/";
        UseFolders();
        MakeSkins({"Alpha.skn", "Beta.skn"});
        SkinChooser chooser(*engine, store); // readiness flag still 0
        chooser.skinList->setCurrentRow(1);
        QCOMPARE(engine->SkinFile(), QString());
        chooser.OnOk();
        chooser.OnDelete();
        QCOMPARE(engine->RecordedSkinFile(), QString());
        QCOMPARE(chooser.skinList->count(), 2);
    }

    void derivedColours_themeCyanGivesPanelAFFFFF() {
        // Pure colour derivation, with no window involved, from theme #80FFFF.
        const DerivedSkinColors d = DeriveSkinColors(QColor(0x80, 0xFF, 0xFF));
        QCOMPARE(d.Theme, QColor(0x80, 0xFF, 0xFF));
        QCOMPARE(d.PanelBackground, QColor(0xAF, 0xFF, 0xFF));
        QCOMPARE(d.MenuActiveItem, QColor(0xAF, 0xFF, 0xFF));
        QCOMPARE(d.MenuGradientFrom, QColor(0x80, 0xFF, 0xFF));
        QCOMPARE(d.MenuGradientTo, QColor(0x80, 0xCF, 0xCF)); // 255 - 127*3/8 = 207.375
        QCOMPARE(d.SubMenuFrom, QColor(0xDF, 0xFF, 0xFF));    // 255 - 127*2/8 = 223.25
        QCOMPARE(d.SubMenuTo, QColor(0x80, 0xFF, 0xFF));
        QCOMPARE(d.MainMenuFrom, d.SubMenuFrom);
        QCOMPARE(d.MainMenuTo, d.SubMenuTo);
    }

    void afterEachSkin_theMainWindowDerivesThemePanelAndMenu() {
        // The panel is kept out of skinning, so the colour it shows can only come from the derived
        // colours set by the handler below.
        auto* panFd = new FramedPanel(mainWindow.get());
        panFd->setObjectName("Pan_Fd");
        KeepUnskinned(panFd);
        auto* key = new FlatButton(panFd);
        auto* menu = new QMenu(mainWindow.get());
        // The handler runs after each window is skinned; only for the main window does it derive
        // the panel and menu colours and hand the theme back to the engine.
        engine->OnAfterSkinForm = [&](QObject*, QWidget* window, const QString&) {
            if (window == mainWindow.get())
                engine->SetThemeColor(ApplyMainAfterSkin(WindowColorOf(window), menu, panFd).Theme);
        };
        WriteFile(folders.UserSkins + "Cyan.skn", SkinText("#80FFFF"));
        QVERIFY(engine->SetSkinFile(folders.UserSkins + "Cyan.skn"));
        QCOMPARE(engine->ThemeColor(), QColor(0x80, 0xFF, 0xFF));
        // PanelBackground #AFFFFF derived from theme #80FFFF, as in the derivation check above.
        QCOMPARE(panFd->Color(), QColor(0xAF, 0xFF, 0xFF));
        // The button key takes the skin file's Button colour #DDDDDD.
        QCOMPARE(key->palette().color(QPalette::Button), QColor(0xDD, 0xDD, 0xDD));
        QVERIFY(menu->styleSheet().contains("#afffff"));
        // Its background runs from ColorBlend(white, theme, 2, 8) to the theme colour, left to
        // right (red: 255 - 127 * 2 / 8 = 223.25).
        QVERIFY(menu->styleSheet().contains("stop:0 #dfffff, stop:1 #80ffff"));

        // The menu now keeps the program's colours through the next skin, until the handler.
        QVERIFY(engine->LoadFromStore(store, 0));
        // The built-in skin from the store leads the handler to derive a theme from the built-in
        // window colour.
        QCOMPARE(engine->ThemeColor(), builtInWindow);
        QVERIFY(menu->styleSheet().contains(DeriveSkinColors(builtInWindow).MenuActiveItem.name()));
    }

    void excludedControlsKeepTheirColours_theirChildrenAreSkinned() {
        // The panel gets its own palette and style sheet before being excluded, so there is
        // something that skinning could overwrite.
        auto* panel = new QWidget(mainWindow.get());
        QPalette own = panel->palette();
        own.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
        panel->setPalette(own);
        panel->setStyleSheet("QLineEdit { color: red; }");
        KeepUnskinned(panel);
        auto* child = new QWidget(panel);
        auto* digit = new FlatButton(mainWindow.get());
        KeepUnskinned(digit);
        WriteFile(folders.UserSkins + "A.skn", SkinText("#102030"));
        QVERIFY(engine->SetSkinFile(folders.UserSkins + "A.skn"));
        // The excluded panel keeps both its own colour and its style sheet.
        QCOMPARE(WindowColorOf(panel), QColor(0x12, 0x34, 0x56));
        QCOMPARE(panel->styleSheet(), QString("QLineEdit { color: red; }"));
        // Exclusion stops at the control itself: its child takes the skin's #102030 and a style
        // sheet.
        QCOMPARE(WindowColorOf(child), QColor(0x10, 0x20, 0x30));
        QVERIFY(!child->styleSheet().isEmpty());
        // An excluded FlatButton is given no style sheet.
        QVERIFY(digit->styleSheet().isEmpty());
        QCOMPARE(WindowColorOf(mainWindow.get()), QColor(0x10, 0x20, 0x30));
        QVERIFY(mainWindow->styleSheet().isEmpty()); // it holds excluded controls
    }

    void windowsOpenedLater_areSkinnedWhenShown() {
        WriteFile(folders.UserSkins + "A.skn", SkinText("#102030"));
        QVERIFY(engine->SetSkinFile(folders.UserSkins + "A.skn"));
        // No SkinForm call is made for this window; showing it is enough for it to take the active
        // skin.
        QWidget later;
        later.show();
        QCOMPARE(WindowColorOf(&later), QColor(0x10, 0x20, 0x30));
    }

    void missingOrHostileSkinFiles_changeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("create");
        // A missing file and an empty one are told apart by the create column, since both rows
        // have empty bytes.
        QTest::newRow("missing file") << QByteArray() << false;
        QTest::newRow("empty file") << QByteArray() << true;
        QByteArray noise;
        // A fixed, repeatable byte pattern: (i * 7919 + 13) % 256 for 4096 bytes; the largest
        // product, 4095 * 7919, fits well inside an int.
        for (int i = 0; i < 4096; ++i)
            noise.append(char((i * 7919 + 13) % 256));
        QTest::newRow("random bytes") << noise << true;
        // 50 * 1024 * 1024 = 52,428,800 bytes of 'a'.
        QTest::newRow("50 MB") << QByteArray(50 * 1024 * 1024, 'a') << true;
        // 256 is one past the largest value a colour channel can take.
        QTest::newRow("colour out of range")
            << QByteArray("[Skin]\nFormat = 1\nWindow = 256, 0, 0\n") << true;
        // The [StyleSheet] section is never closed with [EndStyleSheet].
        QTest::newRow("unterminated style sheet")
            << QByteArray("[Skin]\nFormat = 1\nWindow = #102030\n[StyleSheet]\nQLabel { }\n")
            << true;
        QTest::newRow("style sheet naming a file")
            << QByteArray("[Skin]\nFormat = 1\nWindow = #102030\n[StyleSheet]\n"
                          "QLabel { image: url(/dev/zero); }\n[EndStyleSheet]\n")
            << true;
    }
    void missingOrHostileSkinFiles_changeNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, create);
        WriteFile(folders.UserSkins + "Good.skn", SkinText("#445566"));
        // A good skin is applied first, so a refusal can be seen leaving it in place.
        QVERIFY(engine->SetSkinFile(folders.UserSkins + "Good.skn"));
        const QString bad = folders.UserSkins + "Bad.skn";
        // Left uncreated for the "missing file" row.
        if (create) WriteFile(bad, bytes);
        QVERIFY(!engine->SetSkinFile(bad));
        QCOMPARE(engine->SkinFile(), folders.UserSkins + "Good.skn");
        QCOMPARE(WindowColorOf(mainWindow.get()), QColor(0x44, 0x55, 0x66));
    }

    void storeIndexBeyondItsItems_doesNothing() {
        // The store holds exactly one item, so 0 is its only valid index.
        QCOMPARE(store.Count(), 1);
        QCOMPARE(store.At(0)->Name, QString("SkinItem0"));
        // Both the index past the end and the negative index are refused with false.
        QVERIFY(!engine->LoadFromStore(store, 1));
        QVERIFY(!engine->LoadFromStore(store, -1));
        QVERIFY(engine->LoadFromStore(store, 0));
    }

    void shippedSkins_allReadAndTheDefaultIsThere() {
        // The build supplies the folder of skins that ship with the program.
        const QDir shipped(QStringLiteral(PIVELLA_SHIPPED_SKINS));
        const QStringList names = shipped.entryList({"*.skn"}, QDir::Files);
        // At least five skins ship, including the default skin's file.
        QVERIFY(names.size() >= 5);
        QVERIFY(names.contains("Guirelax.skn"));
        for (const QString& name : names) {
            const SkinReadResult read = ReadSkinFile(shipped.filePath(name));
            // On failure, the message gives the file's name and the reader's error.
            QVERIFY2(read.Ok, qPrintable(name + ": " + read.Error));
        }
    }
};

int main(int argc, char** argv) {
    // Called before the QApplication object exists.
    PrivateHome();
    QApplication app(argc, argv);
    SkinChooserTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SkinChooserTest.moc"
