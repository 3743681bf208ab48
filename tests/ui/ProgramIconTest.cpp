// The program's icon: the pictures built in as ready pixels are those of the PNG renderings
// shipped for the menu entries, size for size and pixel for pixel, and the icons hand out
// the same pictures whether a size comes from the pixels or from a PNG.
#include "ui/ProgramIcon.h"
#include "ui/ProgramIconPixels.h"

#include <QGuiApplication>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {

QImage Png(int side) {
    QImageReader reader(QStringLiteral(PIVELLA_ICON_PNG_FOLDER "/pivella-%1.png").arg(side), "png");
    return reader.read();
}

TEST(ProgramIconPixels, EveryPictureEqualsItsPngPixelForPixel) {
    ASSERT_EQ(ProgramIconPixelsCount, 7u);
    int previous = 0;
    for (std::size_t i = 0; i < ProgramIconPixelsCount; ++i) {
        const IconPixels& p = ProgramIconPixels[i];
        SCOPED_TRACE(p.side);
        EXPECT_GT(p.side, previous);
        previous = p.side;
        const QImage built(p.bits, p.side, p.side, p.bytesPerLine, QImage::Format(p.format));
        const QImage png = Png(p.side);
        ASSERT_FALSE(png.isNull());
        EXPECT_EQ(built.format(), png.format());
        EXPECT_EQ(built, png);
    }
}

TEST(ProgramIcon, HandsOutThePngPictures) {
    const QIcon small = ProgramIcon(SmallIconSize);
    const QIcon window = ProgramWindowIcon();
    for (const int side : {16, 22, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(side);
        const QImage png = Png(side).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QSize size(side, side);
        EXPECT_EQ(window.pixmap(size).toImage().convertToFormat(png.format()), png);
        if (side <= SmallIconSize) {
            EXPECT_EQ(small.pixmap(size).toImage().convertToFormat(png.format()), png);
        }
    }
}

// Qt asks for the icon at the size its scale factor gives: a picture of thousands of pixels a
// side is never drawn (gigabytes at a scale factor of 1000).
TEST(ProgramIcon, NeverDrawsAPictureLargerThanAnyScreenShows) {
    const QIcon window = ProgramWindowIcon();
    for (const int side : {256, 1024, 1025, 4096}) {
        SCOPED_TRACE(side);
        const QPixmap picture = window.pixmap(QSize(side, side));
        EXPECT_FALSE(picture.isNull());
        EXPECT_LE(picture.width(), 1024);
        EXPECT_LE(picture.height(), 1024);
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // pixmaps need one
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
