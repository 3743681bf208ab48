/*
 * Builds the About box: a fixed-size dialog whose every control sits on one background panel
 * tinted from the theme colour, with a drawn title, the version and system lines, a description, a
 * support address that opens a mail on a left click, web links and an OK button. The constructor
 * resolves the theme once and hands it to the panel and title builders, which must run first
 * because every later control is a child of Pan_Fond. Enter, Escape and OK all close the box with
 * accept. OpenAboutBox builds the box, centres it on the caller's screen, runs it modally, deletes
 * it and raises the caller again.
 */
#include "ui/About_Frm.h"

#include "toolbox/ApplicationWindows.h"
#include "toolbox/GlyphList.h"
#include "toolbox/MailTo.h"
#include "toolbox/PanelOlm.h"
#include "toolbox/SystemName.h"
#include "toolbox/TextHelpers.h"
#include "toolbox/Unskinned.h"
#include "toolbox/WindowHelpers.h"
#include "ui/ArtLabel.h"
#include "ui/Fonts.h"
#include "ui/LinkLabel.h"
#include "ui/ProjectLinks.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QToolButton>

namespace {

// VersionRed colours the version line and the support address. TitleBlue colours the drawn title
// and the OK caption, whose style sheet repeats the same value as a literal, so a change here must
// also be made in that style sheet.
const QColor VersionRed(0xD5, 0x00, 0x00);
const QColor TitleBlue(0x00, 0x00, 0x6F);
// The box's texts keep their own colours in every skin: the skin engine leaves controls with
// this tag as they are.

template <typename Label>
Label* Place(Label* label, int x, int y, int w, int h, const QFont& font,
             const QColor& color = Qt::black) {
    // Sets geometry, font and text colour in one call and returns the same label, so a control can
    // be made, placed and stored in one expression. The accessible name is copied from the text at
    // this moment, so a later setText does not update it.
    label->setGeometry(x, y, w, h);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
    KeepUnskinned(label);
    label->setAccessibleName(label->text());
    return label;
}

// The font is taken by value, so the caller's font is left as it was and an underlined copy is
// returned.
QFont Underlined(QFont font) {
    font.setUnderline(true);
    return font;
}

// The label shows `shown` while Address holds the target, so the visible text and the address can
// differ.
TLinkLabel* WebLink(const QString& shown, const char* address, QWidget* parent) {
    auto* link = new TLinkLabel(shown, parent);
    link->Address = QString::fromLatin1(address);
    return link;
}

} // namespace

// Only an empty string is replaced. The constructor applies this again to its argument, so an
// empty version from any caller still shows the phrase.
QString FileVersionOrNotAvailable(const QString& version) {
    return version.isEmpty() ? QStringLiteral("Value Not Available") : version;
}

// Uses the version string given to the build as a macro. A build without it, or one that defines
// it as empty, shows "Value Not Available".
QString BuildFileVersion() {
#ifdef PIVELLA_VERSION
    return FileVersionOrNotAvailable(QStringLiteral(PIVELLA_VERSION));
#else
    return FileVersionOrNotAvailable(QString());
#endif
}

// Worked example for each channel: the shadow is 6/10 of the way from (100,100,0) to black, which
// gives (40,40,0). The five gradient stops go 1/9, 2/9, 3/9, 6/9 and 8/9 of the way from the theme
// to the outline. With a white theme, the 3/9 stop is (203,203,170).
AboutTitleColors AboutTitleColorsFor(const QColor& themeColor) {
    AboutTitleColors colors;
    colors.outline = QColor(100, 100, 0);
    colors.shadow = ColorBlend(colors.outline, Qt::black, 6, 10);
    for (const int k : {1, 2, 3, 6, 8})
        colors.gradient.append(ColorBlend(themeColor, colors.outline, k, 9));
    return colors;
}

TFrm_About::TFrm_About(QWidget* parent, const QString& fileVersion, const QColor& themeColor)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("A propos..."));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The size matches the background panel's geometry, so the panel covers the whole client area.
    setFixedSize(296, 345);
    setFont(PixelFont(QStringLiteral("Arial"), 12));

    // An invalid theme colour, meaning no skin has set one yet, falls back to the system button
    // face before any tinting is done.
    const QColor theme = ThemeOrButtonFace(themeColor);
    BuildPanel(theme);
    BuildTitle(theme);
    BuildTextLines(fileVersion);
    BuildLinks();
    BuildOkButton();
    setToolTip(windowTitle());
}

// The background panel: the theme colour lightened, with a thin dark border.
void TFrm_About::BuildPanel(const QColor& theme) {
    Pan_Fond = new TPanelOlm(this);
    Pan_Fond->setGeometry(0, 0, 296, 345);
    Pan_Fond->F_BorderColorSameColor = false;
    // 7/10 of the way to white: a grey theme of (200,200,200) gives (238,238,238).
    Pan_Fond->SetColor(ColorBlend(theme, Qt::white, 7, 10));
    Pan_Fond->SetBorderColor(QColor(0x4D, 0x49, 0x3E));
    Pan_Fond->SetBorderWidth(1);
    Pan_Fond->setFont(PixelFont(QStringLiteral("Arial"), 13));
}

// The calculator picture and the drawn program name, its outline and shadow taken from the theme.
void TFrm_About::BuildTitle(const QColor& theme) {
    Img_DPX = new QLabel(Pan_Fond);
    Img_DPX->setGeometry(12, 16, 40, 38);
    Img_DPX->setAlignment(Qt::AlignCenter);
    Img_DPX->setPixmap(GlyphFromList(GlyphCalculator, 32));

    ArtLabel1 = new TArtLabel(QStringLiteral("Pivella"), Pan_Fond);
    ArtLabel1->setGeometry(80, 4, 205, 54);
    ArtLabel1->setFont(PixelFont(QStringLiteral("Arial Black"), 37, true));
    ArtLabel1->TextColor = TitleBlue;
    // The same colours that this function returns to other callers are used here, so the title's
    // look depends only on the resolved theme.
    const AboutTitleColors colors = AboutTitleColorsFor(theme);
    ArtLabel1->OutlineColor = colors.outline;
    ArtLabel1->ShadowColor = colors.shadow;
    ArtLabel1->GradientColors = colors.gradient;
}

// The version, the system, the description and the support address with its mail link.
void TFrm_About::BuildTextLines(const QString& fileVersion) {
    const QFont verdana12Bold = PixelFont(QStringLiteral("Verdana"), 12, true);
    // Shows "Version" followed by the version, or the placeholder phrase when the version is
    // empty. Lab_SendClick later reads this text back for the mail subject.
    Lab_Ver = Place(new QLabel(FormatPlaceholders(QStringLiteral("Version §0"),
                                                  FileVersionOrNotAvailable(fileVersion)),
                               Pan_Fond),
                    10, 62, 247, 22, verdana12Bold, VersionRed);
    Lab_Win = Place(new QLabel(WindowsVersionName(), Pan_Fond), 12, 78, 269, 28,
                    PixelFont(QStringLiteral("Verdana"), 11));
    Lab_Win->setWordWrap(true);
    // The version and the system's name come from files (os-release): shown as written.
    Lab_Ver->setTextFormat(Qt::PlainText);
    Lab_Win->setTextFormat(Qt::PlainText);
    Lab_1 = Place(new QLabel(QStringLiteral("Calculatrice classique ou RPN...\n"
                                            "Pile opérationnelle X Y Z T, mémoire,\n"
                                            "Last X et décimales réglables.\n"
                                            "Entièrement utilisable au clavier."),
                             Pan_Fond),
                  10, 109, 270, 78, verdana12Bold);
    Lab_1->setWordWrap(true);
    Lab_1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    RzLabel3 =
        Place(new QLabel(QStringLiteral("Support :"), Pan_Fond), 10, 194, 64, 21, verdana12Bold);
    Lab_Sup = Place(new QLabel(QString::fromLatin1(SupportMailAddress), Pan_Fond), 80, 195, 200, 17,
                    verdana12Bold, VersionRed);
    Lab_Send = Place(new QLabel(QStringLiteral("Me contacter par mail"), Pan_Fond), 80, 215, 196,
                     21, Underlined(verdana12Bold), Qt::blue);
    // Both the address and the "contact me" line open the mail the same way. eventFilter catches
    // their left-button releases, because a QLabel has no click signal.
    for (QLabel* mail : {Lab_Sup, Lab_Send}) {
        mail->setCursor(Qt::PointingHandCursor);
        mail->installEventFilter(this);
    }
}

// The site, the forum and the download page.
void TFrm_About::BuildLinks() {
    const QFont verdana12Bold = PixelFont(QStringLiteral("Verdana"), 12, true);
    const QFont linkFont = Underlined(PixelFont(QStringLiteral("Arial"), 13));
    Lab_Site =
        Place(new QLabel(QStringLiteral("Site :"), Pan_Fond), 10, 237, 49, 21, verdana12Bold);
    Lab_LeSite = Place(WebLink(QString::fromLatin1(ProjectDomain), ProjectSiteUrl, Pan_Fond), 80,
                       236, 184, 16, linkFont, Qt::blue);
    RzLabel1 = Place(new QLabel(QStringLiteral("Forum :"), Pan_Fond), 10, 260, 49, 21,
                     PixelFont(QStringLiteral("Arial"), 12, true));
    Lab_LeFurom = Place(WebLink(QString::fromLatin1(ProjectDomain) + QStringLiteral("/forum"),
                                ProjectForumUrl, Pan_Fond),
                        80, 259, 203, 16, linkFont, Qt::blue);
    RzLabel4 = Place(
        WebLink(QStringLiteral("Télécharger la dernière version"), ProjectDownloadUrl, Pan_Fond),
        10, 286, 273, 16, Underlined(verdana12Bold), Qt::red);
    RzLabel4->setCursor(Qt::ArrowCursor);
}

void TFrm_About::BuildOkButton() {
    Nbt_Ok = new QToolButton(Pan_Fond);
    Nbt_Ok->setObjectName(QStringLiteral("Nbt_Ok"));
    Nbt_Ok->setText(QStringLiteral("OK"));
    Nbt_Ok->setAccessibleName(QStringLiteral("OK"));
    Nbt_Ok->setGeometry(180, 310, 108, 29);
    // The button never takes the focus, so Enter and Escape always reach keyPressEvent instead of
    // pressing a focused button.
    Nbt_Ok->setFocusPolicy(Qt::NoFocus);
    Nbt_Ok->setFont(PixelFont(QStringLiteral("Arial"), 12, true));
    QPalette okColours = Nbt_Ok->palette();
    okColours.setColor(QPalette::ButtonText, TitleBlue);
    Nbt_Ok->setPalette(okColours);
    // The button takes the skin's face, but its caption keeps its own colour in every state.
    Nbt_Ok->setStyleSheet(QStringLiteral("color: #00006F;"));
    connect(Nbt_Ok, &QToolButton::clicked, this, &QDialog::accept);
}

void TFrm_About::Lab_SendClick() {
    // The recipient is the address as the label shows it. The subject is the title's caption, a
    // space and the whole version line, and the body is left empty.
    SendMailTo(Lab_Sup->text(), ArtLabel1->Caption() + QLatin1Char(' ') + Lab_Ver->text(),
               QString());
}

void TFrm_About::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape both close the box as its only button, OK, does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Escape)
        accept();
    // Every key is marked as handled and none is passed on to QDialog. As a result Escape closes
    // the box through accept rather than QDialog's reject, so exec reports acceptance however the
    // box is closed.
    event->accept();
}

bool TFrm_About::eventFilter(QObject* watched, QEvent* event) {
    // Only a left-button release on one of the two mail labels is consumed. Presses, other buttons
    // and all other widgets go on to the normal filtering.
    if ((watched == Lab_Sup || watched == Lab_Send) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Lab_SendClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void OpenAboutBox(QWidget* caller, const QColor& theme) {
    auto* box = new TFrm_About(caller, BuildFileVersion(), theme);
    // Without a caller, the primary screen is used. Subtracting the box's own rect centre (fixed
    // at 147,172) puts the box's middle on the middle of the available area. When no screen is
    // found, the box keeps its default position.
    QScreen* screen = caller != nullptr ? caller->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) box->move(screen->availableGeometry().center() - box->rect().center());
    // exec blocks until the box closes. The box is deleted right after, so each call builds a
    // fresh box, and then the caller is brought back to the front.
    box->exec();
    delete box;
    BringWindowControlToFront(caller);
}
