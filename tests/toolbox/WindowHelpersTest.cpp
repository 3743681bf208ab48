// Colour blending and the menu background pictures.
#include "toolbox/WindowHelpers.h"
#include "toolbox/GlyphDrawing.h"
#include "toolbox/GlyphList.h"
#include "toolbox/GlyphPixels.h"

#include <gtest/gtest.h>

namespace {

struct BlendCase {
    QColor a, b;
    int step, steps;
    QColor expected;
};

class ColorBlendTest : public testing::TestWithParam<BlendCase> {};

TEST_P(ColorBlendTest, GivesTheStepOfTheWay) {
    const BlendCase& c = GetParam();
    EXPECT_EQ(ColorBlend(c.a, c.b, c.step, c.steps).rgb(), c.expected.rgb());
}

const QColor Red(200, 10, 30);
const QColor Teal(0, 128, 128);

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorBlendTest,
    testing::Values(BlendCase{Qt::white, Qt::black, 4, 8, QColor(127, 127, 127)}, // truncated
                    BlendCase{Red, Teal, 0, 8, Red},                              // step below 1: A
                    BlendCase{Red, Teal, -3, 8, Red},
                    BlendCase{Red, Teal, 8, 8, Teal}, // step at the end: B
                    BlendCase{Red, Teal, 9, 8, Teal},
                    BlendCase{Red, Teal, 3, 0, Teal}, // no steps: B
                    BlendCase{Qt::black, Qt::white, 1, 3, QColor(85, 85, 85)},
                    BlendCase{Teal, Red, 2, 8, QColor(50, 98, 103)})); // bytes going down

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
