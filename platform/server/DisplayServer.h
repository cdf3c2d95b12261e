#ifndef KIT_SERVER_DISPLAYSERVER_H
#define KIT_SERVER_DISPLAYSERVER_H

// The display server: the table of windows with their latest frame, the
// modal rule for input, and the one input path that every driver (and the
// headless test interface) feeds. Thread-safe.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DeviceScale.h"
#include "DrawList.h"
#include "Driver.h"
#include "TextMetrics.h"

class BLooper;
class BMessage;

namespace kit::server {

using WindowId = uint32_t;
constexpr WindowId kNoWindow = 0;

struct WindowInfo {
    std::string title;
    render::Rect frame;           // content area in screen coordinates, inclusive
    uint32_t type = 0;            // window_type
    uint32_t flags = 0;           // window flags (B_NOT_RESIZABLE ...)
    bool modal = false;           // input to the application's other windows is dropped while shown
    WindowId parent = kNoWindow;  // the window a modal one belongs to
};

// What a driver sees of one window.
struct WindowState {
    WindowId id = kNoWindow;
    WindowInfo info;
    bool shown = false;
    uint64_t generation = 0;                        // bumped by every SubmitFrame
    std::shared_ptr<const render::DrawList> frame;  // latest frame, may be null before the first
};

// Kit key codes, as in the "byte" field of B_KEY_DOWN.
enum Key : uint32_t {
    kKeyEnter = 10,
    kKeyTab = 9,
    kKeySpace = 32,
    kKeyEscape = 27,
    kKeyBackspace = 8,
    kKeyLeftArrow = 28,
    kKeyRightArrow = 29,
    kKeyUpArrow = 30,
    kKeyDownArrow = 31,
    kKeyF1 = 0x110,  // "key"; its "byte" is B_FUNCTION_KEY (16)
};
// Letters and digits come as their characters ('a', 'A' with Shift, '7').
// Modifier bits, as in the "modifiers" field.
enum Modifier : uint32_t { kModShift = 0x1, kModControl = 0x4, kModOption = 0x40 };

// What the platform said of a key, for a screen reader: its keysym, its key
// code and the platform's own modifier mask (X11's bits).
struct KeySource {
    uint32_t keysym = 0;
    uint32_t keycode = 0;
    uint32_t state = 0;
};

// A key press or release on its way to a window.
struct KeyEvent {
    WindowId window = kNoWindow;
    bool press = true;
    uint32_t key = 0;  // the kit's key, 0 for one the kit has no use for
    uint32_t modifiers = 0;
    KeySource source;
    int64_t when = 0;  // microseconds, steady clock
};

// Keys go here first while it wants them (a screen reader's bridge); it hands
// back through DeliverKey, in order, every key its reader did not take. It
// never blocks: the caller may be a driver's thread.
class KeyFilter {
public:
    virtual ~KeyFilter() = default;
    virtual bool Wants() const = 0;
    virtual void Offer(const KeyEvent& event) = 0;
};

class DisplayServer {
public:
    // The server of the running application; created with it.
    static DisplayServer& Get();

    // Installs the driver the next application opens (tests: headless,
    // screenshots: offscreen). Without one the application opens the driver
    // named by KIT_DRIVER, or else the first automatic one in the driver
    // table that opens.
    static void InstallDriver(std::unique_ptr<Driver> driver);

    // --- called by the kit's windows (any thread) ---
    WindowId AddWindow(const WindowInfo& info, BLooper* looper);
    void UpdateWindow(WindowId id, const WindowInfo& info);
    void ShowWindow(WindowId id, bool shown);
    void SubmitFrame(WindowId id, render::DrawList frame);
    // After this returns no input is posted to the window's looper again.
    void RemoveWindow(WindowId id);

    // --- the input path: drivers and the headless test interface (any thread) ---
    // Coordinates are window content coordinates. Input to a window other than
    // the open modal one is dropped, not queued. Each returns whether the event
    // was delivered to a window.
    bool MouseDown(WindowId id, float x, float y, uint32_t buttons = 1, uint32_t modifiers = 0);
    bool MouseUp(WindowId id, float x, float y, uint32_t modifiers = 0);
    bool MouseMoved(WindowId id, float x, float y, uint32_t buttons = 0);
    bool KeyDown(WindowId id, uint32_t key, uint32_t modifiers = 0);
    // A key let go (B_KEY_UP), from drivers whose platform reports releases.
    bool KeyUp(WindowId id, uint32_t key, uint32_t modifiers = 0);
    // A key press or release from a driver that knows its platform's key:
    // offered to the key filter first when it wants keys, else as KeyDown or
    // KeyUp (nothing for key 0).
    bool Key(WindowId id, bool press, uint32_t key, uint32_t modifiers, const KeySource& source);
    // A key the filter gives back: to the window as any key.
    bool DeliverKey(const KeyEvent& event);
    static void InstallKeyFilter(KeyFilter* filter);  // lives as long as the process
    bool CloseRequested(WindowId id);
    // The native window got or lost the desktop's focus: B_WINDOW_ACTIVATED
    // to the window, modal or not.
    bool WindowActivated(WindowId id, bool active);
    // An action a screen reader asks of a window, as input: dropped under
    // another window's modal, and while the window already has
    // kMaxQueuedAssistive messages waiting, so that a reader's flood stays
    // bounded and leaves the player's own input its room.
    static constexpr size_t kMaxQueuedAssistive = 32;
    bool AssistiveAction(WindowId id, BMessage& message);
    // Files dropped on a window: one B_REFS_RECEIVED with every file under
    // "refs", sent to the application. An empty list sends nothing.
    bool FilesDropped(WindowId id, const std::vector<std::string>& paths);

    // --- read by drivers and tests ---
    std::vector<WindowState> Windows() const;  // in creation order
    bool Window(WindowId id, WindowState* out) const;
    WindowId ModalWindow() const;  // kNoWindow when none is shown

    Driver* ActiveDriver() const;
    void Wake();  // wakes the main loop

    // Text as the driver measures it (any thread); every size is zero
    // before the first driver opened.
    TextMetrics& Text() const;

    // The desktop's scale: device pixels per logical pixel (1.25, 2), the
    // same for every window. 1 until the open driver sets it (from the
    // desktop's setting, or as asked, as the screenshot tool does). Frames
    // and input stay logical: drivers scale them as DeviceScale places pixels.
    render::DeviceScale Scale() const;
    void SetScale(render::DeviceScale scale);

    // --- called by BApplication on its thread ---
    // Opens the installed driver (or one from the table); not B_OK with its one-line error.
    status_t OpenDriver(std::string* error);
    // Closes and drops the driver; every window is forgotten.
    void CloseDriver();

    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

private:
    DisplayServer();
    ~DisplayServer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kit::server

#endif
