/*
 * Draws a bordered panel: the box records one op with its geometry, its border and the colour
 * behind it, and leaves the painting to the display server. A changed border style asks for a new
 * frame.
 */
#include <Box.h>

#include "AccessTree.h"
#include "FrameBuilder.h"

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border)
    : BView(frame, name, resizingMode, flags), border_(border) {}

BBox::~BBox() = default;

void BBox::AttachedToWindow() {
    // Parent() is null directly under the window's top view; the box then keeps its own colour.
    if (BView* parent = Parent()) SetViewColor(parent->ViewColor());
    BView::AttachedToWindow();
}

void BBox::SetBorder(border_style border) {
    if (border_ == border) return;
    border_ = border;
    Invalidate();
}

border_style BBox::Border() const { return border_; }

void BBox::AppendDrawOps(kit::DrawContext& context) const {
    kit::render::BoxOp op;
    op.frame = context.frame;
    op.clip = context.clip;
    op.background = context.background;
    switch (border_) {
        case B_PLAIN_BORDER:
            op.border = kit::render::Border::Plain;
            break;
        case B_NO_BORDER:
            op.border = kit::render::Border::None;
            break;
        // Any other value falls back to the fancy border.
        default:
            op.border = kit::render::Border::Fancy;
            break;
    }
    context.list->ops.emplace_back(std::in_place_type<kit::render::BoxOp>, op);
}

void BBox::AppendAccessible(kit::AccessNode& node) const { node.role = B_ACCESSIBLE_ROLE_PANEL; }
