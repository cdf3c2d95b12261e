#ifndef KIT_A11Y_ATSPISESSION_H
#define KIT_A11Y_ATSPISESSION_H

// The application on the accessibility bus: embedded in the registry's
// desktop, answering readers and telling them of changes. Bridge thread only.

#include <memory>
#include <string>

#include "AccessTree.h"
#include "AtspiEvents.h"
#include "AtspiObjects.h"
#include "BusConnection.h"
#include "KeyRelay.h"
#include "WindowTrees.h"

namespace kit::a11y {

class AtspiSession {
public:
    // Connects to the accessibility bus and joins the desktop; null when it cannot.
    static std::unique_ptr<AtspiSession> Open(const std::string& address,
                                              const std::string& app_name);

    int Fd() const { return bus_->Fd(); }
    bool Connected() const { return bus_->Connected(); }

    void Shown(server::WindowId id, const BMessenger& messenger);
    void Publish(std::shared_ptr<const AccessTree> tree);
    void Gone(server::WindowId id);
    // Answers what arrived; writes out what is queued.
    void Pump();
    void Flush() { bus_->Flush(); }

    // Keys through the reader first (KeyRelay).
    bool WantsKeys() const { return keys_.Wanted(); }
    void OfferKey(const server::KeyEvent& event) { keys_.Offer(event); }
    int KeyTimeoutMs() const { return keys_.TimeoutMs(); }
    void ExpireKeys() { keys_.Expire(); }

private:
    AtspiSession(std::unique_ptr<BusConnection> bus, const std::string& app_name);
    // Joins the registry's desktop once per registry: again only for a
    // registry that did not answer our last Embed.
    void Embed();
    void Embedded(DBusMessage* answer);
    void RegistryMoved(const std::string& owner);
    void Handle(DBusMessage* message);
    bool Act(const WindowTrees::Object& object, AccessAction action);
    void ModalChanged(server::WindowId modal, bool shown);

    std::unique_ptr<BusConnection> bus_;
    WindowTrees trees_;
    AtspiObjects objects_;
    AtspiEvents events_;
    KeyRelay keys_;
    dbus_uint32_t embed_serial_ = 0;  // the Embed awaiting its answer, 0 when none
    std::string embedded_by_;         // the registry that answered it
    std::string registry_owner_;      // the registry's name as last announced
};

}  // namespace kit::a11y

#endif
