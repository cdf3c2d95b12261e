#ifndef KIT_A11Y_MESSAGEREADER_H
#define KIT_A11Y_MESSAGEREADER_H

// Reads a D-Bus message's arguments in order; a value of another type than
// asked for reads as false and leaves the reader where it was.

#include <dbus/dbus.h>

#include <cstdint>
#include <string>

namespace kit::a11y {

class MessageReader {
public:
    MessageReader() = default;  // filled by Enter
    explicit MessageReader(DBusMessage* message);

    bool String(std::string* value);
    bool Int32(int32_t* value);
    bool Uint32(uint32_t* value);
    bool Bool(bool* value);
    // Steps into a variant, struct or array at the reader's place.
    bool Enter(MessageReader* inside);
    bool AtEnd() const;
    void Skip();

private:
    bool Basic(int type, void* value);

    DBusMessageIter iter_{};
    bool valid_ = false;
};

}  // namespace kit::a11y

#endif
