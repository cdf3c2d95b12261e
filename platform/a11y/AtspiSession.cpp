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
    session->keys_.Watch();
    session->Embed();
    return session;
}

AtspiSession::AtspiSession(std::unique_ptr<BusConnection> bus, const std::string& app_name)
    : bus_(std::move(bus)),
      objects_(trees_, bus_->UniqueName(), app_name,
               [this](const WindowTrees::Object& object, AccessAction action) {
                   return Act(object, action);
               }),
      events_(*bus_, objects_, trees_),
      keys_(*bus_) {}

void AtspiSession::Embed() {
    if (embed_serial_ != 0) return;  // its answer tells whether another is due
    DBusMessage* call = Dbus().message_new_method_call(atspi::kRegistryName, atspi::kRootPath,
                                                       atspi::kSocket, "Embed");
    if (call == nullptr) return;
    MessageWriter out(call);
    out.Reference(bus_->UniqueName(), atspi::kRootPath);
    // Not waited for: the registry sets the application's Id on us before it
    // answers. The answer (the desktop, known already) says who embedded us.
    dbus_uint32_t serial = 0;
    if (bus_->Send(call, &serial)) embed_serial_ = serial;
}

void AtspiSession::Embedded(DBusMessage* answer) {
    embed_serial_ = 0;
    const char* sender = Dbus().message_get_sender(answer);
    const std::string by = sender != nullptr ? sender : "";
    if (Dbus().message_get_type(answer) == DBUS_MESSAGE_TYPE_METHOD_RETURN) embedded_by_ = by;
    // A registry started by our call announces itself before it answers; one
    // that took over since did not see us.
    if (!registry_owner_.empty() && registry_owner_ != by && registry_owner_ != embedded_by_)
        Embed();
}

void AtspiSession::RegistryMoved(const std::string& owner) {
    registry_owner_ = owner;
    keys_.RegistryMoved(!owner.empty());
    if (owner.empty()) {
        embedded_by_.clear();
        return;
    }
    if (embed_serial_ == 0 && owner != embedded_by_) Embed();
}

// Also runs for windows shown long ago when the worker connects anew, because a new session starts
// with empty trees_.
void AtspiSession::Shown(server::WindowId id, const BMessenger& messenger) {
    trees_.Shown(id, messenger);
    BMessage refresh(kAccessRefreshMessage);
    messenger.SendMessage(&refresh);
}

void AtspiSession::Publish(std::shared_ptr<const AccessTree> tree) {
    std::shared_ptr<const AccessTree> old = trees_.Update(tree);
    for (const WindowTrees::Window& window : trees_.Windows()) {
        if (window.id != tree->window || !window.tree) continue;
        // Said to an object that takes the focus now, the words come first: a
        // reader then says them once, with the focus, not again after it.
        const bool first = events_.AnnouncesAtNewFocus(window, old.get());
        if (first) events_.Announce(window);
        events_.WindowChanged(window, old.get());
        if (!first) events_.Announce(window);
    }
    if (!old && (tree->nodes[0].states & kAccessModal) != 0) ModalChanged(tree->window, true);
}

void AtspiSession::ModalChanged(server::WindowId modal, bool shown) {
    // The windows under a modal one stop being active to readers while it shows.
    for (const WindowTrees::Window& window : trees_.Windows()) {
        if (window.id == modal || !window.tree) continue;
        if ((window.tree->nodes[0].states & kAccessActive) == 0) continue;
        if (shown || trees_.ModalOver(window) == nullptr) events_.ActiveChanged(window, !shown);
    }
}

void AtspiSession::Gone(server::WindowId id) {
    int32_t index = 0;
    for (const WindowTrees::Window* window : trees_.Published()) {
        if (window->id == id) break;
        ++index;
    }
    std::shared_ptr<const AccessTree> last = trees_.Remove(id);
    objects_.Unsay(id);
    if (!last) return;
    events_.WindowRemoved(*last, index);
    if ((last->nodes[0].states & kAccessModal) != 0) ModalChanged(id, false);
}

bool AtspiSession::Act(const WindowTrees::Object& object, AccessAction action) {
    // As input: a modal window takes every action, and a flood is dropped.
    BMessage message(kAccessActionMessage);
    message.AddInt32("node", static_cast<int32>(object.Node()->id));
    message.AddInt32("action", action);
    return server::DisplayServer::Get().AssistiveAction(object.window->id, message);
}

void AtspiSession::Pump() {
    bus_->Pump();
    while (DBusMessage* message = bus_->Next()) {
        Handle(message);
        Dbus().message_unref(message);
    }
}

void AtspiSession::Handle(DBusMessage* message) {
    if (keys_.Handle(message)) return;
    const int type = Dbus().message_get_type(message);
    if (type == DBUS_MESSAGE_TYPE_SIGNAL) {
        if (!Dbus().message_is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged")) return;
        MessageReader in(message);
        std::string name, before, after;
        if (in.String(&name) && in.String(&before) && in.String(&after) &&
            name == atspi::kRegistryName)
            RegistryMoved(after);
        return;
    }
    if (type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR) {
        if (embed_serial_ != 0 && Dbus().message_get_reply_serial(message) == embed_serial_)
            Embedded(message);
        return;
    }
    if (type != DBUS_MESSAGE_TYPE_METHOD_CALL) return;
    DBusMessage* reply = objects_.Answer(message);
    if (reply == nullptr) return;
    if (Dbus().message_get_no_reply(message)) {
        Dbus().message_unref(reply);
        return;
    }
    if (!MessageWriter::Sendable(reply, BusConnection::Kind(message) + " reply")) {
        Dbus().message_unref(reply);
        bus_->Send(Dbus().message_new_error(message, DBUS_ERROR_NO_MEMORY,
                                            "the answer could not be built"));
        return;
    }
    bus_->Send(reply);
}

}  // namespace kit::a11y
