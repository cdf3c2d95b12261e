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
#include "StartupNotice.h"
#include "Translate.h"
#include "WindowFunctions.h"
#include "fractional-scale-v1-client-protocol.h"
#include "gtk-shell-client-protocol.h"
#include "viewporter-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-dialog-v1-client-protocol.h"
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

// Asking for a higher version than a global offers is a protocol error, which ends the connection,
// so the lower one is bound: for a wanted version 5, an offer of 8 gives 5 and an offer of 3 gives
// 3.
template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
        uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// The empty second entry is the removal of a global: an output that goes away stays in outputs_,
// and counts towards the scale, until Shutdown.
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
    [](void* data, wl_output* output, int32_t scale) {
        static_cast<WaylandDriver*>(data)->OutputScale(output, scale);
    },
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {}};

// A compositor may treat a client that leaves its pings unanswered as hung. The answer goes out
// from within dispatch, so Pump has to be called regularly.
const xdg_wm_base_listener kWmBaseListener = {
    [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }};

std::unique_ptr<Driver> CreateWaylandDriver() { return std::make_unique<WaylandDriver>(); }

// Before the X11 driver: in a Wayland session the compositor serves, not XWayland.
constexpr int kOrder = 40;
// The variable exists for its initialiser, which registers the driver before main starts.
[[maybe_unused]] const bool kRegistered =
    DriverRegistry::Add({"wayland", kOrder, true, &CreateWaylandDriver});

}  // namespace

WaylandDriver::~WaylandDriver() { Shutdown(); }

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
    } else if (which == xdg_wm_dialog_v1_interface.name) {
        context_.dialogs = Bind<xdg_wm_dialog_v1>(registry, name, &xdg_wm_dialog_v1_interface,
                                                  version, kOptionalVersion);
    } else if (which == gtk_shell1_interface.name) {
        context_.gtk_shell =
            Bind<gtk_shell1>(registry, name, &gtk_shell1_interface, version, kOptionalVersion);
    } else if (which == wp_fractional_scale_manager_v1_interface.name) {
        context_.fractional = Bind<wp_fractional_scale_manager_v1>(
            registry, name, &wp_fractional_scale_manager_v1_interface, version, kOptionalVersion);
    } else if (which == wp_viewporter_interface.name) {
        context_.viewporter = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version,
                                                  kOptionalVersion);
    }
}

void WaylandDriver::OutputScale(wl_output* output, int32_t scale) {
    context_.output_scales[output] = DisplayScale::FromFactor(scale);
}

render::DeviceScale WaylandDriver::WantedScale() const {
    // The largest the windows want (the compositor's preferred scale, else
    // their outputs'); before any is known, of every output, as windows may
    // be shown on any of them.
    std::optional<render::DeviceScale> wanted;
    for (const auto& [id, window] : windows_) {
        const std::optional<render::DeviceScale> scale = window->WantedScale();
        if (scale && (!wanted || scale->Hundredths() > wanted->Hundredths())) wanted = scale;
    }
    if (wanted) return *wanted;
    int scale = 1;
    for (const auto& [output, factor] : context_.output_scales) scale = std::max(scale, factor);
    return scale;
}

void WaylandDriver::FollowScale() {
    const render::DeviceScale scale = WantedScale();
    if (scale == context_.scale) return;
    // Windows keep their logical size: new buffers at the new scale.
    context_.scale = scale;
    server_->SetScale(scale);
    for (const auto& [id, window] : windows_) window->Rescale();
}

status_t WaylandDriver::Available(bool chosen, std::string* error) {
    if (!IsSet("WAYLAND_DISPLAY")) {
        if (chosen && error) *error = NoDisplayMessage(pentova::tr("WAYLAND_DISPLAY is not set"));
        return B_ERROR;
    }
    if (std::string problem; desktop::CheckWaylandRuntimeDir(&problem) != B_OK) {
        // libwayland would only print its own complaint and fail.
        if (chosen && error) *error = problem;
        return B_ERROR;
    }
    display_name_ = desktop::Value("WAYLAND_DISPLAY");
    return B_OK;
}

status_t WaylandDriver::Connect(DisplayServer& server, bool chosen, std::string* error) {
    server_ = &server;
    if (const status_t status = ConnectCompositor(chosen, error); status != B_OK) return status;
    // Every output's scale came with the second round trip.
    context_.scale = WantedScale();
    server.SetScale(context_.scale);
    context_.app_id = AppId();
    if (context_.seat != nullptr && data_devices_ != nullptr) {
        drop_ = std::make_unique<WaylandDrop>(
            data_devices_, context_.seat,
            [this, &server](wl_surface* s, const std::vector<std::string>& paths) {
                if (WaylandWindow* window = Find(s)) server.FilesDropped(window->Id(), paths);
            });
    }
    context_.launch_token = desktop::TakeLaunchId(desktop::kActivationTokenVariable);
    return B_OK;
}

status_t WaylandDriver::ConnectCompositor(bool chosen, std::string* error) {
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) {
        if (chosen && error)
            *error = NoDisplayMessage(
                pentova::format(pentova::tr("no Wayland compositor answers at WAYLAND_DISPLAY=%s"),
                                display_name_.c_str()));
        return B_ERROR;
    }
    context_.display = display_;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The globals, then what the bound ones say at once (outputs' scales).
    if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) {
        if (chosen && error)
            *error = NoDisplayMessage(pentova::format(
                pentova::tr("the Wayland compositor at WAYLAND_DISPLAY=%s stopped answering"),
                display_name_.c_str()));
        return B_ERROR;
    }
    if (context_.compositor == nullptr || context_.shm == nullptr || context_.wm_base == nullptr) {
        // Not a desktop compositor: another driver may serve.
        if (chosen && error)
            *error = ProgramName() + ": " +
                     pentova::format(pentova::tr("the Wayland compositor at WAYLAND_DISPLAY=%s "
                                                 "offers no desktop windows (xdg-shell and "
                                                 "wl_shm); use KIT_DRIVER=sdl"),
                                     display_name_.c_str());
        return B_ERROR;
    }
    return B_OK;
}

std::optional<ProgramExit> WaylandDriver::SyncWindows(const std::vector<WindowState>& windows) {
    std::string error;
    if (windows_.Sync(
            windows,
            [this](const WindowState& w, WaylandWindow* parent,
                   std::unique_ptr<WaylandWindow>* native, std::string* why) {
                return WaylandWindow::Create(context_, w, parent, native, why);
            },
            &error) == B_OK)
        return std::nullopt;
    return desktop::Fatal(error);
}

std::optional<ProgramExit> WaylandDriver::ReadInput(DisplayServer& server) {
    ReadEvents();
    wl_display_dispatch_pending(display_);
    if (Broken()) return LostCompositor();
    HandleCloseRequests(server);
    FollowScale();
    BringBackModal(server);
    if (seat_) seat_->RepeatKeys();
    if (drop_) drop_->Read();
    return std::nullopt;
}

// Takes in what has already arrived and never blocks, as the poll has a timeout of 0. After a
// successful prepare_read there must be exactly one read or cancel, or later reads would stall;
// hence the two branches.
void WaylandDriver::ReadEvents() {
    if (wl_display_prepare_read(display_) != 0) return;  // events are queued already
    pollfd fd = {wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&fd, 1, 0) > 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR))) {
        wl_display_read_events(display_);
    } else {
        wl_display_cancel_read(display_);
    }
}

bool WaylandDriver::Broken() const { return wl_display_get_error(display_) != 0; }

std::optional<ProgramExit> WaylandDriver::Lost() {
    if (display_ == nullptr || !Broken()) return std::nullopt;
    return LostCompositor();
}

ProgramExit WaylandDriver::LostCompositor() const {
    return desktop::Fatal(pentova::format(
        pentova::tr("lost its connection to the Wayland compositor at WAYLAND_DISPLAY=%s; start "
                    "it again"),
        display_name_.c_str()));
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
            // Other windows, including a modal one that does offer a close function, get an
            // ordinary close request, and the server decides what follows.
            server.CloseRequested(id);
        }
    }
}

void WaylandDriver::BringBackModal(const DisplayServer& server) {
    // A compositor may minimise an alert anyway, and a client cannot see
    // it: going to another of its windows asks for the alert's activation,
    // which brings a minimised window back.
    for (const auto& [id, window] : windows_) {
        if (!window->TakeVisit()) continue;
        if (WaylandWindow* modal = windows_.ModalAwayFrom(server, id))
            modal->RegainFocus(window.get());
    }
}

std::optional<ProgramExit> WaylandDriver::PresentWindow(const WindowState& window, bool* shown) {
    WaylandWindow* native = windows_.Find(window.id);
    if (native == nullptr || !native->NeedsPresent(window.generation)) return std::nullopt;
    std::string error;
    if (native->Present(window, shown, &error) != B_OK)
        return desktop::Fatal(
            pentova::format(pentova::tr("cannot draw into its window: %s"), error.c_str()));
    if (*shown) awaited_ = native;
    return std::nullopt;
}

void WaylandDriver::Flush() {
    if (display_ != nullptr) wl_display_flush(display_);
}

std::optional<ProgramExit> WaylandDriver::AwaitShown() {
    // The compositor's frame callback says the frame is on its output.
    while (awaited_ != nullptr && awaited_->FramePending() && wl_display_dispatch(display_) >= 0) {
    }
    return Lost();
}

WaylandWindow* WaylandDriver::Find(wl_surface* surface) const {
    // libwayland passes null for a surface that was destroyed here while an event about it was
    // still on its way.
    if (surface == nullptr) return nullptr;
    for (const auto& [id, window] : windows_) {
        if (window->Surface() == surface) return window.get();
    }
    return nullptr;
}

bool WaylandDriver::PrepareWait(pollfd* display) {
    if (wl_display_prepare_read(display_) != 0) return false;  // the next Pump has events to handle
    // A full socket takes the rest of the requests once it drains.
    const bool unsent = wl_display_flush(display_) < 0 && errno == EAGAIN;
    *display = {wl_display_get_fd(display_), static_cast<short>(unsent ? POLLIN | POLLOUT : POLLIN),
                0};
    return true;
}

void WaylandDriver::FinishWait(const pollfd& display) {
    // A hung-up socket is read too: the read fails and says the compositor is gone.
    if (display.revents & (POLLIN | POLLHUP | POLLERR)) {
        wl_display_read_events(display_);
    } else {
        wl_display_cancel_read(display_);
    }
}

int WaylandDriver::ExtraFd() const { return drop_ ? drop_->Fd() : -1; }

// A held key repeats on time even with nothing else to do.
int WaylandDriver::NextTimerMs() const { return seat_ ? seat_->RepeatTimeoutMs() : -1; }

void WaylandDriver::Disconnect() {
    awaited_ = nullptr;
    windows_.Clear();
    drop_.reset();
    seat_.reset();
    if (display_ == nullptr) return;
    for (wl_output* output : outputs_) wl_output_destroy(output);
    outputs_.clear();
    context_.output_scales.clear();
    if (data_devices_ != nullptr) wl_data_device_manager_destroy(data_devices_);
    if (context_.viewporter != nullptr) wp_viewporter_destroy(context_.viewporter);
    if (context_.fractional != nullptr) wp_fractional_scale_manager_v1_destroy(context_.fractional);
    if (context_.dialogs != nullptr) xdg_wm_dialog_v1_destroy(context_.dialogs);
    if (context_.gtk_shell != nullptr) gtk_shell1_destroy(context_.gtk_shell);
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
