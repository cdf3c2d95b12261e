#ifndef KIT_A11Y_ACCESSBRIDGE_H
#define KIT_A11Y_ACCESSBRIDGE_H

// The kit's accessibility bridge: a thread of its own that serves the
// windows' trees to screen readers over AT-SPI2. It starts with the first
// window shown, and connects only where a session bus exists and the
// desktop says accessibility is on (KIT_ACCESSIBILITY=1 or 0 forces it).
// Windows only ever hand it trees; it never locks or waits for one.

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "AccessLink.h"

namespace kit::a11y {

class AccessBridge final : public AccessLink, public server::KeyFilter {
public:
    // What KIT_ACCESSIBILITY says.
    enum class Switch { Desktop, On, Off };
    static Switch SwitchFrom(const char* value);

    static AccessBridge& Get();

    void WindowShown(server::WindowId id, const BMessenger& window) override;
    bool Listening() const override { return listening_.load(std::memory_order_relaxed); }
    void Publish(std::shared_ptr<const AccessTree> tree) override;
    void WindowGone(server::WindowId id) override;

    // Keys while a reader listens for them: queued for the bridge's thread.
    bool Wants() const override { return keys_wanted_.load(std::memory_order_relaxed); }
    void Offer(const server::KeyEvent& event) override;

    // Whether the bridge's thread is connected to a session bus (for tests).
    bool OnSessionBus() const { return on_session_.load(); }

private:
    AccessBridge() = default;
    struct Inbox {
        std::vector<std::pair<server::WindowId, BMessenger>> shown;
        std::map<server::WindowId, std::shared_ptr<const AccessTree>> trees;
        std::vector<server::WindowId> gone;
        std::deque<server::KeyEvent> keys;
    };
    friend class BridgeWorker;

    static constexpr size_t kMaxAnnouncements = 8;  // waiting for the bridge's thread, per window
    void Start();
    void Wake();
    Inbox Take();

    std::once_flag started_;
    std::mutex mutex_;  // guards inbox_; held only to move values in or out
    Inbox inbox_;
    int wake_fd_ = -1;
    std::atomic<bool> listening_{false};
    std::atomic<bool> on_session_{false};
    std::atomic<bool> keys_wanted_{false};
    std::atomic<bool> ended_{false};  // the thread found no bus and stopped
};

}  // namespace kit::a11y

#endif
