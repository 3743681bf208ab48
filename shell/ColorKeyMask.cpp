#include "shell/ColorKeyMask.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QWidget>

void SetColorKeyTransparency(QWidget* window, const QColor& key, bool on) {
    if (window == nullptr) return;
    if (!on) {
        window->clearMask();
        window->update();
        return;
    }
    QImage look = window->grab().toImage();
    if (look.size() != window->size()) look = look.scaled(window->size());
    // In the bitmap the key-coloured pixels come out clear: they are left out of the shape.
    const QBitmap shape =
        QBitmap::fromImage(look.createMaskFromColor(key.rgb(), Qt::MaskInColor), Qt::MonoOnly);
    if (shape.isNull()) return;
    window->setMask(shape);
}
