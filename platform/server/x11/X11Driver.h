#ifndef KIT_SERVER_X11_X11DRIVER_H
#define KIT_SERVER_X11_X11DRIVER_H

#include <xcb/xcb.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "DesktopDriver.h"
#include "DisplayServer.h"
#include "NativeWindows.h"
#include "X11Atoms.h"
#include "X11Drop.h"
#include "X11Keyboard.h"
#include "X11Window.h"

namespace kit::server {

// Real desktop windows straight on the X server (xcb), drawn by the software
// renderer into shared-memory images. Tried first among the automatic
// drivers; declines when no X server answers, so that the SDL driver serves
// Wayland and anything else.
class X11Driver final : public desktop::DesktopDriver {
public:
    X11Driver() = default;
    ~X11Driver() override;

    const char* Name() const override { return "x11"; }

private:
    status_t Available(bool chosen, std::string* error) override;
    status_t Connect(DisplayServer& server, bool chosen, std::string* error) override;
    std::optional<ProgramExit> SyncWindows(const std::vector<WindowState>& windows) override;
    std::optional<ProgramExit> ReadInput(DisplayServer& server) override;
    std::optional<ProgramExit> PresentWindow(const WindowState& window, bool* shown) override;
    std::optional<ProgramExit> AwaitShown() override;
    std::optional<ProgramExit> Lost() override;
    bool PrepareWait(pollfd* display) override;
    void Disconnect() override;

    status_t ConnectServer(bool chosen, std::string* error);
    status_t LoadIcon(std::string* error);
    render::DeviceScale DesktopScale();       // GDK_SCALE and the server's Xft.dpi
    void FollowScale(DisplayServer& server);  // after the desktop's settings changed
    void HandleEvent(DisplayServer& server, const xcb_generic_event_t* event);
    void HandleMessage(DisplayServer& server, const xcb_client_message_event_t& event);
    // The user went to window id (focused it, pressed in it) while a modal
    // window is up: that one comes back, minimised or not.
    void BringBackModal(const DisplayServer& server, WindowId id, xcb_timestamp_t time);
    // Tells the launcher the program's first window is up.
    void EndStartupNotice(xcb_window_t window);
    ProgramExit LostDisplay() const;
    WindowId KitWindow(xcb_window_t native) const;
    X11Window* Native(WindowId id) const;

    xcb_connection_t* connection_ = nullptr;
    X11Atoms atoms_;
    X11Context context_;
    X11Keyboard keyboard_;
    std::unique_ptr<X11Drop> drop_;
    NativeWindows<X11Window> windows_;
    xcb_generic_event_t* pending_ = nullptr;  // read while waiting, handled by the next Pump
    std::string display_name_;
};

}  // namespace kit::server

#endif
