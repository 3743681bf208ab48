#include "ui/StackList.h"

#include "ui/Fonts.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>

namespace {

constexpr int TextMarginLeft = 3;
constexpr int TextMarginRight = 2;
constexpr int SmallestPixelSize = 8;

// Draws one stack level: its text on the list's background, left-aligned with a small margin,
// in a smaller font when the text is too long for the row.
class StackLevelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        painter->setPen(Qt::black);
        const QRect box = option.rect.adjusted(TextMarginLeft, 0, -TextMarginRight, 0);
        const QString text = index.data(Qt::DisplayRole).toString();
        const QFont font = StackTextFont(option.font, text, box.width());
        painter->setFont(font);
        painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                          StackTextShown(font, text, box.width()));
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
    WholeRows(QListWidget* list) : QObject(list), list_(list) {}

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
    QListWidget* list_;
};

} // namespace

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

QListWidget* MakeStackList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName("Lbx_1");
    list->setAccessibleName("Pile opérationnelle");
    list->setFrameShape(QFrame::NoFrame);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setContextMenuPolicy(Qt::NoContextMenu);
    list->setFont(PixelFont("Courier", 13));
    list->setItemDelegate(new StackLevelDelegate(list));
    list->installEventFilter(new WholeRows(list));
    return list;
}

QString StackLevelName(int level) {
    static const char* const registers[] = {"X", "Y", "Z", "T"};
    return level < 4 ? QString::fromLatin1(registers[level])
                     : QStringLiteral("Niveau %1").arg(level + 1);
}

void ShowStackLevels(QListWidget* list, const std::vector<std::string>& levels) {
    list->setUpdatesEnabled(false);
    const int count = static_cast<int>(levels.size());
    while (list->count() > count)
        delete list->takeItem(list->count() - 1);
    for (int i = 0; i < count; ++i) {
        const QString text = QString::fromStdString(levels[static_cast<std::size_t>(i)]);
        if (i >= list->count()) list->addItem(QString());
        QListWidgetItem* row = list->item(i);
        // Unchanged rows send no event to a screen reader.
        if (row->text() == text && row->data(Qt::AccessibleTextRole).isValid()) continue;
        row->setText(text);
        // A screen reader names the row by its level ("X : 3", "Niveau 5 : 7").
        row->setData(Qt::AccessibleTextRole, StackLevelName(i) + QStringLiteral(" : ") + text);
    }
    list->setUpdatesEnabled(true);
}
