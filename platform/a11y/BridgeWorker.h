#ifndef KIT_A11Y_BRIDGEWORKER_H
#define KIT_A11Y_BRIDGEWORKER_H

// The bridge's thread: the session bus, the desktop's switch, and the
// accessibility bus while the switch is on. Ends when there is no session bus.

#include <Messenger.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AccessBridge.h"

namespace kit::a11y {

class AtspiSession;
class BusConnection;
class DesktopSwitch;

class BridgeWorker {
public:
    // `chosen` and `session_address` as the bridge read them before starting the thread.
    BridgeWorker(AccessBridge& bridge, AccessBridge::Switch chosen, std::string session_address);
    ~BridgeWorker();
    void Run();

private:
    void Connect();
    void Disconnect();
    void TakeInbox();
    void PumpSession();
    void Recheck();
    bool Wait(int timeout_ms);  // false when the wait itself failed

    AccessBridge& bridge_;
    const AccessBridge::Switch switch_;
    const std::string session_address_;
    std::unique_ptr<BusConnection> session_bus_;
    std::unique_ptr<DesktopSwitch> desktop_;
    std::unique_ptr<AtspiSession> atspi_;
    std::vector<std::pair<server::WindowId, BMessenger>> windows_;
    std::string address_;   // of the accessibility bus connected to
    bool wanted_ = false;   // the switch is on
    bool retry_ = false;    // try to connect again
    bool recheck_ = false;  // ask the desktop's switch again
};

}  // namespace kit::a11y

#endif
