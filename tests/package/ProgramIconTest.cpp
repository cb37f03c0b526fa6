/*
 * Checks that the icons looked up by a program's desktop id exist in every expected size and hold
 * a real drawing, and that an id without icons gives a null icon.
 */
#include "ProgramIcon.h"
#include "QuilletProgram.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// How many pixels of the image are not transparent.
int paintedPixels(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            painted += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    return painted;
}

// ASSERT_FALSE returns only from this function, which is enough: nothing after it runs on a null
// icon.
void expectBuiltIcon(const QIcon& icon) {
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        // pixmap() could scale a larger icon down, so the size must also be listed as available in
        // its own right.
        EXPECT_TRUE(sizes.contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(image.size(), QSize(size, size));
        // A drawing with a transparent margin: neither empty nor a filled square.
        const int painted = paintedPixels(image);
        // At 16 pixels this asks for more than 85 and fewer than 256 painted pixels.
        EXPECT_GT(painted, size * size / 3);
        EXPECT_LT(painted, size * size);
    }
}

} // namespace

TEST(ProgramIconTest, QuilletsWindowIconHasEverySizeFromTheSvg) {
    expectBuiltIcon(platform::programIcon(docwizard::quilletProgram().desktopId));
}

TEST(ProgramIconTest, RosteraHasEverySizeFromTheSvg) {
    expectBuiltIcon(platform::programIcon(QStringLiteral("com.vantoki.Rostera")));
}

TEST(ProgramIconTest, AProgramWithoutIconsGetsANullIcon) {
    EXPECT_TRUE(platform::programIcon(QStringLiteral("com.vantoki.Nothing")).isNull());
}
