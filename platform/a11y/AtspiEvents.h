#ifndef KIT_A11Y_ATSPIEVENTS_H
#define KIT_A11Y_ATSPIEVENTS_H

// Tells readers what changed between two trees of a window: objects added
// and removed, names, descriptions and states, windows created, destroyed,
// activated and deactivated. Bridge thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "AccessTree.h"
#include "WindowTrees.h"

namespace kit::a11y {

class AtspiObjects;
class BusConnection;
class MessageWriter;

class AtspiEvents {
public:
    AtspiEvents(BusConnection& bus, AtspiObjects& objects, const WindowTrees& trees)
        : bus_(bus), objects_(objects), trees_(trees) {}

    // The window now has the tree in `trees`; `old` is the one it had, or null.
    void WindowChanged(const WindowTrees::Window& window, const AccessTree* old);
    // Says the new tree's announcements: object:announcement for readers that
    // know it, and for those that speak only what happens at the focus
    // (Orca 43 among them) the focused object's description becoming the
    // text, as it stays until the focus moves on.
    void Announce(const WindowTrees::Window& window);
    // Whether the announcements go to an object that was not focused in `old`.
    bool AnnouncesAtNewFocus(const WindowTrees::Window& window, const AccessTree* old) const;
    // Whether the window is active to readers changed without a tree of its own.
    void ActiveChanged(const WindowTrees::Window& window, bool active);
    // The window at `index` among the application's children is gone.
    void WindowRemoved(const AccessTree& last, int32_t index);

private:
    using Any = std::function<void(MessageWriter&)>;
    void Emit(const std::string& path, const char* interface, const char* member,
              const std::string& detail, int32_t detail1, const Any& any);
    void Added(const WindowTrees::Window& window, int32_t index);
    void Removed(const AccessTree& tree, int32_t index);
    void Compare(const WindowTrees::Window& window, const AccessNode& now,
                 const AccessNode& before);
    void States(const std::string& path, uint32_t now, uint32_t before, uint32_t mask);

    void Described(const std::string& path, const std::string& description);
    // The window's spoken description no longer applies: the focus moved on.
    void Unsay(const WindowTrees::Window& window);

    BusConnection& bus_;
    AtspiObjects& objects_;
    const WindowTrees& trees_;
};

}  // namespace kit::a11y

#endif
