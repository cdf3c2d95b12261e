/*
 * Shows a block of static text as one multiline text op and exposes the same text to
 * accessibility. The text is set by the constructor, and null counts as empty.
 */
#include "TextBlockView.h"

#include "AccessTree.h"
#include "FontAccess.h"
#include "FrameBuilder.h"

namespace kit {

TextBlockView::TextBlockView(BRect frame, const char* name, const char* text)
    : BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
      text_(text != nullptr ? text : "") {}

void TextBlockView::AppendDrawOps(DrawContext& context) const {
    if (text_.empty()) return;
    BFont font;
    GetFont(&font);
    render::TextOp op;
    op.frame = context.frame;
    op.clip = context.clip;
    op.text = text_;
    op.font = kit::FontAccess::StyleOf(font);
    op.color = FrameBuilder::ToColor(HighColor());
    // This flag is what sets the op apart from BStringView's, which leaves it untouched.
    op.multiline = true;
    context.list->ops.emplace_back(std::in_place_type<render::TextOp>, std::move(op));
}

void TextBlockView::AppendAccessible(AccessNode& node) const {
    node.role = B_ACCESSIBLE_ROLE_LABEL;
    node.name = text_;
    node.text = text_;
}

}  // namespace kit
