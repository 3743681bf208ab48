// The program's icon pictures as ready pixels, built into the program from its PNG renderings
// (ui/tools/IconPixels.cpp writes them at build time): a picture made from them needs no
// decoding, which at start-up took longer than anything else the icon asks for.
#pragma once

#include <cstddef>

struct IconPixels {
    int side;         // width and height in pixels
    int bytesPerLine; // of the rows in `bits`
    int format;       // a QImage::Format, the one the PNG reader gives for this picture
    const unsigned char* bits;
};

// The pictures up to 128 pixels, smallest first.
extern const IconPixels ProgramIconPixels[];
extern const std::size_t ProgramIconPixelsCount;
