#include "WaylandDriver.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DesktopSupport.h"
#include "DisplayScale.h"
#include "DriverRegistry.h"
#include "RenderTextMetrics.h"
#include "StartupNotice.h"
#include "TextWarmer.h"
#include "WindowFunctions.h"
#include "viewporter-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace kit::server {

using desktop::IsSet;
using desktop::NoDisplayMessage;
using desktop::ProgramName;

namespace {

// The desktop entry's name is the app id: io.github.tarvish.pentova for
// pentova, io.github.tarvish.pentova.trainer for pentova-trainer.
constexpr const char* kAppIdPrefix = "io.github.tarvish.";
// The versions whose requests and events the driver uses.
constexpr uint32_t kCompositorVersion = 4;  // damage in buffer pixels
constexpr uint32_t kShmVersion = 1;
constexpr uint32_t kWmBaseVersion = 2;
constexpr uint32_t kSeatVersion = 5;
constexpr uint32_t kOutputVersion = 2;      // its scale
constexpr uint32_t kDataDeviceVersion = 3;  // drop actions and finish
constexpr uint32_t kOptionalVersion = 1;

std::string AppId() {
    std::string id = ProgramName();
    std::replace(id.begin(), id.end(), '-', '.');
    return kAppIdPrefix + id;
}

template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
        uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

const wl_registry_listener kRegistryListener = {
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
        static_cast<WaylandDriver*>(data)->Global(registry, name, interface, version);
    },
    [](void*, wl_registry*, uint32_t) {}};

const wl_output_listener kOutputListener = {
    [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
       int32_t) {},
    [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
    [](void*, wl_output*) {},
    [](void* data, wl_output*, int32_t scale) {
        static_cast<WaylandDriver*>(data)->OutputScale(scale);
    },
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {}};

const xdg_wm_base_listener kWmBaseListener = {
    [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }};

std::unique_ptr<Driver> CreateWaylandDriver() { return std::make_unique<WaylandDriver>(); }

// Before the X11 driver: in a Wayland session the compositor serves, not XWayland.
constexpr int kOrder = 40;
[[maybe_unused]] const bool kRegistered =
    DriverRegistry::Add({"wayland", kOrder, true, &CreateWaylandDriver});

}  // namespace

WaylandDriver::~WaylandDriver() { Shutdown(); }

TextMetrics& WaylandDriver::Metrics() { return render::RenderTextMetrics::Get(); }

void WaylandDriver::Global(wl_registry* registry, uint32_t name, const char* interface,
                           uint32_t version) {
    const std::string_view which = interface;
    if (which == wl_compositor_interface.name && version >= kCompositorVersion) {
        context_.compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version,
                                                  kCompositorVersion);
    } else if (which == wl_shm_interface.name) {
        context_.shm = Bind<wl_shm>(registry, name, &wl_shm_interface, version, kShmVersion);
    } else if (which == xdg_wm_base_interface.name) {
        context_.wm_base =
            Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, kWmBaseVersion);
        xdg_wm_base_add_listener(context_.wm_base, &kWmBaseListener, this);
    } else if (which == wl_seat_interface.name && context_.seat == nullptr) {
        context_.seat = Bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion);
        // Listening from the start: the seat's abilities come in the next round trip.
        seat_ = std::make_unique<WaylandSeat>(context_, *server_,
                                              [this](wl_surface* s) { return Find(s); });
    } else if (which == wl_output_interface.name && version >= kOutputVersion) {
        auto* output =
            Bind<wl_output>(registry, name, &wl_output_interface, version, kOutputVersion);
        wl_output_add_listener(output, &kOutputListener, this);
        outputs_.push_back(output);
    } else if (which == wl_data_device_manager_interface.name && version >= kDataDeviceVersion) {
        data_devices_ = Bind<wl_data_device_manager>(
            registry, name, &wl_data_device_manager_interface, version, kDataDeviceVersion);
    } else if (which == zxdg_decoration_manager_v1_interface.name) {
        context_.decorations = Bind<zxdg_decoration_manager_v1>(
            registry, name, &zxdg_decoration_manager_v1_interface, version, kOptionalVersion);
    } else if (which == xdg_activation_v1_interface.name) {
        context_.activation = Bind<xdg_activation_v1>(registry, name, &xdg_activation_v1_interface,
                                                      version, kOptionalVersion);
    } else if (which == wp_viewporter_interface.name) {
        context_.viewporter = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version,
                                                  kOptionalVersion);
    }
}

void WaylandDriver::OutputScale(int32_t scale) { output_scale_ = std::max(output_scale_, scale); }

bool WaylandDriver::Open(DisplayServer& server, std::string* error) {
    const bool chosen = desktop::ChosenByName(Name());
    // Unless asked for by name it gives way, saying nothing: to SDL when the
    // user picked one of SDL's back ends, to X11 where no compositor runs.
    if (!chosen && IsSet("SDL_VIDEODRIVER")) return false;
    if (!IsSet("WAYLAND_DISPLAY")) {
        if (chosen && error) *error = NoDisplayMessage("WAYLAND_DISPLAY is not set");
        return false;
    }
    display_name_ = desktop::Value("WAYLAND_DISPLAY");
    server_ = &server;
    font_warmup_.Start();
    if (!Connect(chosen, error)) {
        Shutdown();
        return false;
    }
    // Every output's scale came with the second round trip; the server's
    // scale is the largest, as windows may be shown on any of them.
    context_.scale = DisplayScale::FromFactor(output_scale_);
    server.SetScale(context_.scale);
    context_.app_id = AppId();
    if (context_.seat != nullptr && data_devices_ != nullptr) {
        drop_ = std::make_unique<WaylandDrop>(
            data_devices_, context_.seat,
            [this, &server](wl_surface* s, const std::vector<std::string>& paths) {
                if (WaylandWindow* window = Find(s)) server.FilesDropped(window->Id(), paths);
            });
    }
    if (!wake_.Open(error)) {
        Shutdown();
        return false;
    }
    exit_after_first_frame_ = desktop::ExitAfterFirstFrame();
    context_.launch_token = desktop::TakeLaunchId(desktop::kActivationTokenVariable);
    return true;
}

bool WaylandDriver::Connect(bool chosen, std::string* error) {
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) {
        if (chosen && error)
            *error = NoDisplayMessage("no Wayland compositor answers at WAYLAND_DISPLAY=" +
                                      display_name_);
        return false;
    }
    context_.display = display_;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The globals, then what the bound ones say at once (outputs' scales).
    if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
        if (chosen && error)
            *error = NoDisplayMessage("the Wayland compositor at WAYLAND_DISPLAY=" + display_name_ +
                                      " stopped answering");
        return false;
    }
    if (context_.compositor == nullptr || context_.shm == nullptr || context_.wm_base == nullptr) {
        // Not a desktop compositor: another driver may serve.
        if (chosen && error)
            *error = ProgramName() +
                     ": the Wayland compositor at WAYLAND_DISPLAY=" + display_name_ +
                     " offers no desktop windows (xdg-shell and wl_shm); use KIT_DRIVER=sdl";
        return false;
    }
    return true;
}

std::optional<ProgramExit> WaylandDriver::Pump(DisplayServer& server) {
    const std::vector<WindowState> windows = server.Windows();
    std::string error;
    const bool synced = windows_.Sync(
        windows,
        [this](const WindowState& w, WaylandWindow* parent, std::string* why) {
            return WaylandWindow::Create(context_, w, parent, why);
        },
        &error);
    if (Lost()) return LostCompositor();
    if (!synced) return desktop::Fatal(error);
    if (auto exit = desktop::RequireFonts(font_warmup_)) return exit;
    ReadEvents();
    wl_display_dispatch_pending(display_);
    if (Lost()) return LostCompositor();
    HandleCloseRequests(server);
    if (seat_) seat_->RepeatKeys();
    if (drop_) drop_->Read();
    auto exit = PresentWindows(windows);
    wl_display_flush(display_);
    if (Lost()) return LostCompositor();
    return exit;
}

void WaylandDriver::ReadEvents() {
    if (wl_display_prepare_read(display_) != 0) return;  // events are queued already
    pollfd fd = {wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR))) {
        wl_display_read_events(display_);
    } else {
        wl_display_cancel_read(display_);
    }
}

bool WaylandDriver::Lost() const { return wl_display_get_error(display_) != 0; }

ProgramExit WaylandDriver::LostCompositor() const {
    return desktop::Fatal("lost its connection to the Wayland compositor at WAYLAND_DISPLAY=" +
                          display_name_ + "; start it again");
}

void WaylandDriver::HandleCloseRequests(DisplayServer& server) {
    for (const auto& [id, window] : windows_) {
        if (!window->TakeCloseRequest()) continue;
        // A compositor that draws the decorations may give an alert a close
        // box the kit cannot take away: there it does what Escape does (the
        // alert's last button, the only one of a one-button alert).
        const WindowInfo& info = window->Info();
        if (info.modal && !WindowFunctions::Of(info).close) {
            server.KeyDown(id, kKeyEscape);
        } else {
            server.CloseRequested(id);
        }
    }
}

std::optional<ProgramExit> WaylandDriver::PresentWindows(const std::vector<WindowState>& windows) {
    for (const WindowState& w : windows) {
        WaylandWindow* native = windows_.Find(w.id);
        if (native == nullptr || !native->NeedsPresent(w.generation)) continue;
        std::string error;
        const bool shown = native->Present(w, &error);
        if (!error.empty()) return desktop::Fatal("cannot draw into its window: " + error);
        if (shown && exit_after_first_frame_) {
            // Launch measurements end once the compositor has shown the
            // frame: its frame callback says so.
            while (native->FramePending() && wl_display_dispatch(display_) >= 0) {
            }
            if (Lost()) return LostCompositor();
            return desktop::FirstFrameShown();
        }
    }
    return std::nullopt;
}

WaylandWindow* WaylandDriver::Find(wl_surface* surface) const {
    if (surface == nullptr) return nullptr;
    for (const auto& [id, window] : windows_) {
        if (window->Surface() == surface) return window.get();
    }
    return nullptr;
}

void WaylandDriver::PrepareFirstFrame(const render::DrawList& frame) {
    // The labels' first rasterising is most of a cold frame's time.
    render::WarmText(frame);
}

void WaylandDriver::Wait(int timeout_ms) {
    if (wl_display_prepare_read(display_) != 0) return;  // the next Pump has events to handle
    // A full socket takes the rest of the requests once it drains.
    const bool unsent = wl_display_flush(display_) < 0 && errno == EAGAIN;
    const short events = unsent ? POLLIN | POLLOUT : POLLIN;
    pollfd fds[3] = {{wl_display_get_fd(display_), events, 0},
                     {wake_.ReadFd(), POLLIN, 0},
                     {drop_ ? drop_->Fd() : -1, POLLIN, 0}};
    // A held key repeats on time even with nothing else to do.
    const int repeat = seat_ ? seat_->RepeatTimeoutMs() : -1;
    if (repeat >= 0 && (timeout_ms < 0 || repeat < timeout_ms)) timeout_ms = repeat;
    poll(fds, 3, timeout_ms);
    // A hung-up socket is read too: the read fails and says the compositor is gone.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
        wl_display_read_events(display_);
    } else {
        wl_display_cancel_read(display_);
    }
    if (fds[1].revents & POLLIN) wake_.Drain();
}

void WaylandDriver::Wake() { wake_.Wake(); }

void WaylandDriver::Close(DisplayServer& /*server*/) { Shutdown(); }

void WaylandDriver::Shutdown() {
    font_warmup_.Join();
    wake_.Close();
    windows_.Clear();
    drop_.reset();
    seat_.reset();
    if (display_ == nullptr) return;
    for (wl_output* output : outputs_) wl_output_destroy(output);
    outputs_.clear();
    if (data_devices_ != nullptr) wl_data_device_manager_destroy(data_devices_);
    if (context_.viewporter != nullptr) wp_viewporter_destroy(context_.viewporter);
    if (context_.activation != nullptr) xdg_activation_v1_destroy(context_.activation);
    if (context_.decorations != nullptr) zxdg_decoration_manager_v1_destroy(context_.decorations);
    if (context_.seat != nullptr) wl_seat_release(context_.seat);
    if (context_.wm_base != nullptr) xdg_wm_base_destroy(context_.wm_base);
    if (context_.shm != nullptr) wl_shm_destroy(context_.shm);
    if (context_.compositor != nullptr) wl_compositor_destroy(context_.compositor);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
    display_ = nullptr;
    registry_ = nullptr;
    data_devices_ = nullptr;
    context_ = WaylandContext{};
}

}  // namespace kit::server
