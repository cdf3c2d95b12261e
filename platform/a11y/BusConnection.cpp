/*
 * Wraps a private libdbus connection that is polled by its owner instead of being dispatched by
 * libdbus. Open connects and registers with the bus; then the owner waits on Fd, calls Pump to
 * move bytes, and takes messages with Next until it gives null. Send and Call both consume the
 * message passed in, whatever the outcome.
 */
#include "BusConnection.h"

#include "DBusLibrary.h"

namespace kit::a11y {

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
    // Owned from here on, so each early return below closes the connection.
    std::unique_ptr<BusConnection> connection(new BusConnection(raw));
    Dbus().connection_set_exit_on_disconnect(raw, FALSE);
    // Hello by hand, with a deadline: dbus_bus_register would wait without one.
    DBusMessage* hello = Dbus().message_new_method_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello");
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
    // `name` points into the reply, so it is copied before the unref. A reply without a string
    // leaves it empty, and Open then fails.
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

void BusConnection::Send(DBusMessage* message) {
    if (message == nullptr) return;
    // libdbus takes a reference of its own for the queue, so the caller's can be dropped right
    // after.
    Dbus().connection_send(connection_, message, nullptr);
    Dbus().message_unref(message);
}

DBusMessage* BusConnection::Call(DBusMessage* message, int timeout_ms, std::string* error_name) {
    if (message == nullptr) return nullptr;
    DBusError error;
    Dbus().error_init(&error);
    DBusMessage* reply =
        Dbus().connection_send_with_reply_and_block(connection_, message, timeout_ms, &error);
    Dbus().message_unref(message);
    // error.name is copied before error_free releases it. On success it is still null, so
    // *error_name becomes empty and keeps nothing from an earlier call.
    if (error_name != nullptr) *error_name = error.name != nullptr ? error.name : "";
    Dbus().error_free(&error);
    return reply;
}

void BusConnection::AddMatch(const std::string& rule) {
    // Asynchronous: the bus answers nothing worth waiting for.
    DBusMessage* message = Dbus().message_new_method_call(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch");
    DBusMessageIter iter;
    Dbus().message_iter_init_append(message, &iter);
    // libdbus wants the address of the char pointer, not the text itself.
    const char* text = rule.c_str();
    Dbus().message_iter_append_basic(&iter, DBUS_TYPE_STRING, &text);
    Dbus().message_set_no_reply(message, TRUE);
    Send(message);
}

// Blocks until the outgoing queue is written, unlike Pump.
void BusConnection::Flush() { Dbus().connection_flush(connection_); }

}  // namespace kit::a11y
