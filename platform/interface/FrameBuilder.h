#ifndef KIT_INTERFACE_FRAMEBUILDER_H
#define KIT_INTERFACE_FRAMEBUILDER_H

// Turns a window's view tree into the draw list the display server paints.

#include <GraphicsDefs.h>
#include <Rect.h>

#include "DrawList.h"

class BView;
class BWindow;

namespace kit {

// What a view needs to append its ops: where it is in the window, what it
// is clipped to and the colour behind it.
struct DrawContext {
    render::DrawList* list = nullptr;
    render::Rect frame;        // the view's frame in window coordinates
    render::Rect clip;         // frame intersected with every ancestor's
    render::Color background;  // the colour the view is drawn over
    float origin_x = 0;        // the view's left top in window coordinates
    float origin_y = 0;
};

class FrameBuilder {
public:
    // Call with the window locked.
    // Each view's own ops, then Draw() for a B_WILL_DRAW view, then its
    // children. Call with the window locked, on its thread.
    static render::DrawList Build(BWindow& window);

    static render::Rect ToRect(const BRect& rect);
    static render::Color ToColor(rgb_color color);
    static render::Rect Intersect(const render::Rect& a, const render::Rect& b);

private:
    static void Visit(BView& view, float origin_x, float origin_y, const render::Rect& clip,
                      render::Color background, render::DrawList& list);
};

}  // namespace kit

#endif
