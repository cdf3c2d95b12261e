#ifndef KIT_SERVER_WAYLAND_WAYLANDDRIVER_H
#define KIT_SERVER_WAYLAND_WAYLANDDRIVER_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "DisplayServer.h"
#include "Driver.h"
#include "FontWarmup.h"
#include "NativeWindows.h"
#include "WakePipe.h"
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
class WaylandDriver final : public Driver {
public:
    WaylandDriver() = default;
    ~WaylandDriver() override;

    const char* Name() const override { return "wayland"; }
    bool Open(DisplayServer& server, std::string* error) override;
    std::optional<ProgramExit> Pump(DisplayServer& server) override;
    void Wait(int timeout_ms) override;
    void Wake() override;
    void PrepareFirstFrame(const render::DrawList& frame) override;
    void Close(DisplayServer& server) override;
    TextMetrics& Metrics() override;

    // What the registry announced; public for the registry's listener.
    void Global(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    void OutputScale(int32_t scale);

private:
    bool Connect(bool chosen, std::string* error);
    void ReadEvents();  // what the socket holds now, without blocking
    bool Lost() const;
    ProgramExit LostCompositor() const;
    void HandleCloseRequests(DisplayServer& server);
    std::optional<ProgramExit> PresentWindows(const std::vector<WindowState>& windows);
    WaylandWindow* Find(wl_surface* surface) const;
    void Shutdown();

    DisplayServer* server_ = nullptr;  // the one opened with
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_data_device_manager* data_devices_ = nullptr;
    std::vector<wl_output*> outputs_;
    int output_scale_ = 1;  // the largest output's
    WaylandContext context_;
    std::unique_ptr<WaylandSeat> seat_;
    std::unique_ptr<WaylandDrop> drop_;
    NativeWindows<WaylandWindow> windows_;
    std::string display_name_;
    bool exit_after_first_frame_ = false;
    render::FontWarmup font_warmup_;  // opens the renderer's fonts while the connection is made

    desktop::WakePipe wake_;
};

}  // namespace kit::server

#endif
