/*
 * Paints the caption in layers, each over the last: a shadow shifted by ShadowLength, a darkened
 * outline-colour copy one pixel down-right, a translucent white copy one pixel up-left, a banded
 * fill clipped to the letters, then a one-pixel outline. BandColor gives each band its colour by
 * blending the two gradient colours next to the band's row.
 */
#include "ui/dialogs/ArtLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

ArtLabel::ArtLabel(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(caption);
}

QColor ArtLabel::BandColor(qreal y, qreal h) const {
    // Only the first four gradient colours take part, so a longer list keeps its extra colours
    // unused.
    const qsizetype count = std::min<qsizetype>(GradientColors.size(), 4);
    if (count == 0) return TextColor;
    if (count == 1 || h <= 0) return GradientColors.first();
    // For example, with four colours, h 20 and y 10, position is 0.5 × 3 = 1.5, first is 1 and t
    // is 0.5, halfway between colours 1 and 2. At y = h, position is 3, first is held at 2 and t
    // is 1, which gives colour 3 exactly without reading past the list.
    const qreal position = std::clamp(y / h, 0.0, 1.0) * (count - 1);
    const int first = std::min(static_cast<int>(position), static_cast<int>(count) - 2);
    const qreal t = position - first;
    const QColor a = GradientColors[first];
    const QColor b = GradientColors[first + 1];
    // Rounds each channel to the nearest integer; alpha is not blended, so every band is opaque.
    auto mix = [t](int u, int v) { return static_cast<int>(u + (v - u) * t + 0.5); };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

void ArtLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The letters, left-aligned and centred in height, with room for the shadow.
    const QFontMetricsF metrics(font());
    const qreal top = (height() - ShadowLength - metrics.height()) / 2;
    QPainterPath letters;
    // The x of 2 keeps the highlight copy, drawn one pixel up-left, inside the widget.
    letters.addText(QPointF(2, top + metrics.ascent()), font(), caption_);
    const QRectF box = letters.boundingRect();

    // Shadow, then the relief: a dark copy below right (sunken edge) and a light copy above
    // left (raised edge), then the fill and the outline on top.
    painter.fillPath(letters.translated(ShadowLength, ShadowLength), ShadowColor);
    painter.fillPath(letters.translated(1, 1), OutlineColor.darker(160));
    painter.fillPath(letters.translated(-1, -1), QColor(255, 255, 255, 200));

    // Saving and restoring the painter keeps the clip to the fill, so the outline can stroke
    // outside it.
    painter.save();
    painter.setClipPath(letters);
    // A LineHeight of zero or less would never advance the loop, so the band is at least 1.
    const int band = std::max(LineHeight, 1);
    for (qreal y = box.top(); y < box.bottom(); y += band)
        painter.fillRect(QRectF(box.left(), y, box.width(), band),
                         BandColor(y - box.top(), box.height()));
    painter.restore();

    QPen outline(OutlineColor);
    outline.setWidthF(1.0);
    painter.strokePath(letters, outline);
}
