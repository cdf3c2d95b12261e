#ifndef KIT_INTERFACE_WINDOWINTERNALS_H
#define KIT_INTERFACE_WINDOWINTERNALS_H

// The private state of a BWindow, shared by its source files.

#include <Message.h>
#include <Window.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DisplayServer.h"

struct BWindow::Internals {
    std::string title;
    BRect frame;
    window_type type = B_TITLED_WINDOW;
    uint32 flags = 0;
    uint32 workspace = B_CURRENT_WORKSPACE;
    kit::server::WindowId id = kit::server::kNoWindow;
    kit::server::WindowId parent = kit::server::kNoWindow;

    BView* top = nullptr;  // root of the view tree, the window's size
    BButton* default_button = nullptr;
    BView* focus = nullptr;
    BView* mouse_view = nullptr;  // got the press; gets the release
    BView* hover_view = nullptr;  // under the pointer at the last move

    struct Shortcut {
        std::unique_ptr<BMessage> message;
        BHandler* target = nullptr;  // null: the window
    };
    std::map<std::pair<uint32, uint32>, Shortcut> shortcuts;  // by key and modifiers

    bool shown_once = false;
    bool hidden = true;
    bool active = false;    // has the desktop's focus
    bool released = false;  // gone from the server and the window list
    std::atomic<bool> dirty{true};
    std::atomic<bool> update_posted{false};
    std::vector<std::string> announcements;  // for the next tree a reader gets

    kit::server::WindowInfo Info() const;
};

namespace kit {
// Asks a running window to redraw; handled by the window itself.
constexpr uint32 kUpdateMessage = 0x5F555044;  // '_UPD'

// Focusable for a listening reader alone (BView::SetAccessibleFocusable).
bool ReaderFocusable(const BView& view);
// What Tab, a reader's grab and the focus kept for a reader may land on now.
bool TakesFocus(const BView& view);

struct WindowAccess {
    static server::WindowId Id(const BWindow* window);
};
}  // namespace kit

#endif
