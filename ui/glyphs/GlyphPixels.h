// The pictures the calculator window shows as soon as it opens (its keypad's, its classic
// Enter key's, its notification-area menu's), kept as ready pixels in the program: written at
// build time by ui/tools/GlyphPixels.cpp with the same drawing code (GlyphDrawing.h), so
// that the window draws none of them while it starts.
#pragma once

#include <cstddef>

struct ReadyGlyph {
    int Number;                  // the picture's number in the list
    int Size;                    // its width and height in pixels
    const unsigned char* Pixels; // Size rows of Size premultiplied ARGB32 pixels
};

extern const ReadyGlyph ReadyGlyphs[];
extern const std::size_t ReadyGlyphCount;

// The ready pixels of picture n at size x size, or nullptr when it is drawn on demand.
const ReadyGlyph* FindReadyGlyph(int n, int size);
