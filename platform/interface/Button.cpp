#include <Button.h>
#include <Window.h>

#include "AccessTree.h"
#include "FontAccess.h"
#include "FrameBuilder.h"

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
                 uint32 resizingMode, uint32 flags)
    : BControl(frame, name, label, message, resizingMode, flags) {}

BButton::~BButton() = default;

void BButton::MouseDown(BPoint where) {
    if (!IsEnabled()) return;
    tracking_ = true;
    SetValue(Bounds().Contains(where) ? B_CONTROL_ON : B_CONTROL_OFF);
}

void BButton::MouseMoved(BPoint where, uint32 /*transit*/, const BMessage* /*dragMessage*/) {
    if (!tracking_) return;
    SetValue(Bounds().Contains(where) ? B_CONTROL_ON : B_CONTROL_OFF);
}

// Press inside, drag out, release outside: the value goes on, then off, and nothing is invoked.
// Dragging back in before the release turns it on again and invokes.
void BButton::MouseUp(BPoint where) {
    if (!tracking_) return;
    tracking_ = false;
    SetValue(B_CONTROL_OFF);
    // Disabled while pressed (by an earlier message): no invocation.
    if (IsEnabled() && Bounds().Contains(where)) Invoke();
}

void BButton::KeyDown(const char* bytes, int32 numBytes) {
    // Just the first byte counts; when disabled, the key goes on to BControl.
    if (numBytes >= 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER) && IsEnabled()) {
        Invoke();
        return;
    }
    BControl::KeyDown(bytes, numBytes);
}

void BButton::DetachedFromWindow() {
    tracking_ = false;
    BControl::DetachedFromWindow();
}

void BButton::MakeDefault(bool isDefault) {
    BWindow* window = Window();
    // Outside a window there is nowhere to record it, so the call has no effect; attach first.
    if (window == nullptr) return;
    if (isDefault) {
        window->SetDefaultButton(this);
    } else if (window->DefaultButton() == this) {
        // Reached just by the current default, so turning one button off leaves another's default
        // alone.
        window->SetDefaultButton(nullptr);
    }
}

bool BButton::IsDefault() const {
    const BWindow* window = Window();
    return window != nullptr && window->DefaultButton() == this;
}

bool BButton::IsPressed() const { return Value() == B_CONTROL_ON; }

void BButton::AppendDrawOps(kit::DrawContext& context) const {
    BFont font;
    GetFont(&font);
    kit::render::ButtonOp op;
    op.frame = context.frame;
    op.clip = context.clip;
    op.label = Label();
    op.font = kit::FontAccess::StyleOf(font);
    op.background = context.background;
    op.enabled = IsEnabled();
    op.pressed = IsPressed();
    op.is_default = IsDefault();
    op.focused = IsFocus();
    op.fit = true;
    context.list->ops.emplace_back(std::in_place_type<kit::render::ButtonOp>, std::move(op));
}

void BButton::AppendAccessible(kit::AccessNode& node) const {
    node.role = B_ACCESSIBLE_ROLE_PUSH_BUTTON;
    node.name = Label();
    node.states |= kit::kAccessPressable;
    if (!IsEnabled()) node.states &= ~kit::kAccessSensitive;
    if (IsPressed()) node.states |= kit::kAccessPressed;
    if (IsDefault()) {
        node.states |= kit::kAccessDefault;
        node.key = "Return";
    }
}

void BButton::AccessibleClick() {
    if (IsEnabled()) Invoke();
}
