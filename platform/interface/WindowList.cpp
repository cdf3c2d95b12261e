/*
 * Holds the application's windows in a vector behind a mutex and lets the application kit reach
 * them through the installed Roster. Windows add and remove themselves; readers get a copy, so no
 * lock is held while they walk it. A copied pointer doesn't keep its window alive.
 */
#include "WindowList.h"

#include <Window.h>

#include <algorithm>

#include "AlertWait.h"
#include "WindowRoster.h"

namespace kit {

namespace {

// What the application kit, below this one, asks of its windows.
class Roster final : public WindowRoster {
public:
    std::vector<BLooper*> Windows() const override {
        const std::vector<BWindow*> windows = WindowList::Get().Snapshot();
        return std::vector<BLooper*>(windows.begin(), windows.end());
    }
    BWindow* WindowAt(int32 index) const override {
        const std::vector<BWindow*> windows = WindowList::Get().Snapshot();
        // The sign is checked before the cast, which would turn -1 into a huge index.
        if (index < 0 || static_cast<size_t>(index) >= windows.size()) return nullptr;
        return windows[index];
    }
    void CancelModalWaits() override { AlertWait::CancelAll(); }
    void ResetModalWaits() override { AlertWait::Reset(); }
};

Roster roster;
// Installs the roster during static initialization; roster is defined above, so it is constructed
// first.
[[maybe_unused]] const bool kInstalled = (WindowRoster::Install(&roster), true);

}  // namespace

WindowList& WindowList::Get() {
    static WindowList* list = new WindowList();  // outlives window threads at exit
    return *list;
}

void WindowList::Add(BWindow* window) {
    std::lock_guard<std::mutex> lock(mutex_);
    windows_.push_back(window);
}

void WindowList::Remove(BWindow* window) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Removing a window that isn't listed changes nothing.
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

std::vector<BWindow*> WindowList::Snapshot() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return windows_;
}

bool WindowList::Contains(const BWindow* window) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

}  // namespace kit
