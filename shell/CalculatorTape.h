// The calculator window's tape: the engine's tape lines kept (pivella::Tape), the tape window
// that shows them (ui/TapeWindow.h, built the first time it opens, so a start with the tape
// closed builds nothing of it), its place and open state in the settings file (section "Tape"),
// and the option that keeps the tape between runs in a file of its own beside the settings file
// ("pivella-bande.txt", replaced whole at each write).
#pragma once

#include "engine/Tape.h"
#include "shell/WindowSettings.h"
#include "toolbox/ProgramContext.h"
#include "ui/TapeWindow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <string>

class EngineController;
class QKeyEvent;
class QWidget;
class TapeLines;

class CalculatorTape : public QObject {
    Q_OBJECT
public:
    // The tape of the calculator window `window`, with the folders of `context` and its own
    // options kept in `settings` (the window's, read at its start); a recalled line's result goes
    // into X through `controller`'s paste reader.
    CalculatorTape(QWidget* window, const ProgramContext& context, WindowSettings& settings,
                   EngineController& controller);
    ~CalculatorTape() override;

    // At the start: the kept tape read back when the option is on.
    void Start();
    // At the window's first show: the tape window opened (without taking the keyboard) when it
    // was open at the last close.
    void OpenAsLeft();
    // A line the engine wrote.
    void Add(const std::string& line);
    // F2 and the menu item: opens the tape window (with the keyboard) or closes it.
    void Toggle();

    const pivella::Tape& Lines() const { return tape_; }
    // The window, once built (null before its first opening).
    TapeWindow* View() const { return view_; }
    // The file the kept tape is written to.
    QString KeptFile() const;

protected:
    // The tape window hides with the calculator (minimised to the notification area) and comes
    // back with it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Open(bool takeKeyboard);
    void Close();
    void Build();
    void PlaceOnScreen();
    void SavePlace();
    void CopyAll();
    void CopySelected();
    void Clear();
    void SaveAs();
    void SetKept(bool kept);
    void WriteKeptSoon();
    void WriteKept();
    void ReadKept();
    void Recall(const QString& line);
    void PassKey(QKeyEvent* event);
    void BackToCalculator();
    void ShowNotice();

    QWidget* const window_;
    const ProgramContext& context_;
    WindowSettings& settings_;
    EngineController& controller_;
    pivella::Tape tape_;
    TapeLines* lines_ = nullptr;
    QPointer<TapeWindow> view_;
    bool placed_ = false;
    bool kept_ = false;
    bool hiddenWithCalculator_ = false;
    QTimer placeTimer_;
    QTimer keptTimer_;
};
