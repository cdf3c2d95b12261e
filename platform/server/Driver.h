#ifndef KIT_SERVER_DRIVER_H
#define KIT_SERVER_DRIVER_H

#include <optional>
#include <string>

#include "DisplayLink.h"

namespace kit::server {

class DisplayServer;
class TextMetrics;
}  // namespace kit::server

namespace kit::render {
struct DrawList;
}  // namespace kit::render

namespace kit::server {

// One output back end of the display server (X11 or SDL windows, offscreen,
// headless).
// Open, Pump and Wait run on the main thread (the one in BApplication::Run);
// Wake may be called from any thread.
class Driver {
public:
    virtual ~Driver() = default;

    virtual const char* Name() const = 0;
    // Called once when the application is constructed. On failure returns an error
    // and sets a one-line message naming what is missing and what to do. A
    // driver for a real display sets the desktop's scale here
    // (DisplayServer::SetScale, from DisplayScale), makes its windows
    // DeviceScale::Length of their logical size, maps input back through
    // DeviceScale::Logical and renders with it.
    virtual status_t Open(DisplayServer& server, std::string* error) = 0;
    // Brings native windows in line with the server's window table, presents
    // windows whose frame changed, and feeds platform input to the server.
    // Never blocks. Returns how the program must end when it cannot go on (a
    // lost display, a window that cannot be opened or drawn, no font: one
    // line, status 1) or when the first-frame exit switch is on and the first
    // frame is shown (status 0): the application prints it and exits. A
    // driver never ends the program itself.
    virtual std::optional<ProgramExit> Pump(DisplayServer& server) = 0;
    // Blocks until Wake(), a platform event, or timeout_ms (negative: no limit).
    virtual void Wait(int timeout_ms) = 0;
    virtual void Wake() = 0;
    // Called with a window's first frame on the thread that submits it, before
    // the frame is published: a driver may warm its caches here while its own
    // thread is still creating the native window.
    virtual void PrepareFirstFrame(const render::DrawList& /*frame*/) {}
    // Called on the main thread as the application ends; native windows go away.
    virtual void Close(DisplayServer& server) = 0;
    // How the driver measures text; lives as long as the process.
    virtual TextMetrics& Metrics() = 0;
};

}  // namespace kit::server

#endif
