#pragma once
// Closes every modal dialog that opens during a window test and remembers its class, so a
// test can check which dialog a handler opened, or fail fast on one it did not expect.
#include <QApplication>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class ModalCloser : public QObject {
public:
    explicit ModalCloser(int intervalMs = 100) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened << modal->metaObject()->className();
                modal->close();
            }
        });
        timer_.start(intervalMs);
    }
    QStringList opened;

private:
    QTimer timer_;
};
