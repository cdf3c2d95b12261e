#include <Alert.h>
#include <AppDefs.h>
#include <Button.h>
#include <Message.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "AlertIconView.h"
#include "AlertWait.h"
#include "LooperCore.h"
#include "LooperRegistry.h"
#include "TextBlockView.h"
#include "Translate.h"
#include "WindowInternals.h"

namespace {

constexpr uint32 kButtonMessage = 0x5F414C42;  // '_ALB': "which" button was invoked
constexpr float kMinWidth = 310;
constexpr float kStripeWidth = 30;
constexpr float kIconLeft = 18;
constexpr float kIconTop = 6;
constexpr float kIconSize = 32;
constexpr float kTextLeft = 55;
constexpr float kTextTop = 6;
constexpr float kMargin = 10;
constexpr float kButtonHeight = 24;
constexpr float kButtonSpacing = 8;
constexpr float kUsualButtonWidth = 75;
constexpr float kButtonPadding = 20;
constexpr float kFallbackLineHeight = 13;
constexpr float kDefaultLeft = 200;
constexpr float kDefaultTop = 200;
constexpr rgb_color kStripeColor = {184, 184, 184, 255};

// Split by hand: a string stream would link the C++ locale into every program.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    // Blank lines are kept but a final line break adds none: "a\n\nb" gives three lines, "a\n"
    // one. Empty text still gives one empty line, so the height computed from the count is never
    // zero.
    while (!text.empty()) {
        const size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

kit::render::IconKind IconFor(alert_type type) {
    switch (type) {
        case B_IDEA_ALERT:
            return kit::render::IconKind::Idea;
        case B_WARNING_ALERT:
            return kit::render::IconKind::Warning;
        case B_STOP_ALERT:
            return kit::render::IconKind::Stop;
        // Also reached for B_EMPTY_ALERT, but Layout adds no icon for that type.
        default:
            return kit::render::IconKind::Info;
    }
}

const char* IconName(alert_type type) {
    switch (type) {
        case B_IDEA_ALERT:
            return pentova::trc("alert icon", "Idea");
        case B_WARNING_ALERT:
            return pentova::trc("alert icon", "Warning");
        case B_STOP_ALERT:
            return pentova::trc("alert icon", "Stop");
        default:
            return pentova::trc("alert icon", "Information");
    }
}

BRect Placement(float width, float height) {
    // Over the window of the calling thread, a little above its middle.
    if (BWindow* parent = dynamic_cast<BWindow*>(kit::CurrentLooper())) {
        const BRect frame = parent->Frame();
        // A parent 400 wide at left 100 puts an alert 310 wide at 100 + 90 / 2 = 145. Dividing the
        // spare height by 3 instead of 2 is what lifts it above the middle.
        const float left = frame.left + (frame.Width() - width) / 2;
        const float top = frame.top + (frame.Height() - height) / 3;
        return BRect(left, top, left + width, top + height);
    }
    return BRect(kDefaultLeft, kDefaultTop, kDefaultLeft + width, kDefaultTop + height);
}

}  // namespace

// The base window gets a placeholder frame; Layout computes the real one once the buttons exist,
// since their labels decide the width.
BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
               const char* button2, button_width width, alert_type type)
    : BWindow(BRect(0, 0, kMinWidth, kMinWidth), title, B_MODAL_WINDOW,
              B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_CLOSABLE | B_NOT_MINIMIZABLE),
      text_(text != nullptr ? text : ""),
      type_(type),
      wait_(std::make_shared<kit::AlertWait>()) {
    const char* labels[3] = {button0, button1, button2};
    for (const char* label : labels) {
        // The first null label ends the list, so a label after a gap is ignored and the indexes
        // stay contiguous from 0.
        if (label == nullptr) break;
        BMessage* message = new BMessage(kButtonMessage);
        message->AddInt32("which", button_count_);
        buttons_[button_count_] =
            new BButton(BRect(0, 0, kUsualButtonWidth, kButtonHeight), label, label, message);
        ++button_count_;
    }
    Layout(width);
    if (BWindow* parent = dynamic_cast<BWindow*>(kit::CurrentLooper())) SetModalParent(parent);
}

BAlert::~BAlert() {
    // Whoever waits in Go() learns the answer once the alert is gone.
    wait_->Answer(result_);
}

void BAlert::Layout(button_width width) {
    BFont font;
    const std::vector<std::string> lines = Lines(text_);
    float text_width = 0;
    for (const std::string& line : lines)
        text_width = std::max(text_width, font.StringWidth(line.c_str()));
    font_height height;
    font.GetHeight(&height);
    const float metrics_height = height.ascent + height.descent + height.leading;
    const float line_height = metrics_height > 0 ? metrics_height : kFallbackLineHeight;
    const float text_height = line_height * static_cast<float>(lines.size());

    std::vector<float> widths;
    float widest = 0;
    for (int32 i = 0; i < button_count_; ++i) {
        const float label = font.StringWidth(buttons_[i]->Label()) + kButtonPadding;
        const float usual =
            width == B_WIDTH_FROM_LABEL ? label : std::max(kUsualButtonWidth, label);
        widths.push_back(usual);
        widest = std::max(widest, usual);
    }
    if (width == B_WIDTH_FROM_WIDEST) std::fill(widths.begin(), widths.end(), widest);
    float buttons_width = 0;
    for (float w : widths) buttons_width += w + kButtonSpacing;

    const float window_width = std::max(
        {kMinWidth, kTextLeft + text_width + kMargin, kTextLeft + buttons_width + kMargin});
    const float content_bottom = std::max(kTextTop + text_height, kIconTop + kIconSize);
    const float window_height = content_bottom + kMargin + kButtonHeight + kMargin;

    const BRect frame = Placement(window_width, window_height);
    internals_->frame = frame;
    BView* top = TopView();
    top->ResizeTo(window_width, window_height);

    BView* stripe = new BView(BRect(0, 0, kStripeWidth - 1, window_height), "stripe",
                              B_FOLLOW_TOP_BOTTOM, B_WILL_DRAW);
    stripe->SetViewColor(kStripeColor);
    stripe->SetAccessibleHidden(true);  // decoration
    AddChild(stripe);
    if (type_ != B_EMPTY_ALERT) {
        BView* icon = new kit::AlertIconView(
            BRect(kIconLeft, kIconTop, kIconLeft + kIconSize - 1, kIconTop + kIconSize - 1),
            IconFor(type_));
        icon->SetAccessibleRole(B_ACCESSIBLE_ROLE_IMAGE);
        icon->SetAccessibleName(IconName(type_));
        AddChild(icon);
    }
    text_view_ = new kit::TextBlockView(
        BRect(kTextLeft, kTextTop, window_width - kMargin, kTextTop + text_height), "text",
        text_.c_str());
    AddChild(text_view_);

    // Right to left from the bottom right corner; the last one given is rightmost.
    float right = window_width - kMargin;
    const float bottom = window_height - kMargin;
    for (int32 i = button_count_ - 1; i >= 0; --i) {
        BButton* button = buttons_[i];
        button->MoveTo(right - widths[i], bottom - kButtonHeight);
        button->ResizeTo(widths[i], kButtonHeight);
        AddChild(button);
        right -= widths[i] + kButtonSpacing;
    }
    if (button_count_ > 0) buttons_[button_count_ - 1]->MakeDefault(true);
    // Read from the right: the stripe, the icon and the text there, the
    // default button leftmost.
    if (ui_right_to_left()) ui_mirror_children(top);
    kit::server::DisplayServer::Get().UpdateWindow(internals_->id, internals_->Info());
}

// Shows the alert and blocks until it has ended; returns the chosen button's index, or -1 without
// an answer. The wait object and the looper core are copied to locals first, because the alert may
// be deleted before this returns.
int32 BAlert::Go() {
    std::shared_ptr<kit::AlertWait> wait = wait_;
    std::shared_ptr<kit::LooperCore> core = kit::LooperRegistry::Get().Find(this);
    BLooper* caller = kit::CurrentLooper();
    std::shared_ptr<kit::LooperCore> caller_core =
        caller != nullptr ? kit::LooperRegistry::Get().Find(caller) : nullptr;
    // Set up before Show(), since the alert may be answered as soon as it is visible.
    wait->waiter = caller_core;
    kit::AlertWait::Register(wait);
    Show();
    // The caller's looper is free for others (and idle) during the wait.
    int32 locks = 0;
    if (caller_core) {
        {
            std::lock_guard<std::mutex> lock(wait->mutex);
            // The check and the flag change share the mutex that guards the answer, so the wait is
            // not marked after an answer already seen.
            if (!wait->answered) caller_core->SetModalWait(true);
        }
        // The lock is recursive, so every level is released and the count kept for Reacquire,
        // which restores the caller's nesting.
        locks = caller_core->ReleaseAll();
    }
    // Quit() from another thread requires the alert's lock. A failed Lock() means the looper is
    // already gone and there is nothing left to close.
    if (!wait->Wait() && core && core->Lock()) {
        // Shut down before an answer: close the alert from here.
        Quit();
    }
    // `this` may be gone from here on.
    if (core) core->Join();
    kit::AlertWait::Unregister(wait);
    if (caller_core) {
        caller_core->Reacquire(locks);
        caller_core->SetModalWait(false);
    }
    std::lock_guard<std::mutex> lock(wait->mutex);
    return wait->answered ? wait->result : -1;
}

BButton* BAlert::ButtonAt(int32 index) const {
    if (index < 0 || index >= button_count_) return nullptr;
    return buttons_[index];
}

int32 BAlert::CountButtons() const { return button_count_; }

const char* BAlert::Text() const { return text_.c_str(); }

alert_type BAlert::Type() const { return type_; }

void BAlert::MessageReceived(BMessage* message) {
    if (message->what == kButtonMessage) {
        int32 which = -1;
        // A message without an index is dropped and the alert stays open.
        if (message->FindInt32("which", &which) == B_OK) Finish(which);
        return;
    }
    BWindow::MessageReceived(message);
}

// Escape sent to the window itself invokes the rightmost button, so it takes the same message path
// as a press. The key is consumed even when that button is disabled; without buttons it gets the
// window's normal handling.
void BAlert::DispatchMessage(BMessage* message, BHandler* handler) {
    int8 byte = 0;
    if (message->what == B_KEY_DOWN && handler == this &&
        message->FindInt8("byte", &byte) == B_OK && byte == B_ESCAPE && button_count_ > 0) {
        BButton* cancel = buttons_[button_count_ - 1];
        if (cancel->IsEnabled()) cancel->Invoke();
        return;
    }
    BWindow::DispatchMessage(message, handler);
}

// The result must be stored before Quit(), which leads to the destructor that passes it to the
// waiter.
void BAlert::Finish(int32 index) {
    result_ = index;
    Quit();
}
