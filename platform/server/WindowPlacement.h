#ifndef KIT_SERVER_WINDOWPLACEMENT_H
#define KIT_SERVER_WINDOWPLACEMENT_H

namespace kit::server {

// A rectangle on the screen in a driver's native units: position and size.
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenArea&) const = default;
};

// Where a native window goes: where it was asked to, while it fits inside
// the screen's work area (the screen less the desktop's panels); otherwise
// moved the least that brings it inside. A window larger than the work area
// keeps its top left corner, title and first controls there.
struct WindowPlacement {
    static ScreenArea Fit(const ScreenArea& window, const ScreenArea& work_area);
};

}  // namespace kit::server

#endif
