#include "KeyRelay.h"

#include <algorithm>
#include <string>

#include "AtspiNames.h"
#include "BusConnection.h"
#include "DBusLibrary.h"
#include "MessageReader.h"
#include "MessageWriter.h"

namespace kit::a11y {

namespace {

constexpr const char* kControllerPath = "/org/a11y/atspi/registry/deviceeventcontroller";
constexpr const char* kController = "org.a11y.atspi.DeviceEventController";
constexpr const char* kListener = "org.a11y.atspi.DeviceEventListener";
// AtspiEventType.
constexpr uint32_t kKeyPressed = 0;
constexpr uint32_t kKeyReleased = 1;

// The text a keysym types, for the Latin-1 keysyms that are their own code
// points; readers name the others from the keysym.
std::string TextOf(uint32_t keysym) {
    if (!((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))) return {};
    std::string text;
    if (keysym < 0x80) {
        text.push_back(static_cast<char>(keysym));
    } else {
        text.push_back(static_cast<char>(0xC0 | (keysym >> 6)));
        text.push_back(static_cast<char>(0x80 | (keysym & 0x3F)));
    }
    return text;
}

}  // namespace

void KeyRelay::Watch() {
    bus_.AddMatch(std::string("type='signal',interface='") + kListener + "'");
    AskListeners();
}

void KeyRelay::AskListeners() {
    DBusMessage* call = Dbus().message_new_method_call(atspi::kRegistryName, kControllerPath,
                                                       kController, "GetKeystrokeListeners");
    if (call == nullptr) return;
    Dbus().message_set_auto_start(call, FALSE);
    dbus_uint32_t serial = 0;
    listeners_serial_ = bus_.Send(call, &serial) ? serial : 0;
}

void KeyRelay::RegistryMoved(bool running) {
    // A new registry knows no listener yet; its readers register again.
    listeners_ = 0;
    if (serial_ != 0) Answered(false);
    if (running) AskListeners();
}

void KeyRelay::Offer(const server::KeyEvent& event) {
    if (pending_.size() >= kMaxPending) return;
    pending_.push_back(event);
    if (serial_ == 0) SendFront();
}

void KeyRelay::SendFront() {
    while (!pending_.empty() && serial_ == 0) {
        if (!Wanted()) {
            Answered(false);
            continue;
        }
        const server::KeyEvent& key = pending_.front();
        DBusMessage* call = Dbus().message_new_method_call(atspi::kRegistryName, kControllerPath,
                                                           kController, "NotifyListenersSync");
        if (call != nullptr) {
            MessageWriter out(call);
            const std::string text = TextOf(key.source.keysym);
            out.Struct([&] {
                out.Uint32(key.press ? kKeyPressed : kKeyReleased);
                out.Int32(static_cast<int32_t>(key.source.keysym));
                out.Int16(static_cast<int16_t>(key.source.keycode));
                out.Int16(static_cast<int16_t>(key.source.state));
                out.Int32(static_cast<int32_t>(key.when / 1000));
                out.String(text);
                out.Bool(!text.empty());
            });
        }
        dbus_uint32_t serial = 0;
        if (call == nullptr || !bus_.Send(call, &serial)) {
            Answered(false);
            continue;
        }
        serial_ = serial;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    }
}

void KeyRelay::Answered(bool consumed) {
    serial_ = 0;
    if (pending_.empty()) return;
    const server::KeyEvent key = pending_.front();
    pending_.pop_front();
    if (!consumed) server::DisplayServer::Get().DeliverKey(key);
}

bool KeyRelay::Handle(DBusMessage* message) {
    const int type = Dbus().message_get_type(message);
    if (type == DBUS_MESSAGE_TYPE_SIGNAL) {
        if (Dbus().message_is_signal(message, kListener, "KeystrokeListenerRegistered")) {
            ++listeners_;
            return true;
        }
        if (Dbus().message_is_signal(message, kListener, "KeystrokeListenerDeregistered")) {
            listeners_ = std::max(0, listeners_ - 1);
            return true;
        }
        return false;
    }
    if (type != DBUS_MESSAGE_TYPE_METHOD_RETURN && type != DBUS_MESSAGE_TYPE_ERROR) return false;
    const dbus_uint32_t to = Dbus().message_get_reply_serial(message);
    if (to == 0) return false;
    const bool returned = type == DBUS_MESSAGE_TYPE_METHOD_RETURN;
    if (to == serial_) {
        MessageReader in(message);
        bool consumed = false;
        if (returned && !in.Bool(&consumed)) consumed = false;
        Answered(consumed);
        SendFront();
        return true;
    }
    if (to == listeners_serial_) {
        listeners_serial_ = 0;
        int count = 0;
        MessageReader in(message);
        MessageReader list;
        MessageReader item;
        if (returned && in.Enter(&list)) {
            while (list.Enter(&item)) ++count;
        }
        listeners_ = count;
        return true;
    }
    return false;
}

int KeyRelay::TimeoutMs() const {
    if (serial_ == 0) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline_ - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<int64_t>(0, left.count()));
}

void KeyRelay::Expire() {
    if (serial_ == 0 || std::chrono::steady_clock::now() < deadline_) return;
    // Its answer, if it comes, no longer matches anything.
    Answered(false);
    SendFront();
}

void KeyRelay::Release() {
    serial_ = 0;
    while (!pending_.empty()) Answered(false);
}

}  // namespace kit::a11y
