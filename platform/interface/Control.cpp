#include <Control.h>
#include <Message.h>
#include <Window.h>

#include "WindowInternals.h"

BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
                   uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags), BInvoker(message), label_(label ? label : "") {}

BControl::~BControl() = default;

void BControl::AttachedToWindow() {
    // Controls are drawn over their parent's colour, as on the platform.
    if (BView* parent = Parent()) SetViewColor(parent->ViewColor());
    BView::AttachedToWindow();
}

void BControl::MakeFocus(bool focus) {
    if (focus && !enabled_ && !kit::ReaderFocusable(*this)) return;
    BView::MakeFocus(focus);
}

void BControl::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A disabled control must not keep the keyboard.
    if (!enabled_ && IsFocus()) BView::MakeFocus(false);
    Invalidate();
}

bool BControl::IsEnabled() const { return enabled_; }

void BControl::SetLabel(const char* label) {
    const std::string text = label != nullptr ? label : "";
    if (text == label_) return;
    label_ = text;
    Invalidate();
}

const char* BControl::Label() const { return label_.c_str(); }

void BControl::SetValue(int32 value) {
    if (value_ == value) return;
    value_ = value;
    Invalidate();
}

int32 BControl::Value() const { return value_; }

status_t BControl::Invoke(BMessage* message) {
    BMessage* source = message != nullptr ? message : Message();
    if (source == nullptr) return B_BAD_VALUE;
    // The copy keeps the stored message free of "source"; otherwise each invocation would add one
    // more pointer to it.
    BMessage copy(*source);
    // A pointer field loses its type, and the BView* may differ from the BControl* address, so
    // receivers must read it as BView*.
    copy.AddPointer("source", static_cast<BView*>(this));
    return BInvoker::Invoke(&copy);
}

BLooper* BControl::DefaultTargetLooper() const { return Window(); }
