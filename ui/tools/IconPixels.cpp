// Build tool: writes the program's icon pictures (PNG files given on the command line) as a
// C++ source of ready pixels, in the format the PNG reader gives, for ui/ProgramIconPixels.h.
//   IconPixels OUTPUT.cpp PICTURE.png...
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp PICTURE.png...\n", argv[0]);
        return 2;
    }
    QByteArray out = "// Written by ui/tools/IconPixels.cpp at build time: do not edit.\n"
                     "#include \"ui/ProgramIconPixels.h\"\n\n#include <iterator>\n\nnamespace {\n";
    QByteArray table = "const IconPixels ProgramIconPixels[] = {\n";
    for (int i = 2; i < argc; ++i) {
        QImageReader reader(QFile::decodeName(argv[i]), "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "%s: not a square PNG picture\n", argv[i]);
            return 1;
        }
        const QByteArray name = "Picture" + QByteArray::number(image.width());
        out += "alignas(4) const unsigned char " + name + "[] = {";
        const auto* bits = image.constBits();
        for (qsizetype b = 0; b < image.sizeInBytes(); ++b)
            out += (b % 24 == 0 ? "\n    " : " ") + QByteArray::number(bits[b]) + ",";
        out += "\n};\n";
        table += "    {" + QByteArray::number(image.width()) + ", " +
                 QByteArray::number(image.bytesPerLine()) + ", " +
                 QByteArray::number(int(image.format())) + ", " + name + "},\n";
    }
    out += "} // namespace\n\n" + table + "};\n" +
           "const std::size_t ProgramIconPixelsCount = std::size(ProgramIconPixels);\n";
    QFile file(QFile::decodeName(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size())
        return 1;
    return 0;
}
