/*
 * Draws the alert's icon by appending one operation with frame, clip and icon kind to the
 * context's draw list; it paints nothing itself.
 */
#include "AlertIconView.h"

#include "FrameBuilder.h"

namespace kit {

AlertIconView::AlertIconView(BRect frame, render::IconKind kind)
    : BView(frame, "icon", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW), kind_(kind) {}

void AlertIconView::AppendDrawOps(DrawContext& context) const {
    context.list->ops.emplace_back(std::in_place_type<render::IconOp>, context.frame, context.clip,
                                   kind_);
}

}  // namespace kit
