#include "MessageWriter.h"

#include <cstdio>
#include <mutex>
#include <set>

#include "DBusLibrary.h"
#include "Utf8.h"

namespace kit::a11y {

namespace {

// The mark a failed writer leaves on its message (libdbus frees it with the message).
dbus_int32_t BrokenSlot() {
    static dbus_int32_t slot = -1;
    static std::once_flag once;
    std::call_once(once, [] {
        if (!Dbus().message_allocate_data_slot(&slot)) slot = -1;
    });
    return slot;
}

int broken_mark = 0;  // the slot's value: only its address counts

}  // namespace

MessageWriter::MessageWriter(DBusMessage* message) : message_(message) {
    if (message_ == nullptr) {
        ok_ = false;
        return;
    }
    Dbus().message_iter_init_append(message_, &stack_[0]);
}

void MessageWriter::Fail() {
    if (!ok_) return;
    ok_ = false;
    for (int level = depth_; level > 0; --level)
        Dbus().message_iter_abandon_container_if_open(&stack_[level - 1], &stack_[level]);
    skipped_ += depth_;
    depth_ = 0;
    const dbus_int32_t slot = BrokenSlot();
    // Without a slot the message cannot be marked: it is emptied of meaning
    // by the abandoned containers, and libdbus refuses to send it.
    if (slot >= 0) Dbus().message_set_data(message_, slot, &broken_mark, nullptr);
}

void MessageWriter::Basic(int type, const void* value) {
    if (!ok_) return;
    if (!Dbus().message_iter_append_basic(&stack_[depth_], type, value)) Fail();
}

void MessageWriter::String(const std::string& value) {
    const std::string valid = ValidUtf8(value);
    const char* text = valid.c_str();
    Basic(DBUS_TYPE_STRING, &text);
}

void MessageWriter::Path(const std::string& value) {
    if (!ok_) return;
    // libdbus aborts on a malformed path; such a path is a fault of ours.
    if (!Dbus().validate_path(value.c_str(), nullptr)) {
        Fail();
        return;
    }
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
    if (ok_ && depth_ + 1 >= kMaxDepth) Fail();
    if (!ok_) {
        ++skipped_;
        return;
    }
    if (!Dbus().message_iter_open_container(&stack_[depth_], type, signature,
                                            &stack_[depth_ + 1])) {
        // The failed container is closed already: only its parents are open.
        Fail();
        ++skipped_;
        return;
    }
    ++depth_;
}

void MessageWriter::Close() {
    if (skipped_ > 0) {
        --skipped_;
        return;
    }
    if (depth_ == 0) return;
    --depth_;
    if (!Dbus().message_iter_close_container(&stack_[depth_], &stack_[depth_ + 1])) Fail();
}

bool MessageWriter::Sendable(DBusMessage* message, const std::string& kind) {
    const dbus_int32_t slot = BrokenSlot();
    const bool broken =
        message == nullptr || (slot >= 0 && Dbus().message_get_data(message, slot) != nullptr);
    if (!broken) return true;
    static std::mutex mutex;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> lock(mutex);
    if (told.insert(kind).second)
        std::fprintf(stderr, "accessibility: a %s for readers could not be built and was dropped\n",
                     kind.c_str());
    return false;
}

}  // namespace kit::a11y
