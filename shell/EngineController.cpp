// The calculator window's engine side: keys pressed on the engine, then the window shows what
// the engine holds; the Fix box; copy and paste of X.
#include "shell/EngineController.h"

#include "engine/Fault.h"
#include "engine/PastedNumber.h"
#include "toolbox/ClipboardRequest.h"
#include "toolbox/HeldInput.h"
#include "toolbox/ScreenReaderNews.h"
#include "ui/Clipboard.h"
#include "ui/StackList.h"
#include "ui/WindowControls.h"

#include <QLineEdit>
#include <QTimer>

#include <optional>

using pivella::Fault;
using pivella::Key;

void EngineController::ShowResult(Fault fault) {
    ShowFault(fault);
    Mirror();
}

// A step taken back costs no more than the key did: it runs at once.
void EngineController::Undo(const ModeFollower& modeChanged) {
    engine_.Alter([this, modeChanged](pivella::Calculator& calc) {
        const bool classic = calc.IsClassic();
        calc.Undo();
        if (calc.IsClassic() != classic) modeChanged();
        Mirror();
    });
}

// A step taken again runs its key again: a y^x runs on the worker thread as the key does.
void EngineController::Redo(const ModeFollower& modeChanged) {
    engine_.Alter([this, modeChanged](pivella::Calculator& calc) {
        const bool classic = calc.IsClassic();
        const std::optional<Key> key = calc.RedoKey();
        if (key && MayRunLongPower(calc, *key))
            (void)ComputeOnWorker([](pivella::Calculator& copy) {
                copy.Redo();
                return Fault::None;
            });
        else
            calc.Redo();
        if (engine_->IsClassic() != classic) modeChanged();
        Mirror();
        CloseIfAskedMeanwhile();
    });
}

// A key that may run y^x's long loop: y^x itself in RPN mode, any key that completes a pending
// y^x in classic mode.
bool EngineController::MayRunLongPower(const pivella::Calculator& calc, Key key) {
    return calc.IsClassic() ? calc.State().PendingOp == pivella::Operation::Power
                            : key == Key::Power;
}

// The work runs on the worker thread's copy of the engine while the window keeps answering; the
// Fix box takes no step meanwhile.
Fault EngineController::ComputeOnWorker(const EngineGate::Work& work) {
    controls_.fixBox->setReadOnly(true); // also ends an auto-repeat under way
    const Fault fault = engine_.Compute(work);
    controls_.fixBox->setReadOnly(false);
    return fault;
}

// A close asked for while the worker ran happens now.
void EngineController::CloseIfAskedMeanwhile() {
    if (!closeWhenDone_) return;
    closeWhenDone_ = false;
    closeAsAsked_();
}

void EngineController::PressKey(Key key) {
    engine_.Alter([this, key](pivella::Calculator& calc) {
        const QString before = controls_.xField->text();
        if (!MayRunLongPower(calc, key)) {
            const Fault fault = calc.Press(key);
            ShowResult(fault);
            return SayXAfter(key, before, fault);
        }
        const Fault fault =
            ComputeOnWorker([key](pivella::Calculator& copy) { return copy.Press(key); });
        // Keys typed during the computation wait for the error box to close, then count.
        HeldInput typedMeanwhile;
        if (fault != Fault::None) typedMeanwhile.HoldWaiting();
        ShowResult(fault);
        SayXAfter(key, before, fault);
        typedMeanwhile.Deliver();
        CloseIfAskedMeanwhile();
    });
}

void EngineController::SayXAfter(Key key, const QString& before, Fault fault) {
    if (fault != Fault::None) return; // said when the focus is back from the error box
    // In classic mode an operator shows the running result in Y and clears X: the result is
    // what is said.
    const bool operatorKey = key >= Key::Plus && key <= Key::Mean;
    if (operatorKey && engine_->IsClassic()) {
        QLineEdit* y = controls_.yField;
        if (!y->text().isEmpty()) SayToScreenReader(controls_.xField, y->text());
        return;
    }
    const bool typedEntry = (key >= Key::Digit0 && key <= Key::Digit9) || key == Key::Point;
    if (!typedEntry) SayXIfChanged(before);
}

void EngineController::SayXIfChanged(const QString& before) {
    QLineEdit* x = controls_.xField;
    if (x->text() != before) SayToScreenReader(x, x->text());
}

// The reader presents the field that got the focus by its name and role, not by its text: X is
// said after that, once the focus has settled.
void EngineController::XFieldFocused() {
    SayWhenSettled(QString());
}

// Several notices at once (the menu closing, then its item switching the mode) make one.
// A notice that finds the focus elsewhere (a menu still closing) waits for the next one.
void EngineController::SayWhenSettled(const QString& before) {
    if (!before.isEmpty()) pendingNews_ = before;
    if (sayPending_) return;
    sayPending_ = true;
    QLineEdit* x = controls_.xField;
    QTimer::singleShot(0, x, [this, x] {
        sayPending_ = false;
        if (!x->hasFocus()) return;
        SayToScreenReader(x, pendingNews_.isEmpty() ? x->text() : pendingNews_ + ", " + x->text());
        pendingNews_.clear();
    });
}

void EngineController::ShowFault(Fault fault) {
    if (fault != Fault::None) showError_(QString::fromUtf8(pivella::FaultText(fault)));
}

namespace {

// A field is written only when its text changes: every write tells assistive technology that
// the whole text was replaced, and a screen reader would repeat an unchanged register. A text
// that lost its last character (Backspace) loses just that character, as in any text field: a
// reader then says the character taken away, not the whole former number.
void ShowText(QLineEdit* field, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    const QString before = field->text();
    if (before == shown) return;
    if (before.size() == shown.size() + 1 && before.startsWith(shown)) {
        field->end(false);
        field->backspace();
    }
    if (field->text() != shown) field->setText(shown);
}

} // namespace

void EngineController::Mirror() {
    const WindowControls& controls = controls_;
    const pivella::Calculator& calc = *engine_;
    ShowText(controls.xField, calc.XText());
    ShowText(controls.yField, calc.YText());
    ShowText(controls.memoryField, calc.MemoryText());
    if (controls.stackList != nullptr) ShowStackLevels(controls.stackList, calc.Stack());
    controls.lastXButton->setEnabled(calc.LastXEnabled());
    if (controls.fixBox->value() != calc.State().FixDigits) {
        const QSignalBlocker quiet(controls.fixBox);
        controls.fixBox->setValue(calc.State().FixDigits);
    }
}

void EngineController::FollowFixBox(int value) {
    // A step that reaches the box during a computation (it is read-only then) is refused: the
    // box goes back to the engine's Fix.
    if (engine_.Computing()) return Mirror();
    engine_.Alter([this, value](pivella::Calculator& calc) {
        calc.ApplyFix(value);
        Mirror();
    });
}

void EngineController::CopyXToClipboard() {
    engine_.Alter([this](pivella::Calculator& calc) {
        CopyFieldToClipboard(controls_.xField);
        calc.RefreshStack();
        Mirror();
        controls_.xField->end(false);
    });
}

// The clipboard's text is asked of its owner without waiting on it (an owner that never answers
// would hold the window up): the window keeps repainting, and the keys and clicks made meanwhile
// wait for the paste, then count in the order they came. An owner that has not answered within
// a second gets the paste's refusal box.
void EngineController::PasteIntoX() {
    if (pasteWaits_) return;
    pasteWaits_ = std::make_shared<HeldInput>();
    pasteWaits_->StartHolding();
    RequestClipboardText(window_, ClipboardAnswerLimitMs, [this](const ClipboardAnswer& answer) {
        const std::shared_ptr<HeldInput> madeMeanwhile = std::move(pasteWaits_);
        madeMeanwhile->StopHolding();
        if (answer)
            PasteText(*answer);
        else
            showError_(QString::fromUtf8(pivella::PasteRefusedText));
        madeMeanwhile->Deliver();
    });
}

// The pasted number goes into X as if its characters had been typed; a text that is not a
// number says so and changes nothing, and a number beyond the range shows the overflow box.
void EngineController::PasteText(const QString& text) {
    // A text longer than the reader reads is not converted at all.
    const bool tooLong = text.size() > 2 * static_cast<qsizetype>(pivella::PasteLengthLimit);
    const std::optional<std::string> number =
        tooLong ? std::nullopt : pivella::ReadPastedNumber(text.toStdString());
    if (!number) return showError_(QString::fromUtf8(pivella::PasteRefusedText));
    engine_.Alter([this, text = *number](pivella::Calculator& calc) {
        const QString before = controls_.xField->text();
        const Fault fault = calc.EnterNumber(text);
        ShowResult(fault);
        if (fault == Fault::None) SayXIfChanged(before);
    });
}
