#ifndef KIT_A11Y_WINDOWTREES_H
#define KIT_A11Y_WINDOWTREES_H

// The bridge's view of the application: every shown window with the newest
// tree it published, and each node found by its object path. Bridge thread only.

#include <Messenger.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "AccessTree.h"

namespace kit::a11y {

class WindowTrees {
public:
    struct Window {
        server::WindowId id = server::kNoWindow;
        BMessenger messenger;
        std::shared_ptr<const AccessTree> tree;  // null until published
    };
    // An object: the application (tree null) or a node of a window's tree.
    struct Object {
        const Window* window = nullptr;
        int32_t index = -1;
        const AccessNode* Node() const { return window ? &window->tree->nodes[index] : nullptr; }
    };

    void Shown(server::WindowId id, const BMessenger& messenger);
    // Puts the window's new tree in place; returns the one it had.
    std::shared_ptr<const AccessTree> Update(std::shared_ptr<const AccessTree> tree);
    // Forgets the window; returns its last tree.
    std::shared_ptr<const AccessTree> Remove(server::WindowId id);
    void DropTrees();  // the reader went away

    const std::vector<Window>& Windows() const { return windows_; }
    // The windows with a tree, the application's children in order.
    std::vector<const Window*> Published() const;
    bool Resolve(const std::string& path, Object* out) const;
    // Another published window that is modal, or null.
    const Window* ModalOver(const Window& window) const;

    static std::string PathOf(const AccessNode& node);
    static std::string PathOf(const Object& object);

private:
    struct Where {
        server::WindowId window;
        int32_t index;
    };
    Window* Find(server::WindowId id);
    void Unindex(const AccessTree& tree);

    std::vector<Window> windows_;
    std::unordered_map<uint32_t, Where> index_;
};

}  // namespace kit::a11y

#endif
