#ifndef KIT_A11Y_BUSCONNECTION_H
#define KIT_A11Y_BUSCONNECTION_H

// One private connection to a D-Bus bus, used only by the bridge's thread.
// Losing it never ends the program (libdbus's default for a shared session
// connection would).

#include <dbus/dbus.h>

#include <memory>
#include <string>

namespace kit::a11y {

class BusConnection {
public:
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    // Connects to the bus at `address` and registers; null when it cannot.
    static std::unique_ptr<BusConnection> Open(const std::string& address, int timeout_ms);

    int Fd() const;
    bool Connected() const;
    const std::string& UniqueName() const { return unique_name_; }

    // Reads and writes what is ready without blocking.
    void Pump();
    // The next message that arrived, or null; the caller unrefs it.
    DBusMessage* Next();
    // Queues the message and drops the caller's reference; false when it was
    // dropped instead (null, broken by its writer, no memory). *serial: its number.
    bool Send(DBusMessage* message, dbus_uint32_t* serial = nullptr);
    // Sends and waits up to timeout_ms for the reply (the caller unrefs it);
    // null on an error reply, a timeout or a lost bus, with the error's name
    // in *error_name. Drops the message.
    DBusMessage* Call(DBusMessage* message, int timeout_ms, std::string* error_name = nullptr);
    void AddMatch(const std::string& rule);
    void Flush();

    // What the message is, for a line about it: "GetChildren call", "reply".
    static std::string Kind(DBusMessage* message);

private:
    explicit BusConnection(DBusConnection* connection) : connection_(connection) {}

    DBusConnection* connection_;
    std::string unique_name_;
};

}  // namespace kit::a11y

#endif
