// The calculator window's engine controller: the engine behind its gate, the keys pressed on it,
// and what the window shows of it afterwards (the register fields, the stack list, Last X, the Fix
// box). An arithmetic fault shows the error box and leaves the display as it was. It also
// copies X to the clipboard and pastes a number into X. Of the window it knows only its controls
// and the two callbacks it is given.
#pragma once

#include "engine/Calculator.h"
#include "shell/EngineGate.h"

#include <QString>

#include <functional>
#include <memory>

class HeldInput;
class QString;
class QWidget;
struct WindowControls;

class EngineController {
public:
    // The controller of the window `window` (the error box's owner), which shows the engine in
    // its controls `controls` (the fields, the stack list, Last X and the Fix box). `showError`
    // shows the error box with a text (a fault, a paste refused) over the window; `closeAsAsked`
    // closes the window as asked, once a long y^x during which a close was asked is done.
    EngineController(QWidget* window, const WindowControls& controls,
                     std::function<void(const QString& text)> showError,
                     std::function<void()> closeAsAsked)
        : window_(window), controls_(controls), showError_(std::move(showError)),
          closeAsAsked_(std::move(closeAsAsked)) {}

    // The engine, changed only through Gate().Alter (see EngineGate.h).
    EngineGate& Gate() { return engine_; }
    const pivella::Calculator& Engine() const { return *engine_; }
    // True while a long y^x runs on the worker thread.
    bool Computing() const { return engine_.Computing(); }
    // A close asked for while a long y^x runs: the window closes once it is done.
    void CloseWhenDone() { closeWhenDone_ = true; }

    // Presses `key` on the engine and shows the result, or the fault.
    void PressKey(pivella::Key key);
    // Shows the engine's state on the window, from within a change of the engine.
    void Mirror();
    // The Fix box stepped by the user to `value`: the engine's Fix follows, and the box shows it.
    void FollowFixBox(int value);
    // Copies X to the clipboard: exactly what the X field shows, "0" included.
    void CopyXToClipboard();
    // The clipboard's number typed into X, once its owner has given the text.
    void PasteIntoX();
    // A pasted text into X (the clipboard's, or a line recalled from the tape): its number as if
    // typed (engine/PastedNumber.h reads it), or, for a text that holds no number, the refusal
    // box and no change.
    void PasteText(const QString& text);
    // The X field got the keyboard focus (the window came back to the front, a dialog or a
    // menu closed): a screen reader hears what X shows.
    void XFieldFocused();
    // A screen reader says X, after `before` when given, once the focus has settled on X.
    void SayWhenSettled(const QString& before);

    // Undo and redo (Ctrl+Z, Ctrl+Y). `modeChanged` runs when the step brought the other mode
    // back, before the window shows the engine: the window takes that mode's layout.
    using ModeFollower = std::function<void()>;
    void Undo(const ModeFollower& modeChanged);
    void Redo(const ModeFollower& modeChanged);

private:
    void ShowFault(pivella::Fault fault);
    void ShowResult(pivella::Fault fault);
    // A screen reader hears X when the key changed what X shows (a digit typed is echoed by
    // the reader itself); after a fault, once the error box has closed and the focus is back.
    void SayXAfter(pivella::Key key, const QString& before, pivella::Fault fault);
    void SayXIfChanged(const QString& before);
    static bool MayRunLongPower(const pivella::Calculator& calc, pivella::Key key);
    pivella::Fault ComputeOnWorker(const EngineGate::Work& work);
    void CloseIfAskedMeanwhile();

    QWidget* const window_;
    const WindowControls& controls_;
    const std::function<void(const QString& text)> showError_;
    const std::function<void()> closeAsAsked_;
    EngineGate engine_{pivella::Calculator{
        pivella::DefaultFixDigits, pivella::Mode::Rpn}}; // until the window starts it in its mode
    // A close asked for while a long y^x runs waits for its end.
    bool closeWhenDone_ = false;
    // While a paste waits for the clipboard's owner: the input made meanwhile.
    std::shared_ptr<HeldInput> pasteWaits_;
    // What is to be said once the focus has settled on X (X itself when empty).
    bool sayPending_ = false;
    QString pendingNews_;
};
