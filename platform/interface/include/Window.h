#ifndef _WINDOW_H
#define _WINDOW_H

// A window: a looper whose thread starts at the first Show(), holding a tree
// of views. Its frame is the content area in screen coordinates.

#include <InterfaceDefs.h>
#include <Looper.h>
#include <Rect.h>
#include <View.h>

#include <memory>

class BButton;

namespace kit {
class AccessBuilder;
class FrameBuilder;
struct WindowAccess;
}  // namespace kit

enum window_type {
    B_UNTYPED_WINDOW = 0,
    B_TITLED_WINDOW = 1,
    B_MODAL_WINDOW = 3,
    B_DOCUMENT_WINDOW = 11,
    B_BORDERED_WINDOW = 20,
    B_FLOATING_WINDOW = 21,
};

// Window flags.
constexpr uint32 B_NOT_MOVABLE = 0x1;
constexpr uint32 B_NOT_RESIZABLE = 0x2;
constexpr uint32 B_NOT_H_RESIZABLE = 0x4;
constexpr uint32 B_NOT_V_RESIZABLE = 0x8;
constexpr uint32 B_AVOID_FRONT = 0x10;
constexpr uint32 B_NOT_CLOSABLE = 0x20;
constexpr uint32 B_NOT_ZOOMABLE = 0x40;
constexpr uint32 B_NOT_MINIMIZABLE = 0x4000;

constexpr uint32 B_CURRENT_WORKSPACE = 0;
constexpr uint32 B_ALL_WORKSPACES = 0xFFFFFFFF;

class BWindow : public BLooper {
public:
    BWindow(BRect frame, const char* title, window_type type, uint32 flags,
            uint32 workspace = B_CURRENT_WORKSPACE);
    // Deletes the views. Windows are deleted by Quit(), not by the caller.
    ~BWindow() override;

    // The first call starts the window's thread and shows the window.
    virtual void Show();
    virtual void Hide();
    bool IsHidden() const;

    // The view joins the window at once: AttachedToWindow() runs during this
    // call, for the view and every view under it.
    void AddChild(BView* view, BView* sibling = NULL);
    bool RemoveChild(BView* view);
    BView* ChildAt(int32 index) const;
    int32 CountChildren() const;
    BView* FindView(const char* name) const;
    BView* FindView(BPoint point) const;  // the topmost view under a window point

    const char* Title() const;
    void SetTitle(const char* title);
    BRect Frame() const;   // screen coordinates
    BRect Bounds() const;  // window coordinates: left top 0, 0
    void MoveTo(float x, float y);
    window_type Type() const;
    uint32 Flags() const;
    uint32 Workspaces() const;

    // A key pressed with the modifiers (the desktop's Ctrl is B_CONTROL_KEY;
    // Shift is ignored for letters, whose case does not matter) sends a copy
    // of the message to the target, or to the window. A function key may
    // have no modifier. The window owns the message; a second shortcut for
    // the same key and modifiers replaces the first.
    void AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target = NULL);
    void RemoveShortcut(uint32 key, uint32 modifiers);
    bool HasShortcut(uint32 key, uint32 modifiers) const;

    void SetDefaultButton(BButton* button);
    BButton* DefaultButton() const;
    BView* CurrentFocus() const;

    // Tells a screen reader, if one listens, what just happened (a roll, a
    // score), spoken without moving the focus. Window's thread, locked.
    void AnnounceAccessible(const char* text);

    // The window got or lost the desktop's focus (B_WINDOW_ACTIVATED).
    virtual void WindowActivated(bool active);
    bool IsActive() const;

    // Default: true.
    bool QuitRequested() override;
    // Closes the window and deletes it with its views (from another thread:
    // with the window locked).
    void Quit() override;
    thread_id Run() override;
    void MessageReceived(BMessage* message) override;
    // Input messages go to the views (mouse: the view under the pointer, or
    // the one that got the press; keys: navigation, the default button, then
    // the focused view); everything else as for any looper.
    void DispatchMessage(BMessage* message, BHandler* handler) override;

    // Builds the window's frame from its view tree now (normally done after
    // each message when something changed).
    void UpdateIfNeeded();

protected:
    void AfterDispatch() override;
    void LoopStarted() override;

private:
    friend class BAlert;
    friend class BView;
    friend class kit::AccessBuilder;
    friend class kit::FrameBuilder;
    friend struct kit::WindowAccess;
    struct Internals;

    BView* TopView() const;
    void ViewAttached(BView* view);
    void ViewDetached(BView* view);
    void MarkDirty();
    void SetFocus(BView* view, BView* requester);
    void SetModalParent(BWindow* parent);
    void SubmitFrame();
    void HandleMouse(BMessage* message);
    void HandleKey(BMessage* message);
    bool HandleShortcut(BMessage* message);
    void MoveFocus(bool forward);
    void KeepFocusForReader();
    void ReleaseServerWindow();
    void PublishAccessible();
    void AccessibleAction(BMessage* message);

    std::unique_ptr<Internals> internals_;
};

#endif
