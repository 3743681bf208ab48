// The window's pictures: every number has one, and those built in as pixels are the drawn ones.
#include "ui/glyphs/GlyphList.h"
#include "ui/glyphs/GlyphDrawing.h"
#include "ui/glyphs/GlyphPixels.h"

#include <gtest/gtest.h>

namespace {

TEST(GlyphList, HasThirtySevenPicturesAndNothingBeyond) {
    for (int n = 0; n < GlyphCount; ++n)
        EXPECT_FALSE(GlyphFromList(n).isNull()) << n;
    EXPECT_EQ(GlyphCount, 37);
    EXPECT_TRUE(GlyphFromList(-1).isNull());
    EXPECT_TRUE(GlyphFromList(GlyphCount).isNull());
    EXPECT_FALSE(GlyphFromList(GlyphClassicEnter).toImage() == GlyphFromList(GlyphPlus).toImage());
}

// The pictures built in as pixels are the very ones the drawing code gives here, pixel for
// pixel, and a picture is the same whichever way it comes.
TEST(GlyphList, ReadyPicturesAreTheDrawnOnes) {
    ASSERT_GT(ReadyGlyphCount, 0u);
    for (std::size_t i = 0; i < ReadyGlyphCount; ++i) {
        const ReadyGlyph& ready = ReadyGlyphs[i];
        SCOPED_TRACE(testing::Message() << "picture " << ready.Number << " at " << ready.Size);
        EXPECT_FALSE(GlyphDrawsText(ready.Number));
        EXPECT_EQ(FindReadyGlyph(ready.Number, ready.Size), &ready);
        const QImage drawn = DrawGlyph(ready.Number, ready.Size);
        EXPECT_EQ(GlyphFromList(ready.Number, ready.Size).toImage(), drawn);
        EXPECT_EQ(QImage(ready.Pixels, ready.Size, ready.Size, ready.Size * 4,
                         QImage::Format_ARGB32_Premultiplied),
                  drawn);
    }
    EXPECT_EQ(FindReadyGlyph(GlyphInfo, 16), nullptr); // a letter: drawn with the desktop's fonts
    EXPECT_EQ(GlyphFromList(GlyphInfo, 16).toImage(), DrawGlyph(GlyphInfo, 16));
}

} // namespace
