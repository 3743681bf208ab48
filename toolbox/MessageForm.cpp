#include "toolbox/MessageForm.h"

#include "toolbox/ApplicationWindows.h"
#include "toolbox/ToolBoxValues.h"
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

Qt::Alignment MessageAlignment = DefaultMessageAlignment;

namespace {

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

const std::array<const char*, 4> Captions{"Avertissement", "Erreur", "Information", "Confirmation"};
const std::array<QStyle::StandardPixmap, 4> Icons{
    QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical, QStyle::SP_MessageBoxInformation,
    QStyle::SP_MessageBoxQuestion};

const QString KeyModeCaption = QStringLiteral("Une touche pour continuer...");

// a × b / c rounded to the nearest integer.
int MulDiv(int a, int b, int c) {
    return int(std::lround(double(a) * b / c));
}

QRect ScreenArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

void CentreOnScreen(QWidget* form) {
    const QRect screen = ScreenArea();
    form->move(screen.width() / 2 - form->width() / 2, screen.height() / 2 - form->height() / 2);
}

void KeepOnItsMonitor(QWidget* window) {
    const QRect frame(window->pos(), window->size());
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const int x = std::min(frame.left(), area.right() + 1 - frame.width());
    const int y = std::min(frame.top(), area.bottom() + 1 - frame.height());
    window->move(std::max(x, area.left()), std::max(y, area.top()));
}

bool IsKeyMode(const QString& kind) {
    return kind == QLatin1String("DLGKEY") || kind == QLatin1String("DLGKEYTEMPO");
}

} // namespace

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
    font.setPixelSize(13);
    return font;
}

TMessageForm::TMessageForm() : QDialog(nullptr) {
    Timer.setInterval(300);
    Timer.setSingleShot(false);
    connect(&Timer, &QTimer::timeout, this, [this] {
        Timer.stop();
        if (IsKeyMode(DialogKind)) CloseByKey();
    });
    setFont(DialogFont());
}

void TMessageForm::CloseByKey() {
    done(MrOk);
}

void TMessageForm::paintEvent(QPaintEvent*) {
    // Top to bottom in 100 bands, from a light tint of the theme colour to a greyed one.
    const QColor theme = ThemeColor.isValid() ? ThemeColor : palette().color(QPalette::Button);
    const QColor from = ColorBlend(QColor(255, 255, 255), theme, 2, 8);
    const QColor to = ColorBlend(theme, QColor(128, 128, 128), 2, 8);
    QPainter painter(this);
    const int steps = 100;
    for (int i = 0; i < steps; ++i) {
        const int top = height() * i / steps;
        const int bottom = height() * (i + 1) / steps;
        const auto channel = [&](int a, int b) { return a + (b - a) * i / (steps - 1); };
        painter.fillRect(0, top, width(), bottom - top,
                         QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                                channel(from.blue(), to.blue())));
    }
}

bool TMessageForm::HandleKey(QKeyEvent* event) {
    if (IsKeyMode(DialogKind)) {
        CloseByKey();
        return true;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        if (EscapeButton != nullptr) EscapeButton->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused == FocusButton || focused == nullptr) {
            if (DefaultResult != MrNone) done(DefaultResult);
        } else {
            focused->click();
        }
        return true;
    }
    default:
        return false;
    }
}

bool TMessageForm::eventFilter(QObject* watched, QEvent* event) {
    // Key preview: the dialog sees every key before its buttons.
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event))) return true;
    return QDialog::eventFilter(watched, event);
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
    if (!HandleKey(event)) QDialog::keyPressEvent(event);
}

TMessageForm* BuildMessageForm(const QString& text, int dialogType, unsigned buttons,
                               int defaultResult, int left, int top, bool escapeCancels) {
    auto* form = new TMessageForm();
    form->setObjectName(QStringLiteral("MessageForm"));
    form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint);
    form->DefaultResult = defaultResult;

    const QFontMetrics metrics(form->font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int cw = metrics.horizontalAdvance(alphabet) / 52;
    const int ch = metrics.height();
    const int hMargin = MulDiv(8, cw, 4);
    const int vMargin = MulDiv(8, ch, 10);
    const int hSpacing = MulDiv(10, cw, 4);
    const int vSpacing = MulDiv(10, ch, 10);
    const int buttonWidth = MulDiv(55, cw, 4) + 4;
    const int buttonHeight = MulDiv(14, ch, 8);
    const int buttonSpacing = MulDiv(4, cw, 4);

    const QRect textRect = metrics.boundingRect(QRect(0, 0, ScreenArea().width() / 2, 0),
                                                int(Qt::TextWordWrap | MessageAlignment), text);
    const int textWidth = std::max(textRect.width(), 175);
    const int textHeight = textRect.height();

    const bool hasIcon = dialogType >= MtWarning && dialogType <= MtConfirmation;
    int iconWidth = textWidth;
    int iconHeight = textHeight;
    if (hasIcon) {
        iconWidth += 32 + hSpacing;
        iconHeight = std::max(iconHeight, 32);
    }
    int count = 0;
    for (std::size_t bit = 0; bit < Buttons.size(); ++bit)
        if (buttons & (1u << bit)) ++count;
    const int groupWidth = count == 0 ? 0 : count * buttonWidth + (count - 1) * buttonSpacing;
    const int clientWidth = std::max(iconWidth, groupWidth) + 2 * hMargin;
    const int clientHeight = iconHeight + buttonHeight + vSpacing + 2 * vMargin;
    form->setFixedSize(clientWidth, clientHeight);

    if (left != 0 || top != 0) {
        if (left > 0 && top > 0)
            form->move(left, top);
        else
            CentreOnScreen(form);
    }

    form->setWindowTitle(hasIcon ? QString::fromUtf8(Captions[std::size_t(dialogType)])
                                 : QGuiApplication::applicationDisplayName());

    if (hasIcon) {
        auto* image = new QLabel(form);
        image->setObjectName(QStringLiteral("Image"));
        image->setGeometry(hMargin, vMargin, 32, 32);
        image->setPixmap(
            form->style()->standardIcon(Icons[std::size_t(dialogType)]).pixmap(32, 32));
    }

    auto* message = new QLabel(text, form);
    message->setObjectName(QStringLiteral("Message"));
    message->setWordWrap(true);
    message->setAlignment(MessageAlignment | Qt::AlignTop);
    message->setFont(DialogFont());
    // The text is drawn on the dialog's own gradient: it takes a colour readable on it and
    // keeps it whatever the skin (Tag 99: left alone by the skin engine).
    const QColor theme =
        ThemeColor.isValid() ? ThemeColor : form->palette().color(QPalette::Button);
    const QColor middle = ColorBlend(ColorBlend(QColor(255, 255, 255), theme, 2, 8), theme, 1, 4);
    const bool darkBehind =
        middle.red() * 299 + middle.green() * 587 + middle.blue() * 114 < 128000;
    QPalette textColors = message->palette();
    textColors.setColor(QPalette::WindowText, darkBehind ? QColor(Qt::white) : QColor(Qt::black));
    message->setPalette(textColors);
    message->setProperty("Tag", 99);
    message->setGeometry(iconWidth - textWidth + hMargin, vMargin, textWidth, 2 * textHeight);
    message->raise();

    unsigned escapeBit = MbOK;
    if (buttons & MbCancel)
        escapeBit = MbCancel;
    else if (buttons & MbNo)
        escapeBit = MbNo;

    auto* focus = new QPushButton(QStringLiteral("Bidon"), form);
    focus->setObjectName(QStringLiteral("Bidon"));
    focus->setGeometry(-300, 0, 0, 0);
    focus->setAutoDefault(false);
    form->FocusButton = focus;
    QObject::connect(focus, &QPushButton::clicked, form, [form] {
        if (form->DefaultResult != MrNone) form->done(form->DefaultResult);
    });
    focus->installEventFilter(form);
    focus->setFocus();

    int x = (clientWidth - groupWidth) / 2;
    const int y = iconHeight + vSpacing + vMargin;
    for (std::size_t bit = 0; bit < Buttons.size(); ++bit) {
        if (!(buttons & (1u << bit))) continue;
        const ButtonFace& face = Buttons[bit];
        auto* button = new QPushButton(QString::fromUtf8(face.caption), form);
        button->setObjectName(QString::fromLatin1(face.name));
        button->setAutoDefault(false);
        button->setDefault(face.result == defaultResult && face.result != MrNone);
        button->setGeometry(x, y, buttonWidth, buttonHeight);
        button->installEventFilter(form);
        if (escapeCancels && (1u << bit) == escapeBit) form->EscapeButton = button;
        const int result = face.result;
        // The help button has no help to open here: it does nothing.
        QObject::connect(button, &QPushButton::clicked, form, [form, result] {
            if (result != MrNone) form->done(result);
        });
        x += buttonWidth + buttonSpacing;
    }

    SetTopMost(form, true);
    MessageAlignment = DefaultMessageAlignment;
    return form;
}

int ShowMessageBox(QWidget* parent, const QString& text, int dialogType, unsigned buttons,
                   int defaultResult, int left, int top, bool keyMode, int seconds,
                   bool escapeCancels) {
    QPointer<QWidget> parentControl = parent;
    TMessageForm* form =
        BuildMessageForm(text, dialogType, buttons, defaultResult, left, top, escapeCancels);
    if (!keyMode) seconds = 0;
    if (keyMode) {
        form->DialogKind = QStringLiteral("DLGKEY");
        form->setWindowTitle(KeyModeCaption);
        if (seconds > 0) {
            form->Timer.setInterval(seconds * 1000 + 300);
            form->Timer.start();
        }
    }
    if (seconds > 0)
        form->DialogKind = QStringLiteral("DLGKEYTEMPO");
    else if (!keyMode)
        form->DialogKind = QStringLiteral("DLGMESS");

    const QRect screen = ScreenArea();
    if (parentControl != nullptr && left == 0 && top == 0) {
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
    if (form->x() > screen.width() || form->y() > screen.height())
        form->move((screen.width() - form->width()) / 2, (screen.height() - form->height()) / 2);
    KeepOnItsMonitor(form);

    const int answer = DialogAnswer(form->exec());

    BringWindowControlToFront(parentControl.data());
    QCoreApplication::processEvents();
    delete form;
    MessageAlignment = DefaultMessageAlignment;
    return answer;
}

bool ConfirmBox(QWidget* parent, const QString& text, int left, int top, int defaultResult,
                bool escapeCancels) {
    const int answer = ShowMessageBox(parent, text, MtConfirmation, MbYes | MbNo, defaultResult,
                                      left, top, false, 0, escapeCancels);
    return answer == 1 || answer == 2;
}
