/*
 * Builds the fixed-size About dialog on one framed panel: a picture and a drawn title, text lines,
 * a support address with a mail link, and web links, all at fixed pixel places. The constructor
 * calls the Build steps in order, since each places its children on backgroundPanel and the OK
 * button's tab chain refers to links built before it. Clicking the support address or the mail
 * link goes through one eventFilter to SendMail. MeetContrast can then recolour every label for
 * high contrast. OpenAboutBox shows the box modally, deletes it and returns to the caller.
 */
#include "ui/dialogs/AboutBox.h"

#include "toolbox/ApplicationWindows.h"
#include "toolbox/FramedPanel.h"
#include "toolbox/MailTo.h"
#include "toolbox/SystemName.h"
#include "toolbox/TextHelpers.h"
#include "toolbox/Unskinned.h"
#include "toolbox/WindowHelpers.h"
#include "ui/Fonts.h"
#include "ui/dialogs/ArtLabel.h"
#include "ui/dialogs/LinkLabel.h"
#include "ui/dialogs/ProjectLinks.h"
#include "ui/glyphs/GlyphList.h"
#include "ui/skins/HighContrast.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

namespace {

const QColor VersionRed(0xD5, 0x00, 0x00);
const QColor TitleBlue(0x00, 0x00, 0x6F);
// The box's texts keep their own colours in every skin: the skin engine leaves controls with
// this tag as they are.

template <typename Label>
Label* Place(Label* label, int x, int y, int w, int h, const QFont& font,
             const QColor& color = Qt::black) {
    label->setGeometry(x, y, w, h);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    KeepUnskinned(label);
    label->setAccessibleName(label->text());
    return label;
}

QFont Underlined(QFont font) {
    font.setUnderline(true);
    return font;
}

LinkLabel* WebLink(const QString& shown, const char* address, QWidget* parent) {
    auto* link = new LinkLabel(shown, parent);
    link->Address = QString::fromLatin1(address);
    return link;
}

} // namespace

// An empty version becomes the text "Value Not Available".
QString FileVersionOrNotAvailable(const QString& version) {
    return version.isEmpty() ? QStringLiteral("Value Not Available") : version;
}

// The version comes from a compile-time definition; a build without it shows "Value Not
// Available".
QString BuildFileVersion() {
#ifdef PIVELLA_VERSION
    return FileVersionOrNotAvailable(QStringLiteral(PIVELLA_VERSION));
#else
    return FileVersionOrNotAvailable(QString());
#endif
}

// The outline is fixed, and the shadow is a ColorBlend of the outline toward black. The gradient
// has five stops, each a ColorBlend of the theme and the outline with weights 1, 2, 3, 6 and 8 out
// of 9.
AboutTitleColors AboutTitleColorsFor(const QColor& themeColor) {
    AboutTitleColors colors;
    colors.outline = QColor(100, 100, 0);
    colors.shadow = ColorBlend(colors.outline, Qt::black, 6, 10);
    for (const int k : {1, 2, 3, 6, 8})
        colors.gradient.append(ColorBlend(themeColor, colors.outline, k, 9));
    return colors;
}

AboutBox::AboutBox(QWidget* parent, const QString& fileVersion, const QColor& themeColor)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("A propos..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Same size as the background panel, which covers the whole box.
    setFixedSize(296, 345);
    setFont(PixelFont(QStringLiteral("Arial"), 12));

    const QColor theme = ThemeOrButtonFace(themeColor);
    // The panel must exist first, since every later step parents to it. The OK button comes last,
    // because its tab order chains links made in BuildTextLines and BuildLinks.
    BuildPanel(theme);
    BuildTitle(theme);
    BuildTextLines(fileVersion);
    BuildLinks();
    BuildOkButton();
    // The box's tooltip is its title.
    setToolTip(windowTitle());
}

// The background panel: the theme colour lightened, with a thin dark border.
void AboutBox::BuildPanel(const QColor& theme) {
    backgroundPanel = new FramedPanel(this);
    backgroundPanel->setGeometry(0, 0, 296, 345);
    backgroundPanel->borderFollowsColor = false;
    backgroundPanel->SetColor(ColorBlend(theme, Qt::white, 7, 10));
    backgroundPanel->SetBorderColor(QColor(0x4D, 0x49, 0x3E));
    backgroundPanel->SetBorderWidth(1);
    backgroundPanel->setFont(PixelFont(QStringLiteral("Arial"), 13));
}

// The calculator picture and the drawn program name, its outline and shadow taken from the theme.
void AboutBox::BuildTitle(const QColor& theme) {
    programPicture = new QLabel(backgroundPanel);
    programPicture->setGeometry(12, 16, 40, 38);
    programPicture->setAlignment(Qt::AlignCenter);
    programPicture->setPixmap(GlyphFromList(GlyphCalculator, 32));

    titleArt = new ArtLabel(QStringLiteral("Pivella"), backgroundPanel);
    titleArt->setGeometry(80, 4, 205, 54);
    titleArt->setFont(PixelFont(QStringLiteral("Arial Black"), 37, true));
    titleArt->TextColor = TitleBlue;
    const AboutTitleColors colors = AboutTitleColorsFor(theme);
    titleArt->OutlineColor = colors.outline;
    titleArt->ShadowColor = colors.shadow;
    titleArt->GradientColors = colors.gradient;
}

// The version, the system, the description and the support address with its mail link.
void AboutBox::BuildTextLines(const QString& fileVersion) {
    const QFont verdana12Bold = PixelFont(QStringLiteral("Verdana"), 12, true);
    // FormatPlaceholders puts the version text in place of §0.
    versionLabel = Place(new QLabel(FormatPlaceholders(QStringLiteral("Version §0"),
                                                       FileVersionOrNotAvailable(fileVersion)),
                                    backgroundPanel),
                         10, 62, 247, 22, verdana12Bold, VersionRed);
    systemLabel = Place(new QLabel(WindowsVersionName(), backgroundPanel), 12, 78, 269, 28,
                        PixelFont(QStringLiteral("Verdana"), 11));
    // A long system name wraps onto a second line within the 28-pixel height.
    systemLabel->setWordWrap(true);
    // The version and the system's name come from files (os-release): shown as written.
    versionLabel->setTextFormat(Qt::PlainText);
    systemLabel->setTextFormat(Qt::PlainText);
    descriptionLabel = Place(new QLabel(QStringLiteral("Calculatrice classique ou RPN...\n"
                                                       "Pile opérationnelle X Y Z T, mémoire,\n"
                                                       "Last X et décimales réglables.\n"
                                                       "Entièrement utilisable au clavier."),
                                        backgroundPanel),
                             10, 109, 270, 78, verdana12Bold);
    descriptionLabel->setWordWrap(true);
    descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    supportCaption = Place(new QLabel(QStringLiteral("Support :"), backgroundPanel), 10, 194, 64,
                           21, verdana12Bold);
    supportAddress = Place(new QLabel(QString::fromLatin1(SupportMailAddress), backgroundPanel), 80,
                           195, 200, 17, verdana12Bold, VersionRed);
    auto* mail = new LinkLabel(QStringLiteral("Me contacter par mail"), backgroundPanel);
    // A click on the link is routed to SendMail instead of having the address opened.
    mail->Opener = [this](const QUrl&) {
        SendMail();
        return false; // the link keeps its colour, as after a click
    };
    mail->Address = QStringLiteral("mailto:") + QString::fromLatin1(SupportMailAddress);
    mailLink = Place(mail, 80, 215, 196, 21, Underlined(verdana12Bold), Qt::blue);
    // Both the plain address and the link send mail on a left click, through eventFilter.
    for (QLabel* mail : {supportAddress, mailLink}) {
        mail->setCursor(Qt::PointingHandCursor);
        mail->installEventFilter(this);
    }
}

// The site, the forum and the download page.
void AboutBox::BuildLinks() {
    const QFont verdana12Bold = PixelFont(QStringLiteral("Verdana"), 12, true);
    const QFont linkFont = Underlined(PixelFont(QStringLiteral("Arial"), 13));
    siteCaption = Place(new QLabel(QStringLiteral("Site :"), backgroundPanel), 10, 237, 49, 21,
                        verdana12Bold);
    siteLink = Place(WebLink(QString::fromLatin1(ProjectDomain), ProjectSiteUrl, backgroundPanel),
                     80, 236, 184, 14, linkFont, Qt::blue);
    forumCaption = Place(new QLabel(QStringLiteral("Forum :"), backgroundPanel), 10, 260, 49, 21,
                         PixelFont(QStringLiteral("Arial"), 12, true));
    forumLink = Place(WebLink(QString::fromLatin1(ProjectDomain) + QStringLiteral("/forum"),
                              ProjectForumUrl, backgroundPanel),
                      80, 259, 203, 14, linkFont, Qt::blue);
    downloadLink = Place(WebLink(QStringLiteral("Télécharger la dernière version"),
                                 ProjectDownloadUrl, backgroundPanel),
                         10, 286, 273, 16, Underlined(verdana12Bold), Qt::red);
    // Unlike the mail labels, this link keeps the arrow cursor.
    downloadLink->setCursor(Qt::ArrowCursor);
}

void AboutBox::BuildOkButton() {
    okButton = new QToolButton(backgroundPanel);
    okButton->setObjectName(QStringLiteral("Nbt_Ok"));
    okButton->setText(QStringLiteral("OK"));
    okButton->setAccessibleName(QStringLiteral("OK"));
    okButton->setGeometry(180, 310, 108, 29);
    // The button has the focus when the box opens, so that Return closes it; Tab then goes
    // through the links.
    okButton->setFocusPolicy(Qt::StrongFocus);
    okButton->setFont(PixelFont(QStringLiteral("Arial"), 12, true));
    QPalette okColours = okButton->palette();
    okColours.setColor(QPalette::ButtonText, TitleBlue);
    okButton->setPalette(okColours);
    // The button takes the skin's face, but its caption keeps its own colour in every state.
    // With the keyboard focus (it has it when the box opens) it shows it by a frame of the same
    // colour on a white face, which the caption reads on in every skin.
    okButton->setStyleSheet(QStringLiteral("QToolButton { color: #00006F; }\n"
                                           "QToolButton:focus { color: #00006F; background: white;"
                                           " border: 2px solid #00006F; }"));
    connect(okButton, &QToolButton::clicked, this, &QDialog::accept);
    // Tab runs from OK through the site, forum and download links to the mail link.
    setTabOrder(okButton, siteLink);
    setTabOrder(siteLink, forumLink);
    setTabOrder(forumLink, downloadLink);
    setTabOrder(downloadLink, mailLink);
    okButton->setFocus();
}

// The subject is the drawn title's caption, a space, then the version label's text; the body is
// empty.
void AboutBox::SendMail() {
    SendMailTo(supportAddress->text(),
               titleArt->Caption() + QLatin1Char(' ') + versionLabel->text(), QString(),
               MailOpener);
}

void AboutBox::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape both close the box as its only button, OK, does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape)
        accept();
    event->accept();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on the two mail labels sends mail; any other event goes on to the
    // dialog's default handling.
    if ((watched == supportAddress || watched == mailLink) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        SendMail();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::MeetContrast(double ratio) {
    const QColor background = backgroundPanel->Color();
    // findChildren searches the whole tree under the panel, so every label at any depth is checked
    // against the panel's colour.
    for (QLabel* label : backgroundPanel->findChildren<QLabel*>()) {
        const QColor text = label->palette().color(QPalette::WindowText);
        const QColor shown = WithContrast(text, background, ratio);
        // A colour that already meets the ratio stays as it is.
        if (shown == text) continue;
        // Links draw their text in their own link colour, so they are recoloured through
        // SetLinkColor rather than through the palette.
        if (auto* link = qobject_cast<LinkLabel*>(label)) {
            link->SetLinkColor(shown);
        } else {
            QPalette colours = label->palette();
            colours.setColor(QPalette::WindowText, shown);
            label->setPalette(colours);
        }
    }
}

void OpenAboutBox(QWidget* caller, const QColor& theme, bool highContrast) {
    auto* box = new AboutBox(caller, BuildFileVersion(), theme);
    if (highContrast) box->MeetContrast(HighContrastRatio);
    // Centred on the caller's screen, or on the primary screen when there is no caller; with no
    // screen at all, the box keeps its default place.
    QScreen* screen = caller != nullptr ? caller->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) box->move(screen->availableGeometry().center() - box->rect().center());
    // exec blocks until the box closes; the box is then deleted here, and the caller is brought
    // back to the front.
    box->exec();
    delete box;
    BringWindowControlToFront(caller);
}
