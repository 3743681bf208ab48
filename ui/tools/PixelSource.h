// For the build tools that keep pictures in the program as ready pixels: the C++ source they
// write, one byte array per picture (its rows as they lie in memory) and a table naming them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QImage>

class PixelSource {
public:
    // tool: the tool's source file; header: the header declaring the table; table: its type and
    // name ("const IconPixels ProgramIconPixels"); count: the name of the entry count.
    PixelSource(const QByteArray& tool, const QByteArray& header, const QByteArray& table,
                const QByteArray& count)
        : count_(count) {
        arrays_ = "// Written by " + tool + " at build time: do not edit.\n#include \"" + header +
                  "\"\n\n#include <iterator>\n\nnamespace {\n";
        table_ = table + "[] = {\n";
        tableName_ = table.mid(table.lastIndexOf(' ') + 1);
    }

    // The picture's bytes as the array `name`, and `entry` (the braces' contents, naming the
    // array) as its row of the table.
    void Add(const QByteArray& name, const QImage& image, const QByteArray& entry) {
        arrays_ += "alignas(4) const unsigned char " + name + "[] = {";
        const uchar* bits = image.constBits();
        for (qsizetype b = 0; b < image.sizeInBytes(); ++b)
            arrays_ += (b % 24 == 0 ? "\n    " : " ") + QByteArray::number(bits[b]) + ",";
        arrays_ += "\n};\n";
        table_ += "    {" + entry + "},\n";
    }

    bool Write(const char* path) const {
        const QByteArray out = arrays_ + "} // namespace\n\n" + table_ + "};\n" +
                               "const std::size_t " + count_ + " = std::size(" + tableName_ +
                               ");\n";
        QFile file(QFile::decodeName(path));
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(out) == out.size();
    }

private:
    QByteArray arrays_;
    QByteArray table_;
    QByteArray tableName_;
    QByteArray count_;
};
