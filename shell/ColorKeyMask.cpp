#include "shell/ColorKeyMask.h"

#include <QBitmap>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QWidget>

namespace {

// The window's shape for the key colour: every pixel of another colour.
QBitmap KeyShape(QWidget* window, const QColor& key) {
    QImage look = window->grab().toImage();
    if (look.size() != window->size()) look = look.scaled(window->size());
    // In the bitmap the key-coloured pixels come out clear: they are left out of the shape.
    return QBitmap::fromImage(look.createMaskFromColor(key.rgb(), Qt::MaskInColor), Qt::MonoOnly);
}

} // namespace

void SetColorKeyTransparency(QWidget* window, const QColor& key, bool on) {
    if (window == nullptr) return;
    if (!on) {
        window->clearMask();
        window->update();
        return;
    }
    const QBitmap shape = KeyShape(window, key);
    if (shape.isNull()) return;
    window->setMask(shape);
}

ColorKeyShape::ColorKeyShape(QWidget* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

void ColorKeyShape::Set(const QColor& key, bool on) {
    key_ = key;
    on_ = on;
    SetColorKeyTransparency(window_, key_, on_);
}

bool ColorKeyShape::eventFilter(QObject* watched, QEvent* event) {
    if (on_ && watched == window_) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::LayoutRequest:
        // A repaint of any part of the window reaches the window as an update request.
        case QEvent::UpdateRequest:
            RebuildSoon();
            break;
        default:
            break;
        }
    }
    return false;
}

// After the events waiting now, the repaint among them: the shape is taken from the new look.
void ColorKeyShape::RebuildSoon() {
    if (rebuildDue_) return;
    rebuildDue_ = true;
    QTimer::singleShot(0, this, [this] {
        rebuildDue_ = false;
        Rebuild();
    });
}

void ColorKeyShape::Rebuild() {
    if (!on_ || !window_->isVisible()) return;
    const QBitmap shape = KeyShape(window_, key_);
    if (shape.isNull()) return;
    const QRegion region(shape);
    if (region != window_->mask()) window_->setMask(region);
}
