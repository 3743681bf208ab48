// The program's own modal message dialogs: a MessageForm built in code, tinted from the
// theme colour its caller gives, with French captions and buttons, a hidden default button that
// holds the focus (Enter and Space answer with the default result without any visible button
// showing a focus frame), Escape rules, and an optional press-a-key mode with a time-out.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QString>
#include <QTimer>

class QWidget;

// Dialog types.
enum : int { MtWarning = 0, MtError = 1, MtInformation = 2, MtConfirmation = 3, MtCustom = 4 };

// Button set bits (combine with |).
enum : unsigned {
    MbYes = 1u << 0,
    MbNo = 1u << 1,
    MbOK = 1u << 2,
    MbCancel = 1u << 3,
    MbAbort = 1u << 4,
    MbRetry = 1u << 5,
    MbIgnore = 1u << 6,
    MbAll = 1u << 7,
    MbNoToAll = 1u << 8,
    MbYesToAll = 1u << 9,
    MbHelp = 1u << 10,
};

// Modal results returned by the buttons.
enum : int {
    MrNone = 0,
    MrOk = 1,
    MrCancel = 2,
    MrAbort = 3,
    MrRetry = 4,
    MrIgnore = 5,
    MrYes = 6,
    MrNo = 7,
    MrAll = 8,
    MrNoToAll = 9,
    MrYesToAll = 10,
};

// The answer ShowMessageBox gives for a modal result: 0 none or Cancel, 1 OK, 2 Yes, 3 No,
// 4 Abort, 5 Retry, 6 Ignore, 7 All, 8 No to all, 9 Yes to all.
int DialogAnswer(int modalResult);

// The dialogs' font ("Arial", 10 points: 13 pixels at 96 dots per inch).
QFont DialogFont();
// Alignment of the message text unless the caller asks for another: centred.
inline constexpr Qt::Alignment DefaultMessageAlignment = Qt::AlignHCenter;

// How one dialog looks: the colour it is tinted from (the calculator window's theme colour;
// invalid: the system button-face colour) and the alignment of its text.
struct MessageLook {
    QColor theme;
    Qt::Alignment alignment = DefaultMessageAlignment;
};

class MessageForm : public QDialog {
    Q_OBJECT
public:
    MessageForm();

    // "DLGMESS", "DLGKEY" (any key closes it) or "DLGKEYTEMPO" (any key or the time-out).
    QString DialogKind;
    // Time-out of a key-mode dialog: 300 ms at creation, disabled.
    QTimer Timer;
    // The button Escape presses; null when Escape does nothing.
    class QPushButton* EscapeButton = nullptr;
    // The hidden focus button "Bidon" and the result it gives.
    class QPushButton* FocusButton = nullptr;
    int DefaultResult = MrNone;
    // Ends a key-mode dialog with OK (any key, the timer).
    void CloseByKey();
    // The colour the background gradient is drawn from.
    QColor Theme;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HandleKey(QKeyEvent* event);
};

// Builds the dialog, not yet shown. With left or top not 0: both above 0 place it at
// (left, top), otherwise it is centred on the screen; both 0 leave the placement to
// ShowMessageBox. The caller owns the result.
MessageForm* BuildMessageForm(const QString& text, int dialogType, unsigned buttons,
                              int defaultResult, int left, int top, bool escapeCancels,
                              const MessageLook& look = {});

// Shows a message dialog modally over parent (centred over it when left and top are 0) and
// returns the DialogAnswer. In key mode any key closes it with OK, and after `seconds`
// (when above 0) it closes by itself with OK.
int ShowMessageBox(QWidget* parent, const QString& text, int dialogType, unsigned buttons,
                   int defaultResult, int left, int top, bool keyMode, int seconds,
                   bool escapeCancels, const MessageLook& look = {});

// Yes/No confirmation: true for Yes (or OK).
bool ConfirmBox(QWidget* parent, const QString& text, int left, int top, int defaultResult,
                bool escapeCancels, const MessageLook& look = {});
