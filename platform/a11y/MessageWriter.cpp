/*
 * Appends through a stack of libdbus iterators in which stack_[depth_] is the innermost open
 * container. Open pushes an iterator and Close pops it, so the value methods need not know how
 * deeply they are nested.
 */
#include "MessageWriter.h"

#include "DBusLibrary.h"

namespace kit::a11y {

MessageWriter::MessageWriter(DBusMessage* message) {
    Dbus().message_iter_init_append(message, &stack_[0]);
}

// `value` points to the value, which for strings and paths means the address of a char pointer.
void MessageWriter::Basic(int type, const void* value) {
    Dbus().message_iter_append_basic(&stack_[depth_], type, value);
}

void MessageWriter::String(const std::string& value) {
    const char* text = value.c_str();
    Basic(DBUS_TYPE_STRING, &text);
}

void MessageWriter::Path(const std::string& value) {
    const char* text = value.c_str();
    Basic(DBUS_TYPE_OBJECT_PATH, &text);
}

void MessageWriter::Int32(int32_t value) {
    const dbus_int32_t v = value;
    Basic(DBUS_TYPE_INT32, &v);
}

void MessageWriter::Uint32(uint32_t value) {
    const dbus_uint32_t v = value;
    Basic(DBUS_TYPE_UINT32, &v);
}

void MessageWriter::Int16(int16_t value) {
    const dbus_int16_t v = value;
    Basic(DBUS_TYPE_INT16, &v);
}

void MessageWriter::Bool(bool value) {
    // dbus_bool_t is four bytes wide, so the address of a plain bool would make libdbus read past
    // it.
    const dbus_bool_t v = value ? TRUE : FALSE;
    Basic(DBUS_TYPE_BOOLEAN, &v);
}

void MessageWriter::Double(double value) { Basic(DBUS_TYPE_DOUBLE, &value); }

void MessageWriter::Reference(const std::string& name, const std::string& path) {
    Struct([&] {
        String(name);
        Path(path);
    });
}

void MessageWriter::Open(int type, const char* signature) {
    // Deeper than any reply of the bridge: the container is left out.
    if (depth_ + 1 >= kMaxDepth) return;
    // libdbus wants a null signature for structs and dict entries, and the contents' signature for
    // arrays and variants.
    Dbus().message_iter_open_container(&stack_[depth_], type, signature, &stack_[depth_ + 1]);
    ++depth_;
}

void MessageWriter::Close() {
    if (depth_ == 0) return;
    // Closing the inner iterator through its parent lets the parent take further values.
    Dbus().message_iter_close_container(&stack_[depth_ - 1], &stack_[depth_]);
    --depth_;
}

}  // namespace kit::a11y
