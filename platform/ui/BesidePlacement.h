#pragma once

#include <QRect>
#include <QSize>

namespace platform {

// Where a small tool window (the find window) stands: beside `window`, on the first side where
// the screen has room for all of it (right, left, below, above), so that it covers nothing of the
// window; where no side has room, on the screen, on the first side whose place leaves `keepClear`
// (the match it shows) uncovered. All in global coordinates, frames included.
QRect placeBeside(const QRect& window, const QSize& size, const QRect& screen, const QRect& keepClear = {});

} // namespace platform
