/*
 * Draws small pictures on a 16 by 16 grid. DrawGlyph scales the painter to the requested size, and
 * Draw picks the routine for a glyph number. Pen sets a round-capped pen and clears the brush, and
 * Triangle fills with no outline. Because each leaves its own pen and brush behind, routines call
 * them and setBrush in a set order: outlines first, fills set after Pen, triangles last.
 */
#include "ui/glyphs/GlyphDrawing.h"

#include "ui/glyphs/GlyphList.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

const QColor Ink(0x30, 0x30, 0x30);
const QColor Blue(0x1E, 0x5A, 0xA8);
const QColor Green(0x2E, 0x8B, 0x3A);
const QColor Red(0xB8, 0x2A, 0x2A);
const QColor Yellow(0xF2, 0xC8, 0x1E);
const QColor Paper(0xFC, 0xFC, 0xF4);

// Clearing the brush means a shape drawn after Pen is unfilled unless the caller sets a brush
// afterwards, as Calculator and Book do.
void Pen(QPainter& p, const QColor& color, double width = 1.4) {
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

// Leaves the pen off and the brush set, so callers draw triangles after their outlined shapes.
void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& color) {
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF{a, b, c});
}

void Calculator(QPainter& p) {
    Pen(p, Ink, 1);
    p.setBrush(QColor(0xDD, 0xE4, 0xEE));
    p.drawRoundedRect(QRectF(3, 1, 10, 14), 1.5, 1.5);
    p.setBrush(QColor(0xB8, 0xE0, 0xB0));
    p.drawRect(QRectF(4.5, 2.5, 7, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // The keys sit at a pitch of 2.5: the third column spans 9.5 to 11.1, inside the body's right
    // edge at 13.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(4.5 + col * 2.5, 7 + row * 2.5, 1.6, 1.6));
}

void StackWindow(QPainter& p) {
    Pen(p, Ink, 1);
    p.setBrush(Paper);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(Blue);
    p.drawRect(QRectF(1.5, 2.5, 13, 2.5));
    Pen(p, Ink, 1);
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(4, 7 + i * 2), QPointF(12, 7 + i * 2));
}

// The font's pixel size is in grid units, so the letter scales with the painter. Its look depends
// on which family the system supplies, which is why GlyphDrawsText singles out these glyphs.
void Letter(QPainter& p, const QString& text, const QColor& disc) {
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QRectF(1, 1, 14, 14));
    QFont font;
    font.setFamily("DejaVu Sans");
    font.setBold(true);
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, text);
}

void Book(QPainter& p) {
    Pen(p, Ink, 1);
    p.setBrush(QColor(0x8E, 0x44, 0x2C));
    p.drawRect(QRectF(3, 1.5, 10, 13));
    p.setBrush(Paper);
    p.drawRect(QRectF(5, 3, 7, 10));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(6, 5 + i * 2.5), QPointF(11, 5 + i * 2.5));
}

// The thick brown handle is drawn first so the red tip, outlined in ink, covers its lower end.
void Brush(QPainter& p) {
    Pen(p, QColor(0x8B, 0x5A, 0x2B), 2.2);
    p.drawLine(QPointF(13, 2), QPointF(7, 9));
    Pen(p, Ink, 1);
    p.setBrush(Red);
    QPainterPath tip;
    tip.moveTo(7, 8);
    tip.cubicTo(3, 9, 4, 13, 1.5, 14.5);
    tip.cubicTo(6, 14.5, 9, 12, 8.5, 9.5);
    tip.closeSubpath();
    p.drawPath(tip);
}

void Minimize(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawRoundedRect(QRectF(1, 1, 14, 14), 2, 2);
    Pen(p, Ink, 2.2);
    p.drawLine(QPointF(4, 12), QPointF(12, 12));
}

void Door(QPainter& p) {
    Pen(p, Ink, 1);
    p.setBrush(QColor(0xA0, 0x6A, 0x3A));
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.setBrush(QColor(0x5A, 0x3A, 0x1E));
    // The darker quadrilateral over the frame's left side draws the open leaf of the door.
    p.drawPolygon(QPolygonF{{3.5, 1.5}, {9, 3.5}, {9, 15}, {3.5, 14.5}});
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawEllipse(QRectF(7, 8, 1.6, 1.6));
}

void Pin(QPainter& p) {
    Pen(p, Ink, 1);
    p.setBrush(Red);
    p.drawEllipse(QRectF(4, 1.5, 8, 7));
    Pen(p, Ink, 1.6);
    p.drawLine(QPointF(8, 8.5), QPointF(8, 15));
}

void Transparent(QPainter& p) {
    Pen(p, Blue, 1);
    // Both squares are semi-transparent, so their overlap shows a blended third colour.
    p.setBrush(QColor(0x80, 0xFF, 0xFF, 120));
    p.drawRect(QRectF(1.5, 4.5, 9, 9));
    p.setBrush(QColor(0x1E, 0x5A, 0xA8, 110));
    p.drawRect(QRectF(5.5, 1.5, 9, 9));
}

void Bubble(QPainter& p) {
    Pen(p, Ink, 1);
    p.setBrush(QColor(0xFF, 0xFF, 0xE1));
    QPainterPath path;
    path.addRoundedRect(QRectF(1.5, 1.5, 13, 9), 3, 3);
    p.drawPath(path);
    p.drawPolygon(QPolygonF{{4, 10.5}, {4, 14.5}, {8, 10.5}});
}

void Desktop(QPainter& p) {
    Pen(p, Ink, 1);
    p.setBrush(QColor(0x4A, 0x90, 0xD9));
    p.drawRect(QRectF(1.5, 2.5, 13, 9));
    p.drawLine(QPointF(8, 11.5), QPointF(8, 13.5));
    p.drawLine(QPointF(5, 14), QPointF(11, 14));
}

void Startup(QPainter& p) {
    Pen(p, Green, 2);
    // Angles are in sixteenths of a degree. The arc starts at 120° and runs 300° to 60°, leaving a
    // gap centred on the top, where the vertical line is drawn.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 120 * 16, 300 * 16);
    p.drawLine(QPointF(8, 1.5), QPointF(8, 7.5));
}

// A horizontal stroke alone makes minus, and both strokes make plus.
void Cross(QPainter& p, bool horizontal, bool vertical) {
    Pen(p, Ink, 2.2);
    if (horizontal) p.drawLine(QPointF(3, 8), QPointF(13, 8));
    if (vertical) p.drawLine(QPointF(8, 3), QPointF(8, 13));
}

void Multiply(QPainter& p) {
    Pen(p, Ink, 2.2);
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void SquareRoot(QPainter& p) {
    Pen(p, Ink, 1.6);
    p.drawPolyline(QPolygonF{{1.5, 9}, {3.5, 8}, {6, 14}, {9, 2.5}, {15, 2.5}});
}

void Backspace(QPainter& p) {
    Pen(p, Ink, 1.2);
    p.setBrush(Paper);
    // The pentagon's point at x 1 faces left, with the red cross inside the square part.
    p.drawPolygon(QPolygonF{{1, 8}, {5.5, 3}, {15, 3}, {15, 13}, {5.5, 13}});
    Pen(p, Red, 1.6);
    p.drawLine(QPointF(8, 6), QPointF(12, 10));
    p.drawLine(QPointF(12, 6), QPointF(8, 10));
}

void ClearAll(QPainter& p) {
    Pen(p, Ink, 1);
    p.setBrush(Paper);
    p.drawPolygon(QPolygonF{{2.5, 1.5}, {10, 1.5}, {13.5, 5}, {13.5, 14.5}, {2.5, 14.5}});
    Pen(p, Green, 1.5);
    // Two 150° arcs leave gaps at 0 to 30° and 180 to 210°, and the two triangles below add
    // arrowheads at those gaps to form a circular arrow.
    p.drawArc(QRectF(4.5, 5.5, 7, 7), 30 * 16, 150 * 16);
    p.drawArc(QRectF(4.5, 5.5, 7, 7), 210 * 16, 150 * 16);
    Triangle(p, {11.5, 6.5}, {12.8, 9.5}, {9.8, 8.8}, Green);
    Triangle(p, {4.5, 11.5}, {3.2, 8.5}, {6.2, 9.2}, Green);
}

void ShowStack(QPainter& p) {
    StackWindow(p);
    // The triangles' tips touch the grid's edges at x 0 and x 16, either side of the window.
    Triangle(p, {0, 8}, {2.5, 5.5}, {2.5, 10.5}, Red);
    Triangle(p, {16, 8}, {13.5, 5.5}, {13.5, 10.5}, Red);
}

void ClassicEnter(QPainter& p) {
    // "=" sign with an Enter arrow: the key completes the operation.
    Pen(p, Ink, 2);
    p.drawLine(QPointF(2, 5), QPointF(9, 5));
    p.drawLine(QPointF(2, 10), QPointF(9, 10));
    Pen(p, Blue, 1.6);
    p.drawPolyline(QPolygonF{{14, 2}, {14, 13}, {10.5, 13}});
    Triangle(p, {9, 13}, {11.5, 10.5}, {11.5, 15.5}, Blue);
}

void Clipboard(QPainter& p) {
    Pen(p, Ink, 1);
    p.setBrush(QColor(0xB0, 0x80, 0x50));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 13), 1, 1);
    p.setBrush(Paper);
    p.drawRect(QRectF(4, 4.5, 8, 9.5));
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawRect(QRectF(5.5, 1, 5, 3));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(5.5, 7 + i * 2), QPointF(10.5, 7 + i * 2));
}

void Tools(QPainter& p) {
    Pen(p, QColor(0x70, 0x70, 0x78), 2.2);
    p.drawLine(QPointF(3, 13), QPointF(11, 5));
    Pen(p, Ink, 1);
    p.setBrush(QColor(0xA0, 0xA0, 0xA8));
    p.drawEllipse(QRectF(9.5, 1.5, 5, 5));
    Pen(p, QColor(0x8B, 0x5A, 0x2B), 2.4);
    p.drawLine(QPointF(4, 3), QPointF(13, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawRect(QRectF(1.5, 1, 5, 3.2));
}

// The pictures beyond those the calculator names: simple marks for other uses.
void Spare(QPainter& p, int n) {
    static const QColor palette[] = {Blue, Green, Red, Yellow, Ink, QColor(0x80, 0x40, 0xA0)};
    // The colour cycles every six numbers and the shape every four, so the pairs repeat every
    // twelve. For example, 13 gives palette[1], green, with shape 1, an outlined square.
    const QColor color = palette[n % 6];
    switch (n % 4) {
    case 0:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    case 1:
        Pen(p, color, 1.6);
        p.drawRect(QRectF(3, 3, 10, 10));
        break;
    case 2:
        Triangle(p, {8, 2}, {14, 13}, {2, 13}, color);
        break;
    default:
        Pen(p, color, 2);
        p.drawPolyline(QPolygonF{{3, 8.5}, {6.5, 12}, {13, 4}});
        break;
    }
}

// Numbers named in GlyphList get their own picture, and any other number falls through to Spare.
void Draw(QPainter& p, int n) {
    switch (n) {
    case GlyphCalculator:
        return Calculator(p);
    case GlyphStackWindow:
        return StackWindow(p);
    case GlyphInfo:
        return Letter(p, "i", Blue);
    case GlyphHelp:
        return Letter(p, "?", Green);
    case GlyphBook:
        return Book(p);
    case GlyphBrush:
        return Brush(p);
    case GlyphMinimize:
        return Minimize(p);
    case GlyphDoor:
        return Door(p);
    case GlyphPin:
        return Pin(p);
    case GlyphTransparent:
        return Transparent(p);
    case GlyphBubble:
        return Bubble(p);
    case GlyphDesktop:
        return Desktop(p);
    case GlyphStartup:
        return Startup(p);
    case GlyphMultiply:
        return Multiply(p);
    case GlyphMinus:
        return Cross(p, true, false);
    case GlyphPlus:
        return Cross(p, true, true);
    case GlyphSquareRoot:
        return SquareRoot(p);
    case GlyphBackspace:
        return Backspace(p);
    case GlyphClearAll:
        return ClearAll(p);
    case GlyphShowStack:
        return ShowStack(p);
    case GlyphRollUp:
        return Triangle(p, {8, 3}, {14, 12}, {2, 12}, Ink);
    case GlyphRollDown:
        return Triangle(p, {8, 13}, {14, 4}, {2, 4}, Ink);
    case GlyphClassicEnter:
        return ClassicEnter(p);
    case GlyphClipboard:
        return Clipboard(p);
    case GlyphTools:
        return Tools(p);
    default:
        return Spare(p, n);
    }
}

} // namespace

QImage DrawGlyph(int n, int size) {
    // The image starts fully transparent, so only painted areas show.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // For example, a size of 24 scales by 1.5, so a 1-unit pen draws 1.5 pixels wide.
    painter.scale(size / 16.0, size / 16.0);
    Draw(painter, n);
    // Ending the painter finishes painting before the image is returned.
    painter.end();
    return image;
}

// True only for the two Letter glyphs, the ones drawn with font text.
bool GlyphDrawsText(int n) {
    return n == GlyphInfo || n == GlyphHelp;
}
