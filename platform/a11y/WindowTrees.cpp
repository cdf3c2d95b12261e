#include "WindowTrees.h"

#include <algorithm>
#include <charconv>

#include "AtspiNames.h"

namespace kit::a11y {

void WindowTrees::Shown(server::WindowId id, const BMessenger& messenger) {
    // A second Shown for the same id keeps the first entry, with its messenger and tree.
    if (Find(id) != nullptr) return;
    Window window;
    window.id = id;
    window.messenger = messenger;
    windows_.push_back(std::move(window));
}

WindowTrees::Window* WindowTrees::Find(server::WindowId id) {
    for (Window& window : windows_) {
        if (window.id == id) return &window;
    }
    return nullptr;
}

void WindowTrees::Unindex(const AccessTree& tree) {
    for (const AccessNode& node : tree.nodes) index_.erase(node.id);
}

std::shared_ptr<const AccessTree> WindowTrees::Update(std::shared_ptr<const AccessTree> tree) {
    Window* window = Find(tree->window);
    if (window == nullptr) return nullptr;
    std::shared_ptr<const AccessTree> old = std::move(window->tree);
    // The old ids must go before the new ones come in. With old nodes 4, 5 and new nodes 5, 6 the
    // index ends up with 5, 6; the other way round 5 would be lost.
    if (old) Unindex(*old);
    for (size_t i = 0; i < tree->nodes.size(); ++i)
        index_[tree->nodes[i].id] = Where{tree->window, static_cast<int32_t>(i)};
    window->tree = std::move(tree);
    return old;
}

std::shared_ptr<const AccessTree> WindowTrees::Remove(server::WindowId id) {
    auto it = std::find_if(windows_.begin(), windows_.end(),
                           [id](const Window& window) { return window.id == id; });
    if (it == windows_.end()) return nullptr;
    std::shared_ptr<const AccessTree> old = std::move(it->tree);
    if (old) Unindex(*old);
    windows_.erase(it);
    return old;
}

void WindowTrees::DropTrees() {
    for (Window& window : windows_) window.tree.reset();
    index_.clear();
}

std::vector<const WindowTrees::Window*> WindowTrees::Published() const {
    // The pointers lead into windows_, so a later Shown or Remove can make them invalid.
    std::vector<const Window*> published;
    for (const Window& window : windows_) {
        if (window.tree) published.push_back(&window);
    }
    return published;
}

const WindowTrees::Window* WindowTrees::ModalOver(const Window& window) const {
    for (const Window& other : windows_) {
        if (&other != &window && other.tree && (other.tree->nodes[0].states & kAccessModal) != 0)
            return &other;
    }
    return nullptr;
}

bool WindowTrees::Resolve(const std::string& path, Object* out) const {
    *out = Object{};
    if (path == atspi::kRootPath) return true;
    const std::string prefix = atspi::kObjectPrefix;
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    uint32_t id = 0;
    const char* begin = path.data() + prefix.size();
    const char* end = path.data() + path.size();
    const auto [rest, error] = std::from_chars(begin, end, id);
    // The whole rest must be a number that fits 32 bits: 12 passes, while 12x, an empty rest and
    // 4294967296 fail.
    if (error != std::errc() || rest != end) return false;
    const auto it = index_.find(id);
    if (it == index_.end()) return false;
    for (const Window& window : windows_) {
        if (window.id == it->second.window) {
            out->window = &window;
            out->index = it->second.index;
            return true;
        }
    }
    return false;
}

std::string WindowTrees::PathOf(const AccessNode& node) {
    return atspi::kObjectPrefix + std::to_string(node.id);
}

std::string WindowTrees::PathOf(const Object& object) {
    const AccessNode* node = object.Node();
    return node != nullptr ? PathOf(*node) : std::string(atspi::kRootPath);
}

}  // namespace kit::a11y
