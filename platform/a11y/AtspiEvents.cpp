#include "AtspiEvents.h"

#include <unordered_map>

#include "AtspiNames.h"
#include "AtspiObjects.h"
#include "BusConnection.h"
#include "DBusLibrary.h"
#include "MessageWriter.h"

namespace kit::a11y {

namespace {

using Object = WindowTrees::Object;

// Ids tie a node to its earlier self; its index may shift whenever other nodes come or go.
std::unordered_map<uint32_t, int32_t> IndexById(const AccessTree& tree) {
    std::unordered_map<uint32_t, int32_t> index;
    for (size_t i = 0; i < tree.nodes.size(); ++i)
        index[tree.nodes[i].id] = static_cast<int32_t>(i);
    return index;
}

// The place among the parent's children, not in nodes: with children {4, 7}, child 7 is at 1.
// Gives -1 if the parent doesn't list it.
int32_t PositionIn(const AccessTree& tree, int32_t parent, int32_t child) {
    const std::vector<int32_t>& children = tree.nodes[parent].children;
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i] == child) return static_cast<int32_t>(i);
    }
    return -1;
}

// Matches by address, so window must be the object that trees itself holds, not a copy.
int32_t WindowPosition(const WindowTrees& trees, const WindowTrees::Window& window) {
    const auto published = trees.Published();
    for (size_t i = 0; i < published.size(); ++i) {
        if (published[i] == &window) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

void AtspiEvents::Emit(const std::string& path, const char* interface, const char* member,
                       const std::string& detail, int32_t detail1, const Any& any) {
    // libdbus gives null when memory runs out; the event is then dropped.
    DBusMessage* signal = Dbus().message_new_signal(path.c_str(), interface, member);
    if (signal == nullptr) return;
    MessageWriter out(signal);
    // The body of an event is a string, two numbers, a variant and a property map, and the order
    // of these writes is its layout. Without a value to send, the variant holds the number 0, so
    // the signature stays the same.
    out.String(detail);
    out.Int32(detail1);
    out.Int32(0);
    if (any) {
        any(out);
    } else {
        out.Variant("i", [&] { out.Int32(0); });
    }
    out.Array("{sv}", [] {});
    bus_.Send(signal);
}

void AtspiEvents::Added(const WindowTrees::Window& window, int32_t index) {
    const Object object{&window, index};
    DBusMessage* signal =
        Dbus().message_new_signal(atspi::kCachePath, atspi::kCache, "AddAccessible");
    MessageWriter out(signal);
    objects_.CacheItem(out, object);
    bus_.Send(signal);
}

// Takes the tree the node was last in, as the current one no longer has it. Only its path is sent.
void AtspiEvents::Removed(const AccessTree& tree, int32_t index) {
    DBusMessage* signal =
        Dbus().message_new_signal(atspi::kCachePath, atspi::kCache, "RemoveAccessible");
    MessageWriter out(signal);
    out.Reference(objects_.BusName(), WindowTrees::PathOf(tree.nodes[index]));
    bus_.Send(signal);
}

void AtspiEvents::WindowChanged(const WindowTrees::Window& window, const AccessTree* old) {
    const AccessTree& tree = *window.tree;
    const std::string window_path = WindowTrees::PathOf(tree.nodes[0]);
    if (old == nullptr) {
        for (size_t i = 0; i < tree.nodes.size(); ++i) Added(window, static_cast<int32_t>(i));
        const Object object{&window, 0};
        Emit(atspi::kRootPath, atspi::kEventObject, "ChildrenChanged", "add",
             WindowPosition(trees_, window), [&](MessageWriter& out) {
                 out.Variant("(so)", [&] { objects_.Reference(out, object); });
             });
        Emit(window_path, atspi::kEventWindow, "Create", "", 0, [&](MessageWriter& out) {
            out.Variant("s", [&] { out.String(tree.nodes[0].name); });
        });
        // What a reader would have heard had it watched all along.
        for (size_t i = 0; i < tree.nodes.size(); ++i) {
            const AccessNode& node = tree.nodes[i];
            States(WindowTrees::PathOf(node), node.states, 0, kAccessActive | kAccessFocused);
            if (i == 0 && (node.states & kAccessActive) != 0)
                Emit(window_path, atspi::kEventWindow, "Activate", "", 0, nullptr);
        }
        return;
    }

    const auto before = IndexById(*old);
    const auto now = IndexById(tree);
    // Gone first, so that a reader never sees two objects in one place.
    for (size_t i = 1; i < old->nodes.size(); ++i) {
        const AccessNode& node = old->nodes[i];
        if (now.count(node.id) != 0) continue;
        const std::string parent = WindowTrees::PathOf(old->nodes[node.parent]);
        const std::string path = WindowTrees::PathOf(node);
        Emit(parent, atspi::kEventObject, "ChildrenChanged", "remove",
             PositionIn(*old, node.parent, static_cast<int32_t>(i)), [&](MessageWriter& out) {
                 out.Variant("(so)", [&] { out.Reference(objects_.BusName(), path); });
             });
        Removed(*old, static_cast<int32_t>(i));
    }
    for (size_t i = 1; i < tree.nodes.size(); ++i) {
        const AccessNode& node = tree.nodes[i];
        if (before.count(node.id) != 0) continue;
        Added(window, static_cast<int32_t>(i));
        const Object object{&window, static_cast<int32_t>(i)};
        Emit(WindowTrees::PathOf(tree.nodes[node.parent]), atspi::kEventObject, "ChildrenChanged",
             "add", PositionIn(tree, node.parent, static_cast<int32_t>(i)),
             [&](MessageWriter& out) {
                 out.Variant("(so)", [&] { objects_.Reference(out, object); });
             });
    }
    // The window's activation comes before the focus inside it, and a lost
    // focus before a new one.
    Compare(window, tree.nodes[0], old->nodes[0]);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 1; i < tree.nodes.size(); ++i) {
            const auto it = before.find(tree.nodes[i].id);
            if (it == before.end()) continue;
            const AccessNode& was = old->nodes[it->second];
            const bool losing = (was.states & ~tree.nodes[i].states & kAccessFocused) != 0;
            if ((pass == 0) == losing) Compare(window, tree.nodes[i], was);
        }
    }
    Unsay(window);
}

void AtspiEvents::Compare(const WindowTrees::Window& window, const AccessNode& now,
                          const AccessNode& before) {
    const std::string path = WindowTrees::PathOf(now);
    if (now.name != before.name) {
        Emit(path, atspi::kEventObject, "PropertyChange", "accessible-name", 0,
             [&](MessageWriter& out) { out.Variant("s", [&] { out.String(now.name); }); });
    }
    if (now.description != before.description) {
        Emit(path, atspi::kEventObject, "PropertyChange", "accessible-description", 0,
             [&](MessageWriter& out) { out.Variant("s", [&] { out.String(now.description); }); });
    }
    // Decided by address: callers must pass the node inside window.tree, as a copy of node 0 would
    // send no Activate or Deactivate.
    const bool is_window = &now == &window.tree->nodes[0];
    const uint32_t changed = now.states ^ before.states;
    if (is_window && (changed & kAccessActive) != 0) {
        const bool active = (now.states & kAccessActive) != 0;
        Emit(path, atspi::kEventWindow, active ? "Activate" : "Deactivate", "", 0, nullptr);
    }
    States(path, now.states, before.states, ~0u);
}

void AtspiEvents::States(const std::string& path, uint32_t now, uint32_t before, uint32_t mask) {
    // XOR keeps the bits that differ: 0101 before and 0110 now give 0011. The gained bit is then
    // reported with 1 and the lost one with 0, provided the table has an entry for it.
    const uint32_t changed = (now ^ before) & mask;
    if (changed == 0) return;
    for (int i = 0; i < atspi::kStateEventCount; ++i) {
        const atspi::StateEvent& event = atspi::kStateEvents[i];
        if ((changed & event.kit_state) == 0) continue;
        Emit(path, atspi::kEventObject, "StateChanged", event.name,
             (now & event.kit_state) != 0 ? 1 : 0, nullptr);
    }
}

void AtspiEvents::Described(const std::string& path, const std::string& description) {
    Emit(path, atspi::kEventObject, "PropertyChange", "accessible-description", 0,
         [&](MessageWriter& out) { out.Variant("s", [&] { out.String(description); }); });
}

void AtspiEvents::Unsay(const WindowTrees::Window& window) {
    const AtspiObjects::Spoken* spoken = objects_.SpokenIn(window.id);
    if (spoken == nullptr) return;
    const AccessTree& tree = *window.tree;
    for (const AccessNode& node : tree.nodes) {
        if (node.id != spoken->node) continue;
        if ((node.states & kAccessFocused) != 0) return;  // still where it was said
        const uint32_t id = node.id;
        objects_.Unsay(window.id);
        // After the focus left: readers keep the real description, and say nothing.
        Described(atspi::kObjectPrefix + std::to_string(id), node.description);
        return;
    }
    objects_.Unsay(window.id);
}

namespace {

// Where a tree's announcements are said: its focused node, else the window.
const AccessNode& AnnouncedAt(const AccessTree& tree) {
    const AccessNode* target = &tree.nodes[0];
    for (const AccessNode& node : tree.nodes) {
        if ((node.states & kAccessFocused) != 0) target = &node;
    }
    return *target;
}

}  // namespace

bool AtspiEvents::AnnouncesAtNewFocus(const WindowTrees::Window& window,
                                      const AccessTree* old) const {
    const AccessTree& tree = *window.tree;
    if (tree.announcements.empty()) return false;
    const AccessNode& target = AnnouncedAt(tree);
    if ((target.states & kAccessFocused) == 0) return false;
    if (old == nullptr) return true;
    for (const AccessNode& node : old->nodes) {
        if (node.id == target.id) return (node.states & kAccessFocused) == 0;
    }
    return true;
}

void AtspiEvents::Announce(const WindowTrees::Window& window) {
    const AccessTree& tree = *window.tree;
    if (tree.announcements.empty()) return;
    const AccessNode* target = &AnnouncedAt(tree);
    const std::string path = WindowTrees::PathOf(*target);
    // Said together: a reader that hears a description says only the last one.
    std::string text;
    for (const std::string& one : tree.announcements) {
        if (!text.empty()) text += text.back() == '.' ? " " : ". ";
        text += one;
    }
    constexpr int32_t kPolite = 1;
    Emit(path, atspi::kEventObject, "Announcement", "", kPolite,
         [&](MessageWriter& out) { out.Variant("s", [&] { out.String(text); }); });
    // Emptied first, so that a reader speaks the same words twice in a row.
    Described(path, "");
    Described(path, text);
    objects_.Say(window.id, target->id, text);
}

void AtspiEvents::ActiveChanged(const WindowTrees::Window& window, bool active) {
    const std::string path = WindowTrees::PathOf(window.tree->nodes[0]);
    Emit(path, atspi::kEventWindow, active ? "Activate" : "Deactivate", "", 0, nullptr);
    const uint32_t on = kAccessActive;
    States(path, active ? on : 0u, active ? 0u : on, on);
}

// Works from the last tree and the index passed in and never asks trees_, so the window need not
// be listed there any more.
void AtspiEvents::WindowRemoved(const AccessTree& last, int32_t index) {
    const std::string path = WindowTrees::PathOf(last.nodes[0]);
    // An active window is deactivated first, so that its Activate doesn't stay unanswered.
    if ((last.nodes[0].states & kAccessActive) != 0)
        Emit(path, atspi::kEventWindow, "Deactivate", "", 0, nullptr);
    Emit(path, atspi::kEventWindow, "Destroy", "", 0, nullptr);
    Emit(atspi::kRootPath, atspi::kEventObject, "ChildrenChanged", "remove", index,
         [&](MessageWriter& out) {
             out.Variant("(so)", [&] { out.Reference(objects_.BusName(), path); });
         });
    // Tests before it decrements, so three nodes give 2, 1, 0 and the unsigned index doesn't wrap
    // inside the body. The window, node 0, leaves the cache last.
    for (size_t i = last.nodes.size(); i-- > 0;) Removed(last, static_cast<int32_t>(i));
}

}  // namespace kit::a11y
