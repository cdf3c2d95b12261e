#ifndef KIT_SERVER_RENDER_BOXPAINTER_H
#define KIT_SERVER_RENDER_BOXPAINTER_H

#include "Canvas.h"
#include "DrawList.h"

namespace kit::render {

// A box's border: engraved (fancy), a single line (plain) or none. The
// inside is left alone; the views in the box paint their own backgrounds.
class BoxPainter {
public:
    explicit BoxPainter(Canvas& canvas) : canvas_(canvas) {}
    void Paint(const BoxOp& op);

private:
    Canvas& canvas_;
};

}  // namespace kit::render

#endif
