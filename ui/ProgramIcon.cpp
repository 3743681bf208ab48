#include "ui/ProgramIcon.h"

#include "ui/ProgramIconPixels.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

constexpr std::array Sizes{16, 22, 24, 32, 48, 64, 128, 256};
// The largest picture the calculator window hands to the window manager. The window manager
// reads all of them before it maps the window: the 256-pixel one alone (256 kB of the
// 590 kB) made the window appear about a third later on this machine. Desktops that show
// larger icons take them from the menu entry, which has every size.
constexpr int WindowIconLargest = 128;
// The largest picture ever drawn: Qt asks for the icon at its scale factor's size, which a
// hostile QT_SCALE_FACTOR makes gigabytes large. No screen shows a larger icon.
constexpr int DrawnLargest = 1024;

QImage ReadPicture(int size) {
    // The built-in pixels when the program has them for this size: a picture over them, with
    // nothing to decode or copy (the QImage only reads them).
    for (std::size_t i = 0; i < ProgramIconPixelsCount; ++i) {
        const IconPixels& p = ProgramIconPixels[i];
        if (p.side == size)
            return QImage(p.bits, p.side, p.side, p.bytesPerLine, QImage::Format(p.format));
    }
    // Read as PNG by name: a reader left to guess the format would first load every
    // image-format plugin of the system (and the libraries they need) to ask each one.
    QImageReader reader(QStringLiteral(":/icons/pivella-%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The icon of ProgramWindowIcon: every picture read when it is asked for, and kept by no one.
class PicturesOnDemand : public QIconEngine {
public:
    QIconEngine* clone() const override { return new PicturesOnDemand; }
    QString key() const override { return QStringLiteral("PivellaPicturesOnDemand"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int size : Sizes)
            if (size <= WindowIconLargest) sizes.append(QSize(size, size));
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = Fitting(size);
        return QSize(side, side).boundedTo(size);
    }
    QPixmap pixmap(const QSize& asked, QIcon::Mode, QIcon::State) override {
        const QSize size = asked.boundedTo(QSize(DrawnLargest, DrawnLargest));
        QPixmap picture = QPixmap::fromImage(ReadPicture(Fitting(size)));
        if (picture.size() != size && !picture.isNull() && size.isValid())
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return picture;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

private:
    // The smallest picture at least as large as asked, else the largest.
    static int Fitting(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        for (int side : Sizes)
            if (side >= wanted) return side;
        return Sizes.back();
    }
};

} // namespace

QIcon ProgramIcon(int largest) {
    QIcon icon;
    for (int size : Sizes) {
        if (size > largest) break;
        const QImage image = ReadPicture(size);
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QIcon ProgramWindowIcon() {
    return QIcon(new PicturesOnDemand);
}
