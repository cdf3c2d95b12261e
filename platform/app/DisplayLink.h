#ifndef KIT_APP_DISPLAYLINK_H
#define KIT_APP_DISPLAYLINK_H

// What BApplication needs of the display server, which lies above the
// application kit: the server installs itself here when the program starts.

#include <string>

namespace kit {

class DisplayLink {
public:
    virtual ~DisplayLink() = default;

    // Opens the display; false with a one-line message.
    virtual bool Open(std::string* error) = 0;
    virtual void Close() = 0;
    // Lets the display run once without blocking; false when none is open.
    virtual bool Pump() = 0;
    // Blocks until Wake(), a display event or timeout_ms.
    virtual void Wait(int timeout_ms) = 0;
    virtual void Wake() = 0;  // any thread

    static void Install(DisplayLink* link);
    // Null when the program has no display server.
    static DisplayLink* Get();
};

}  // namespace kit

#endif
