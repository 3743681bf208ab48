#include "ui/StackList.h"

#include "ui/Fonts.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>

// The rows of the list: a window of levels, from the first level shown, each row reading its
// level's text when it is drawn or asked for. Rows are counted, never built, and the view is
// told of rows coming or going only at the end of the window (while the levels are fewer than
// the rows); every other change redraws the rows in place.
class StackLevelRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= count_) return {};
        const int level = first_ + index.row();
        switch (role) {
        case Qt::DisplayRole:
            return Text(level);
        case Qt::AccessibleTextRole:
            return Name(level);
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    // Shows `rows` rows of `levels` from level `first` (fewer at the end of the levels).
    void Show(const std::deque<std::string>* levels, int first, int rows) {
        levels_ = levels;
        first_ = first;
        const int depth = levels == nullptr ? 0 : ClampedSize(*levels);
        const int now = std::clamp(depth - first, 0, std::max(rows, 0));
        if (now > count_) {
            beginInsertRows({}, count_, now - 1);
            count_ = now;
            endInsertRows();
        } else if (now < count_) {
            beginRemoveRows({}, now, count_ - 1);
            count_ = now;
            endRemoveRows();
        }
        if (count_ > 0)
            emit dataChanged(index(0), index(count_ - 1),
                             {Qt::DisplayRole, Qt::AccessibleTextRole});
    }

    QString Text(int level) const {
        if (levels_ == nullptr || level < 0 || level >= ClampedSize(*levels_)) return {};
        return QString::fromStdString((*levels_)[static_cast<std::size_t>(level)]);
    }

    // A screen reader names a row by its level ("X : 3", "Niveau 5 : 7").
    QString Name(int level) const {
        return StackLevelName(level) + QStringLiteral(" : ") + Text(level);
    }

    static int ClampedSize(const std::deque<std::string>& levels) {
        return static_cast<int>(std::min<std::size_t>(levels.size(), INT_MAX));
    }

private:
    const std::deque<std::string>* levels_ = nullptr;
    int first_ = 0;
    int count_ = 0;
};

namespace {

constexpr int TextMarginLeft = 3;
constexpr int TextMarginRight = 2;
constexpr int SmallestPixelSize = 8;

// Draws one stack level: its text on the list's background, left-aligned with a small margin,
// in a smaller font when the text is too long for the row. The row the keyboard is on, while
// the list has the focus, is drawn in the selection colours with a focus frame.
class StackLevelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        const bool onKeyboard = option.state.testFlag(QStyle::State_HasFocus);
        painter->fillRect(option.rect,
                          onKeyboard ? option.palette.color(QPalette::Highlight) : Qt::white);
        painter->setPen(onKeyboard ? option.palette.color(QPalette::HighlightedText) : Qt::black);
        const QRect box = option.rect.adjusted(TextMarginLeft, 0, -TextMarginRight, 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        const QFont font = StackTextFont(option.font, text, box.width());
        painter->setFont(font);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                          StackTextShown(font, text, box.width()));
        if (onKeyboard) {
            painter->setPen(QPen(option.palette.color(QPalette::HighlightedText), 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), StackRowHeight};
    }
};

// Keeps the room of the rows a whole number of rows: whatever room its parent gives it, the
// list takes the largest multiple of the row height that fits, and its frame.
class WholeRows : public QObject {
public:
    WholeRows(QListView* list) : QObject(list), list_(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_ && event->type() == QEvent::Resize) {
            // The rows lie inside the list's frame (a skin may give it a border).
            const int height = static_cast<QResizeEvent*>(event)->size().height();
            const QMargins frame = list_->contentsMargins();
            const int inside = height - frame.top() - frame.bottom();
            const int whole = inside / StackRowHeight * StackRowHeight;
            if (whole > 0 && whole != inside)
                list_->setMaximumHeight(whole + frame.top() + frame.bottom());
        }
        return false;
    }

private:
    QListView* list_;
};

// The wheel over the rows scrolls them: it goes to the scroll bar before any filter that hands
// pointer events on to the window can take it.
class WheelToScrollBar : public QObject {
public:
    WheelToScrollBar(StackList* list) : QObject(list), list_(list) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        QCoreApplication::sendEvent(list_->LevelScrollBar(), event);
        return true;
    }

private:
    StackList* list_;
};

// The keys that move through the rows; any other key is the window's.
bool MovesThroughRows(const QKeyEvent& key) {
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

StackList::StackList(QWidget* parent)
    : QListView(parent), rows_(new StackLevelRows(this)), bar_(new QScrollBar(Qt::Vertical, this)) {
    setModel(rows_);
    bar_->setObjectName(QStringLiteral("Lbx_1_ScrollBar"));
    bar_->setAccessibleName(QStringLiteral("Défilement de la pile"));
    bar_->setFocusPolicy(Qt::NoFocus);
    // A right click on the scroll bar opens the window's menu too, not the bar's own.
    bar_->setContextMenuPolicy(Qt::NoContextMenu);
    bar_->setSingleStep(1);
    bar_->hide();
    connect(bar_, &QScrollBar::valueChanged, this, [this](int first) { ShowFrom(first); });
}

int StackList::RowsShown() const {
    return std::max(1, viewport()->height() / StackRowHeight);
}

void StackList::ShowLevels(const std::deque<std::string>& levels) {
    levels_ = &levels;
    const int depth = Count();
    if (keyboardLevel_ >= depth) keyboardLevel_ = depth - 1;
    // Level 0 on the first line after every change, unless the keyboard is in the list.
    const bool keyboardHere = hasFocus() && keyboardLevel_ >= 0;
    if (keyboardHere)
        MoveTo(keyboardLevel_);
    else
        ShowFrom(0);
}

void StackList::ForgetLevels() {
    levels_ = nullptr;
    keyboardLevel_ = -1;
    ShowFrom(0);
}

void StackList::ShowFrom(int first) {
    const int rows = RowsShown();
    first_ = std::clamp(first, 0, std::max(0, Count() - rows));
    rows_->Show(levels_, first_, rows);
    PlaceScrollBar();
    // The row of the keyboard's level is the current one while it is shown and the list has
    // the focus; scrolled away (by the wheel), no row is.
    const int row = keyboardLevel_ - first_;
    const bool shown = hasFocus() && keyboardLevel_ >= 0 && row < rows_->rowCount({});
    if (shown && currentIndex().row() != row)
        setCurrentIndex(rows_->index(row));
    else if (!shown && currentIndex().isValid())
        setCurrentIndex({});
}

// The scroll bar stands in the list's right margin while the levels outnumber the rows.
void StackList::PlaceScrollBar() {
    const int rows = RowsShown();
    const bool needed = Count() > rows;
    const int width = needed ? bar_->sizeHint().width() : 0;
    if (viewportMargins().right() != width) setViewportMargins(0, 0, width, 0);
    {
        // Set only when it changes: each setting redraws the bar.
        const QSignalBlocker quiet(bar_);
        const int last = std::max(0, Count() - rows);
        if (bar_->maximum() != last || bar_->minimum() != 0) bar_->setRange(0, last);
        if (bar_->pageStep() != rows) bar_->setPageStep(rows);
        if (bar_->value() != first_) bar_->setValue(first_);
    }
    const QRect inside = contentsRect();
    const QRect place(inside.right() + 1 - width, inside.top(), width, inside.height());
    if (bar_->geometry() != place) bar_->setGeometry(place);
    if (bar_->isHidden() == needed) bar_->setVisible(needed);
}

void StackList::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    ShowFrom(first_);
}

// The keyboard on `level`: the window of rows follows it, and a screen reader hears the row.
void StackList::MoveTo(int level) {
    if (Count() == 0) return;
    level = std::clamp(level, 0, Count() - 1);
    const int rows = RowsShown();
    int first = first_;
    if (level < first) first = level;
    if (level >= first + rows) first = level - rows + 1;
    const int before = currentIndex().row();
    const int beforeLevel = keyboardLevel_;
    keyboardLevel_ = level;
    ShowFrom(first); // a new current row is told to a screen reader by the view
    const int row = currentIndex().row();
    if (row >= 0 && row == before && level != beforeLevel && QAccessible::isActive()) {
        // Same row, another level under it (the window moved): tell it as the view would.
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    }
}

int StackList::Count() const {
    return levels_ == nullptr ? 0 : StackLevelRows::ClampedSize(*levels_);
}

QString StackList::LevelText(int level) const {
    return rows_->Text(level);
}

QString StackList::LevelName(int level) const {
    return rows_->Name(level);
}

void StackList::TakeFocus() {
    if (keyboardLevel_ < 0) keyboardLevel_ = 0;
    setFocus(Qt::ShortcutFocusReason); // focusInEvent shows the keyboard's row
}

bool StackList::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int rows = RowsShown();
        if (!MovesThroughRows(*key)) {
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
                emit focusReturned();
            else
                QCoreApplication::sendEvent(window(), event);
        } else if (key->key() == Qt::Key_Up) {
            MoveTo(keyboardLevel_ - 1);
        } else if (key->key() == Qt::Key_Down) {
            MoveTo(keyboardLevel_ + 1);
        } else if (key->key() == Qt::Key_PageUp) {
            MoveTo(keyboardLevel_ - rows);
        } else if (key->key() == Qt::Key_PageDown) {
            MoveTo(keyboardLevel_ + rows);
        } else if (key->key() == Qt::Key_Home) {
            MoveTo(0);
        } else {
            MoveTo(Count() - 1);
        }
        event->accept();
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        // No search by typing, no Tab out of the list: the window has every other key.
        QCoreApplication::sendEvent(window(), event);
        return true;
    default:
        return QListView::event(event);
    }
}

// The keyboard's row is the list's current row only while the list has the focus: a screen
// reader then finds no row of the list focused once the keyboard is back on X.
void StackList::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    if (keyboardLevel_ >= 0) MoveTo(keyboardLevel_);
}

void StackList::focusOutEvent(QFocusEvent* event) {
    QListView::focusOutEvent(event);
    setCurrentIndex({});
}

// Hidden with the focus (the stack panel closed, a mode switch): the window takes it back.
void StackList::hideEvent(QHideEvent* event) {
    QListView::hideEvent(event);
    if (QApplication::focusWidget() == this) emit focusReturned();
}

QFont StackTextFont(const QFont& listFont, const QString& text, int width) {
    QFont font = listFont;
    int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    while (size > SmallestPixelSize && QFontMetrics(font).horizontalAdvance(text) > width) {
        font.setPixelSize(--size);
    }
    return font;
}

QString StackTextShown(const QFont& font, const QString& text, int width) {
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width) return text;
    // The exponent (from "E") and the sign with the first digit stay; digits in between give
    // way to an ellipsis.
    const qsizetype e = text.indexOf(QLatin1Char('E'), 0, Qt::CaseInsensitive);
    const QString tail = e >= 0 ? text.mid(e) : QString();
    QString head = e >= 0 ? text.left(e) : text;
    const QString dots = QStringLiteral("…");
    while (head.size() > 1 && metrics.horizontalAdvance(head + dots + tail) > width)
        head.chop(1);
    return head + dots + tail;
}

StackList* MakeStackList(QWidget* parent) {
    auto* list = new StackList(parent);
    list->setObjectName("Lbx_1");
    list->setAccessibleName("Pile opérationnelle");
    list->setFrameShape(QFrame::NoFrame);
    list->setFocusPolicy(Qt::NoFocus);
    // Typed text never reaches the list: no input method composes for it.
    list->setAttribute(Qt::WA_InputMethodEnabled, false);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The rows never outnumber what the list shows: its own scroll bar stays off, the list's
    // scroll bar moves the window of rows.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setContextMenuPolicy(Qt::NoContextMenu);
    list->setFont(WindowFont("Courier", 13));
    list->setItemDelegate(new StackLevelDelegate(list));
    list->installEventFilter(new WholeRows(list));
    return list;
}

void LetWheelScrollStackList(StackList* list) {
    list->viewport()->installEventFilter(new WheelToScrollBar(list));
}

QString StackLevelName(int level) {
    static const char* const registers[] = {"X", "Y", "Z", "T"};
    return level < 4 ? QString::fromLatin1(registers[level])
                     : QStringLiteral("Niveau %1").arg(level + 1);
}

void ShowStackLevels(StackList* list, const std::deque<std::string>& levels) {
    list->ShowLevels(levels);
}
