#ifndef KIT_SERVER_WAYLAND_SURFACEPIXELS_H
#define KIT_SERVER_WAYLAND_SURFACEPIXELS_H

#include "DeviceScale.h"
#include "DrawList.h"

namespace kit::server {

// Where a window's title bar and content lie in its buffer at a scale. The
// buffer is the surface's logical size times the scale, rounded, as
// wp_fractional_scale_v1 asks, so that the compositor shows it pixel for
// pixel. The content has exactly the rows the renderer gives it on its own,
// as the offscreen driver draws it; the bar above takes the rest.
class SurfacePixels {
public:
    SurfacePixels(render::DeviceScale scale, int width, int title_height, int content_height);

    int BufferWidth() const { return width_; }
    int BufferHeight() const { return title_rows_ + content_rows_; }
    int TitleRows() const { return title_rows_; }
    int ContentRows() const { return content_rows_; }
    // The buffer pixels the renderer paints for a logical area of the content.
    render::Rect ContentDamage(const render::Rect& area) const;
    // The logical point of the content drawn where the compositor says the
    // pointer is (surface coordinates, logical and fractional).
    void ContentAt(float sx, float sy, float* x, float* y) const;

private:
    render::DeviceScale scale_;
    int width_;
    int title_rows_;
    int content_rows_;
};

}  // namespace kit::server

#endif
