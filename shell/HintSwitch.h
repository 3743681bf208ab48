// The hint switch: while hints are off no control of any window shows its tool tip. It filters
// the application's events from its creation to its destruction (the main window owns it):
// tool-tip events are dropped while hints are off, and shown in the program's hint look
// (ui/HintLook.h) while they are on.
#pragma once

#include <QObject>

class HintSwitch : public QObject {
public:
    // Hints start on.
    explicit HintSwitch(QObject* owner);

    void SetShown(bool shown) { shown_ = shown; }
    bool Shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shown_ = true;
};
