#include "DesktopSwitch.h"

#include <cstring>

#include "BusConnection.h"
#include "DBusLibrary.h"
#include "MessageReader.h"
#include "MessageWriter.h"

namespace kit::a11y {

namespace {

constexpr const char* kBusName = "org.a11y.Bus";
constexpr const char* kBusPath = "/org/a11y/bus";
constexpr const char* kStatus = "org.a11y.Status";
constexpr int kTimeoutMs = 2000;

}  // namespace

void DesktopSwitch::Watch() {
    session_.AddMatch(
        "type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
        "path='/org/a11y/bus',arg0='org.a11y.Status'");
    session_.AddMatch(
        "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
        "member='NameOwnerChanged',arg0='org.a11y.Bus'");
}

DesktopSwitch::Answer DesktopSwitch::Enabled() {
    DBusMessage* call = Dbus().message_new_method_call(kBusName, kBusPath,
                                                       "org.freedesktop.DBus.Properties", "GetAll");
    if (call == nullptr) return Answer::Unknown;
    MessageWriter out(call);
    out.String(kStatus);
    Dbus().message_set_auto_start(call, FALSE);
    std::string error;
    DBusMessage* reply = session_.Call(call, kTimeoutMs, &error);
    if (reply == nullptr) {
        const bool late = error == DBUS_ERROR_NO_REPLY || error == DBUS_ERROR_TIMEOUT;
        return late ? Answer::Unknown : Answer::Off;
    }
    bool enabled = false;
    MessageReader in(reply);
    MessageReader properties;
    if (Dbus().message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
        in.Enter(&properties)) {
        MessageReader entry;
        while (properties.Enter(&entry)) {
            std::string name;
            MessageReader value;
            bool on = false;
            if (entry.String(&name) && entry.Enter(&value) && value.Bool(&on) &&
                (name == "IsEnabled" || name == "ScreenReaderEnabled"))
                enabled = enabled || on;
        }
    }
    Dbus().message_unref(reply);
    return enabled ? Answer::On : Answer::Off;
}

std::string DesktopSwitch::BusAddress(bool start) {
    DBusMessage* call = Dbus().message_new_method_call(kBusName, kBusPath, kBusName, "GetAddress");
    if (call == nullptr) return {};
    Dbus().message_set_auto_start(call, start ? TRUE : FALSE);
    DBusMessage* reply = session_.Call(call, kTimeoutMs);
    if (reply == nullptr) return {};
    std::string address;
    MessageReader in(reply);
    if (Dbus().message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN) in.String(&address);
    Dbus().message_unref(reply);
    return address;
}

// Looks at the signal's name and not at its arguments, relying on Watch's rules to narrow what
// arrives. A needless true costs just one more question.
bool DesktopSwitch::Changes(DBusMessage* message) {
    if (Dbus().message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL) return false;
    return Dbus().message_is_signal(message, "org.freedesktop.DBus.Properties",
                                    "PropertiesChanged") ||
           Dbus().message_is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged");
}

}  // namespace kit::a11y
