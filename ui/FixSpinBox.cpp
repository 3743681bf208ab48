#include "ui/FixSpinBox.h"

#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionSpinBox>

namespace {

const QColor FrameColor(0x66, 0x62, 0x53);
const QColor ButtonColor(0xE4, 0xE2, 0xD8);
const QColor ArrowColor(0x30, 0x2E, 0x26);
const QColor DisabledArrowColor(0xA8, 0xA5, 0x98);

// A solid triangle 9 pixels wide and 5 high, centred in `box`, pointing up or down: drawn
// row by row so that every pixel of it has the arrow's colour.
void DrawArrow(QPainter& painter, const QRect& box, bool up, const QColor& color) {
    constexpr int rows = 5;
    const int cx = box.left() + box.width() / 2;
    const int top = box.top() + (box.height() - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        const int half = up ? i : rows - 1 - i;
        painter.fillRect(cx - half, top + i, 2 * half + 1, 1, color);
    }
}

} // namespace

FixSpinBox::FixSpinBox(QWidget* parent) : QSpinBox(parent) {
    // Its digits are the Western digits of every other field, whatever the system's language
    // (QSpinBox writes its value with the widget's locale: "٤" under ar_EG, "۴" under fa_IR).
    setLocale(QLocale::c());
    // The buttons' column and the frame are the program's own: a style sheet gives the field
    // its colours and places the buttons; paintEvent draws their faces and arrows. The value's
    // field is what the buttons leave of the inside (no padding for them besides: it would be
    // taken off twice, and "10" would no longer show whole).
    setStyleSheet(
        QStringLiteral(
            "QSpinBox { background: #F5F5F5; border: 1px solid #666253; padding-right: 0px; }"
            " QSpinBox::up-button { subcontrol-origin: padding; subcontrol-position: top right;"
            " width: %1px; height: %2px; border: none; background: transparent; }"
            " QSpinBox::down-button { subcontrol-origin: padding; subcontrol-position: bottom "
            "right;"
            " width: %1px; height: %2px; border: none; background: transparent; }"
            " QSpinBox::up-arrow, QSpinBox::down-arrow { width: 0px; height: 0px; }")
            .arg(ButtonWidth)
            .arg(ButtonHeight));
}

QRect FixSpinBox::UpButtonRect() const {
    const QRect inner = rect().adjusted(1, 1, -1, -1); // inside the frame
    return {inner.right() - ButtonWidth + 1, inner.top(), ButtonWidth, ButtonHeight};
}

QRect FixSpinBox::DownButtonRect() const {
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    return {inner.right() - ButtonWidth + 1, inner.bottom() - ButtonHeight + 1, ButtonWidth,
            ButtonHeight};
}

bool FixSpinBox::HasSelectedText() const {
    return lineEdit() != nullptr && lineEdit()->hasSelectedText();
}

void FixSpinBox::stepBy(int steps) {
    QSpinBox::stepBy(steps);
    // The base class selects the whole value after a step; nothing here is ever edited.
    if (lineEdit() != nullptr) lineEdit()->deselect();
}

void FixSpinBox::paintEvent(QPaintEvent* event) {
    QSpinBox::paintEvent(event);
    QPainter painter(this);
    const QRect up = UpButtonRect(), down = DownButtonRect();
    const QRect column = up.united(down);
    painter.fillRect(column, ButtonColor);
    painter.setPen(FrameColor);
    painter.drawLine(column.topLeft() - QPoint(1, 0), column.bottomLeft() - QPoint(1, 0));
    painter.drawLine(down.topLeft(), down.topRight());
    const bool enabled = isEnabled();
    DrawArrow(painter, up, true, enabled && value() < maximum() ? ArrowColor : DisabledArrowColor);
    DrawArrow(painter, down.adjusted(0, 1, 0, 0), false,
              enabled && value() > minimum() ? ArrowColor : DisabledArrowColor);
}
