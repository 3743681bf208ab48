// Keeping a frame on screen: the area chosen among the screens' areas, and the nearest place
// inside it. Areas of no size (a screen with no active output reports one) are never chosen.
#include "toolbox/ScreenFit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct FitCase {
    const char* name;
    PlacedFrame frame;
    QList<QRect> areas;
    QRect area;         // the area chosen (empty: none)
    PlacedFrame placed; // the nearest place inside it (when one is chosen)
};

const QRect Left(0, 0, 1280, 1024);
const QRect Right(1280, 0, 800, 600);
const QRect None(0, 0, 0, 0);

const FitCase FitCases[] = {
    {"fits: kept", {100, 100, 418, 307}, {Left}, Left, {100, 100, 418, 307}},
    {"past the right edge", {1000, 100, 418, 307}, {Left}, Left, {862, 100, 418, 307}},
    {"before the top left corner", {-207, -142, 418, 307}, {Left}, Left, {0, 0, 418, 307}},
    {"larger than the area: its left and top edges",
     {50, 50, 2000, 1100},
     {Left},
     Left,
     {0, 0, 2000, 1100}},
    {"mostly on the right screen",
     {1200, 100, 418, 307},
     {Left, Right},
     Right,
     {1280, 100, 418, 307}},
    {"on no screen: the nearest",
     {2500, 700, 418, 307},
     {Left, Right},
     Right,
     {1662, 293, 418, 307}},
    {"a screen of no size is never chosen", {-207, -142, 418, 307}, {None}, {}, {}},
    {"a screen of no size beside a real one",
     {-207, -142, 418, 307},
     {None, Right},
     Right,
     {1280, 0, 418, 307}},
    {"no screen", {10, 10, 418, 307}, {}, {}, {}},
    {"far beyond 32 bits",
     {qint64(1) << 40, -(qint64(1) << 40), 418, 307},
     {Left},
     Left,
     {862, 0, 418, 307}},
};

class ScreenFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitTest, ChoosesTheAreaAndTheNearestPlaceInside) {
    const FitCase& c = GetParam();
    const QRect area = AreaNearest(c.frame, c.areas);
    EXPECT_EQ(area, c.area);
    if (!area.isEmpty()) {
        EXPECT_EQ(NearestPlaceInside(c.frame, area), c.placed);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenFitTest, testing::ValuesIn(FitCases),
                         [](const testing::TestParamInfo<FitCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

} // namespace
