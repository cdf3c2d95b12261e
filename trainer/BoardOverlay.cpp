#include "BoardOverlay.h"

#include <AppDefs.h>
#include <Control.h>
#include <Font.h>
#include <Message.h>

#include <algorithm>
#include <cmath>

#include "PentovaView.h"
#include "Translate.h"

namespace {

constexpr float kOutset = 2;  // the ring lies just outside what it marks
// A category's button has its score label right beside it: its ring lies
// just inside the button instead.
constexpr float kInset = 1;
constexpr float kPen = 2;
constexpr float kRadius = 4;
const rgb_color kRingColor = {225, 110, 0, 255};
// A held die: a heavy dark blue frame on its box and a tab in the gap below,
// clear of the ring, which lies just outside the box.
const rgb_color kHeldColor = {0, 55, 140, 255};
const rgb_color kHeldTextColor = {255, 255, 255, 255};
constexpr float kHeldPen = 3;
constexpr float kTabGap = 4;     // from the box, beyond the ring
constexpr float kTabHeight = 8;  // the gap to the hold button below
constexpr float kTabTextSize = 8;
constexpr float kTabBaseline = 7;  // from the tab's top
// TRANSLATORS: on a small tab over a held die: a word of four to six capitals,
// none reaching below the line (no J or Q): the hold button starts under it.
constexpr const char* kHeldText = pentova::noop("HELD");
// The player's move in a review: purple, 5:1 on the board's grey, a pen's
// width and a gap inside the best's ring, clear of the held frame too.
const rgb_color kChosenColor = {150, 0, 130, 255};
constexpr float kChosenInset = 5;

bool sameFrames(const std::vector<BRect>& a, const std::vector<BRect>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const BRect& x, const BRect& y) { return x == y; });
}

// Descends into the last visible child that holds the point and repeats there; a view with no such
// child is the answer itself. Once a child is chosen, its siblings are not tried.
BView* topmostAt(BView* view, BPoint point) {
    // `point` in `view`'s coordinates; later children lie on top.
    for (int32 i = view->CountChildren() - 1; i >= 0; --i) {
        BView* child = view->ChildAt(i);
        if (child->IsHidden() || !child->Frame().Contains(point)) continue;
        return topmostAt(child, child->ConvertFromParent(point));
    }
    return view;
}

}  // namespace

BoardOverlay::BoardOverlay(BRect frame, BView* board)
    : BView(frame, "overlay", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW), board_(board) {
    SetViewColor(B_TRANSPARENT_COLOR);
}

void BoardOverlay::mark(const std::vector<BRect>& frames) {
    if (sameFrames(frames, marks_)) return;
    marks_ = frames;
    Invalidate();
}

void BoardOverlay::markChosen(const std::vector<BRect>& frames) {
    if (sameFrames(frames, chosen_)) return;
    chosen_ = frames;
    Invalidate();
}

void BoardOverlay::markHeld(const std::vector<BRect>& dice) {
    if (sameFrames(dice, held_)) return;
    held_ = dice;
    Invalidate();
}

BRect BoardOverlay::tabFor(BRect frame) {
    const float top = frame.bottom + kTabGap;
    return BRect(frame.left, top, frame.right, top + kTabHeight - 1);
}

void BoardOverlay::Draw(BRect /*updateRect*/) {
    BFont font(be_bold_font);
    font.SetSize(kTabTextSize);
    SetFont(&font, B_FONT_ALL);
    for (const BRect& frame : held_) {
        SetHighColor(kHeldColor);
        BRect box = ConvertFromWindow(frame);
        // The pen is centred on the path: inset by half of it to stay on the box.
        box.InsetBy(kHeldPen / 2, kHeldPen / 2);
        SetPenSize(kHeldPen);
        StrokeRect(box);
        SetPenSize(1);
        const BRect tab = ConvertFromWindow(tabFor(frame));
        FillRect(tab);
        SetHighColor(kHeldTextColor);
        const char* held = pentova::tr(kHeldText);
        const float width = StringWidth(held);
        DrawString(
            held, BPoint(std::round(tab.left + (tab.Width() - width) / 2), tab.top + kTabBaseline));
    }
    SetHighColor(kRingColor);
    SetPenSize(kPen);
    for (const BRect& frame : marks_) {
        BRect ring = ConvertFromWindow(frame);
        if (isCategory(frame))
            ring.InsetBy(kInset, kInset);
        else
            ring.InsetBy(-kOutset, -kOutset);
        StrokeRoundRect(ring, kRadius, kRadius);
    }
    SetHighColor(kChosenColor);
    for (const BRect& frame : chosen_) {
        BRect ring = ConvertFromWindow(frame);
        ring.InsetBy(kChosenInset, kChosenInset);
        StrokeRoundRect(ring, kRadius, kRadius);
    }
    SetPenSize(1);
}

bool BoardOverlay::isCategory(BRect frame) const {
    const BPoint centre((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    const auto* button = dynamic_cast<const BControl*>(beneath(ConvertFromWindow(centre)));
    const uint32 what = button && button->Message() ? button->Message()->what : 0;
    return what >= ID_ONES && what <= ID_FIVEKIND;
}

BView* BoardOverlay::beneath(BPoint where) const {
    const BPoint inBoard = board_->ConvertFromWindow(ConvertToWindow(where));
    // Null when the point is off the board; callers then forward nothing.
    if (!board_->Bounds().Contains(inBoard)) return nullptr;
    return topmostAt(board_, inBoard);
}

BPoint BoardOverlay::into(BView* view, BPoint where) const {
    return view->ConvertFromWindow(ConvertToWindow(where));
}

void BoardOverlay::MouseDown(BPoint where) {
    pressed_ = beneath(where);
    if (pressed_) pressed_->MouseDown(into(pressed_, where));
}

void BoardOverlay::MouseUp(BPoint where) {
    // A release with no recorded press goes to the view under the pointer.
    BView* view = pressed_ ? pressed_ : beneath(where);
    pressed_ = nullptr;
    if (view) view->MouseUp(into(view, where));
}

void BoardOverlay::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) {
    // During a press the moves stay with the pressed view even outside it. The transit is worked
    // out from that view's bounds, since the one passed in describes the overlay.
    if (pressed_) {
        const BPoint local = into(pressed_, where);
        pressed_->MouseMoved(local,
                             pressed_->Bounds().Contains(local) ? B_INSIDE_VIEW : B_OUTSIDE_VIEW,
                             dragMessage);
        return;
    }
    // Leaving the overlay counts as having no view beneath, so the hovered one gets its exit.
    // Moving from view A to view B sends A an exit, then B an entry; further moves on B are sent
    // as inside.
    BView* view = transit == B_EXITED_VIEW ? nullptr : beneath(where);
    if (view != hovered_) {
        if (hovered_) hovered_->MouseMoved(into(hovered_, where), B_EXITED_VIEW, dragMessage);
        hovered_ = view;
        if (view) view->MouseMoved(into(view, where), B_ENTERED_VIEW, dragMessage);
    } else if (view) {
        view->MouseMoved(into(view, where), B_INSIDE_VIEW, dragMessage);
    }
}
