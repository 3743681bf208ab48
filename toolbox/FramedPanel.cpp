#include "toolbox/FramedPanel.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

namespace {

// A panel groups controls: assistive technology meets it as a grouping, not as a frame (which
// a screen reader would take for a window of its own).
QAccessibleInterface* AccessiblePanelOf(const QString& className, QObject* object) {
    if (className != QLatin1String("FramedPanel") || object == nullptr || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
}

} // namespace

FramedPanel::FramedPanel(QWidget* parent) : QFrame(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(&AccessiblePanelOf);
        return true;
    }();
    (void)accessible;
    resizeTimer_.setSingleShot(false);
    resizeTimer_.setInterval(300);
    guardTimer_.setInterval(500);
    connect(&resizeTimer_, &QTimer::timeout, this, [this] { ResizeTimerTick(); });
    connect(&guardTimer_, &QTimer::timeout, this, [this] {
        guardTimer_.stop();
        guardOver_ = true;
    });
    color_ = palette().color(QPalette::Window);
    borderColor_ = color_;
    lastWidth_ = width();
    lastHeight_ = height();
}

FramedPanel::~FramedPanel() {
    resizeTimer_.stop();
    guardTimer_.stop();
}

void FramedPanel::SetColor(const QColor& color) {
    color_ = color;
    update();
}

void FramedPanel::SetBorderColor(const QColor& color) {
    borderColor_ = color;
    update();
}

void FramedPanel::SetBorderWidth(int width) {
    borderWidth_ = width < 0 ? 0 : width;
    setContentsMargins(borderWidth_, borderWidth_, borderWidth_, borderWidth_);
    update();
}

void FramedPanel::Loaded() {
    resizeTimer_.setInterval(resizedDelay);
    guardTimer_.start();
}

void FramedPanel::paintEvent(QPaintEvent* /*event*/) {
    if (borderFollowsColor && borderColor_ != color_) borderColor_ = color_;
    QPainter painter(this);
    painter.fillRect(rect(), color_);
    if (borderWidth_ > 0) {
        // The frame is four strips of whole pixels along the edges, exactly where the contents
        // margins keep the children away: a pen centred on the edge would, once the screen is
        // scaled (1.5, 2), spill half a pixel under the children and leave a thicker piece of
        // frame beside them.
        const int w = width(), h = height(), b = borderWidth_;
        painter.fillRect(QRect(0, 0, w, b), borderColor_);
        painter.fillRect(QRect(0, h - b, w, b), borderColor_);
        painter.fillRect(QRect(0, b, b, h - 2 * b), borderColor_);
        painter.fillRect(QRect(w - b, b, b, h - 2 * b), borderColor_);
    }
}

void FramedPanel::resizeEvent(QResizeEvent* event) {
    resizeTimer_.stop();
    QFrame::resizeEvent(event);
    if (height() != lastHeight_ || (guardOver_ && width() != lastWidth_)) {
        lastWidth_ = width();
        lastHeight_ = height();
        resizeTimer_.start();
    }
}

void FramedPanel::ResizeTimerTick() {
    resizeTimer_.stop();
    QCoreApplication::processEvents();
    if (OnResized) OnResized(&resizeTimer_);
}

void FramedPanel::changeEvent(QEvent* event) {
    if (event->type() != QEvent::EnabledChange || isEnabled() || !keepChildrenEnabled ||
        restoringChildren_) {
        QFrame::changeEvent(event);
        return;
    }
    // Note the children that are enabled, let the frame react, then enable them again.
    QList<QWidget*> enabled;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->testAttribute(Qt::WA_ForceDisabled)) enabled.append(child);
    }
    QFrame::changeEvent(event);
    restoringChildren_ = true;
    for (QWidget* child : enabled)
        child->setEnabled(true);
    restoringChildren_ = false;
}
