// The stack list: one level per line, level 0 (X) on the first line, drawn by the program in
// 16-pixel rows. It is a view of the calculator's stack and is redrawn from it after every
// operation; it keeps no stack of its own. It shows a window of rows: as many as its height
// holds, starting at the first level shown, each reading its level's text from the engine's
// list when it is drawn or asked for. A key then costs the list the same whether the stack
// holds four levels or a million. Its scroll bar (and the wheel) moves the window to every
// level; after a change it shows level 0 on its first line again.
// The keyboard reaches it only when the window hands it the focus (F4): then the arrows, Home,
// End and the page keys move through the levels, Escape gives the focus back, and every other
// key goes to the window as if the list were not there.
#pragma once

#include <QFont>
#include <QListView>

#include <deque>
#include <string>

class QScrollBar;

inline constexpr int StackRowHeight = 16;

class StackLevelRows;

class StackList : public QListView {
    Q_OBJECT
public:
    explicit StackList(QWidget* parent);

    // Shows `levels`, which the list reads until the next call (the engine's own list, alive as
    // long as the window).
    void ShowLevels(const std::deque<std::string>& levels);
    // No levels any more (the engine goes before the list): the list reads nothing from now on.
    void ForgetLevels();

    // The levels: how many, the text and the accessible name of one ("X : 3", "Niveau 5 : 1").
    int Count() const;
    QString LevelText(int level) const;
    QString LevelName(int level) const;

    // The window of rows: the first level shown, how many rows the list holds, and the level
    // the keyboard is on (-1 before the list first had the focus).
    int FirstShown() const { return first_; }
    int RowsShown() const;
    int KeyboardLevel() const { return keyboardLevel_; }

    // The scroll bar that moves the window of rows (shown when the levels outnumber the rows).
    QScrollBar* LevelScrollBar() const { return bar_; }

    // Takes the keyboard focus from the window, on the level it was on (level 0 at first).
    void TakeFocus();

signals:
    // Escape while the list has the focus: the window takes it back.
    void focusReturned();

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowFrom(int first);
    void MoveTo(int level);
    void PlaceScrollBar();

    StackLevelRows* rows_;
    QScrollBar* bar_;
    const std::deque<std::string>* levels_ = nullptr;
    int first_ = 0;
    int keyboardLevel_ = -1;
};

// The list box `stackList`, empty, with its drawing and accessible name set up.
StackList* MakeStackList(QWidget* parent);

// Lets the wheel scroll the list, even though its pointer events otherwise go on to the window
// (a display-only control, toolbox/DisplayOnly): to be called after the list is made so.
void LetWheelScrollStackList(StackList* list);

// The name of stack level `level` (0 is X): "X", "Y", "Z", "T", then "Niveau 5" and on.
QString StackLevelName(int level);

// Shows the stack's texts in the list (StackList::ShowLevels).
void ShowStackLevels(StackList* list, const std::deque<std::string>& levels);

// The font a level's text is drawn in: the list's font when the text fits `width` pixels,
// otherwise the same face one pixel smaller at a time, down to 8 pixels.
QFont StackTextFont(const QFont& listFont, const QString& text, int width);

// The text drawn for a level in `width` pixels with `font`: the text itself when it fits,
// otherwise shortened in the middle (an ellipsis replaces digits of the mantissa) so that its
// sign, its first digits and its exponent stay whole.
QString StackTextShown(const QFont& font, const QString& text, int width);
