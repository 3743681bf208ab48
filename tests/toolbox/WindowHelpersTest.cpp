// Colour blending.
#include "toolbox/WindowHelpers.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: ColorBlend is asked for step `step` of `steps` on the way from a to b, and
// should give `expected`.
struct BlendCase {
    QColor a, b;
    int step, steps;
    QColor expected;
};

class ColorBlendTest : public testing::TestWithParam<BlendCase> {};

TEST_P(ColorBlendTest, GivesTheStepOfTheWay) {
    const BlendCase& c = GetParam();
    // Compared through rgb(), so only the red, green and blue bytes count.
    EXPECT_EQ(ColorBlend(c.a, c.b, c.step, c.steps).rgb(), c.expected.rgb());
}

const QColor Red(200, 10, 30);
const QColor Teal(0, 128, 128);

// White to black at 4 of 8 expects 127, not 128. Teal to Red at 2 of 8 expects green 98, where 128
// - 118*2/8 is 98.5, so halves drop downward both ways.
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

} // namespace
