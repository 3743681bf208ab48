#include "ui/StackList.h"

#include "ui/Fonts.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int RowHeight = 16;

// Draws one stack level: its text on the list's background, left-aligned with a small margin.
class StackLevelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        painter->fillRect(option.rect, Qt::white);
        painter->setPen(Qt::black);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), RowHeight};
    }
};

} // namespace

QListWidget* MakeStackList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName("Lbx_1");
    list->setAccessibleName("Pile opérationnelle");
    list->setFrameShape(QFrame::NoFrame);
    list->setFocusPolicy(Qt::NoFocus);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setContextMenuPolicy(Qt::NoContextMenu);
    list->setFont(PixelFont("Courier", 13));
    list->setItemDelegate(new StackLevelDelegate(list));
    return list;
}

void ShowStackLevels(QListWidget* list, const std::vector<std::string>& levels) {
    list->setUpdatesEnabled(false);
    const int count = static_cast<int>(levels.size());
    while (list->count() > count)
        delete list->takeItem(list->count() - 1);
    for (int i = 0; i < count; ++i) {
        const QString text = QString::fromStdString(levels[static_cast<std::size_t>(i)]);
        if (i < list->count()) {
            if (list->item(i)->text() != text) list->item(i)->setText(text);
        } else {
            list->addItem(text);
        }
    }
    list->setUpdatesEnabled(true);
}
