/*
 * Walks the view tree depth first and flattens it into a single draw list. Each visit turns a
 * view's parent-relative frame into window coordinates, narrows the clip and hands both down to
 * the children, along with the colour behind them. While Draw() runs, `drawing_` points at the
 * visit's context, which is what lets the drawing calls record.
 */
#include "FrameBuilder.h"

#include <View.h>
#include <Window.h>

#include <algorithm>
#include <cmath>

namespace kit {

render::Rect FrameBuilder::ToRect(const BRect& rect) {
    // Floor rather than a cast, which would round toward zero: -0.5 becomes -1, not 0.
    return render::Rect{static_cast<int32_t>(std::floor(rect.left)),
                        static_cast<int32_t>(std::floor(rect.top)),
                        static_cast<int32_t>(std::floor(rect.right)),
                        static_cast<int32_t>(std::floor(rect.bottom))};
}

render::Color FrameBuilder::ToColor(rgb_color color) {
    return render::Color{color.red, color.green, color.blue, color.alpha};
}

render::Rect FrameBuilder::Intersect(const render::Rect& a, const render::Rect& b) {
    return render::Rect{std::max(a.left, b.left), std::max(a.top, b.top),
                        std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

render::DrawList FrameBuilder::Build(BWindow& window) {
    render::DrawList list;
    const BRect bounds = window.Bounds();
    // Edges are inclusive: a rect from 0 to 99 has width 99 but covers 100 pixels.
    list.width = bounds.IntegerWidth() + 1;
    list.height = bounds.IntegerHeight() + 1;
    BView* top = window.TopView();
    // The top view is not visited; its colour becomes the list's background.
    list.background = ToColor(top->ViewColor());
    const render::Rect clip = ToRect(bounds);
    for (BView* child : top->children_) {
        Visit(*child, 0, 0, clip, list.background, list);
    }
    return list;
}

void FrameBuilder::Visit(BView& view, float origin_x, float origin_y,
                         const render::Rect& parent_clip, render::Color background,
                         render::DrawList& list) {
    if (view.IsHidden()) return;
    const BRect frame = view.Frame().OffsetByCopy(origin_x, origin_y);
    DrawContext context;
    context.list = &list;
    context.frame = ToRect(frame);
    context.clip = Intersect(context.frame, parent_clip);
    context.background = background;
    context.origin_x = frame.left;
    context.origin_y = frame.top;
    // Nothing is visible, and since children are clipped to this view, the whole subtree can be
    // skipped.
    if (context.clip.Empty()) return;
    view.AppendDrawOps(context);
    if ((view.Flags() & B_WILL_DRAW) != 0) {
        view.drawing_ = &context;
        view.Draw(view.Bounds());
        // The context lives on this stack frame, so the pointer must not outlast the call.
        view.drawing_ = nullptr;
    }

    // Children are drawn over this view's own colour when it paints one.
    render::Color behind = background;
    // Read after Draw(), so a colour set there already counts for the children.
    const rgb_color own = view.ViewColor();
    if ((view.Flags() & B_WILL_DRAW) != 0 && own != B_TRANSPARENT_COLOR) behind = ToColor(own);
    for (BView* child : view.children_) {
        Visit(*child, frame.left, frame.top, context.clip, behind, list);
    }
}

}  // namespace kit
