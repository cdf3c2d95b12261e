#include "BridgeWorker.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "AtspiSession.h"
#include "BusConnection.h"
#include "DBusLibrary.h"
#include "DesktopSwitch.h"
#include "DisplayServer.h"

namespace kit::a11y {

namespace {
constexpr int kSessionTimeoutMs = 2000;
constexpr int kRetryMs = 500;  // a busy desktop service is asked again this often
}  // namespace

BridgeWorker::BridgeWorker(AccessBridge& bridge, AccessBridge::Switch chosen,
                           std::string session_address)
    : bridge_(bridge), switch_(chosen), session_address_(std::move(session_address)) {}

// Defined here because destroying the unique_ptr members needs their complete types, which the
// header only forward-declares.
BridgeWorker::~BridgeWorker() = default;

void BridgeWorker::Run() {
    std::string error;
    if (DBusLibrary::Load(&error) != B_OK) {
        if (switch_ == AccessBridge::Switch::On)
            std::fprintf(stderr, "no accessibility: %s\n", error.c_str());
        return;
    }
    session_bus_ = BusConnection::Open(session_address_, kSessionTimeoutMs);
    if (!session_bus_) return;
    bridge_.on_session_ = true;
    desktop_ = std::make_unique<DesktopSwitch>(*session_bus_);
    if (switch_ == AccessBridge::Switch::Desktop) desktop_->Watch();
    wanted_ = switch_ == AccessBridge::Switch::On;
    retry_ = wanted_;
    recheck_ = switch_ == AccessBridge::Switch::Desktop;
    while (session_bus_->Connected()) {
        if (recheck_) Recheck();
        if (wanted_ && retry_ && !atspi_) Connect();
        if (atspi_) atspi_->Flush();
        session_bus_->Flush();
        // Unanswered questions and failed joins are tried again; else wait for news.
        const bool again = recheck_ || (wanted_ && retry_ && !atspi_);
        int timeout = again ? kRetryMs : -1;
        if (atspi_ && atspi_->KeyTimeoutMs() >= 0)
            timeout =
                timeout < 0 ? atspi_->KeyTimeoutMs() : std::min(timeout, atspi_->KeyTimeoutMs());
        if (!Wait(timeout)) break;
        TakeInbox();
        PumpSession();
        if (atspi_) {
            atspi_->Pump();
            atspi_->ExpireKeys();
            bridge_.keys_wanted_ = atspi_->WantsKeys();
            if (!atspi_->Connected()) {
                // Back with the desktop's service; forced on, it is asked again for one.
                Disconnect();
                retry_ = wanted_;
            }
        }
    }
    Disconnect();
    TakeInbox();  // keys offered meanwhile go on to their windows
    bridge_.on_session_ = false;
}

// A timeout and an interrupted poll both return true, so Run just makes another turn. The
// descriptors start with zero revents, so neither is mistaken for a wake-up, and the third slot is
// polled only while atspi_ exists.
bool BridgeWorker::Wait(int timeout_ms) {
    pollfd fds[3] = {{bridge_.wake_fd_, POLLIN, 0}, {session_bus_->Fd(), POLLIN, 0}, {-1, 0, 0}};
    nfds_t count = 2;
    if (atspi_) fds[count++] = {atspi_->Fd(), POLLIN, 0};
    if (poll(fds, count, timeout_ms) < 0 && errno != EINTR) return false;
    if ((fds[0].revents & POLLIN) != 0) {
        uint64_t wakes = 0;
        if (read(bridge_.wake_fd_, &wakes, sizeof(wakes)) < 0) {
            // Another read took it: nothing is lost, the inbox is read anyway.
        }
    }
    return true;
}

void BridgeWorker::TakeInbox() {
    AccessBridge::Inbox inbox = bridge_.Take();
    for (auto& [id, messenger] : inbox.shown) {
        windows_.emplace_back(id, messenger);
        if (atspi_) atspi_->Shown(id, messenger);
    }
    if (atspi_) {
        for (auto& [id, tree] : inbox.trees) atspi_->Publish(std::move(tree));
    }
    for (const server::KeyEvent& key : inbox.keys) {
        if (atspi_) {
            atspi_->OfferKey(key);
        } else {
            server::DisplayServer::Get().DeliverKey(key);
        }
    }
    for (server::WindowId id : inbox.gone) {
        windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                      [id](const auto& window) { return window.first == id; }),
                       windows_.end());
        if (atspi_) atspi_->Gone(id);
    }
}

void BridgeWorker::PumpSession() {
    session_bus_->Pump();
    bool changed = false;
    while (DBusMessage* message = session_bus_->Next()) {
        if (DesktopSwitch::Changes(message)) changed = true;
        Dbus().message_unref(message);
    }
    if (changed && switch_ == AccessBridge::Switch::Desktop) recheck_ = true;
}

// Unknown changes nothing but recheck_, so a live connection survives a slow service and Run asks
// again after kRetryMs. An address that cannot be had reads as empty, which differs from address_
// and also disconnects; as retry_ is set by then, Run tries Connect in the same turn.
void BridgeWorker::Recheck() {
    const DesktopSwitch::Answer answer = desktop_->Enabled();
    recheck_ = answer == DesktopSwitch::Answer::Unknown;
    if (recheck_) return;
    wanted_ = answer == DesktopSwitch::Answer::On;
    retry_ = wanted_;
    // A restarted service has a bus of its own: move there.
    if (!wanted_ || (atspi_ && desktop_->BusAddress(false) != address_)) Disconnect();
}

void BridgeWorker::Connect() {
    const std::string address = desktop_->BusAddress(switch_ == AccessBridge::Switch::On);
    // Leaving here or after a failed Open keeps retry_ set, which makes Run wait 500 ms and try
    // again.
    if (address.empty()) return;
    atspi_ = AtspiSession::Open(address, program_invocation_short_name);
    if (!atspi_) return;
    address_ = address;
    retry_ = false;
    bridge_.listening_ = true;
    for (const auto& [id, messenger] : windows_) atspi_->Shown(id, messenger);
}

void BridgeWorker::Disconnect() {
    bridge_.listening_ = false;
    bridge_.keys_wanted_ = false;
    atspi_.reset();  // its keys still waiting go on to their windows
}

}  // namespace kit::a11y
