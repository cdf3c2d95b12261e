#include "WindowPlacement.h"

#include <algorithm>

namespace kit::server {

namespace {
// The start of a span of `size` asked at `at`, kept within [start, start + room).
int FitSpan(int at, int size, int start, int room) {
    return std::max(std::min(at, start + room - size), start);
}
}  // namespace

ScreenArea WindowPlacement::Fit(const ScreenArea& window, const ScreenArea& work_area) {
    if (work_area.width <= 0 || work_area.height <= 0) return window;  // unknown: as asked
    ScreenArea placed = window;
    placed.x = FitSpan(window.x, window.width, work_area.x, work_area.width);
    placed.y = FitSpan(window.y, window.height, work_area.y, work_area.height);
    return placed;
}

}  // namespace kit::server
