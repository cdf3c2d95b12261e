#include <AppDefs.h>
#include <Button.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include "AccessBuilder.h"
#include "AccessLink.h"
#include "FrameBuilder.h"
#include "LooperCore.h"
#include "WindowInternals.h"
#include "WindowList.h"

// Copies the whole current state, not a difference, so setters must store the new value before
// they pass Info() to UpdateWindow().
kit::server::WindowInfo BWindow::Internals::Info() const {
    kit::server::WindowInfo info;
    info.title = title;
    info.frame = kit::FrameBuilder::ToRect(frame);
    info.type = static_cast<uint32_t>(type);
    info.flags = flags;
    info.modal = type == B_MODAL_WINDOW;
    info.parent = parent;
    return info;
}

namespace kit {
server::WindowId WindowAccess::Id(const BWindow* window) {
    // Null maps to kNoWindow, so the caller needs no check of its own.
    return window != nullptr ? window->internals_->id : server::kNoWindow;
}
}  // namespace kit

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace)
    : BLooper(title), internals_(std::make_unique<Internals>()) {
    Internals& in = *internals_;
    in.title = title != nullptr ? title : "";
    in.frame = frame;
    in.type = type;
    in.flags = flags;
    in.workspace = workspace;
    // Bounds() reads in.frame, so the frame has to be stored by now.
    in.top = new BView(Bounds(), "top view", B_FOLLOW_ALL, B_WILL_DRAW);
    in.top->window_ = this;
    AddHandler(in.top);
    // Info() reads title, frame, type and flags, so those are set first. The id returned here is
    // the key for every later server call.
    in.id = kit::server::DisplayServer::Get().AddWindow(in.Info(), this);
    kit::WindowList::Get().Add(this);
}

BWindow::~BWindow() {
    // Does nothing if Quit() already released the window; it matters for a window deleted without
    // Quit().
    ReleaseServerWindow();
    Internals& in = *internals_;
    BView* top = in.top;
    // The views go while internals_ still exists, because ViewDetached() clears pointers and marks
    // the window dirty there.
    delete top;  // detaches and deletes every view
    in.top = nullptr;
}

void BWindow::ReleaseServerWindow() {
    Internals& in = *internals_;
    if (in.released) return;
    in.released = true;
    // The link hears of a window at its first Show(), so one that was never shown has nothing to
    // withdraw.
    if (kit::AccessLink* link = kit::AccessLink::Get(); link != nullptr && in.shown_once)
        link->WindowGone(in.id);
    // Reverses the constructor's order: the window leaves the list before its id becomes invalid
    // at the server.
    kit::WindowList::Get().Remove(this);
    kit::server::DisplayServer::Get().RemoveWindow(in.id);
}

BView* BWindow::TopView() const { return internals_->top; }

// The first call also starts the looper; later calls only undo a Hide(). Calls don't nest, so one
// Show() undoes two Hide() calls.
void BWindow::Show() {
    Internals& in = *internals_;
    if (!in.shown_once) {
        in.shown_once = true;
        in.hidden = false;
        // The first frame is ready when the window appears.
        in.dirty = false;
        SubmitFrame();
        kit::server::DisplayServer::Get().ShowWindow(in.id, true);
        if (kit::AccessLink* link = kit::AccessLink::Get())
            link->WindowShown(in.id, BMessenger(this));
        // Comes last, so the window's thread starts after the frame has been submitted and the
        // server and link have been told.
        Run();
        return;
    }
    if (!in.hidden) return;
    in.hidden = false;
    kit::server::DisplayServer::Get().ShowWindow(in.id, true);
}

void BWindow::Hide() {
    Internals& in = *internals_;
    // A window starts out hidden, so a Hide() before the first Show() has no effect and doesn't
    // cancel that Show().
    if (in.hidden) return;
    in.hidden = true;
    kit::server::DisplayServer::Get().ShowWindow(in.id, false);
}

bool BWindow::IsHidden() const { return internals_->hidden; }

void BWindow::AddChild(BView* view, BView* sibling) { internals_->top->AddChild(view, sibling); }

bool BWindow::RemoveChild(BView* view) { return internals_->top->RemoveChild(view); }

BView* BWindow::ChildAt(int32 index) const { return internals_->top->ChildAt(index); }

int32 BWindow::CountChildren() const { return internals_->top->CountChildren(); }

BView* BWindow::FindView(const char* name) const {
    // Starts at the top view's children, so the internal root is not itself a match, even for its
    // own name.
    for (BView* child : internals_->top->children_) {
        if (BView* found = child->FindView(name)) return found;
    }
    return nullptr;
}

const char* BWindow::Title() const { return internals_->title.c_str(); }

void BWindow::SetTitle(const char* title) {
    Internals& in = *internals_;
    in.title = title != nullptr ? title : "";
    SetName(title);
    kit::server::DisplayServer::Get().UpdateWindow(in.id, in.Info());
}

BRect BWindow::Frame() const { return internals_->frame; }

// Same size with the origin at zero: a frame of (100, 50, 300, 200) gives (0, 0, 200, 150).
BRect BWindow::Bounds() const { return internals_->frame.OffsetToCopy(0, 0); }

void BWindow::MoveTo(float x, float y) {
    Internals& in = *internals_;
    // Keeps the size, so Bounds() is unchanged and no redraw is marked.
    in.frame.OffsetTo(x, y);
    kit::server::DisplayServer::Get().UpdateWindow(in.id, in.Info());
}

window_type BWindow::Type() const { return internals_->type; }

uint32 BWindow::Flags() const { return internals_->flags; }

uint32 BWindow::Workspaces() const { return internals_->workspace; }

void BWindow::SetModalParent(BWindow* parent) {
    Internals& in = *internals_;
    // Keeps the parent's id rather than a pointer, so nothing dangles here if the parent is
    // deleted first.
    in.parent = parent != nullptr ? parent->internals_->id : kit::server::kNoWindow;
    kit::server::DisplayServer::Get().UpdateWindow(in.id, in.Info());
}

void BWindow::SetDefaultButton(BButton* button) {
    Internals& in = *internals_;
    if (in.default_button == button) return;
    // Both the button losing the role and the one gaining it need a redraw.
    if (in.default_button != nullptr) in.default_button->Invalidate();
    in.default_button = button;
    if (button != nullptr) button->Invalidate();
}

BButton* BWindow::DefaultButton() const { return internals_->default_button; }

BView* BWindow::CurrentFocus() const { return internals_->focus; }

void BWindow::SetFocus(BView* view, BView* requester) {
    Internals& in = *internals_;
    if (view == nullptr) {
        // Only the holder can give up the focus. If B has taken it from A, a late release by A is
        // ignored and B keeps it.
        if (in.focus != requester) return;
        in.focus = nullptr;
        requester->Invalidate();
        return;
    }
    if (in.focus == view) return;
    if (in.focus != nullptr) in.focus->Invalidate();
    in.focus = view;
    view->Invalidate();
}

bool BWindow::QuitRequested() { return true; }

void BWindow::Quit() {
    // Gone from the screen and the application's list at once; deleted when
    // the thread is done with it.
    ReleaseServerWindow();
    // Stays last, since the window may be deleted from here on and its members must not be
    // touched.
    BLooper::Quit();
}

thread_id BWindow::Run() { return BLooper::Run(); }

void BWindow::MessageReceived(BMessage* message) { BLooper::MessageReceived(message); }

void BWindow::DispatchMessage(BMessage* message, BHandler* handler) {
    if (handler == this) {
        switch (message->what) {
            case B_MOUSE_DOWN:
            case B_MOUSE_UP:
            case B_MOUSE_MOVED:
                HandleMouse(message);
                return;
            case B_KEY_DOWN:
            case B_KEY_UP:
                HandleKey(message);
                return;
            case kit::kUpdateMessage:
                // Draws nothing itself: the pass after dispatch does that. Clearing the flag lets
                // the next change from another thread post again.
                internals_->update_posted = false;
                return;
            case B_WINDOW_ACTIVATED: {
                bool active = false;
                if (message->FindBool("active", &active) != B_OK) return;
                // WindowActivated() runs only on a real change, and after the store, so IsActive()
                // already agrees inside the hook.
                if (internals_->active == active) return;
                internals_->active = active;
                WindowActivated(active);
                return;
            }
            case kit::kAccessActionMessage:
                AccessibleAction(message);
                return;
            case kit::kAccessRefreshMessage:
                return;  // published after every message anyway
            default:
                break;
        }
    }
    BLooper::DispatchMessage(message, handler);
}

void BWindow::UpdateIfNeeded() {
    // The flag is cleared before the frame is built, so a change made meanwhile sets it again and
    // isn't lost.
    if (internals_->dirty.exchange(false)) SubmitFrame();
}

void BWindow::AfterDispatch() {
    UpdateIfNeeded();
    PublishAccessible();
}

void BWindow::LoopStarted() {
    // Catches changes made after Show() built its frame but before the looper counted as running,
    // for which MarkDirty() posts nothing.
    UpdateIfNeeded();
    PublishAccessible();
}

void BWindow::PublishAccessible() {
    kit::AccessLink* link = kit::AccessLink::Get();
    if (link == nullptr || !link->Listening() || internals_->released) return;
    KeepFocusForReader();
    UpdateIfNeeded();  // the focus drawn as the reader hears it
    std::shared_ptr<kit::AccessTree> tree = kit::AccessBuilder::Build(*this);
    tree->announcements = std::move(internals_->announcements);
    internals_->announcements.clear();
    link->Publish(std::move(tree));
}

void BWindow::AnnounceAccessible(const char* text) {
    kit::AccessLink* link = kit::AccessLink::Get();
    if (link == nullptr || !link->Listening() || text == nullptr || text[0] == '\0') return;
    // A flood of announcements between two trees keeps only the newest few.
    constexpr size_t kMaxPending = 8;
    std::vector<std::string>& pending = internals_->announcements;
    // Two views telling the same news say it once.
    for (const std::string& said : pending) {
        if (said == text) return;
    }
    if (pending.size() >= kMaxPending) pending.erase(pending.begin());
    pending.emplace_back(text);
}

void BWindow::AccessibleAction(BMessage* message) {
    int32 node = 0;
    int32 action = 0;
    if (message->FindInt32("node", &node) != B_OK || message->FindInt32("action", &action) != B_OK)
        return;
    BView* view = kit::AccessBuilder::Find(*this, static_cast<uint32>(node));
    if (view == nullptr || view == internals_->top) return;
    if (action == kit::kAccessClick) {
        view->AccessibleClick();
    } else if (action == kit::kAccessGrabFocus && kit::TakesFocus(*view)) {
        view->MakeFocus(true);
    }
}

void BWindow::WindowActivated(bool /*active*/) {}

bool BWindow::IsActive() const { return internals_->active; }

void BWindow::MarkDirty() {
    Internals& in = *internals_;
    // Any number of changes between two frames cost one redraw. The flag starts out true, so
    // changes before the first Show() end here.
    if (in.dirty.exchange(true)) return;
    // A change made from another thread (with the lock) still needs a redraw.
    kit::LooperCore& core = Core();
    // On the window's own thread the pass after dispatch will draw, so no message is needed.
    // update_posted is tested last, so it is set only when a message really is posted, and at most
    // one waits at a time.
    if (core.Running() && !core.OnOwnThread() && !in.update_posted.exchange(true)) {
        PostMessage(kit::kUpdateMessage);
    }
}

void BWindow::SubmitFrame() {
    kit::server::DisplayServer::Get().SubmitFrame(internals_->id, kit::FrameBuilder::Build(*this));
}

void BWindow::ViewAttached(BView* /*view*/) { MarkDirty(); }

void BWindow::ViewDetached(BView* view) {
    Internals& in = *internals_;
    // These are plain pointers that don't own the view; one left behind would send later input to
    // a view no longer in the window.
    if (in.focus == view) in.focus = nullptr;
    if (in.mouse_view == view) in.mouse_view = nullptr;
    if (in.hover_view == view) in.hover_view = nullptr;
    if (in.default_button == view) in.default_button = nullptr;
    MarkDirty();
}
