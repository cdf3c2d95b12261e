/*
 * Draws rings on a transparent layer over the board and relays the mouse to whichever board view
 * lies under the pointer. The overlay and the board share only the window's coordinates, so marks
 * are kept in those and points are converted through them. A press ties later moves and the
 * release to one view; without a press, the view last hovered is remembered so that it can be told
 * when the pointer leaves.
 */
#include "BoardOverlay.h"

#include <AppDefs.h>

#include <algorithm>

namespace {

constexpr float kOutset = 2;  // the ring lies just outside what it marks
constexpr float kPen = 2;
constexpr float kRadius = 4;
const rgb_color kRingColor = {225, 110, 0, 255};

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
    // Unchanged marks cause no redraw. The sizes are compared first because std::equal reads as
    // many elements from marks_ as `frames` has. The same frames in another order count as a
    // change.
    if (frames.size() == marks_.size() &&
        std::equal(frames.begin(), frames.end(), marks_.begin(),
                   [](const BRect& a, const BRect& b) { return a == b; }))
        return;
    marks_ = frames;
    Invalidate();
}

void BoardOverlay::Draw(BRect /*updateRect*/) {
    SetHighColor(kRingColor);
    SetPenSize(kPen);
    for (const BRect& frame : marks_) {
        BRect ring = ConvertFromWindow(frame);
        // A negative inset grows the rectangle: an edge pair 10 and 50 becomes 8 and 52.
        ring.InsetBy(-kOutset, -kOutset);
        StrokeRoundRect(ring, kRadius, kRadius);
    }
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
