// Shared by the widget tests of the skins and dialogs: a private home (settings, Trash) inside
// a temporary folder, a watchdog that fails fast on an unexpected modal dialog, and a helper
// that answers the next modal dialog.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>

// Points HOME and the XDG folders inside a temporary folder; call before QApplication.
inline QTemporaryDir& PrivateHome() {
    static QTemporaryDir home;
    static bool done = false;
    if (!done) {
        done = true;
        const QByteArray root = home.path().toUtf8();
        qputenv("HOME", root);
        qputenv("XDG_CONFIG_HOME", root + "/.config");
        qputenv("XDG_DATA_HOME", root + "/.local/share");
        qputenv("XDG_CACHE_HOME", root + "/.cache");
        qputenv("XDG_RUNTIME_DIR", root + "/run");
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return home;
}

// Runs `answer` once on the next modal dialog that shows up (polled every 20 ms, for at
// most `patienceMs`). Returns a flag that tells whether it ran.
inline std::shared_ptr<bool> AnswerNextModal(std::function<void(QWidget*)> answer,
                                             int patienceMs = 10000) {
    auto ran = std::make_shared<bool>(false);
    auto* poll = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, ran, clock, patienceMs] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            *ran = true;
            answer(modal);
        } else if (clock->elapsed() > patienceMs) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(20);
    return ran;
}

// Closes any modal dialog still open after `limitMs` and records it: a test that opened an
// unexpected dialog fails at once instead of hanging.
class ModalWatchdog {
public:
    explicit ModalWatchdog(int limitMs = 20000) {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            while (QWidget* modal = QApplication::activeModalWidget()) {
                fired_ = true;
                modal->close();
                modal->hide();
            }
        });
        timer_.start(limitMs);
    }
    bool Fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};
