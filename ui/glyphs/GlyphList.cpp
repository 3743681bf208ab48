/*
 * Hands out the list's pictures as pixmaps: each number and size is built once, from the ready
 * pixels when GlyphPixels.h has them and otherwise by drawing, then kept in a cache for later
 * calls.
 */
#include "ui/glyphs/GlyphList.h"

#include "ui/glyphs/GlyphDrawing.h"
#include "ui/glyphs/GlyphPixels.h"

#include <QAbstractButton>
#include <QAction>
#include <QHash>
#include <QIcon>

const ReadyGlyph* FindReadyGlyph(int n, int size) {
    for (std::size_t i = 0; i < ReadyGlyphCount; ++i)
        if (ReadyGlyphs[i].Number == n && ReadyGlyphs[i].Size == size) return &ReadyGlyphs[i];
    return nullptr;
}

QPixmap GlyphFromList(int n, int size) {
    if (n < 0 || n >= GlyphCount || size <= 0) return {};
    static QHash<qint64, QPixmap> cache;
    // Picture numbers stay below 64, so each size and number pair gets its own key: size 16,
    // picture 5 gives 16 * 64 + 5 = 1029.
    const qint64 key = static_cast<qint64>(size) * 64 + n;
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    QPixmap pixmap;
    if (const ReadyGlyph* ready = FindReadyGlyph(n, size))
        pixmap = QPixmap::fromImage(
            QImage(ready->Pixels, size, size, size * 4, QImage::Format_ARGB32_Premultiplied));
    else
        pixmap = QPixmap::fromImage(DrawGlyph(n, size));
    cache.insert(key, pixmap);
    return pixmap;
}

void SetGlyphFromList(QObject* component, int n) {
    const QPixmap picture = GlyphFromList(n);
    if (auto* button = qobject_cast<QAbstractButton*>(component)) {
        button->setIcon(QIcon(picture));
    } else if (auto* action = qobject_cast<QAction*>(component)) {
        action->setIcon(QIcon(picture));
    }
}
