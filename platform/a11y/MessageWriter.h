#ifndef KIT_A11Y_MESSAGEWRITER_H
#define KIT_A11Y_MESSAGEWRITER_H

// Appends values to a D-Bus message, containers as nested calls:
//   out.Array("(so)", [&] { out.Struct([&] { out.String(a); out.Path(b); }); });
// Every libdbus call is checked: the first failure (memory, a path that is no
// object path, a container too deep) marks the message broken, the rest of
// the writing is skipped, and Sendable() refuses it. Strings are made valid
// UTF-8 first, since libdbus aborts the process on any other.

#include <dbus/dbus.h>

#include <array>
#include <cstdint>
#include <string>

namespace kit::a11y {

class MessageWriter {
public:
    explicit MessageWriter(DBusMessage* message);  // null writes nothing and is broken

    void String(const std::string& value);
    void Path(const std::string& value);
    void Int32(int32_t value);
    void Uint32(uint32_t value);
    void Int16(int16_t value);
    void Bool(bool value);
    void Double(double value);
    // A struct (so): an object of bus `name` at `path`.
    void Reference(const std::string& name, const std::string& path);

    template <typename Body>
    void Struct(Body body) {
        Open(DBUS_TYPE_STRUCT, nullptr);
        body();
        Close();
    }
    // `element` is the signature of one element, and stays needed when the body writes none: an
    // empty array still has a type.
    template <typename Body>
    void Array(const char* element, Body body) {
        Open(DBUS_TYPE_ARRAY, element);
        body();
        Close();
    }
    // `type` must be a single complete type, and the body writes exactly one value of it.
    template <typename Body>
    void Variant(const char* type, Body body) {
        Open(DBUS_TYPE_VARIANT, type);
        body();
        Close();
    }
    // Valid only directly inside an Array whose element is a dict entry, such as "{sv}"; the body
    // writes the key, then the value.
    template <typename Body>
    void Entry(Body body) {
        Open(DBUS_TYPE_DICT_ENTRY, nullptr);
        body();
        Close();
    }

    bool Ok() const { return ok_; }

    // Whether the message may go out: false for null and for a message a
    // writer failed on, with one line on stderr the first time for `kind`.
    static bool Sendable(DBusMessage* message, const std::string& kind);

private:
    static constexpr int kMaxDepth = 16;
    void Basic(int type, const void* value);
    void Open(int type, const char* signature);
    void Close();
    void Fail();

    DBusMessage* message_;
    std::array<DBusMessageIter, kMaxDepth> stack_{};
    int depth_ = 0;    // containers open
    int skipped_ = 0;  // containers not opened since the failure, still to be closed
    bool ok_ = true;
};

}  // namespace kit::a11y

#endif
