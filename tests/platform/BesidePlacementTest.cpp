#include "BesidePlacement.h"

#include <gtest/gtest.h>

using platform::placeBeside;

// A window of 600 by 500 and a tool window of 300 by 150, on screens of different sizes.
TEST(BesidePlacement, BesideTheWindowWhereTheScreenHasRoomElseClearOfTheMatch) {
    const QSize size(300, 150);
    const QRect match(100, 130, 240, 25); // a field of the window
    const struct {
        const char* what;
        QRect window;
        QRect screen;
        QRect expected;
    } cases[] = {
        {"right", {25, 40, 600, 500}, {0, 0, 1920, 1080}, {633, 40, 300, 150}},
        {"left, the right being full", {1000, 40, 600, 500}, {0, 0, 1700, 1080}, {692, 40, 300, 150}},
        {"below, neither side having room", {25, 40, 600, 500}, {0, 0, 800, 800}, {25, 548, 300, 150}},
        {"above", {25, 300, 600, 500}, {0, 0, 800, 800}, {25, 142, 300, 150}},
        {"right, moved up into a short screen",
         {25, 600, 600, 500},
         {0, 0, 1920, 1000},
         {633, 600, 300, 150}},
        // No side has room: on the screen, on the first side that leaves the match uncovered.
        {"over the window, clear of the match", {25, 40, 600, 500}, {0, 0, 800, 600}, {500, 40, 300, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect placed = placeBeside(c.window, size, c.screen, match.translated(c.window.topLeft()));
        EXPECT_EQ(placed, c.expected) << placed.x() << "," << placed.y();
        EXPECT_TRUE(c.screen.contains(placed));
        EXPECT_FALSE(placed.intersects(match.translated(c.window.topLeft())));
    }
}

TEST(BesidePlacement, AMatchUnderEverySideGetsTheFarthestCorner) {
    const QRect window(0, 0, 800, 600);
    const QRect screen(0, 0, 800, 600);
    const QRect match(0, 0, 800, 200); // the whole top
    const QRect placed = placeBeside(window, {300, 150}, screen, match);
    EXPECT_FALSE(placed.intersects(match));
    EXPECT_TRUE(screen.contains(placed));
}
