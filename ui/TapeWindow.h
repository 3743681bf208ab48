// The tape window ("Bande"): a tool window beside the calculator that lists the tape's lines
// (ui/TapeLines.h) for reading, scrolling, selecting and copying, and never changes the
// calculator itself. Its buttons copy the whole tape, clear it and save it; its check box keeps
// it from one run to the next. With the focus in it, Ctrl+C copies the selected lines, Enter (or
// a double-click) asks to recall the current line's result into X, Escape gives the keyboard
// back to the calculator, and every other key is the calculator's, but those that move in the
// list or between the window's buttons.
#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QListView;
class QPushButton;
class TapeLines;

class TapeWindow : public QWidget {
    Q_OBJECT
public:
    TapeWindow(TapeLines* lines, QWidget* calculator);

    // The dropped lines' notice at the top ("" hides it), the keep option's state.
    void SetDroppedNotice(const QString& text);
    void SetKept(bool kept);
    // The selected lines, in order, one a line.
    QString SelectedText() const;
    // After lines were added: the list follows the newest line when it showed it; a line added
    // while the list has the focus becomes the current one, so a screen reader says it.
    void FollowNewLines(bool focusedOnLast);
    bool ShowsLastLine() const;

    QListView* list = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* saveButton = nullptr;
    QCheckBox* keepBox = nullptr;

signals:
    void copyAll();
    void copySelected();
    void clearAll();
    void saveAs();
    void keepChanged(bool kept);
    void recall(const QString& line);
    // A key the calculator takes.
    void calculatorKey(QKeyEvent* event);
    void backToCalculator();
    // The user closed it (its title bar's button).
    void closedByUser();
    void placeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RecallCurrent();
    QLabel* dropped_ = nullptr;
    QWidget* calculator_ = nullptr;
};
