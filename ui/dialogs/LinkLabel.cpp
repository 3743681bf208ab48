/*
 * Clicks, Return or Space and the accessible press action all go through Open. Open resolves the
 * address, hands it to Opener and turns purple only when that succeeds. The text colour lives in
 * the palette's WindowText, which the focus frame reuses. After a visit, SetLinkColor no longer
 * changes it.
 */
#include "ui/dialogs/LinkLabel.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The link as assistive technology sees it: its role is a link, its name its caption, and its
// one action opens it.
class AccessibleLink : public QAccessibleWidget {
public:
    explicit AccessibleLink(LinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}
    QString text(QAccessible::Text kind) const override {
        const QString own = QAccessibleWidget::text(kind);
        // Only an empty Name falls back to the caption. Other kinds, and a name set with
        // setAccessibleName, pass through unchanged.
        if (kind != QAccessible::Name || !own.isEmpty()) return own;
        return static_cast<const LinkLabel*>(widget())->text();
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) static_cast<LinkLabel*>(widget())->Open();
    }
};

QAccessibleInterface* AccessibleLinkOf(const QString& className, QObject* object) {
    // Qt asks the factory about every object, and a null return lets other factories or the
    // default interface handle objects that are not LinkLabels.
    if (className != QLatin1String("LinkLabel") || object == nullptr || !object->isWidgetType())
        return nullptr;
    return new AccessibleLink(static_cast<LinkLabel*>(object));
}

} // namespace

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    // The static initialiser runs once, on the first LinkLabel, so the factory is installed only
    // once however many links exist.
    static const bool accessible = [] {
        QAccessible::installFactory(&AccessibleLinkOf);
        return true;
    }();
    (void)accessible;
    setFocusPolicy(Qt::StrongFocus);
    Opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setCursor(Qt::PointingHandCursor);
    SetTextColor(Qt::blue);
}

void LinkLabel::Open() {
    // fromUserInput turns a bare caption such as a host name into a full URL, usually http.
    const QUrl url = QUrl::fromUserInput(Address.isEmpty() ? text() : Address);
    // With no Opener or an unparsable address, Open does nothing and the label stays unvisited.
    if (!url.isValid() || !Opener) return;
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
    // Only a release inside the label opens it, so pressing and dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Open();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    // Keys with any modifier, such as Ctrl+Return, go to QLabel unopened.
    const bool opens = event->modifiers() == Qt::NoModifier &&
                       (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                        event->key() == Qt::Key_Space);
    if (!opens) return QLabel::keyPressEvent(event);
    event->accept();
    Open();
}

// The focus shows as a frame in the text's own colour around the caption.
void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LinkLabel::SetTextColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}
