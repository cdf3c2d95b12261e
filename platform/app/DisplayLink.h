#ifndef KIT_APP_DISPLAYLINK_H
#define KIT_APP_DISPLAYLINK_H

// What BApplication needs of the display server, which lies above the
// application kit: the server installs itself here when the program starts.

#include <Errors.h>

#include <optional>
#include <string>

namespace kit {

// How the program ends when its display asks it to: a display that is gone
// or cannot be drawn on (status 1 and a one-line message), or a measurement
// that is done (status 0, no message). The application's run loop prints the
// message and exits; nothing below it ends the program.
struct ProgramExit {
    int status = 0;
    std::string message;  // one line, without its newline; may be empty
};

class DisplayLink {
public:
    virtual ~DisplayLink() = default;

    // Opens the display; not B_OK with a one-line message.
    virtual status_t Open(std::string* error) = 0;
    virtual void Close() = 0;
    // Lets the display run once without blocking; false when none is open.
    // Sets *exit when the program must end.
    virtual bool Pump(std::optional<ProgramExit>* exit) = 0;
    // Blocks until Wake(), a display event or timeout_ms.
    virtual void Wait(int timeout_ms) = 0;
    virtual void Wake() = 0;  // any thread

    static void Install(DisplayLink* link);
    // Null when the program has no display server.
    static DisplayLink* Get();
};

}  // namespace kit

#endif
