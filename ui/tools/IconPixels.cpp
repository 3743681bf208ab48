// Build tool: writes the program's icon pictures (PNG files given on the command line) as a
// C++ source of ready pixels, in the format the PNG reader gives, for ui/ProgramIconPixels.h.
//   IconPixels OUTPUT.cpp PICTURE.png...
#include "ui/tools/PixelSource.h"

#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp PICTURE.png...\n", argv[0]);
        return 2;
    }
    PixelSource source("ui/tools/IconPixels.cpp", "ui/ProgramIconPixels.h",
                       "const IconPixels ProgramIconPixels", "ProgramIconPixelsCount");
    for (int i = 2; i < argc; ++i) {
        QImageReader reader(QFile::decodeName(argv[i]), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: not a square PNG picture\n", argv[i]);
            return 1;
        }
        const QByteArray name = "Picture" + QByteArray::number(image.width());
        source.Add(name, image,
                   QByteArray::number(image.width()) + ", " +
                       QByteArray::number(image.bytesPerLine()) + ", " +
                       QByteArray::number(int(image.format())) + ", " + name);
    }
    if (!source.Write(argv[1])) return 1;
    return 0;
}
