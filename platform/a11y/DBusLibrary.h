#ifndef KIT_A11Y_DBUSLIBRARY_H
#define KIT_A11Y_DBUSLIBRARY_H

#include <Errors.h>
#include <dbus/dbus.h>

#include <string>

// The libdbus functions the bridge calls, without their dbus_ prefix.
// clang-format off
#define KIT_DBUS_FUNCTIONS(X) \
    X(error_init) X(error_free) X(error_is_set) X(threads_init_default) \
    X(connection_open_private) X(connection_close) X(connection_unref) \
    X(connection_set_exit_on_disconnect) X(connection_get_unix_fd) X(connection_read_write) \
    X(connection_pop_message) X(connection_send) X(connection_send_with_reply_and_block) \
    X(connection_flush) X(connection_get_is_connected) X(bus_register) X(bus_get_unique_name) \
    X(bus_add_match) X(message_new_method_call) X(message_new_method_return) \
    X(message_new_error) X(message_new_signal) X(message_unref) X(message_set_auto_start) \
    X(message_set_no_reply) X(message_get_type) X(message_get_path) X(message_get_interface) \
    X(message_get_member) X(message_get_sender) X(message_get_no_reply) X(message_is_signal) \
    X(message_iter_init) X(message_iter_init_append) X(message_iter_append_basic) \
    X(message_iter_open_container) X(message_iter_close_container) \
    X(message_iter_get_arg_type) X(message_iter_get_basic) X(message_iter_next) \
    X(message_iter_recurse) X(message_iter_abandon_container_if_open) \
    X(message_allocate_data_slot) X(message_set_data) X(message_get_data) \
    X(message_get_reply_serial) X(connection_get_outgoing_size) \
    X(connection_set_max_received_size) X(validate_path)
// clang-format on

namespace kit::a11y {

// libdbus, opened by the bridge's thread when a session bus exists: nothing
// links it, so a program never maps it on a desktop without one. Its headers
// still give the types.
class DBusLibrary {
public:
    static constexpr const char* kSoname = "libdbus-1.so.3";
    static constexpr const char* kPackage = "libdbus-1-3";

    // Opens libdbus the first time; not B_OK with a one-line reason.
    static status_t Load(std::string* error);
    // The functions; only once Load succeeded.
    static const DBusLibrary& Get();

#define KIT_DBUS_MEMBER(name) decltype(&::dbus_##name) name = nullptr;
    KIT_DBUS_FUNCTIONS(KIT_DBUS_MEMBER)
#undef KIT_DBUS_MEMBER
};

// Shorthand for the bridge's calls: Dbus().message_unref(...).
inline const DBusLibrary& Dbus() { return DBusLibrary::Get(); }

}  // namespace kit::a11y

#endif
