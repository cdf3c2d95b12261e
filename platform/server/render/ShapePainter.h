#ifndef KIT_SERVER_RENDER_SHAPEPAINTER_H
#define KIT_SERVER_RENDER_SHAPEPAINTER_H

// What views draw for themselves: lines, rectangles, round rectangles,
// ellipses and strings, aliased, so each covers exactly the pixels its
// geometry names.

#include "Canvas.h"
#include "DrawList.h"

namespace kit::render {

class ShapePainter {
public:
    explicit ShapePainter(Canvas& canvas) : canvas_(canvas) {}

    void Paint(const ShapeOp& op);
    void Paint(const StringOp& op);

    // The pixel whose centre is nearest to v (halves round up).
    static int64_t Snap(float v);
    // Whole pixels of pen width, at least one.
    static int64_t PenPixels(float pen);

private:
    void Line(const ShapeOp& op);
    void Area(const ShapeOp& op);
    void Plot(const ShapeOp& op, int64_t x, int64_t y);

    Canvas& canvas_;
};

}  // namespace kit::render

#endif
