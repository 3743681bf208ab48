/*
 * Builds and runs a modal message dialog with French texts, a gradient background and buttons
 * chosen by a bit mask, then maps its result to a number from 0 to 9. ShowMessageBox calls
 * BuildMessageForm, which sizes the form from the dialog font and adds the icon, the text, a
 * hidden focus button and the visible buttons. ShowMessageBox then places the form, runs it with
 * exec and deletes it. Keys go through HandleKey, from the dialog and from each button's event
 * filter, and depend on the form's DialogKind, DefaultResult, FocusButton and EscapeButton.
 */
#include "toolbox/MessageForm.h"

#include "toolbox/PlainText.h"

#include "toolbox/ApplicationWindows.h"
#include "toolbox/Unskinned.h"
#include "toolbox/WindowHelpers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// name becomes the button's object name, caption its text, and result the value passed to done;
// MrNone gives a button that closes nothing.
struct ButtonFace {
    const char* name;
    const char* caption;
    int result;
};

// The buttons in bit order (French texts).
const std::array<ButtonFace, 11> Buttons{{
    {"Yes", "Oui", MrYes},
    {"No", "Non", MrNo},
    {"OK", "OK", MrOk},
    {"Cancel", "Annuler", MrCancel},
    {"Abort", "Abandonner", MrAbort},
    {"Retry", "Réessayer", MrRetry},
    {"Ignore", "Ignorer", MrIgnore},
    {"All", "Tout", MrAll},
    {"NoToAll", "Non pour tous", MrNoToAll},
    {"YesToAll", "Oui pour tous", MrYesToAll},
    {"Help", "Aide", MrNone},
}};

// Captions and Icons are indexed directly by dialogType, and used only when MeasureForm's hasIcon
// holds.
const std::array<const char*, 4> Captions{"Avertissement", "Erreur", "Information", "Confirmation"};
const std::array<QStyle::StandardPixmap, 4> Icons{
    QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
    QStyle::SP_MessageBoxQuestion};

// Replaces the window title whenever the dialog runs in key mode.
const QString KeyModeCaption = QStringLiteral("Une touche pour continuer...");

// a × b / c rounded to the nearest integer.
int MulDiv(int a, int b, int c) {
    // Rounds halves away from zero: MulDiv(55, 7, 4) is 96.25, giving 96.
    return int(std::lround(double(a) * b / c));
}

QRect ScreenArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 × 768 area is assumed.
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void CentreOnScreen(QWidget* form) {
    const QRect screen = ScreenArea();
    // Centres against the screen's size measured from (0, 0), not from the screen's own top-left
    // corner.
    form->move(screen.width() / 2 - form->width() / 2, screen.height() / 2 - form->height() / 2);
}

void KeepOnItsMonitor(QWidget* window) {
    const QRect frame(window->pos(), window->size());
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // The right and bottom edges are pulled into the available area first and the top-left is
    // clamped after, so a window larger than the area keeps its top-left inside; area 0..1919 and
    // width 400 at x 1700 moves x to 1520.
    const int x = std::min(frame.left(), area.right() + 1 - frame.width());
    const int y = std::min(frame.top(), area.bottom() + 1 - frame.height());
    window->move(std::max(x, area.left()), std::max(y, area.top()));
}

bool IsKeyMode(const QString& kind) {
    // DLGMESS, the plain message kind, is not a key mode.
    return kind == QLatin1String("DLGKEY") || kind == QLatin1String("DLGKEYTEMPO");
}

} // namespace

// Maps the modal result to the caller's numbering, OK 1 to YesToAll 9; anything else, MrCancel
// included, gives 0.
int DialogAnswer(int modalResult) {
    switch (modalResult) {
    case MrOk:
        return 1;
    case MrYes:
        return 2;
    case MrNo:
        return 3;
    case MrAbort:
        return 4;
    case MrRetry:
        return 5;
    case MrIgnore:
        return 6;
    case MrAll:
        return 7;
    case MrNoToAll:
        return 8;
    case MrYesToAll:
        return 9;
    default:
        return 0;
    }
}

QFont DialogFont() {
    QFont font(QStringLiteral("Arial"));
    // A pixel size keeps the same size whatever the screen's resolution; MeasureForm measures this
    // same font through form->font().
    font.setPixelSize(13);
    return font;
}

MessageForm::MessageForm() : QDialog(nullptr) {
    Timer.setInterval(300);
    // A repeating timer that stops itself on its first timeout, so each start fires it once; only
    // ShowMessageBox starts it, with its own interval.
    Timer.setSingleShot(false);
    connect(&Timer, &QTimer::timeout, this, [this] {
        Timer.stop();
        if (IsKeyMode(DialogKind)) CloseByKey();
    });
    setFont(DialogFont());
}

void MessageForm::CloseByKey() {
    // Key mode always answers OK, which DialogAnswer turns into 1.
    done(MrOk);
}

void MessageForm::paintEvent(QPaintEvent*) {
    // Top to bottom in 100 bands, from a light tint of the theme colour to a greyed one.
    const QColor theme = ThemeOrButtonFace(Theme);
    // The gradient runs from the first band's colour to the last band's colour.
    const QColor from = ColorBlend(QColor(255, 255, 255), theme, 2, 8);
    const QColor to = ColorBlend(theme, QColor(128, 128, 128), 2, 8);
    QPainter painter(this);
    const int steps = 100;
    for (int i = 0; i < steps; ++i) {
        // Integer band edges share their bounds, so the bands cover the full height without gaps:
        // with height 250, band 0 is 0..2 and band 1 is 2..5.
        const int top = height() * i / steps;
        const int bottom = height() * (i + 1) / steps;
        // Interpolates over steps - 1 so that band 0 is exactly from and band 99 exactly to.
        const auto channel = [&](int a, int b) { return a + (b - a) * i / (steps - 1); };
        painter.fillRect(0, top, width(), bottom - top,
                         QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                                channel(from.blue(), to.blue())));
    }
}

bool MessageForm::HandleKey(QKeyEvent* event) {
    // In key mode any key press closes the dialog, Escape and Enter included.
    if (IsKeyMode(DialogKind)) {
        CloseByKey();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // Without an escape button Escape is still swallowed, so it never closes the dialog.
        if (EscapeButton != nullptr) EscapeButton->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        // Enter on the hidden focus button, or with no push button focused, gives the default
        // result; on a visible button it clicks that button.
        if (focused == FocusButton || focused == nullptr) {
            if (DefaultResult != MrNone) done(DefaultResult);
        } else {
            focused->click();
        }
        return true;
    }
    default:
        // Only keys not handled above reach the button or the dialog's normal handling.
        return false;
    }
}

bool MessageForm::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: the dialog sees every key before its buttons.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

void MessageForm::keyPressEvent(QKeyEvent* event) {
    // Keys that reach the dialog itself get the same handling as those caught on the buttons.
    if (!HandleKey(event)) QDialog::keyPressEvent(event);
}

namespace {

// Sizes of the dialog and its parts, in pixels, from the dialog font's average character.
struct FormMeasures {
    // Horizontal sizes are counted in quarters of the average character width, vertical ones in
    // tenths or eighths of the line height.
    int hMargin, vMargin, hSpacing, vSpacing;
    int buttonWidth, buttonHeight, buttonSpacing;
    bool hasIcon;
    int textWidth, textHeight;
    // The icon and the text side by side, and the row of buttons below them.
    int iconWidth, iconHeight, groupWidth;
    int clientWidth, clientHeight;
};

int ButtonCount(unsigned buttons) {
    int count = 0;
    for (std::size_t bit = 0; bit < Buttons.size(); ++bit)
        if (buttons & (1u << bit)) ++count;
    return count;
}

FormMeasures MeasureForm(const QFont& font, const QString& text, int dialogType, unsigned buttons,
                         Qt::Alignment alignment) {
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Average letter width by integer division: a 364-pixel alphabet gives cw = 7.
    const int cw = metrics.horizontalAdvance(alphabet) / 52;
    const int ch = metrics.height();
    FormMeasures m{};
    m.hMargin = MulDiv(8, cw, 4);
    m.vMargin = MulDiv(8, ch, 10);
    m.hSpacing = MulDiv(10, cw, 4);
    m.vSpacing = MulDiv(10, ch, 10);
    m.buttonWidth = MulDiv(55, cw, 4) + 4;
    m.buttonHeight = MulDiv(14, ch, 8);
    m.buttonSpacing = MulDiv(4, cw, 4);

    // The text wraps at half the screen width, and the zero height lets the bounding rectangle
    // grow to fit every line.
    const QRect textRect = metrics.boundingRect(QRect(0, 0, ScreenArea().width() / 2, 0),
                                                int(Qt::TextWordWrap | alignment), text);
    // At least 175 pixels wide even for a short message.
    m.textWidth = std::max(textRect.width(), 175);
    m.textHeight = textRect.height();

    m.hasIcon = dialogType >= MtWarning && dialogType <= MtConfirmation;
    m.iconWidth = m.textWidth;
    m.iconHeight = m.textHeight;
    if (m.hasIcon) {
        // The 32-pixel icon and a spacing sit left of the text, so iconWidth covers both.
        m.iconWidth += 32 + m.hSpacing;
        m.iconHeight = std::max(m.iconHeight, 32);
    }
    const int count = ButtonCount(buttons);
    // Two buttons with cw = 7: width 96 + 4 = 100 each, spacing 7, group 207.
    m.groupWidth = count == 0 ? 0 : count * m.buttonWidth + (count - 1) * m.buttonSpacing;
    m.clientWidth = std::max(m.iconWidth, m.groupWidth) + 2 * m.hMargin;
    m.clientHeight = m.iconHeight + m.buttonHeight + m.vSpacing + 2 * m.vMargin;
    return m;
}

void AddIcon(MessageForm* form, const FormMeasures& m, int dialogType) {
    auto* image = new QLabel(form);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(m.hMargin, m.vMargin, 32, 32);
    // The icon is looked up in the current style by dialog type, at 32 × 32 pixels.
    image->setPixmap(form->style()->standardIcon(Icons[std::size_t(dialogType)]).pixmap(32, 32));
}

void AddText(MessageForm* form, const FormMeasures& m, const QString& text,
             Qt::Alignment alignment) {
    // Messages name files (a skin to delete, for one): the text is shown as written, never
    // read as rich text.
    auto* message = new QLabel(form);
    SetPlainText(message, text);
    message->setObjectName(QStringLiteral("Message"));
    message->setWordWrap(true);
    message->setAlignment(alignment | Qt::AlignTop);
    message->setFont(DialogFont());
    // The text is drawn on the dialog's own gradient: it takes a colour readable on it and
    // keeps it whatever the skin (left alone by the skin engine).
    const QColor theme = ThemeOrButtonFace(form->Theme);
    const QColor middle = ColorBlend(ColorBlend(QColor(255, 255, 255), theme, 2, 8), theme, 1, 4);
    const bool darkBehind =
        middle.red() * 299 + middle.green() * 587 + middle.blue() * 114 < 128000;
    QPalette textColors = message->palette();
    textColors.setColor(QPalette::WindowText, darkBehind ? QColor(Qt::white) : QColor(Qt::black));
    message->setPalette(textColors);
    KeepUnskinned(message);
    // The x position is the margin alone without an icon, and lies past the icon and its spacing
    // with one; the doubled height leaves room below the measured text.
    message->setGeometry(m.iconWidth - m.textWidth + m.hMargin, m.vMargin, m.textWidth,
                         2 * m.textHeight);
    message->raise();
}

// The hidden button that holds the focus and answers Enter with the default result.
void AddFocusButton(MessageForm* form) {
    auto* focus = new QPushButton(QStringLiteral("Bidon"), form);
    focus->setObjectName(QStringLiteral("Bidon"));
    // Placed off the form with zero size so it is never seen, yet can hold the focus so that Enter
    // does not land on a visible button.
    focus->setGeometry(-300, 0, 0, 0);
    focus->setAutoDefault(false);
    form->FocusButton = focus;
    QObject::connect(focus, &QPushButton::clicked, form, [form] {
        if (form->DefaultResult != MrNone) form->done(form->DefaultResult);
    });
    focus->installEventFilter(form);
    focus->setFocus();
}

// The visible buttons, centred in a row below the text, in bit order.
void AddButtons(MessageForm* form, const FormMeasures& m, unsigned buttons, int defaultResult,
                bool escapeCancels) {
    // Escape takes Cancel if shown, else No, else OK; if the chosen button is not in the mask, no
    // escape button is set.
    unsigned escapeBit = MbOK;
    if (buttons & MbCancel)
        escapeBit = MbCancel;
    else if (buttons & MbNo)
        escapeBit = MbNo;

    // The row starts so that the group is centred in the client width, just below the icon and
    // text block.
    int x = (m.clientWidth - m.groupWidth) / 2;
    const int y = m.iconHeight + m.vSpacing + m.vMargin;
    for (std::size_t bit = 0; bit < Buttons.size(); ++bit) {
        if (!(buttons & (1u << bit))) continue;
        const ButtonFace& face = Buttons[bit];
        auto* button = new QPushButton(QString::fromUtf8(face.caption), form);
        button->setObjectName(QString::fromLatin1(face.name));
        button->setAutoDefault(false);
        // Marks the default button; Enter itself is answered by HandleKey, which the buttons'
        // event filter reaches first.
        button->setDefault(face.result == defaultResult && face.result != MrNone);
        button->setGeometry(x, y, m.buttonWidth, m.buttonHeight);
        button->installEventFilter(form);
        if (escapeCancels && (1u << bit) == escapeBit) form->EscapeButton = button;
        const int result = face.result;
        // The help button has no help to open here: it does nothing.
        QObject::connect(button, &QPushButton::clicked, form, [form, result] {
            if (result != MrNone) form->done(result);
        });
        x += m.buttonWidth + m.buttonSpacing;
    }
}

} // namespace

MessageForm* BuildMessageForm(const QString& text, int dialogType, unsigned buttons,
                              int defaultResult, int left, int top, bool escapeCancels,
                              const MessageLook& look) {
    auto* form = new MessageForm();
    form->Theme = look.theme;
    form->setObjectName(QStringLiteral("MessageForm"));
    form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
    form->DefaultResult = defaultResult;

    const FormMeasures m = MeasureForm(form->font(), text, dialogType, buttons, look.alignment);
    form->setFixedSize(m.clientWidth, m.clientHeight);
    // Both 0 leaves placement to ShowMessageBox; both positive places the form there; any other
    // mix, a negative value included, centres it.
    if (left != 0 || top != 0) {
        if (left > 0 && top > 0)
            form->move(left, top);
        else
            CentreOnScreen(form);
    }
    // Typed dialogs take their French caption; others take the application's display name.
    form->setWindowTitle(m.hasIcon ? QString::fromUtf8(Captions[std::size_t(dialogType)])
                                   : QGuiApplication::applicationDisplayName());

    if (m.hasIcon) AddIcon(form, m, dialogType);
    AddText(form, m, text, look.alignment);
    AddFocusButton(form);
    AddButtons(form, m, buttons, defaultResult, escapeCancels);

    SetTopMost(form, true);
    return form;
}

int ShowMessageBox(QWidget* parent, const QString& text, int dialogType, unsigned buttons,
                   int defaultResult, int left, int top, bool keyMode, int seconds,
                   bool escapeCancels, const MessageLook& look) {
    // A guarded pointer: if the parent is destroyed while the dialog runs, it becomes null rather
    // than dangling.
    QPointer<QWidget> parentControl = parent;
    MessageForm* form =
        BuildMessageForm(text, dialogType, buttons, defaultResult, left, top, escapeCancels, look);
    // The seconds count only in key mode.
    if (!keyMode) seconds = 0;
    if (keyMode) {
        form->DialogKind = QStringLiteral("DLGKEY");
        form->setWindowTitle(KeyModeCaption);
        if (seconds > 0) {
            // Five seconds give a 5300 ms interval; the timeout then closes the dialog with OK.
            form->Timer.setInterval(seconds * 1000 + 300);
            form->Timer.start();
        }
    }
    // The final kind is DLGKEYTEMPO for a timed key mode, DLGKEY for an untimed one and DLGMESS
    // otherwise.
    if (seconds > 0)
        form->DialogKind = QStringLiteral("DLGKEYTEMPO");
    else if (!keyMode)
        form->DialogKind = QStringLiteral("DLGMESS");

    const QRect screen = ScreenArea();
    if (parentControl != nullptr && left == 0 && top == 0) {
        // A window is centred on its frame, a child widget on its rectangle in global coordinates.
        const QRect area =
            parentControl->isWindow()
                ? parentControl->frameGeometry()
                : QRect(parentControl->mapToGlobal(QPoint(0, 0)), parentControl->size());
        form->move(area.left() + (area.width() - form->width()) / 2,
                   area.top() + (area.height() - form->height()) / 2);
    } else if (left == 0 && top == 0) {
        // Nothing asked for a place: the screen centre rather than its corner.
        CentreOnScreen(form);
    }
    // A form placed past the primary screen's size is brought back to that screen's centre.
    if (form->x() > screen.width() || form->y() > screen.height())
        form->move((screen.width() - form->width()) / 2, (screen.height() - form->height()) / 2);
    // Done last, so that every placement above ends fully inside one monitor's available area.
    KeepOnItsMonitor(form);

    // Blocks until a button, a key or the timer ends the dialog.
    const int answer = DialogAnswer(form->exec());

    BringWindowControlToFront(parentControl.data());
    // Pending events are handled while the form still exists; only then is it deleted.
    QCoreApplication::processEvents();
    delete form;
    return answer;
}

bool ConfirmBox(QWidget* parent, const QString& text, int left, int top, int defaultResult,
                bool escapeCancels, const MessageLook& look) {
    const int answer = ShowMessageBox(parent, text, MtConfirmation, MbYes | MbNo, defaultResult,
                                      left, top, false, 0, escapeCancels, look);
    // True for Yes (2) and also for OK (1), which Enter gives with MrOk as the default result; No
    // and a closed window give false.
    return answer == 1 || answer == 2;
}
