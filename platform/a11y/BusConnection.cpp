#include "BusConnection.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "DBusLibrary.h"
#include "MessageWriter.h"

namespace kit::a11y {

namespace {
constexpr long kMaxReceivedBytes = 1L << 20;
}  // namespace

// libdbus requires a private connection to be closed before its last reference goes. connection_
// is never null, since Open wraps only a connection it got.
BusConnection::~BusConnection() {
    Dbus().connection_close(connection_);
    Dbus().connection_unref(connection_);
}

std::unique_ptr<BusConnection> BusConnection::Open(const std::string& address, int timeout_ms) {
    DBusError error;
    Dbus().error_init(&error);
    DBusConnection* raw = Dbus().connection_open_private(address.c_str(), &error);
    if (raw == nullptr) {
        Dbus().error_free(&error);
        return nullptr;
    }
    std::unique_ptr<BusConnection> connection(new BusConnection(raw));
    Dbus().connection_set_exit_on_disconnect(raw, FALSE);
    // Read no further ahead than this: a client's flood waits in its own
    // socket, not in our memory.
    Dbus().connection_set_max_received_size(raw, kMaxReceivedBytes);
    // Hello by hand, with a deadline: dbus_bus_register would wait without one.
    DBusMessage* hello = Dbus().message_new_method_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello");
    if (hello == nullptr) return nullptr;
    DBusMessage* reply =
        Dbus().connection_send_with_reply_and_block(raw, hello, timeout_ms, &error);
    Dbus().message_unref(hello);
    if (reply == nullptr) {
        Dbus().error_free(&error);
        return nullptr;
    }
    const char* name = nullptr;
    DBusMessageIter iter;
    if (Dbus().message_iter_init(reply, &iter) &&
        Dbus().message_iter_get_arg_type(&iter) == DBUS_TYPE_STRING)
        Dbus().message_iter_get_basic(&iter, &name);
    connection->unique_name_ = name != nullptr ? name : "";
    Dbus().message_unref(reply);
    if (connection->unique_name_.empty()) return nullptr;
    return connection;
}

int BusConnection::Fd() const {
    int fd = -1;
    // poll skips a negative descriptor, so -1 does no harm in the worker's Wait.
    if (!Dbus().connection_get_unix_fd(connection_, &fd)) return -1;
    return fd;
}

bool BusConnection::Connected() const {
    return Dbus().connection_get_is_connected(connection_) != 0;
}

// The zero timeout makes this return at once. Nothing is dispatched: what was read stays queued
// for Next.
void BusConnection::Pump() { Dbus().connection_read_write(connection_, 0); }

DBusMessage* BusConnection::Next() { return Dbus().connection_pop_message(connection_); }

std::string BusConnection::Kind(DBusMessage* message) {
    if (message == nullptr) return "message";
    const char* member = Dbus().message_get_member(message);
    switch (Dbus().message_get_type(message)) {
        case DBUS_MESSAGE_TYPE_SIGNAL:
            return std::string(member != nullptr ? member : "") + " event";
        case DBUS_MESSAGE_TYPE_METHOD_CALL:
            return std::string(member != nullptr ? member : "") + " call";
        case DBUS_MESSAGE_TYPE_ERROR:
            return "error reply";
        default:
            return "reply";
    }
}

bool BusConnection::Send(DBusMessage* message, dbus_uint32_t* serial) {
    if (message == nullptr) {
        MessageWriter::Sendable(nullptr, "message");
        return false;
    }
    bool sent = MessageWriter::Sendable(message, Kind(message));
    if (sent && !Dbus().connection_send(connection_, message, serial)) {
        sent = false;
        static std::once_flag told;
        std::call_once(told, [] {
            std::fprintf(stderr,
                         "accessibility: out of memory queueing a message for readers; "
                         "dropped it\n");
        });
    }
    Dbus().message_unref(message);
    return sent;
}

DBusMessage* BusConnection::Call(DBusMessage* message, int timeout_ms, std::string* error_name) {
    if (!MessageWriter::Sendable(message, Kind(message))) {
        if (message != nullptr) Dbus().message_unref(message);
        return nullptr;
    }
    DBusError error;
    Dbus().error_init(&error);
    DBusMessage* reply =
        Dbus().connection_send_with_reply_and_block(connection_, message, timeout_ms, &error);
    Dbus().message_unref(message);
    if (error_name != nullptr) *error_name = error.name != nullptr ? error.name : "";
    Dbus().error_free(&error);
    return reply;
}

void BusConnection::AddMatch(const std::string& rule) {
    // Asynchronous: the bus answers nothing worth waiting for.
    DBusMessage* message = Dbus().message_new_method_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch");
    if (message == nullptr) return;
    MessageWriter out(message);
    out.String(rule);
    Dbus().message_set_no_reply(message, TRUE);
    Send(message);
}

// Blocks until the outgoing queue is written, unlike Pump.
void BusConnection::Flush() { Dbus().connection_flush(connection_); }

}  // namespace kit::a11y
