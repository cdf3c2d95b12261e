#include "WindowList.h"

#include <algorithm>

namespace kit {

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
