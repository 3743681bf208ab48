// Keys and clicks that wait in the queue, kept aside for later. A window that was busy and
// now has to show a message takes the user's input made meanwhile out of the queue first, so
// that it does not land in the message box, and delivers it once the box is closed.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QEvent;

class HeldInput : public QObject {
public:
    HeldInput();
    ~HeldInput() override;

    // Takes the keys, mouse buttons and wheel turns waiting in the queue out of it; everything
    // else waiting (repaints, timers, the window manager's messages) is handled as usual.
    void HoldWaiting();
    // From now until StopHolding, keeps every key, mouse button and wheel turn that reaches a
    // window (while the window waits for something that must come first, such as the
    // clipboard's text for a paste).
    void StartHolding();
    void StopHolding();
    // Delivers what is held to the windows it was meant for, in the order it came; input for
    // a window that is gone is dropped.
    void Deliver();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        QPointer<QObject> window;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> held_;
    bool holding_ = false;
};
