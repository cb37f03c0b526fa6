#include "BesidePlacement.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr int kGap = 8; // pixels between the window and the tool window

// Moves `place` into `screen` as far as it can, keeping its size.
QRect onScreen(QRect place, const QRect& screen) {
    place.moveLeft(
        std::clamp(place.left(), screen.left(), std::max(screen.left(), screen.right() - place.width() + 1)));
    place.moveTop(
        std::clamp(place.top(), screen.top(), std::max(screen.top(), screen.bottom() - place.height() + 1)));
    return place;
}

} // namespace

QRect placeBeside(const QRect& window, const QSize& size, const QRect& screen, const QRect& keepClear) {
    const std::array<QRect, 4> sides = {
        QRect(QPoint(window.right() + 1 + kGap, window.top()), size),            // right
        QRect(QPoint(window.left() - kGap - size.width(), window.top()), size),  // left
        QRect(QPoint(window.left(), window.bottom() + 1 + kGap), size),          // below
        QRect(QPoint(window.left(), window.top() - kGap - size.height()), size), // above
    };
    // A side with room: moved along the window's edge into the screen, it still clears the window.
    for (const QRect& side : sides) {
        const QRect place = onScreen(side, screen);
        if (screen.contains(place) && !place.intersects(window)) {
            return place;
        }
    }
    for (const QRect& side : sides) {
        const QRect place = onScreen(side, screen);
        if (keepClear.isEmpty() || !place.intersects(keepClear)) {
            return place;
        }
    }
    // Every side covers it: the corner of the screen farthest from it.
    const QPoint away(
        keepClear.center().x() < screen.center().x() ? screen.right() - size.width() + 1 : screen.left(),
        keepClear.center().y() < screen.center().y() ? screen.bottom() - size.height() + 1 : screen.top());
    return onScreen(QRect(away, size), screen);
}

} // namespace platform
