#ifndef KIT_SERVER_DESKTOP_DESKTOPDRIVER_H
#define KIT_SERVER_DESKTOP_DESKTOPDRIVER_H

#include <poll.h>

#include <optional>
#include <string>
#include <vector>

#include "DisplayServer.h"
#include "Driver.h"
#include "FontWarmup.h"
#include "WakePipe.h"

namespace kit::server::desktop {

// The skeleton of every driver of real desktop windows (x11, wayland, sdl):
// the open preamble, the pump with its first-frame exit, the poll-and-wake
// wait and the metrics, written once. A driver fills in how it reaches its
// display, keeps its native windows, reads its input and presents a window.
// Its destructor calls Shutdown(): a base destructor cannot reach it.
class DesktopDriver : public Driver {
public:
    status_t Open(DisplayServer& server, std::string* error) final;
    std::optional<ProgramExit> Pump(DisplayServer& server) final;
    void Wait(int timeout_ms) final;
    void Wake() final { wake_.Wake(); }
    void PrepareFirstFrame(const render::DrawList& frame) final;
    void Close(DisplayServer& server) final;
    TextMetrics& Metrics() final;

protected:
    // --- Open, in this order; each failure ends it (Shutdown follows) ---
    // Unless asked for by name a driver gives way, saying nothing, to SDL
    // when the user picked one of SDL's back ends.
    virtual bool GivesWayToSdl() const { return true; }
    // The variable that names the display (DISPLAY, WAYLAND_DISPLAY), with
    // the line that says it is not set; no name where the driver finds its
    // display itself. Unset, the driver gives way, saying so only when
    // chosen by name.
    struct DisplayVariable {
        const char* name = nullptr;
        const char* unset = nullptr;
    };
    virtual DisplayVariable Display() const { return {}; }
    // The environment's further checks before anything starts (its library
    // there). A driver tried automatically may give way without a word; one
    // chosen by name sets the line saying why.
    virtual status_t Available(bool /*chosen*/, std::string* /*error*/) { return B_OK; }
    // Connects while the fonts open, and sets the server's scale.
    virtual status_t Connect(DisplayServer& server, bool chosen, std::string* error) = 0;

    // --- Pump, in this order; the first exit ends it ---
    virtual std::optional<ProgramExit> SyncWindows(const std::vector<WindowState>& windows) = 0;
    virtual std::optional<ProgramExit> ReadInput(DisplayServer& server) = 0;
    // Presents a window if a frame is owed to it; *shown once a frame of
    // the kit went out.
    virtual std::optional<ProgramExit> PresentWindow(const WindowState& window, bool* shown) = 0;
    // After presenting: requests still buffered go out.
    virtual void Flush() {}
    // With the first-frame exit on: returns once the display shows what
    // was presented.
    virtual std::optional<ProgramExit> AwaitShown() { return std::nullopt; }
    // The lost display, whatever else failed: the cause to name.
    virtual std::optional<ProgramExit> Lost() = 0;

    // --- Wait ---
    // Sets the display's descriptor and what to wait for on it (a negative
    // fd: nothing); false when input is already queued and Pump must run.
    virtual bool PrepareWait(pollfd* display) = 0;
    // What poll() found on the display's descriptor (revents 0 on timeout
    // or wake).
    virtual void FinishWait(const pollfd& /*display*/) {}
    // Another descriptor whose input Pump reads (a drop's pipe); -1: none.
    virtual int ExtraFd() const { return -1; }
    // Milliseconds until a timer of the driver's own is due (a held key
    // repeating); negative: none.
    virtual int NextTimerMs() const { return -1; }

    // Native windows and the connection go; called through Shutdown.
    virtual void Disconnect() = 0;
    // Ends everything Open started; safe to call more than once.
    void Shutdown();
    // The display variable's value, as Open found it.
    const std::string& DisplayName() const { return display_name_; }

private:
    render::FontWarmup font_warmup_;  // opens the renderer's fonts while the driver connects
    WakePipe wake_;
    std::string display_name_;
    bool exit_after_first_frame_ = false;
};

}  // namespace kit::server::desktop

#endif
