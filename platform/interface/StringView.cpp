#include <StringView.h>

#include "AccessTree.h"
#include "FontAccess.h"
#include "FrameBuilder.h"

BStringView::BStringView(BRect frame, const char* name, const char* text, uint32 resizingMode,
                         uint32 flags)
    : BView(frame, name, resizingMode, flags), text_(text != nullptr ? text : "") {}

BStringView::~BStringView() = default;

void BStringView::AttachedToWindow() {
    // Direct children of the window's top view get null here and keep their colour.
    if (BView* parent = Parent()) SetViewColor(parent->ViewColor());
    BView::AttachedToWindow();
}

void BStringView::SetText(const char* text) {
    const std::string copy = text != nullptr ? text : "";
    if (copy == text_) return;
    text_ = copy;
    Invalidate();
}

// The pointer goes stale at the next SetText() that changes the text.
const char* BStringView::Text() const { return text_.c_str(); }

void BStringView::SetAlignment(alignment flag) {
    if (alignment_ == flag) return;
    alignment_ = flag;
    Invalidate();
}

alignment BStringView::Alignment() const { return alignment_; }

void BStringView::AppendDrawOps(kit::DrawContext& context) const {
    if (text_.empty()) return;
    BFont font;
    GetFont(&font);
    kit::render::TextOp op;
    op.frame = context.frame;
    op.clip = context.clip;
    op.text = text_;
    op.font = kit::FontAccess::StyleOf(font);
    op.color = kit::FrameBuilder::ToColor(HighColor());
    op.fit = true;
    switch (alignment_) {
        case B_ALIGN_RIGHT:
            op.align = kit::render::HAlign::Right;
            break;
        case B_ALIGN_CENTER:
            op.align = kit::render::HAlign::Center;
            break;
        default:
            op.align = kit::render::HAlign::Left;
            break;
    }
    context.list->ops.emplace_back(std::in_place_type<kit::render::TextOp>, std::move(op));
}

void BStringView::AppendAccessible(kit::AccessNode& node) const {
    node.role = B_ACCESSIBLE_ROLE_LABEL;
    node.name = text_;
    node.text = text_;
}
