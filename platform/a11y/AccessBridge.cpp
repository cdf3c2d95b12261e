#include "AccessBridge.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "BridgeWorker.h"
#include "KeyRelay.h"

namespace kit::a11y {

namespace {
// Linked whole into every program on the kit, as the drivers are.
[[maybe_unused]] const bool kInstalled = (AccessLink::Install(&AccessBridge::Get()), true);
constexpr const char* kSwitchVariable = "KIT_ACCESSIBILITY";
}  // namespace

AccessBridge::Switch AccessBridge::SwitchFrom(const char* value) {
    if (value == nullptr || value[0] == '\0') return Switch::Desktop;
    if (std::strcmp(value, "0") == 0 || std::strcmp(value, "off") == 0) return Switch::Off;
    if (std::strcmp(value, "1") == 0 || std::strcmp(value, "on") == 0) return Switch::On;
    return Switch::Desktop;
}

AccessBridge& AccessBridge::Get() {
    static AccessBridge* bridge = new AccessBridge();  // outlives every window thread
    return *bridge;
}

void AccessBridge::Start() {
    // Nothing to reach: no thread, no library, not a page more.
    // Only a session bus that exists: libdbus would start one for a bare display.
    const Switch chosen = SwitchFrom(std::getenv(kSwitchVariable));
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (chosen == Switch::Off || bus == nullptr || bus[0] == '\0') {
        ended_ = true;
        return;
    }
    wake_fd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_fd_ < 0) {
        ended_ = true;
        return;
    }
    server::DisplayServer::InstallKeyFilter(this);
    try {
        std::thread([this, chosen, address = std::string(bus)] {
            BridgeWorker worker(*this, chosen, address);
            worker.Run();
            ended_ = true;
            listening_ = false;
            keys_wanted_ = false;
        }).detach();
    } catch (const std::system_error&) {
        ended_ = true;  // no thread to spare: the game runs unread
    }
}

void AccessBridge::Wake() {
    const uint64_t one = 1;
    if (wake_fd_ >= 0 && write(wake_fd_, &one, sizeof(one)) < 0) {
        // Full only when a wake-up is pending anyway.
    }
}

void AccessBridge::WindowShown(server::WindowId id, const BMessenger& window) {
    std::call_once(started_, [this] { Start(); });
    if (ended_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inbox_.shown.emplace_back(id, window);
    }
    Wake();
}

void AccessBridge::Publish(std::shared_ptr<const AccessTree> tree) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::shared_ptr<const AccessTree>& pending = inbox_.trees[tree->window];
        // Only the newest tree counts, but what the one before had to say is still said.
        if (pending && !pending->announcements.empty()) {
            auto merged = std::make_shared<AccessTree>(*tree);
            merged->announcements = pending->announcements;
            merged->announcements.insert(merged->announcements.end(), tree->announcements.begin(),
                                         tree->announcements.end());
            if (merged->announcements.size() > kMaxAnnouncements)
                merged->announcements.erase(
                    merged->announcements.begin(),
                    merged->announcements.end() - static_cast<ptrdiff_t>(kMaxAnnouncements));
            tree = std::move(merged);
        }
        pending = std::move(tree);
    }
    Wake();
}

void AccessBridge::Offer(const server::KeyEvent& event) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // As input behind a busy window: beyond this many, keys are dropped.
        if (inbox_.keys.size() >= KeyRelay::kMaxPending) return;
        inbox_.keys.push_back(event);
    }
    Wake();
}

void AccessBridge::WindowGone(server::WindowId id) {
    if (ended_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inbox_.trees.erase(id);
        inbox_.gone.push_back(id);
    }
    Wake();
}

AccessBridge::Inbox AccessBridge::Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    Inbox taken = std::move(inbox_);
    inbox_ = Inbox{};
    return taken;
}

}  // namespace kit::a11y
