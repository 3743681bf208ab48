/*
 * A label drawn as a link: underlined, blue, with a pointing cursor. A left-button release inside
 * it opens Address, or the label's own text when Address is empty, through Opener. Once an opening
 * succeeds, the label takes the visited colour and keeps it.
 */
#include "ui/LinkLabel.h"

#include <QDesktopServices>
#include <QMouseEvent>

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    Opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    SetTextColor(Qt::blue);
}

void LinkLabel::Open() {
    const QUrl url = QUrl::fromUserInput(Address.isEmpty() ? text() : Address);
    if (!url.isValid() || !Opener) return;
    // Only an opening that Opener reports as done sets visited_. From then on, SetLinkColor no
    // longer overrides the visited colour.
    if (Opener(url)) {
        visited_ = true;
        SetTextColor(QColor(0x80, 0x00, 0x80));
    }
}

void LinkLabel::SetLinkColor(const QColor& color) {
    if (!visited_) SetTextColor(color);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The release must fall inside the label, so pressing on it and then dragging off cancels the
    // opening.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Open();
}

void LinkLabel::SetTextColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}
