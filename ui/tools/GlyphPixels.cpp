// Build tool: draws the pictures the calculator window shows as it opens and writes them as a
// C++ source of ready pixels, for ui/glyphs/GlyphPixels.h.
//   GlyphPixels OUTPUT.cpp SIZE:N[,N...]...     e.g. GlyphPixels out.cpp 20:13,14 16:0
// A picture that draws a letter is refused: its pixels depend on the fonts of the desktop.
// The pictures are drawn on images: the tool needs no display.
#include "ui/glyphs/GlyphDrawing.h"
#include "ui/glyphs/GlyphList.h"
#include "ui/tools/PixelSource.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp SIZE:N[,N...]...\n", argv[0]);
        return 2;
    }
    PixelSource source("ui/tools/GlyphPixels.cpp", "ui/glyphs/GlyphPixels.h",
                       "const ReadyGlyph ReadyGlyphs", "ReadyGlyphCount");
    for (int a = 2; a < argc; ++a) {
        const QList<QByteArray> sizeAndNumbers = QByteArray(argv[a]).split(':');
        bool sizeOk = false;
        const int size = sizeAndNumbers.value(0).toInt(&sizeOk);
        if (sizeAndNumbers.size() != 2 || !sizeOk || size <= 0 || size > 256) {
            std::fprintf(stderr, "%s: not SIZE:N[,N...]\n", argv[a]);
            return 2;
        }
        for (const QByteArray& number : sizeAndNumbers[1].split(',')) {
            bool ok = false;
            const int n = number.toInt(&ok);
            if (!ok || n < 0 || n >= GlyphCount || GlyphDrawsText(n)) {
                std::fprintf(stderr, "%s: no picture %s that can be kept as pixels\n", argv[a],
                             number.constData());
                return 2;
            }
            const QByteArray name =
                "Glyph" + QByteArray::number(n) + "At" + QByteArray::number(size);
            source.Add(name, DrawGlyph(n, size),
                       QByteArray::number(n) + ", " + QByteArray::number(size) + ", " + name);
        }
    }
    if (!source.Write(argv[1])) return 1;
    return 0;
}
