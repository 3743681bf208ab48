// The window's tape and undo: the tape window is not built at a start with it closed, F2 and
// the menu item open and close it, its lines follow the calculator, Ctrl+C copies the selected
// lines, Enter recalls a line's result into X, Escape and other keys go back to the calculator,
// the place and open state go to the settings file's own section, the kept tape is read back;
// Ctrl+Z and Ctrl+Y take steps back and again, the mode's layout with them.
#include "engine/PastedNumber.h"
#include "shell/CalculatorWindow.h"
#include "shell/ErrorBox.h"
#include "shell/SettingsKeys.h"
#include "ui/TapeWindow.h"
#include "ui/keypad/ModeLayouts.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ModalCloser.h"
#include "ProgramTestFolder.h"

class CalcTapeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramTestFolder> folder_;
    std::unique_ptr<CalculatorWindow> window_;
    std::unique_ptr<ModalCloser> watchdog_;
    QStringList errorBoxes_; // the texts of the error boxes the window showed, in order

    void Start(const QByteArray& settings) {
        folder_->Write("pivella.Ini", settings);
        ProgramContext context = folder_->Context();
        context.errorBox = [this](QWidget*, const QString& title, const QString& text) {
            qWarning("error box %s: %s", qPrintable(title), qPrintable(text));
            errorBoxes_ << text;
        };
        window_ = std::make_unique<CalculatorWindow>(context);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QTest::qWait(20); // the tape opens as it was left once the window is shown
    }

    // Keys typed on the calculator window: Qt key names separated by blanks.
    void Type(QWidget* target, const QString& keys) {
        for (const QString& key : keys.split(' ', Qt::SkipEmptyParts)) {
            if (key == "ctrl+z")
                QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
            else if (key == "ctrl+y")
                QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
            else if (key == "Return")
                QTest::keyClick(target, Qt::Key_Return);
            else if (key == "F2")
                QTest::keyClick(target, Qt::Key_F2);
            else
                QTest::keyClicks(target, key);
        }
    }

    QString X() const { return window_->Controls().xField->text(); }
    TapeWindow* Tape() const { return window_->Tape().View(); }
    QStringList TapeLines() const {
        QStringList lines;
        for (const std::string& line : window_->Tape().Lines().Lines())
            lines << QString::fromStdString(line);
        return lines;
    }

private slots:
    void init() {
        folder_ = std::make_unique<ProgramTestFolder>();
        QVERIFY(folder_->IsValid());
        errorBoxes_.clear();
        watchdog_ = std::make_unique<ModalCloser>(200);
    }

    void cleanup() {
        window_.reset();
        QVERIFY2(watchdog_->opened.isEmpty(), "an unexpected modal dialog appeared");
        watchdog_.reset();
        folder_.reset();
    }

    void tapeIsNotBuiltWhileClosed() {
        Start("[Calc]\nMode=1\n");
        Type(window_.get(), "2+3 Return");
        QCOMPARE(TapeLines(), QStringList{"2 + 3 = 5"});
        QVERIFY(Tape() == nullptr);
        QVERIFY(!ReadSetting(folder_->Context().settings, Settings::TapeOpen));
    }

    void f2AndTheMenuItemOpenAndCloseIt() {
        Start("[Calc]\nMode=1\n");
        Type(window_.get(), "F2");
        QVERIFY(Tape() != nullptr && Tape()->isVisible());
        QVERIFY(ReadSetting(folder_->Context().settings, Settings::TapeOpen));
        Type(Tape()->list, "F2"); // from the tape, F2 is the calculator's
        QVERIFY(!Tape()->isVisible());
        QVERIFY(!ReadSetting(folder_->Context().settings, Settings::TapeOpen));
        window_->Menu().tapeItem->trigger();
        QVERIFY(Tape()->isVisible());
        window_->Menu().tapeItem->trigger();
        QVERIFY(!Tape()->isVisible());
    }

    void linesFollowAndKeysGoToTheCalculator() {
        Start("[Calc]\nMode=0\n");
        Type(window_.get(), "F2");
        QListView* list = Tape()->list;
        // Digits and operators typed in the tape are the calculator's; the list shows the lines.
        Type(list, "3");
        QTest::keyClick(window_.get(), Qt::Key_Return);
        Type(list, "4+");
        QCOMPARE(X(), QString("7"));
        QCOMPARE(TapeLines(), (QStringList{"3 ↑", "4 + → 7"}));
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->index(1, 0).data().toString(), QString("4 + → 7"));
        // Ctrl+C in the tape copies the selected lines.
        list->selectAll();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("3 ↑\n4 + → 7"));
        QCOMPARE(X(), QString("7")); // not the calculator's Ctrl+C
        // "Copier la bande" copies it all.
        QApplication::clipboard()->clear();
        QTest::mouseClick(Tape()->copyButton, Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString("3 ↑\n4 + → 7\n"));
        // Enter recalls the current line's result into X, as a paste would.
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(X(), QString("3"));
        QCOMPARE(window_->Engine().Stack()[1], std::string("7"));
        QCOMPARE(TapeLines().last(), QString("← 3"));
        // A line without a number shows the paste's refusal and changes nothing.
        errorBoxes_.clear();
        QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier); // Clear all, from the tape
        QCOMPARE(TapeLines().last(), QString("— Réinitialisation —"));
        list->setCurrentIndex(list->model()->index(list->model()->rowCount() - 1, 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(errorBoxes_, QStringList{QString::fromUtf8(pivella::PasteRefusedText)});
        QCOMPARE(X(), QString("0"));
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(X(), QString("3"));
        // Ctrl+Z from the tape is the calculator's: the recall is taken back.
        QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(X(), QString("7"));
        QCOMPARE(TapeLines().last(), QString("Annuler"));
        // "Effacer la bande" empties it; the calculator keeps its state.
        QTest::mouseClick(Tape()->clearButton, Qt::LeftButton);
        QCOMPARE(list->model()->rowCount(), 0);
        QCOMPARE(X(), QString("7"));
    }

    void undoAndRedoTakeTheModeLayoutWithThem() {
        Start("[Calc]\nMode=0\n");
        QTest::keyClick(window_.get(), Qt::Key_F3); // the stack panel shown
        QVERIFY(StackPanelShown(window_->Controls()));
        Type(window_.get(), "1 Return 2 Return 3+");
        QCOMPARE(X(), QString("5"));
        Type(window_.get(), "ctrl+z");
        QCOMPARE(X(), QString("3"));
        QCOMPARE(window_->Engine().Stack()[1], std::string("2"));
        QCOMPARE(window_->Engine().Stack()[2], std::string("1"));
        Type(window_.get(), "ctrl+y");
        QCOMPARE(X(), QString("5"));
        QTest::mouseClick(window_->Controls().modeButton, Qt::LeftButton);
        QCOMPARE(window_->windowTitle(), QString(" Calculatrice classique"));
        QCOMPARE(ReadSetting(folder_->Context().settings, Settings::Mode), true);
        Type(window_.get(), "ctrl+z");
        QCOMPARE(window_->windowTitle(), QString(" Calculatrice RPN"));
        QVERIFY(StackPanelShown(window_->Controls()));
        QCOMPARE(window_->width(), ModeClientWidth(ModeLayout::RpnWithStack));
        QCOMPARE(ReadSetting(folder_->Context().settings, Settings::Mode), false);
        QCOMPARE(X(), QString("5"));
        Type(window_.get(), "ctrl+y");
        QCOMPARE(window_->windowTitle(), QString(" Calculatrice classique"));
        QVERIFY(!StackPanelShown(window_->Controls()));
    }

    // Back in RPN mode, by the Mode key (F5), undo or redo, the stack panel is as it was when
    // RPN mode was left on that path of steps, whatever it was toggled to (F3) meanwhile.
    void theStackPanelComesBackAsRpnModeWasLeft() {
        const struct {
            const char* keys;
            bool shown;
        } rows[] = {
            {"F5 ctrl+z", false},
            {"F3 F5 ctrl+z", true},
            {"F3 F5 F5", true},
            {"F3 F5 F5 ctrl+z ctrl+y", true},
            {"F3 F5 ctrl+z F3 ctrl+y F5", true},
            {"F5 ctrl+z F3 ctrl+y F5", false},
            {"F3 F5 F5 F3 F5 ctrl+z", false},
            {"F3 F5 F5 F3 F5 ctrl+z ctrl+z F5", true},
            {"F3 F5 F5 F3 F5 ctrl+z ctrl+z ctrl+y ctrl+y ctrl+z", false},
            {"F3 F5 ctrl+z F3 7 F5 ctrl+z", false},
        };
        for (const auto& row : rows) {
            Start("[Calc]\nMode=0\n");
            for (const QString& key : QString(row.keys).split(' ')) {
                if (key == "F3" || key == "F5")
                    QTest::keyClick(window_.get(), key == "F3" ? Qt::Key_F3 : Qt::Key_F5);
                else
                    Type(window_.get(), key);
            }
            QVERIFY2(!window_->Engine().IsClassic(), row.keys);
            QVERIFY2(StackPanelShown(window_->Controls()) == row.shown, row.keys);
            QCOMPARE(window_->width(),
                     ModeClientWidth(row.shown ? ModeLayout::RpnWithStack : ModeLayout::Rpn));
        }
    }

    // y^x taken again runs on the worker thread as the key does; its line comes afterwards.
    void redoOfAPowerRunsAsTheKeyDoes() {
        Start("[Calc]\nMode=0\n");
        Type(window_.get(), "2 Return 8^");
        QCOMPARE(X(), QString("256"));
        Type(window_.get(), "ctrl+z");
        QCOMPARE(X(), QString("8"));
        Type(window_.get(), "ctrl+y");
        QTRY_COMPARE(X(), QString("256"));
        QCOMPARE(TapeLines().mid(TapeLines().size() - 3),
                 (QStringList{"Annuler", "Rétablir", "8 ^ → 256"}));
    }

    void placeAndOpenStateInTheirOwnSection() {
        Start("[Calc]\nMode=1\n[Tape]\nOpen=1\nLeft=40\nTop=50\nWidth=300\nHeight=250\n");
        QVERIFY(Tape() != nullptr && Tape()->isVisible());
        QCOMPARE(Tape()->size(), QSize(300, 250));
        // It opened without taking the keyboard from the calculator.
        Type(window_.get(), "7");
        QCOMPARE(X(), QString("7"));
        Tape()->resize(280, 260);
        QTRY_COMPARE(ReadSetting(folder_->Context().settings, Settings::TapeWidth), 280);
        QCOMPARE(ReadSetting(folder_->Context().settings, Settings::TapeHeight), 260);
    }

    void keptTapeIsReadBackAndWrittenAside() {
        folder_->Write("pivella-bande.txt", "1 + 1 = 2\n— Réinitialisation —\n");
        Start("[Calc]\nMode=1\n[Tape]\nKeep=1\n");
        QCOMPARE(TapeLines(), (QStringList{"1 + 1 = 2", "— Réinitialisation —"}));
        Type(window_.get(), "2*4 Return");
        const QString kept = window_->Tape().KeptFile();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QFile file(kept);
                return file.open(QIODevice::ReadOnly) && file.readAll().endsWith("2 × 4 = 8\n");
            }(),
            5000);
        // Switched off, the file goes.
        Type(window_.get(), "F2");
        Tape()->keepBox->click();
        QVERIFY(!QFile::exists(kept));
        QVERIFY(!ReadSetting(folder_->Context().settings, Settings::TapeKept));
    }
};

QTEST_MAIN(CalcTapeTest)
#include "CalcTapeTest.moc"
