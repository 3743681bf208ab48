// The toolbox's message dialogs: their size from the dialog font, their buttons and the
// answers given by keys, key mode with and without a time-out, and their placement.
#include "UiTestSupport.h"

#include "toolbox/MessageForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

// The key goes where the keyboard would send it: the dialog's focused control.
void PressKey(QWidget* dialog, Qt::Key key) {
    // With no focused control, the key goes to the dialog itself.
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key);
}

// The hidden "Bidon" button is skipped, and the list keeps findChildren order, so the expected
// lists also check the order of the buttons.
QStringList VisibleButtonCaptions(QWidget* dialog) {
    QStringList captions;
    for (auto* b : dialog->findChildren<QPushButton*>())
        if (b->objectName() != "Bidon") captions << b->text();
    return captions;
}

} // namespace

// A new watchdog per slot; cleanup fails the slot if the watchdog had to close a dialog that no
// answer handled.
class MessageFormTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ModalWatchdog> watchdog;

private slots:
    void init() { watchdog = std::make_unique<ModalWatchdog>(); }
    void cleanup() { QVERIFY2(!watchdog->Fired(), "an unexpected modal dialog was left open"); }

    void shortText_keepsAtLeast175PixelsOfTextBesideTheIcon() {
        std::unique_ptr<MessageForm> form(
            BuildMessageForm("Oui ?", MtConfirmation, MbYes | MbNo, MrYes, 0, 0, true));
        auto* message = form->findChild<QLabel*>("Message");
        auto* image = form->findChild<QLabel*>("Image");
        QVERIFY(message && image);
        // 175 pixels is the smallest text width, which a two-word text does not exceed.
        QCOMPARE(message->width(), 175);
        QCOMPARE(image->size(), QSize(32, 32));
        QVERIFY(message->x() > image->geometry().right()); // spacing between icon and text
        // right() is inclusive, hence the -1: with a form width of 300 and a text right edge of
        // 283, the right margin is 16 and must equal the icon's x.
        QCOMPARE(form->width() - message->geometry().right() - 1, image->x()); // equal margins
        QCOMPARE(form->windowTitle(), QString("Confirmation"));
        QCOMPARE(VisibleButtonCaptions(form.get()), QStringList({"Oui", "Non"}));
        // The buttons are centred under the text, side by side.
        auto* yes = form->findChild<QPushButton*>("Yes");
        auto* no = form->findChild<QPushButton*>("No");
        QCOMPARE(yes->y(), no->y());
        // The gap left of Yes equals the gap right of No, so the pair is centred.
        QCOMPARE(yes->x() - 0, form->width() - no->geometry().right() - 1);
        QVERIFY(yes->isDefault());
        QVERIFY(no->geometry().bottom() < form->height());
    }

    void longText_wrapsWithinHalfTheScreen() {
        const QString text =
            QString("Un texte assez long pour devoir passer à la ligne. ").repeated(20);
        std::unique_ptr<MessageForm> form(
            BuildMessageForm(text, MtInformation, MbOK, MrOk, 0, 0, true));
        auto* message = form->findChild<QLabel*>("Message");
        const int half = QGuiApplication::primaryScreen()->geometry().width() / 2;
        QVERIFY(message->width() <= half);
        QVERIFY(message->width() > 175);
        // More than four lines of the dialog font shows the text wrapped instead of being cut off.
        QVERIFY(message->height() > 4 * QFontMetrics(DialogFont()).height());
    }

    void captionsAndButtonsAreFrench_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<unsigned>("buttons");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("warning") << int(MtWarning) << unsigned(MbOK | MbCancel) << "Avertissement"
                                 << QStringList{"OK", "Annuler"};
        QTest::newRow("error") << int(MtError) << unsigned(MbAbort | MbRetry | MbIgnore) << "Erreur"
                               << QStringList{"Abandonner", "Réessayer", "Ignorer"};
        // The expected captions follow creation order, so this row also fixes the order of the
        // four buttons.
        QTest::newRow("information")
            << int(MtInformation) << unsigned(MbAll | MbNoToAll | MbYesToAll | MbHelp)
            << "Information" << QStringList{"Tout", "Non pour tous", "Oui pour tous", "Aide"};
    }
    void captionsAndButtonsAreFrench() {
        QFETCH(int, type);
        QFETCH(unsigned, buttons);
        QFETCH(QString, caption);
        QFETCH(QStringList, captions);
        std::unique_ptr<MessageForm> form(BuildMessageForm("x", type, buttons, MrOk, 0, 0, true));
        QCOMPARE(form->windowTitle(), caption);
        QCOMPARE(VisibleButtonCaptions(form.get()), captions);
    }

    void noButtons_onlyTheHiddenFocusButton_enterGivesTheDefault() {
        // With no buttons and MtCustom, the only button is the hidden one that holds focus, and no
        // icon is drawn.
        std::unique_ptr<MessageForm> form(BuildMessageForm("x", MtCustom, 0, MrOk, 0, 0, true));
        QCOMPARE(form->findChildren<QPushButton*>().size(), 1);
        QVERIFY(form->findChild<QLabel*>("Image") == nullptr);
        auto* bidon = form->findChild<QPushButton*>("Bidon");
        QCOMPARE(bidon->geometry(), QRect(-300, 0, 0, 0));
        QCOMPARE(bidon->text(), QString("Bidon"));

        // The answer must be armed before ShowMessageBox, which blocks until the dialog closes;
        // the polling timer fires inside the dialog's own event loop.
        auto ran = AnswerNextModal([](QWidget* d) { PressKey(d, Qt::Key_Return); });
        QCOMPARE(ShowMessageBox(nullptr, "x", MtCustom, 0, MrOk, 0, 0, false, 0, true), 1);
        QVERIFY(*ran);
    }

    void keysAnswer_data() {
        QTest::addColumn<unsigned>("buttons");
        QTest::addColumn<int>("defaultResult");
        QTest::addColumn<bool>("escapeCancels");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        // In these rows No answers 3, Yes 2, Cancel 0 and OK 1.
        QTest::newRow("Yes/No, Escape cancels: No")
            << unsigned(MbYes | MbNo) << int(MrYes) << true << int(Qt::Key_Escape) << 3;
        QTest::newRow("Yes/No, Enter: the default Yes")
            << unsigned(MbYes | MbNo) << int(MrYes) << true << int(Qt::Key_Return) << 2;
        // Space presses the focused default button, here No.
        QTest::newRow("Yes/No, Space: the default No")
            << unsigned(MbYes | MbNo) << int(MrNo) << true << int(Qt::Key_Space) << 3;
        QTest::newRow("OK/Cancel, Escape: Cancel gives 0")
            << unsigned(MbOK | MbCancel) << int(MrOk) << true << int(Qt::Key_Escape) << 0;
        // With OK as the only button, Escape gives OK (1) instead of the 0 that Cancel gives.
        QTest::newRow("OK alone, Escape: OK")
            << unsigned(MbOK) << int(MrOk) << true << int(Qt::Key_Escape) << 1;
    }
    void keysAnswer() {
        QFETCH(unsigned, buttons);
        QFETCH(int, defaultResult);
        QFETCH(bool, escapeCancels);
        QFETCH(int, key);
        QFETCH(int, answer);
        auto ran = AnswerNextModal([key](QWidget* d) { PressKey(d, Qt::Key(key)); });
        QCOMPARE(ShowMessageBox(nullptr, "Question", MtConfirmation, buttons, defaultResult, 0, 0,
                                false, 0, escapeCancels),
                 answer);
        QVERIFY(*ran);
    }

    // With escapeCancels false, Escape must leave the dialog open; clicking Yes then ends the
    // modal loop, which would otherwise run until the watchdog closed it.
    void escapeNotCancelling_doesNothing() {
        bool stillOpen = false;
        auto ran = AnswerNextModal([&](QWidget* d) {
            PressKey(d, Qt::Key_Escape);
            stillOpen = d->isVisible();
            d->findChild<QPushButton*>("Yes")->click();
        });
        QCOMPARE(ShowMessageBox(nullptr, "Question", MtConfirmation, MbYes | MbNo, MrYes, 0, 0,
                                false, 0, false),
                 2);
        QVERIFY(*ran);
        QVERIFY(stillOpen);
    }

    // In key mode the caption is replaced, and any key closes with 1, even a modifier alone and
    // even though the buttons are Yes/No with No as the default.
    void keyMode_anyKeyClosesWithOk_shiftIncluded() {
        QString caption;
        auto ran = AnswerNextModal([&](QWidget* d) {
            caption = d->windowTitle();
            PressKey(d, Qt::Key_Shift);
        });
        QCOMPARE(ShowMessageBox(nullptr, "Appuyez", MtInformation, MbYes | MbNo, MrNo, 0, 0, true,
                                0, true),
                 1);
        QVERIFY(*ran);
        QCOMPARE(caption, QString("Une touche pour continuer..."));
    }

    void keyModeWithSeconds_closesByItselfWithOk() {
        // Real time, generous margins: 1 s gives 1.3 s; the watchdog allows 20 s.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(
            ShowMessageBox(nullptr, "Patientez", MtInformation, MbOK, MrOk, 0, 0, true, 1, true),
            1);
        // Only a lower bound is checked, so a slow machine cannot fail this slot.
        QVERIFY(clock.elapsed() >= 1200);
    }

    void confirmBox_centredOverItsParent_trueOnlyForYes_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("No") << "No" << false;
    }
    void confirmBox_centredOverItsParent_trueOnlyForYes() {
        QFETCH(QString, button);
        QFETCH(bool, confirmed);
        // The parent must be shown so that its frame geometry, which includes the window frame, is
        // the one the dialog is centred on.
        QWidget parent;
        parent.setGeometry(100, 120, 400, 300);
        parent.show();
        QPoint offCentre;
        auto ran = AnswerNextModal([&](QWidget* d) {
            offCentre = d->geometry().center() - parent.frameGeometry().center();
            d->findChild<QPushButton*>(button)->click();
        });
        // Only a click on Yes gives true.
        QCOMPARE(ConfirmBox(&parent, "Sûr ?", 0, 0, MrYes, true), confirmed);
        QVERIFY(*ran);
        // Whole-pixel halving of the two sizes: a pixel or two either way.
        QVERIFY2(std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2,
                 qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void positionBeyondTheScreen_isReplacedByTheScreenCentre() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QPoint offCentre;
        auto ran = AnswerNextModal([&](QWidget* d) {
            offCentre = d->geometry().center() - screen.center();
            PressKey(d, Qt::Key_Return);
        });
        // An x fifty pixels beyond the screen's width is off screen, so the dialog is centred; the
        // y of 10 is dropped as well, since both axes are checked.
        ShowMessageBox(nullptr, "x", MtInformation, MbOK, MrOk, screen.width() + 50, 10, false, 0,
                       true);
        QVERIFY(*ran);
        QVERIFY2(std::abs(offCentre.x()) <= 2 && std::abs(offCentre.y()) <= 2,
                 qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void dialogAnswer_mapsEveryModalResult() {
        // Indexed by modal result: DialogAnswer(3) gives 4, DialogAnswer(6) gives 2, and results
        // 0, 2 and 11 give 0, as does -1 outside the table.
        const int expected[] = {0, 1, 0, 4, 5, 6, 2, 3, 7, 8, 9, 0};
        for (int result = 0; result < 12; ++result)
            QCOMPARE(DialogAnswer(result), expected[result]);
        QCOMPARE(DialogAnswer(-1), 0);
    }

    // The alignment asked for holds for that dialog only: the next one is centred again.
    void messageAlignment_holdsForItsDialogOnly() {
        const std::unique_ptr<MessageForm> left(
            BuildMessageForm("x", MtCustom, MbOK, MrOk, 0, 0, true, {QColor(), Qt::AlignLeft}));
        QVERIFY(left->findChild<QLabel*>("Message")->alignment() & Qt::AlignLeft);
        const std::unique_ptr<MessageForm> next(
            BuildMessageForm("x", MtCustom, MbOK, MrOk, 0, 0, true));
        // A form built without an alignment gets DefaultMessageAlignment, showing that the left
        // alignment asked for above did not carry over.
        QVERIFY(next->findChild<QLabel*>("Message")->alignment() & DefaultMessageAlignment);
        QVERIFY(!(next->findChild<QLabel*>("Message")->alignment() & Qt::AlignLeft));
    }
};

int main(int argc, char** argv) {
    // PrivateHome must run before QApplication is built.
    PrivateHome();
    QApplication app(argc, argv);
    MessageFormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MessageFormTest.moc"
