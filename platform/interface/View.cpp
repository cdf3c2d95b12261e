#include <View.h>
#include <Window.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "AccessTree.h"
#include "FontAccess.h"
#include "FrameBuilder.h"

namespace {
// The same grey that ui_color() gives for B_PANEL_BACKGROUND_COLOR.
constexpr rgb_color kDefaultViewColor = {216, 216, 216, 255};
constexpr rgb_color kDefaultHighColor = {0, 0, 0, 255};
constexpr rgb_color kDefaultLowColor = {216, 216, 216, 255};

// Readers name objects by these; never reused, so a stale name finds nothing.
uint32 NextAccessId() {
    static std::atomic<uint32> next{1};
    // The ids just have to differ between threads that create views, so no memory ordering is
    // needed.
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name),
      frame_(frame),
      resizing_mode_(resizingMode),
      flags_(flags),
      view_color_(kDefaultViewColor),
      high_color_(kDefaultHighColor),
      low_color_(kDefaultLowColor),
      font_(be_plain_font),
      access_id_(NextAccessId()) {}

BView::~BView() {
    // Virtual calls on this object now end in BView, so a subclass's own detach hooks don't run
    // from here; calling RemoveSelf() before deletion runs them. Children are still whole, and
    // their hooks do run.
    if (window_ != nullptr) DetachTree();
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
    // Children go with their parent, last first.
    while (!children_.empty()) {
        BView* child = children_.back();
        children_.pop_back();
        // Cleared so that the child's destructor doesn't reach back into this list.
        child->parent_ = nullptr;
        delete child;
    }
}

void BView::AddChild(BView* view, BView* sibling) {
    // A view has one parent at a time: remove it from the old one first, or the call is silently
    // ignored.
    if (view == nullptr || view == this || view->parent_ != nullptr) return;
    // An unknown sibling yields end(), so the view is appended, as with null.
    auto position = std::find(children_.begin(), children_.end(), sibling);
    children_.insert(sibling == nullptr ? children_.end() : position, view);
    view->parent_ = this;
    if (window_ != nullptr) {
        // `parent_` is set before this, so AttachedToWindow() can already ask for Parent().
        view->AttachTree(window_, true);
        // Runs once the subtree is attached, so AllAttached() can rely on the descendants.
        view->CallAllAttached();
        Invalidate();
    }
}

void BView::AttachTree(BWindow* window, bool /*direct*/) {
    // Set before the hook, so a child added from AttachedToWindow() is attached by AddChild()
    // itself.
    window_ = window;
    window->AddHandler(this);
    window->ViewAttached(this);
    AttachedToWindow();
    // Children the hook added are attached already.
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->window_ == nullptr) children_[i]->AttachTree(window, false);
    }
}

void BView::CallAllAttached() {
    // Children first, so the subtree's root gets its AllAttached() last.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->CallAllAttached();
    AllAttached();
}

// Works bottom up: the children leave first, then this view's hooks run while Window() still
// answers. The pointer is cleared last.
void BView::DetachTree() {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i]->window_ != nullptr) children_[i]->DetachTree();
    }
    AllDetached();
    DetachedFromWindow();
    BWindow* window = window_;
    window->ViewDetached(this);
    window->RemoveHandler(this);
    window_ = nullptr;
}

bool BView::RemoveChild(BView* view) {
    if (view == nullptr || view->parent_ != this) return false;
    BWindow* window = window_;
    if (view->window_ != nullptr) view->DetachTree();
    // Erased after detaching, so the hooks still find the view in its parent. Nothing is deleted;
    // the view now belongs to the caller.
    children_.erase(std::remove(children_.begin(), children_.end(), view), children_.end());
    view->parent_ = nullptr;
    if (window != nullptr) Invalidate();
    return true;
}

bool BView::RemoveSelf() { return parent_ != nullptr && parent_->RemoveChild(this); }

BView* BView::ChildAt(int32 index) const {
    if (index < 0 || static_cast<size_t>(index) >= children_.size()) return nullptr;
    return children_[index];
}

int32 BView::CountChildren() const { return static_cast<int32>(children_.size()); }

BView* BView::NextSibling() const {
    if (parent_ == nullptr) return nullptr;
    const auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() || it + 1 == siblings.end() ? nullptr : *(it + 1);
}

BView* BView::PreviousSibling() const {
    if (parent_ == nullptr) return nullptr;
    const auto& siblings = parent_->children_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() || it == siblings.begin() ? nullptr : *(it - 1);
}

BView* BView::Parent() const {
    // The top view stays hidden from its children: a view placed directly in the window sees no
    // parent.
    if (parent_ != nullptr && window_ != nullptr && parent_ == window_->TopView()) return nullptr;
    return parent_;
}

BWindow* BView::Window() const { return window_; }

// Depth first, starting with this view itself; the first match in child order wins.
BView* BView::FindView(const char* name) const {
    if (name == nullptr) return nullptr;
    if (Name() != nullptr && strcmp(Name(), name) == 0) return const_cast<BView*>(this);
    for (BView* child : children_) {
        if (BView* found = child->FindView(name)) return found;
    }
    return nullptr;
}

void BView::AttachedToWindow() {}
void BView::AllAttached() {}
void BView::DetachedFromWindow() {}
void BView::AllDetached() {}
void BView::Draw(BRect /*updateRect*/) {}
void BView::MouseDown(BPoint /*where*/) {}
void BView::MouseUp(BPoint /*where*/) {}
void BView::MouseMoved(BPoint /*where*/, uint32 /*transit*/, const BMessage* /*dragMessage*/) {}
void BView::KeyDown(const char* /*bytes*/, int32 /*numBytes*/) {}
void BView::KeyUp(const char* /*bytes*/, int32 /*numBytes*/) {}

void BView::MakeFocus(bool focus) {
    if (window_ == nullptr) return;
    // Null asks to give focus up; the second argument says which view is asking.
    window_->SetFocus(focus ? this : nullptr, this);
}

void BView::MessageReceived(BMessage* message) { BHandler::MessageReceived(message); }

BRect BView::Frame() const { return frame_; }

// The frame moved to the origin: (10, 20, 109, 69) gives (0, 0, 99, 49).
BRect BView::Bounds() const { return frame_.OffsetToCopy(0, 0); }

void BView::MoveTo(float x, float y) {
    frame_.OffsetTo(x, y);
    Invalidate();
}

void BView::ResizeTo(float width, float height) {
    // Width is the distance between inclusive edges: 99 covers 100 pixels.
    frame_.right = frame_.left + width;
    frame_.bottom = frame_.top + height;
    Invalidate();
}

uint32 BView::Flags() const { return flags_; }

void BView::SetFlags(uint32 flags) {
    flags_ = flags;
    Invalidate();
}

uint32 BView::ResizingMode() const { return resizing_mode_; }

bool BView::IsFocus() const { return window_ != nullptr && window_->CurrentFocus() == this; }

// Just this view's own flag; inside a hidden parent it can still be false.
bool BView::IsHidden() const { return hidden_; }

void BView::Hide() {
    if (hidden_) return;
    hidden_ = true;
    Invalidate();
}

void BView::Show() {
    if (!hidden_) return;
    hidden_ = false;
    Invalidate();
}

BPoint BView::ConvertToParent(BPoint point) const {
    return BPoint(point.x + frame_.left, point.y + frame_.top);
}

BPoint BView::ConvertFromParent(BPoint point) const {
    return BPoint(point.x - frame_.left, point.y - frame_.top);
}

BRect BView::ConvertToParent(BRect rect) const {
    return rect.OffsetByCopy(frame_.left, frame_.top);
}

BRect BView::ConvertFromParent(BRect rect) const {
    return rect.OffsetByCopy(-frame_.left, -frame_.top);
}

BPoint BView::ConvertToWindow(BPoint point) const {
    // Follows `parent_` rather than Parent(), so the top view's frame counts too. With a view at
    // (10, 20) in a parent at (100, 50) and a top view at the origin, (5, 5) becomes (15, 25),
    // then (115, 75).
    for (const BView* view = this; view != nullptr; view = view->parent_) {
        point = view->ConvertToParent(point);
    }
    return point;
}

BPoint BView::ConvertFromWindow(BPoint point) const {
    const BPoint origin = ConvertToWindow(B_ORIGIN);
    return BPoint(point.x - origin.x, point.y - origin.y);
}

BRect BView::ConvertToWindow(BRect rect) const {
    const BPoint origin = ConvertToWindow(B_ORIGIN);
    return rect.OffsetByCopy(origin.x, origin.y);
}

BRect BView::ConvertFromWindow(BRect rect) const {
    const BPoint origin = ConvertToWindow(B_ORIGIN);
    return rect.OffsetByCopy(-origin.x, -origin.y);
}

void BView::SetViewColor(rgb_color color) {
    if (view_color_ == color) return;
    view_color_ = color;
    Invalidate();
}

void BView::SetViewColor(uchar red, uchar green, uchar blue, uchar alpha) {
    SetViewColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::ViewColor() const { return view_color_; }

void BView::SetHighColor(rgb_color color) {
    if (high_color_ == color) return;
    high_color_ = color;
    // Drawing state set in Draw() needs no second frame.
    if (drawing_ == nullptr) Invalidate();
}

void BView::SetHighColor(uchar red, uchar green, uchar blue, uchar alpha) {
    SetHighColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::HighColor() const { return high_color_; }

void BView::SetLowColor(rgb_color color) {
    if (low_color_ == color) return;
    low_color_ = color;
    // Drawing state set in Draw() needs no second frame.
    if (drawing_ == nullptr) Invalidate();
}

void BView::SetLowColor(uchar red, uchar green, uchar blue, uchar alpha) {
    SetLowColor(rgb_color{red, green, blue, alpha});
}

rgb_color BView::LowColor() const { return low_color_; }

void BView::SetFont(const BFont* font, uint32 mask) {
    if (font == nullptr) return;
    BFont updated = font_;
    if ((mask & B_FONT_ALL) == B_FONT_ALL) {
        updated = *font;
    } else {
        if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
            // Takes the face but keeps the size. From plain 10 px and a bold 12 px argument,
            // B_FONT_FAMILY_AND_STYLE gives bold 10 px, while B_FONT_SIZE gives plain 12 px.
            kit::render::FontStyle font_style = kit::FontAccess::StyleOf(updated);
            font_style.face = kit::FontAccess::StyleOf(*font).face;
            updated = kit::FontAccess::FromStyle(font_style);
        }
        if ((mask & B_FONT_SIZE) != 0) updated.SetSize(font->Size());
    }
    if (updated == font_) return;
    font_ = updated;
    // As with the colours, Draw() may switch fonts without each frame asking for the next.
    if (drawing_ == nullptr) Invalidate();
}

void BView::GetFont(BFont* font) const {
    if (font != nullptr) *font = font_;
}

float BView::StringWidth(const char* string) const { return font_.StringWidth(string); }

void BView::Invalidate() {
    if (window_ != nullptr) window_->MarkDirty();
}

// There is no partial redraw: the rect is ignored and the whole window is marked.
void BView::Invalidate(BRect /*rect*/) { Invalidate(); }

void BView::AppendDrawOps(kit::DrawContext& context) const {
    // Without B_WILL_DRAW or with a transparent colour, what lies behind stays visible.
    if ((flags_ & B_WILL_DRAW) == 0 || view_color_ == B_TRANSPARENT_COLOR) return;
    context.list->ops.emplace_back(std::in_place_type<kit::render::FillOp>, context.frame,
                                   context.clip, kit::FrameBuilder::ToColor(view_color_));
}

void BView::SetAccessibleName(const char* name) {
    // Allocated on first use; null means that nothing was overridden.
    if (!access_) access_ = std::make_unique<kit::AccessLabels>();
    access_->name = name != nullptr ? name : "";
}

void BView::SetAccessibleDescription(const char* description) {
    if (!access_) access_ = std::make_unique<kit::AccessLabels>();
    access_->description = description != nullptr ? description : "";
}

void BView::SetAccessibleRole(accessible_role role) {
    if (!access_) access_ = std::make_unique<kit::AccessLabels>();
    access_->role = role;
}

void BView::SetAccessibleHidden(bool hidden) {
    if (!access_) access_ = std::make_unique<kit::AccessLabels>();
    access_->hidden = hidden;
}

bool BView::IsAccessibleHidden() const { return access_ && access_->hidden; }

void BView::SetAccessibleFocusable(bool focusable) {
    if (!access_) access_ = std::make_unique<kit::AccessLabels>();
    access_->focusable = focusable;
}

bool BView::IsAccessibleFocusable() const { return access_ && access_->focusable; }

void BView::AppendAccessible(kit::AccessNode& node) const {
    // A view without children is mere filler to a reader; with children it groups them.
    node.role = children_.empty() ? B_ACCESSIBLE_ROLE_FILLER : B_ACCESSIBLE_ROLE_PANEL;
}

void BView::AccessibleClick() {}
