// How the toolbox's small pictures are drawn: in a 16 x 16 grid, scaled to the size asked.
// Shared by the picture list and by the build tool that keeps the pictures of the start-up
// window as ready pixels (GlyphPixels.h).
#pragma once

#include <QImage>

// Picture n (0 to GlyphCount - 1) drawn at size x size pixels, antialiased, on a transparent
// premultiplied ARGB image.
QImage DrawGlyph(int n, int size);

// Whether picture n draws a letter: its pixels then depend on the fonts the desktop has, so it
// is never kept as ready pixels.
bool GlyphDrawsText(int n);
