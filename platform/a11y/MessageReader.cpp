#include "MessageReader.h"

#include "DBusLibrary.h"

namespace kit::a11y {

MessageReader::MessageReader(DBusMessage* message)
    : valid_(message != nullptr && Dbus().message_iter_init(message, &iter_) != 0) {}

bool MessageReader::AtEnd() const {
    return !valid_ || Dbus().message_iter_get_arg_type(const_cast<DBusMessageIter*>(&iter_)) ==
                          DBUS_TYPE_INVALID;
}

void MessageReader::Skip() {
    if (!AtEnd()) Dbus().message_iter_next(&iter_);
}

bool MessageReader::Basic(int type, void* value) {
    if (AtEnd() || Dbus().message_iter_get_arg_type(&iter_) != type) return false;
    Dbus().message_iter_get_basic(&iter_, value);
    Dbus().message_iter_next(&iter_);
    return true;
}

// Takes an object path as well as a string. The text belongs to the message, so it is copied.
bool MessageReader::String(std::string* value) {
    const char* text = nullptr;
    if (!AtEnd() && Dbus().message_iter_get_arg_type(&iter_) == DBUS_TYPE_OBJECT_PATH) {
        if (!Basic(DBUS_TYPE_OBJECT_PATH, &text)) return false;
    } else if (!Basic(DBUS_TYPE_STRING, &text)) {
        return false;
    }
    *value = text != nullptr ? text : "";
    return true;
}

bool MessageReader::Int32(int32_t* value) {
    dbus_int32_t v = 0;
    if (!Basic(DBUS_TYPE_INT32, &v)) return false;
    *value = v;
    return true;
}

bool MessageReader::Uint32(uint32_t* value) {
    dbus_uint32_t v = 0;
    if (!Basic(DBUS_TYPE_UINT32, &v)) return false;
    *value = v;
    return true;
}

bool MessageReader::Bool(bool* value) {
    dbus_bool_t v = FALSE;
    if (!Basic(DBUS_TYPE_BOOLEAN, &v)) return false;
    *value = v != 0;
    return true;
}

bool MessageReader::Enter(MessageReader* inside) {
    if (AtEnd()) return false;
    const int type = Dbus().message_iter_get_arg_type(&iter_);
    if (type != DBUS_TYPE_VARIANT && type != DBUS_TYPE_STRUCT && type != DBUS_TYPE_ARRAY &&
        type != DBUS_TYPE_DICT_ENTRY)
        return false;
    Dbus().message_iter_recurse(&iter_, &inside->iter_);
    inside->valid_ = true;
    // The outer reader moves past the container at once, so `while (list.Enter(&item))` visits
    // each struct of an array and stops at its end.
    Dbus().message_iter_next(&iter_);
    return true;
}

}  // namespace kit::a11y
