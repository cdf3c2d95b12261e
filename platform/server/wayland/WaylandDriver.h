#ifndef KIT_SERVER_WAYLAND_WAYLANDDRIVER_H
#define KIT_SERVER_WAYLAND_WAYLANDDRIVER_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "DesktopDriver.h"
#include "DisplayServer.h"
#include "NativeWindows.h"
#include "WaylandDrop.h"
#include "WaylandSeat.h"
#include "WaylandWindow.h"

struct wl_data_device_manager;
struct wl_output;
struct wl_registry;

namespace kit::server {

// Real desktop windows straight on a Wayland compositor: xdg-shell toplevels
// over shared-memory buffers the software renderer paints, paced by frame
// callbacks. Gives way, saying nothing, where no compositor answers, so that
// the X11 driver serves a desktop without one.
class WaylandDriver final : public desktop::DesktopDriver {
public:
    WaylandDriver() = default;
    ~WaylandDriver() override;

    const char* Name() const override { return "wayland"; }

    // What the registry announced; public for the registry's listener.
    void Global(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    void OutputScale(wl_output* output, int32_t scale);

private:
    status_t Available(bool chosen, std::string* error) override;
    status_t Connect(DisplayServer& server, bool chosen, std::string* error) override;
    std::optional<ProgramExit> SyncWindows(const std::vector<WindowState>& windows) override;
    std::optional<ProgramExit> ReadInput(DisplayServer& server) override;
    std::optional<ProgramExit> PresentWindow(const WindowState& window, bool* shown) override;
    void Flush() override;
    std::optional<ProgramExit> AwaitShown() override;
    std::optional<ProgramExit> Lost() override;
    bool PrepareWait(pollfd* display) override;
    void FinishWait(const pollfd& display) override;
    int ExtraFd() const override;
    int NextTimerMs() const override;
    void Disconnect() override;

    status_t ConnectCompositor(bool chosen, std::string* error);
    void ReadEvents();  // what the socket holds now, without blocking
    bool Broken() const;
    ProgramExit LostCompositor() const;
    void HandleCloseRequests(DisplayServer& server);
    render::DeviceScale WantedScale() const;
    void FollowScale();  // to the outputs the windows are on now
    void BringBackModal(const DisplayServer& server);
    WaylandWindow* Find(wl_surface* surface) const;

    DisplayServer* server_ = nullptr;  // the one opened with
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_data_device_manager* data_devices_ = nullptr;
    std::vector<wl_output*> outputs_;
    WaylandContext context_;
    std::unique_ptr<WaylandSeat> seat_;
    std::unique_ptr<WaylandDrop> drop_;
    NativeWindows<WaylandWindow> windows_;
    std::string display_name_;
    WaylandWindow* awaited_ = nullptr;  // presented with the first-frame exit on
};

}  // namespace kit::server

#endif
