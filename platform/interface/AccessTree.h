#ifndef KIT_INTERFACE_ACCESSTREE_H
#define KIT_INTERFACE_ACCESSTREE_H

// What a screen reader may know of one window: its views as plain values,
// built on the window's thread and never changed after, so that another
// thread reads it without the window's lock.

#include <InterfaceDefs.h>
#include <Messenger.h>

#include <cstdint>
#include <string>
#include <vector>

#include "DisplayServer.h"

namespace kit {

// State bits of a node; the bridge maps them to the reader's states.
enum AccessState : uint32_t {
    kAccessFocusable = 1u << 0,
    kAccessFocused = 1u << 1,
    kAccessSensitive = 1u << 2,  // enabled: the user may operate it
    kAccessChecked = 1u << 3,
    kAccessShowing = 1u << 4,
    kAccessActive = 1u << 5,  // a window with the desktop's focus
    kAccessModal = 1u << 6,
    kAccessDefault = 1u << 7,  // the window's default button
    kAccessPressed = 1u << 8,
    kAccessPressable = 1u << 9,  // has the "click" action
};

struct AccessNode {
    uint32_t id = 0;      // the view's, unique in the process and never reused
    int32_t parent = -1;  // index in the tree, -1 for the window
    std::vector<int32_t> children;
    accessible_role role = B_ACCESSIBLE_ROLE_PANEL;
    std::string name;
    std::string description;
    std::string text;  // what a label shows, for the Text interface
    std::string key;   // the key that presses it ("Return" for a default button)
    uint32_t states = 0;
    int32_t left = 0, top = 0, width = 0, height = 0;  // in window coordinates
};

// What a program set on a view for readers (BView::SetAccessibleName ...).
struct AccessLabels {
    std::string name;
    std::string description;
    accessible_role role = B_ACCESSIBLE_ROLE_DEFAULT;
    bool hidden = false;
    bool focusable = false;  // while a reader listens
};

struct AccessTree {
    server::WindowId window = server::kNoWindow;
    int32_t screen_left = 0, screen_top = 0;  // the window's content on the screen
    std::vector<AccessNode> nodes;            // nodes[0] is the window; parents first
    std::vector<std::string> announcements;   // said since the window's last tree, oldest first
};

// Actions a reader asks for, posted to the window as kAccessActionMessage.
enum AccessAction : int32_t { kAccessClick = 0, kAccessGrabFocus = 1 };
constexpr uint32_t kAccessActionMessage = 0x5F415841;   // '_AXA': "node", "action"
constexpr uint32_t kAccessRefreshMessage = 0x5F415852;  // '_AXR': publish the tree now

}  // namespace kit

#endif
