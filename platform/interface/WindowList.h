#ifndef KIT_INTERFACE_WINDOWLIST_H
#define KIT_INTERFACE_WINDOWLIST_H

// The application's live windows, in creation order. A window is listed from
// its construction until it starts to close.

#include <mutex>
#include <vector>

class BWindow;

namespace kit {

class WindowList {
public:
    static WindowList& Get();

    void Add(BWindow* window);
    void Remove(BWindow* window);
    std::vector<BWindow*> Snapshot() const;
    bool Contains(const BWindow* window) const;

private:
    mutable std::mutex mutex_;
    std::vector<BWindow*> windows_;
};

}  // namespace kit

#endif
