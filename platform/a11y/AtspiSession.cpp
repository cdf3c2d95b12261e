/*
 * Keeps the application present on one accessibility bus connection. Open connects, subscribes to
 * the registry's comings and goings and asks to be embedded; from then on Pump hands each message
 * that arrived to Handle, which sends back what objects_ answers. News of windows goes the other
 * way: it changes trees_ first and is then told through events_, so answers and events draw on the
 * same trees. Sends are queued, so the owner flushes before it sleeps.
 */
#include "AtspiSession.h"

#include <Message.h>

#include <cstring>

#include "AtspiNames.h"
#include "DBusLibrary.h"
#include "DisplayServer.h"
#include "MessageReader.h"
#include "MessageWriter.h"

namespace kit::a11y {

namespace {
constexpr int kConnectTimeoutMs = 2000;
}  // namespace

std::unique_ptr<AtspiSession> AtspiSession::Open(const std::string& address,
                                                 const std::string& app_name) {
    std::unique_ptr<BusConnection> bus = BusConnection::Open(address, kConnectTimeoutMs);
    if (!bus) return nullptr;
    std::unique_ptr<AtspiSession> session(new AtspiSession(std::move(bus), app_name));
    // A registry that restarts forgets the application: join again then.
    session->bus_->AddMatch(
        "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
        "member='NameOwnerChanged',arg0='org.a11y.atspi.Registry'");
    session->Embed();
    return session;
}

// Members are built in the order the header declares them: objects_ needs the bus's name and
// trees_, and events_ needs all three. The lambda keeps `this`, so the session must not move in
// memory.
AtspiSession::AtspiSession(std::unique_ptr<BusConnection> bus, const std::string& app_name)
    : bus_(std::move(bus)),
      objects_(trees_, bus_->UniqueName(), app_name,
               [this](const WindowTrees::Object& object, AccessAction action) {
                   return Act(object, action);
               }),
      events_(*bus_, objects_, trees_) {}

void AtspiSession::Embed() {
    DBusMessage* call = Dbus().message_new_method_call(atspi::kRegistryName, atspi::kRootPath,
                                                       atspi::kSocket, "Embed");
    MessageWriter out(call);
    out.Reference(bus_->UniqueName(), atspi::kRootPath);
    // Not waited for: the registry sets the application's Id on us before it
    // answers. The answer (the desktop, known already) is dropped on arrival.
    bus_->Send(call);
}

// Also runs for windows shown long ago when the worker connects anew, because a new session starts
// with empty trees_.
void AtspiSession::Shown(server::WindowId id, const BMessenger& messenger) {
    trees_.Shown(id, messenger);
    BMessage refresh(kAccessRefreshMessage);
    messenger.SendMessage(&refresh);
}

void AtspiSession::Publish(std::shared_ptr<const AccessTree> tree) {
    // Holding `old` keeps the replaced tree alive while WindowChanged uses the raw pointer to it.
    std::shared_ptr<const AccessTree> old = trees_.Update(tree);
    for (const WindowTrees::Window& window : trees_.Windows()) {
        if (window.id == tree->window && window.tree) events_.WindowChanged(window, old.get());
    }
}

void AtspiSession::Gone(server::WindowId id) {
    // The place among the published windows has to be counted before Remove takes the window out:
    // with 4, 7 and 9 published, closing 9 reports index 2.
    int32_t index = 0;
    for (const WindowTrees::Window* window : trees_.Published()) {
        if (window->id == id) break;
        ++index;
    }
    std::shared_ptr<const AccessTree> last = trees_.Remove(id);
    if (last) events_.WindowRemoved(*last, index);
}

bool AtspiSession::Act(const WindowTrees::Object& object, AccessAction action) {
    // A modal window takes every action, as it takes every click.
    const server::WindowId modal = server::DisplayServer::Get().ModalWindow();
    // With window 5 modal, an action on window 3 is refused and one on window 5 goes on. True from
    // here says that the message was sent, not that the action was carried out.
    if (modal != server::kNoWindow && modal != object.window->id) return false;
    BMessage message(kAccessActionMessage);
    message.AddInt32("node", static_cast<int32>(object.Node()->id));
    message.AddInt32("action", action);
    return object.window->messenger.SendMessage(&message) == B_OK;
}

void AtspiSession::Pump() {
    bus_->Pump();
    while (DBusMessage* message = bus_->Next()) {
        Handle(message);
        Dbus().message_unref(message);
    }
}

void AtspiSession::Handle(DBusMessage* message) {
    const int type = Dbus().message_get_type(message);
    if (type == DBUS_MESSAGE_TYPE_SIGNAL) {
        if (!Dbus().message_is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged")) return;
        MessageReader in(message);
        std::string name, before, after;
        // The arguments are the name, its old owner and its new one. An empty new owner means the
        // registry left, so only its arrival leads to another Embed.
        if (in.String(&name) && in.String(&before) && in.String(&after) &&
            name == atspi::kRegistryName && !after.empty())
            Embed();
        return;
    }
    // Method returns and errors stop here, the answer to Embed among them.
    if (type != DBUS_MESSAGE_TYPE_METHOD_CALL) return;
    DBusMessage* reply = objects_.Answer(message);
    if (reply == nullptr) return;
    if (Dbus().message_get_no_reply(message)) {
        // Send would have dropped this reference; a reply that is not sent must be released by
        // hand.
        Dbus().message_unref(reply);
        return;
    }
    bus_->Send(reply);
}

}  // namespace kit::a11y
