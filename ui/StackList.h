// The stack list: one level per line, level 0 (X) on the first line, drawn by the program in
// 16-pixel rows. It is a view of the calculator's stack and is redrawn from it after every
// operation; it keeps no stack of its own: its rows read the engine's level texts when they are
// drawn or asked for, so a key costs the list the same whether the stack holds four levels or a
// million (only the rows on screen are drawn). It shows whole rows and scrolls, by its scroll
// bar and the wheel, to every level; after a change it shows level 0 on its first line again.
// The keyboard reaches it only when the window hands it the focus (F4): then the arrows, Home,
// End and the page keys move through its rows, Escape gives the focus back, and every other key
// goes to the window as if the list were not there.
#pragma once

#include <QFont>
#include <QListView>

#include <deque>
#include <string>

inline constexpr int StackRowHeight = 16;

class StackLevelRows;

class StackList : public QListView {
    Q_OBJECT
public:
    explicit StackList(QWidget* parent);

    // The rows: one per level of `levels`, which the list reads until the next call (the
    // engine's own list, alive as long as the window). Rows are told of the levels that came or
    // went and are redrawn; none is built per level.
    void ShowLevels(const std::deque<std::string>& levels);

    // The number of rows, and the text and accessible name of one ("X : 3", "Niveau 5 : 1").
    int Count() const;
    QString RowText(int row) const;
    QString RowName(int row) const;

    // Takes the keyboard focus from the window, on its current row (level 0 at first).
    void TakeFocus();

signals:
    // Escape while the list has the focus: the window takes it back.
    void focusReturned();

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    StackLevelRows* rows_;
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
