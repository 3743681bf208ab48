#include "ui/StackList.h"

#include "ui/Fonts.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <climits>

// The rows of the list: the engine's level texts, read when a row is drawn or asked for. Rows
// are counted, never built: a push tells the view of one more row at the end and that the rows
// changed, and the view redraws those it shows.
class StackLevelRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || levels_ == nullptr || index.row() >= count_) return {};
        const auto row = static_cast<std::size_t>(index.row());
        if (row >= levels_->size()) return {};
        switch (role) {
        case Qt::DisplayRole:
            return Text(index.row());
        case Qt::AccessibleTextRole:
            // A screen reader names the row by its level ("X : 3", "Niveau 5 : 7").
            return StackLevelName(index.row()) + QStringLiteral(" : ") + Text(index.row());
        default:
            return {};
        }
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    void Show(const std::deque<std::string>& levels) {
        levels_ = &levels;
        const int now = static_cast<int>(std::min<std::size_t>(levels.size(), INT_MAX));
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

    QString Text(int row) const {
        return QString::fromStdString((*levels_)[static_cast<std::size_t>(row)]);
    }

private:
    const std::deque<std::string>* levels_ = nullptr;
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

// Keeps the list's height a whole number of rows: whatever room its parent gives it, the
// list takes the largest multiple of the row height that fits.
class WholeRows : public QObject {
public:
    WholeRows(QListView* list) : QObject(list), list_(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == list_ && event->type() == QEvent::Resize) {
            const int height = static_cast<QResizeEvent*>(event)->size().height();
            const int whole = height / StackRowHeight * StackRowHeight;
            if (whole > 0 && whole != height) list_->setMaximumHeight(whole);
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
    WheelToScrollBar(QListView* list) : QObject(list), list_(list) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Wheel) return false;
        QCoreApplication::sendEvent(list_->verticalScrollBar(), event);
        return true;
    }

private:
    QListView* list_;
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

StackList::StackList(QWidget* parent) : QListView(parent), rows_(new StackLevelRows(this)) {
    setModel(rows_);
}

void StackList::ShowLevels(const std::deque<std::string>& levels) {
    const int current = currentIndex().row();
    rows_->Show(levels);
    if (hasFocus()) {
        // The keyboard stays on its row (the deepest, when that row went).
        const int row = std::min(std::max(current, 0), rows_->rowCount({}) - 1);
        if (row >= 0 && row != currentIndex().row()) setCurrentIndex(rows_->index(row));
    } else {
        scrollToTop(); // level 0 on the first line after every change
    }
}

int StackList::Count() const {
    return rows_->rowCount({});
}

QString StackList::RowText(int row) const {
    return rows_->index(row).data(Qt::DisplayRole).toString();
}

QString StackList::RowName(int row) const {
    return rows_->index(row).data(Qt::AccessibleTextRole).toString();
}

void StackList::TakeFocus() {
    if (!currentIndex().isValid() && Count() > 0) setCurrentIndex(rows_->index(0));
    setFocus(Qt::ShortcutFocusReason);
    scrollTo(currentIndex());
}

bool StackList::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (MovesThroughRows(*key)) {
            keyPressEvent(key);
        } else if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            emit focusReturned();
        } else {
            QCoreApplication::sendEvent(window(), event);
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
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setContextMenuPolicy(Qt::NoContextMenu);
    // A right click on the scroll bar opens the window's menu too, not the bar's own.
    list->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    list->setFont(PixelFont("Courier", 13));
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
