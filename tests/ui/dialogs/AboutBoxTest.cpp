// The about box: its version line with and without a build version, Enter and Escape closing
// it, the mail and web links (handed to a recording opener, never to the desktop), and the
// title's colours following the theme colour.
#include "UiTestSupport.h"

#include "toolbox/MailTo.h"
#include "toolbox/WindowHelpers.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/ArtLabel.h"
#include "ui/dialogs/LinkLabel.h"
#include "ui/dialogs/ProjectLinks.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

class AboutBoxTest : public QObject {
    Q_OBJECT

    QList<QUrl> opened;

    // The box's new mails are kept in `opened`, never handed to the desktop.
    void RecordMails(AboutBox& box) {
        box.MailOpener = [this](const QUrl& url) { opened.append(url); };
    }

private slots:
    void init() { opened.clear(); }

    void version_line_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a version") << "1.2.3.4"
                                   << "Version 1.2.3.4";
        QTest::newRow("no version") << ""
                                    << "Version Value Not Available";
        QTest::newRow("the build's version")
            << BuildFileVersion() << QStringLiteral("Version " PIVELLA_VERSION);
    }
    void version_line() {
        QFETCH(QString, version);
        QFETCH(QString, shown);
        AboutBox box(nullptr, version);
        QCOMPARE(box.versionLabel->text(), shown);
    }

    void layout_caption_and_system_name() {
        AboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("A propos..."));
        QCOMPARE(box.size(), QSize(296, 345));
        QCOMPARE(box.titleArt->Caption(), QStringLiteral("Pivella"));
        QVERIFY(!box.systemLabel->text().isEmpty());
        QVERIFY(box.descriptionLabel->text().startsWith(
            QStringLiteral("Calculatrice classique ou RPN...")));
        QCOMPARE(box.supportAddress->text(), QString::fromLatin1(SupportMailAddress));
    }

    // Action: other keys, then Enter (main keyboard and keypad) or Escape.
    // Expected: only Enter and Escape close the box, with the result OK (its only button).
    void enter_and_escape_close_other_keys_do_not_data() {
        QTest::addColumn<int>("closing");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enter_and_escape_close_other_keys_do_not() {
        QFETCH(int, closing);
        AboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QTest::keyClick(&box, Qt::Key_A);
        QTest::keyClick(&box, Qt::Key_Space);
        QVERIFY(box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Rejected));
        QTest::keyClick(&box, Qt::Key(closing));
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    void ok_button_closes() {
        AboutBox box;
        box.show();
        QTest::mouseClick(box.okButton, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        QCOMPARE(box.result(), int(QDialog::Accepted));
    }

    // The address and "Me contacter par mail" open the same new mail.
    void mail_links_open_one_new_mail() {
        AboutBox box(nullptr, QStringLiteral("1.2.3.4"));
        RecordMails(box);
        box.show();
        QTest::mouseClick(box.supportAddress, Qt::LeftButton);
        QTest::mouseClick(box.mailLink, Qt::LeftButton);
        const QUrl expected = MailToUrl(QString::fromLatin1(SupportMailAddress),
                                        QStringLiteral("Pivella Version 1.2.3.4"), QString());
        QCOMPARE(opened, QList<QUrl>({expected, expected}));
    }

    void web_links_open_their_address_and_turn_purple() {
        AboutBox box;
        RecordMails(box);
        box.show();
        QList<QUrl> web;
        for (LinkLabel* link : {box.siteLink, box.forumLink, box.downloadLink})
            link->Opener = [&web](const QUrl& url) {
                web.append(url);
                return true;
            };
        box.downloadLink->Opener = [&web](const QUrl& url) {
            web.append(url);
            return false; // no browser: the link keeps its colour
        };
        for (LinkLabel* link : {box.siteLink, box.forumLink, box.downloadLink})
            QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(web, QList<QUrl>(
                          {QUrl(ProjectSiteUrl), QUrl(ProjectForumUrl), QUrl(ProjectDownloadUrl)}));
        QCOMPARE(box.siteLink->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x80));
        QVERIFY(box.siteLink->Visited());
        QCOMPARE(box.downloadLink->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!box.downloadLink->Visited());
        QVERIFY(opened.isEmpty());
    }

    // The box opens with the focus on OK (Return closes it); Tab then reaches every link in
    // turn, each shown by a frame, opened by Return or Space, and met by assistive technology
    // as a link whose action opens it.
    void links_are_reached_with_tab_and_opened_by_key() {
        AboutBox box(nullptr, QStringLiteral("1.2.3.4"));
        RecordMails(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box.okButton));
        QList<QUrl> web;
        for (LinkLabel* link : {box.siteLink, box.forumLink, box.downloadLink})
            link->Opener = [&web](const QUrl& url) {
                web.append(url);
                return true;
            };
        const QList<QWidget*> order = {box.siteLink, box.forumLink, box.downloadLink, box.mailLink,
                                       box.okButton};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(box.siteLink, Qt::Key_Return);
        QTest::keyClick(box.forumLink, Qt::Key_Space);
        QTest::keyClick(box.mailLink, Qt::Key_Return);
        QVERIFY(box.isVisible()); // a link's Return opens the link, not the box's OK
        QCOMPARE(web, QList<QUrl>({QUrl(ProjectSiteUrl), QUrl(ProjectForumUrl)}));
        QCOMPARE(opened,
                 QList<QUrl>({MailToUrl(QString::fromLatin1(SupportMailAddress),
                                        QStringLiteral("Pivella Version 1.2.3.4"), QString())}));
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(box.downloadLink);
        QVERIFY(link != nullptr);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), box.downloadLink->text());
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(web.size(), 3);
        QCOMPARE(web.last(), QUrl(ProjectDownloadUrl));
    }

    // State: two skins leave two theme colours. Expected: each opening draws the title from the
    // colour of its time, from near the theme colour toward the outline colour #646400.
    void title_colours_follow_the_theme_colour() {
        const QColor outline(100, 100, 0);
        for (const QColor theme : {QColor(0x80, 0xFF, 0xFF), QColor(0x20, 0x30, 0x90)}) {
            AboutBox box(nullptr, BuildFileVersion(), theme);
            const QList<QColor>& gradient = box.titleArt->GradientColors;
            QCOMPARE(gradient.size(), 5);
            QCOMPARE(gradient.first(), ColorBlend(theme, outline, 1, 9));
            QCOMPARE(gradient.last(), ColorBlend(theme, outline, 8, 9));
            QCOMPARE(box.titleArt->OutlineColor, outline);
            QCOMPARE(box.titleArt->ShadowColor, ColorBlend(outline, Qt::black, 6, 10));
        }
    }

    // The title's fill bands run from the first gradient colour at the top to the fourth.
    void title_bands_run_through_the_first_four_colours() {
        ArtLabel title(QStringLiteral("Pivella"));
        title.GradientColors = {Qt::red, Qt::green, Qt::blue, Qt::black, Qt::white};
        QCOMPARE(title.BandColor(0, 30), QColor(Qt::red));
        QCOMPARE(title.BandColor(10, 30), QColor(Qt::green));
        QCOMPARE(title.BandColor(30, 30), QColor(Qt::black));
        title.GradientColors.clear();
        QCOMPARE(title.BandColor(5, 30), QColor(0x00, 0x00, 0x6F));
    }
};

int main(int argc, char** argv) {
    PrivateHome();
    QApplication app(argc, argv);
    AboutBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AboutBoxTest.moc"
