#include "ui/ProgramIcon.h"

#include <QImageReader>
#include <QPixmap>

QIcon ProgramIcon(int largest) {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        if (size > largest) break;
        // Read as PNG by name: a reader left to guess the format would first load every
        // image-format plugin of the system (and the libraries they need) to ask each one.
        QImageReader reader(QStringLiteral(":/icons/pivella-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
