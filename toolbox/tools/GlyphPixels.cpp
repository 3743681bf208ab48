// Build tool: draws the pictures the calculator window shows as it opens and writes them as a
// C++ source of ready pixels, for toolbox/GlyphPixels.h.
//   GlyphPixels OUTPUT.cpp SIZE:N[,N...]...     e.g. GlyphPixels out.cpp 20:13,14 16:0
// A picture that draws a letter is refused: its pixels depend on the fonts of the desktop.
// The pictures are drawn on images: the tool needs no display.
#include "toolbox/GlyphDrawing.h"
#include "toolbox/GlyphList.h"

#include <QByteArray>
#include <QFile>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp SIZE:N[,N...]...\n", argv[0]);
        return 2;
    }
    QByteArray out = "// Written by toolbox/tools/GlyphPixels.cpp at build time: do not edit.\n"
                     "#include \"toolbox/GlyphPixels.h\"\n\n#include <iterator>\n\nnamespace {\n";
    QByteArray table = "const ReadyGlyph ReadyGlyphs[] = {\n";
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
            const QImage image = DrawGlyph(n, size);
            const QByteArray name =
                "Glyph" + QByteArray::number(n) + "At" + QByteArray::number(size);
            out += "alignas(4) const unsigned char " + name + "[] = {";
            const uchar* bits = image.constBits();
            for (qsizetype b = 0; b < image.sizeInBytes(); ++b)
                out += (b % 24 == 0 ? "\n    " : " ") + QByteArray::number(bits[b]) + ",";
            out += "\n};\n";
            table += "    {" + QByteArray::number(n) + ", " + QByteArray::number(size) + ", " +
                     name + "},\n";
        }
    }
    out += "} // namespace\n\n" + table + "};\n" +
           "const std::size_t ReadyGlyphCount = std::size(ReadyGlyphs);\n";
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size())
        return 1;
    return 0;
}
