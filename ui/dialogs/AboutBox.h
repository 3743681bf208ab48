// The about box AboutBox: the program's decorated name in colours drawn from the current skin,
// its version, the system it runs on, and the ways to reach the project (mail, site, forum,
// download page). Enter closes it; Escape does not, the title bar's close button does.
#pragma once

#include "toolbox/MailTo.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QToolButton;
class ArtLabel;
class LinkLabel;
class FramedPanel;

// The version compiled into the program, or "Value Not Available" for a build without one.
QString BuildFileVersion();
// "Value Not Available" for an empty version, else the version itself.
QString FileVersionOrNotAvailable(const QString& version);

// The title's colours derived from the theme colour.
struct AboutTitleColors {
    QColor outline;
    QColor shadow;
    QList<QColor> gradient; // five colours, from near the theme colour toward the outline
};
AboutTitleColors AboutTitleColorsFor(const QColor& themeColor);

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // fileVersion: the version to show; empty shows "Value Not Available".
    // `theme`: the theme colour its title takes its colours from (invalid: the system
    // button-face colour).
    explicit AboutBox(QWidget* parent = nullptr, const QString& fileVersion = BuildFileVersion(),
                      const QColor& theme = QColor());

    FramedPanel* backgroundPanel = nullptr;
    QLabel* programPicture = nullptr;
    ArtLabel* titleArt = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* systemLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* supportCaption = nullptr;
    QLabel* supportAddress = nullptr;
    QLabel* mailLink = nullptr;
    QLabel* siteCaption = nullptr;
    LinkLabel* siteLink = nullptr;
    QLabel* forumCaption = nullptr;
    LinkLabel* forumLink = nullptr;
    LinkLabel* downloadLink = nullptr;
    QToolButton* okButton = nullptr;

    // The mail link of supportAddress and mailLink: a new mail to the support address whose subject
    // is the title, a space and the version line, handed to MailOpener (empty: the desktop).
    void SendMail();
    UrlOpener MailOpener;
    // Under a high-contrast skin (HighContrast.h): every text of the box is made to read at
    // `ratio` on the box, its coloured texts keeping their hue.
    void MeetContrast(double ratio);

protected:
    // Enter closes with the result OK; every other key, Escape included, does nothing.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildPanel(const QColor& theme);
    void BuildTitle(const QColor& theme);
    void BuildTextLines(const QString& fileVersion);
    void BuildLinks();
    void BuildOkButton();
};

// Opens the about box modally over the caller's window, with the title in colours from the
// theme colour, and brings the caller's window to the front once it has closed.
void OpenAboutBox(QWidget* caller, const QColor& theme, bool highContrast = false);
