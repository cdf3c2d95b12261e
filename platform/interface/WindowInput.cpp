// BWindow's handling of the input messages the display server posts.

#include <AppDefs.h>
#include <Button.h>
#include <Control.h>
#include <Message.h>
#include <Messenger.h>
#include <View.h>
#include <Window.h>

#include <algorithm>
#include <vector>

#include "AccessLink.h"
#include "WindowInternals.h"

namespace {

// Descends into the last visible child that contains the point and never goes back to a sibling
// below it. With a child at (50, 20), the point (60, 30) becomes (10, 10) for the next level.
BView* TopmostAt(BView* view, BPoint point) {
    // `point` is in `view`'s coordinates; later children lie on top.
    for (int32 i = view->CountChildren() - 1; i >= 0; --i) {
        BView* child = view->ChildAt(i);
        if (child->IsHidden() || !child->Frame().Contains(point)) continue;
        return TopmostAt(child, child->ConvertFromParent(point));
    }
    return view;
}

bool Navigable(const BView* view) { return kit::TakesFocus(*view); }

// Takes the focus to act on input, reader or none: an enabled navigable view.
bool Operable(const BView& view) {
    if ((view.Flags() & B_NAVIGABLE) == 0) return false;
    const BControl* control = dynamic_cast<const BControl*>(&view);
    return control == nullptr || control->IsEnabled();
}

void CollectNavigable(BView* view, std::vector<BView*>& out) {
    for (int32 i = 0; i < view->CountChildren(); ++i) {
        BView* child = view->ChildAt(i);
        // Leaves out the whole subtree. A visible view that isn't navigable is still searched, so
        // controls inside plain containers are found.
        if (child->IsHidden()) continue;
        if (Navigable(child)) out.push_back(child);
        CollectNavigable(child, out);
    }
}

// Reading order: rows from the top, each from the left; the tree's order
// where two views start at the same place.
void SortForReading(std::vector<BView*>& views) {
    std::stable_sort(views.begin(), views.end(), [](const BView* a, const BView* b) {
        // Frames are relative to different parents, so only window coordinates compare. Rows match
        // on exact y: (80, 10) comes before (5, 11).
        const BPoint pa = a->ConvertToWindow(B_ORIGIN);
        const BPoint pb = b->ConvertToWindow(B_ORIGIN);
        if (pa.y != pb.y) return pa.y < pb.y;
        return pa.x < pb.x;
    });
}

constexpr uint32 kShortcutModifiers = B_SHIFT_KEY | B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY;

bool IsLetter(uint32 key) { return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'); }

// Letters in either case, and with or without Shift, are one shortcut.
std::pair<uint32, uint32> ShortcutKey(uint32 key, uint32 modifiers) {
    modifiers &= kShortcutModifiers;
    if (IsLetter(key)) {
        key |= 0x20;
        modifiers &= ~static_cast<uint32>(B_SHIFT_KEY);
    }
    return {key, modifiers};
}

}  // namespace

namespace kit {

bool ReaderFocusable(const BView& view) {
    if (!view.IsAccessibleFocusable() || view.IsAccessibleHidden()) return false;
    const AccessLink* link = AccessLink::Get();
    return link != nullptr && link->Listening();
}

bool TakesFocus(const BView& view) {
    // Nothing in a hidden part (a page put away) keeps or takes the focus.
    for (const BView* shown = &view; shown != nullptr; shown = shown->Parent()) {
        if (shown->IsHidden()) return false;
    }
    return ReaderFocusable(view) || Operable(view);
}

}  // namespace kit

void BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target) {
    Internals::Shortcut& shortcut = internals_->shortcuts[ShortcutKey(key, modifiers)];
    shortcut.message.reset(message);
    shortcut.target = target;
}

void BWindow::RemoveShortcut(uint32 key, uint32 modifiers) {
    internals_->shortcuts.erase(ShortcutKey(key, modifiers));
}

bool BWindow::HasShortcut(uint32 key, uint32 modifiers) const {
    return internals_->shortcuts.count(ShortcutKey(key, modifiers)) != 0;
}

bool BWindow::HandleShortcut(BMessage* message) {
    int32 key = 0;
    int32 modifiers = 0;
    if (message->FindInt32("key", &key) != B_OK) return false;
    message->FindInt32("modifiers", &modifiers);
    const auto found = internals_->shortcuts.find(
        ShortcutKey(static_cast<uint32>(key), static_cast<uint32>(modifiers)));
    if (found == internals_->shortcuts.end() || !found->second.message) return false;
    BHandler* target = found->second.target;
    // Through a messenger: the target may belong to another looper (the application).
    BMessenger(target != nullptr ? target : this).SendMessage(found->second.message.get());
    return true;
}

BView* BWindow::FindView(BPoint point) const {
    BView* top = internals_->top;
    if (!Bounds().Contains(point)) return nullptr;
    BView* found = TopmostAt(top, point);
    // The root is internal, so a point on bare window background gives null, like one outside the
    // window.
    return found == top ? nullptr : found;
}

void BWindow::HandleMouse(BMessage* message) {
    Internals& in = *internals_;
    BPoint where;
    if (message->FindPoint("where", &where) != B_OK) return;
    switch (message->what) {
        case B_MOUSE_DOWN: {
            BView* view = FindView(where);
            in.mouse_view = view;
            if (view != nullptr) view->MouseDown(view->ConvertFromWindow(where));
            break;
        }
        case B_MOUSE_UP: {
            // The view that got the press gets the release, wherever the pointer is by then.
            // Without one, the view under the pointer gets it.
            BView* view = in.mouse_view != nullptr ? in.mouse_view : FindView(where);
            // Cleared before the call, so the capture is over whatever MouseUp() does.
            in.mouse_view = nullptr;
            if (view != nullptr) view->MouseUp(view->ConvertFromWindow(where));
            break;
        }
        case B_MOUSE_MOVED: {
            // While a button is held, only the captured view hears of moves, and hover_view stays
            // as it was. After a drag from A to B, the first free move sends A its exit and B its
            // entry.
            if (BView* captured = in.mouse_view) {
                const BPoint local = captured->ConvertFromWindow(where);
                const uint32 transit =
                    captured->Bounds().Contains(local) ? B_INSIDE_VIEW : B_OUTSIDE_VIEW;
                captured->MouseMoved(local, transit, nullptr);
                break;
            }
            BView* view = FindView(where);
            if (view != in.hover_view) {
                if (BView* left = in.hover_view) {
                    left->MouseMoved(left->ConvertFromWindow(where), B_EXITED_VIEW, nullptr);
                }
                in.hover_view = view;
                if (view != nullptr) {
                    view->MouseMoved(view->ConvertFromWindow(where), B_ENTERED_VIEW, nullptr);
                }
            } else if (view != nullptr) {
                view->MouseMoved(view->ConvertFromWindow(where), B_INSIDE_VIEW, nullptr);
            }
            break;
        }
        default:
            break;
    }
}

void BWindow::HandleKey(BMessage* message) {
    Internals& in = *internals_;
    int8 byte = 0;
    if (message->FindInt8("byte", &byte) != B_OK) return;
    const char bytes[2] = {static_cast<char>(byte), '\0'};
    if (message->what == B_KEY_UP) {
        // Navigation and the default button act on the press alone.
        if (in.focus != nullptr) in.focus->KeyUp(bytes, 1);
        return;
    }
    if (HandleShortcut(message)) return;
    int32 modifiers = 0;
    message->FindInt32("modifiers", &modifiers);
    if (byte == B_TAB) {
        MoveFocus((modifiers & B_SHIFT_KEY) == 0);
        return;
    }
    if (byte == B_ENTER && in.default_button != nullptr) {
        if (in.default_button->IsEnabled()) in.default_button->Invoke();
        return;
    }
    if (in.focus != nullptr) in.focus->KeyDown(bytes, 1);
}

void BWindow::KeepFocusForReader() {
    // A reader speaks from the focus: never leave it nowhere, on a control
    // that cannot take it (a category just entered) or on nothing at start.
    Internals& in = *internals_;
    if (in.focus != nullptr && Navigable(in.focus)) return;
    if (in.default_button != nullptr && Navigable(in.default_button)) {
        in.default_button->MakeFocus(true);
        return;
    }
    std::vector<BView*> navigable;
    CollectNavigable(in.top, navigable);
    if (navigable.empty()) return;
    SortForReading(navigable);
    // One that acts, before one kept only to be read (a used category).
    const auto acts = std::find_if(navigable.begin(), navigable.end(),
                                   [](const BView* view) { return Operable(*view); });
    (acts != navigable.end() ? *acts : navigable.front())->MakeFocus(true);
}

void BWindow::MoveFocus(bool forward) {
    Internals& in = *internals_;
    std::vector<BView*> navigable;
    CollectNavigable(in.top, navigable);
    if (navigable.empty()) return;
    SortForReading(navigable);
    const int32 count = static_cast<int32>(navigable.size());
    // Stays -1 when nothing has the focus or its holder can't be navigated to now; the move then
    // starts at the first or last view.
    int32 current = -1;
    for (int32 i = 0; i < count; ++i) {
        if (navigable[i] == in.focus) current = i;
    }
    int32 next = 0;
    if (current < 0) {
        next = forward ? 0 : count - 1;
    } else {
        // Adding count - 1 steps back without going negative: with 4 views, back from 0 is (0 + 3)
        // % 4 = 3, and forward from 3 is 4 % 4 = 0.
        next = (current + (forward ? 1 : count - 1)) % count;
    }
    navigable[next]->MakeFocus(true);
}
