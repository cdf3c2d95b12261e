#include "FakeCompositor.h"

#include <linux/input-event-codes.h>
#include <stdlib.h>
#include <unistd.h>
#include <wayland-server.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "fractional-scale-v1-server-protocol.h"
#include "viewporter-server-protocol.h"
#include "xdg-dialog-v1-server-protocol.h"
#include "xdg-shell-server-protocol.h"

namespace pentova::testing {

struct FakeCompositor::Surface {
    FakeCompositor* compositor = nullptr;
    wl_resource* resource = nullptr;
    wl_resource* pending = nullptr;  // the buffer attached since the last commit
    std::vector<wl_resource*> callbacks;
    wl_resource* xdg_surface = nullptr;
    wl_resource* fractional = nullptr;
    Toplevel* toplevel = nullptr;
    int buffer_scale = 1;
    int destination_width = -1, destination_height = -1;
};

namespace {

using Surface = FakeCompositor::Surface;
using Toplevel = FakeCompositor::Toplevel;

constexpr int kCompositorVersion = 4, kSeatVersion = 5, kWmBaseVersion = 2, kDialogsVersion = 1;
constexpr int kViewporterVersion = 1, kFractionalVersion = 1, kOutputVersion = 2;
constexpr int kOutputWidth = 1024, kOutputHeight = 768, kRefreshMilliHz = 60000;
constexpr int kPollMs = 20;

void Destroy(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }
template <typename... A>
void Ignore(wl_client*, wl_resource*, A...) {}

Surface* SurfaceOf(wl_resource* resource) {
    return static_cast<Surface*>(wl_resource_get_user_data(resource));
}

uint32_t NowMs() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Commit(wl_client*, wl_resource* resource) {
    Surface* s = SurfaceOf(resource);
    Toplevel* top = s->toplevel;
    if (s->pending != nullptr) {
        if (wl_shm_buffer* shm = wl_shm_buffer_get(s->pending); shm != nullptr && top != nullptr) {
            const int width = wl_shm_buffer_get_width(shm), height = wl_shm_buffer_get_height(shm);
            const int stride = wl_shm_buffer_get_stride(shm);
            top->buffer_width = width;
            top->buffer_height = height;
            top->pixels.resize(static_cast<size_t>(width) * height);
            wl_shm_buffer_begin_access(shm);
            const auto* data = static_cast<const uint8_t*>(wl_shm_buffer_get_data(shm));
            for (int y = 0; y < height; ++y)
                std::memcpy(&top->pixels[static_cast<size_t>(y) * width],
                            data + ptrdiff_t{y} * stride,
                            static_cast<size_t>(width) * sizeof(uint32_t));
            wl_shm_buffer_end_access(shm);
        }
        wl_buffer_send_release(s->pending);
        s->pending = nullptr;
    }
    for (wl_resource* callback : s->callbacks) {
        wl_callback_send_done(callback, NowMs());
        wl_resource_destroy(callback);
    }
    s->callbacks.clear();
    if (top == nullptr) return;
    top->buffer_scale = s->buffer_scale;
    top->destination_width = s->destination_width;
    top->destination_height = s->destination_height;
    if (top->commits++ == 0) {
        // The first commit asks for the configure, as xdg-shell has it.
        wl_array states;
        wl_array_init(&states);
        *static_cast<uint32_t*>(wl_array_add(&states, sizeof(uint32_t))) =
            XDG_TOPLEVEL_STATE_ACTIVATED;
        xdg_toplevel_send_configure(top->resource, 0, 0, &states);
        wl_array_release(&states);
        xdg_surface_send_configure(s->xdg_surface, s->compositor->NextSerial());
    }
}

const struct wl_surface_interface kSurface = {
    Destroy,
    [](wl_client*, wl_resource* resource, wl_resource* buffer, int32_t, int32_t) {
        SurfaceOf(resource)->pending = buffer;
    },
    Ignore<int32_t, int32_t, int32_t, int32_t>,
    [](wl_client* client, wl_resource* resource, uint32_t id) {
        wl_resource* callback = wl_resource_create(client, &wl_callback_interface, 1, id);
        wl_resource_set_implementation(callback, nullptr, nullptr, nullptr);
        SurfaceOf(resource)->callbacks.push_back(callback);
    },
    Ignore<wl_resource*>,
    Ignore<wl_resource*>,
    Commit,
    Ignore<int32_t>,
    [](wl_client*, wl_resource* resource, int32_t scale) {
        SurfaceOf(resource)->buffer_scale = scale;
    },
    Ignore<int32_t, int32_t, int32_t, int32_t>,
    Ignore<int32_t, int32_t>};

const struct wl_region_interface kRegion = {Destroy, Ignore<int32_t, int32_t, int32_t, int32_t>,
                                            Ignore<int32_t, int32_t, int32_t, int32_t>};

const struct wl_compositor_interface kCompositor = {
    [](wl_client* client, wl_resource* resource, uint32_t id) {
        auto* s = new Surface;
        s->compositor = static_cast<FakeCompositor*>(wl_resource_get_user_data(resource));
        s->resource = wl_resource_create(client, &wl_surface_interface,
                                         wl_resource_get_version(resource), id);
        wl_resource_set_implementation(s->resource, &kSurface, s, [](wl_resource* r) {
            Surface* gone = SurfaceOf(r);
            if (gone->toplevel != nullptr) gone->toplevel->surface = nullptr;
            delete gone;
        });
    },
    [](wl_client* client, wl_resource*, uint32_t id) {
        wl_resource* region = wl_resource_create(client, &wl_region_interface, 1, id);
        wl_resource_set_implementation(region, &kRegion, nullptr, nullptr);
    }};

const struct wl_pointer_interface kPointer = {Ignore<uint32_t, wl_resource*, int32_t, int32_t>,
                                              Destroy};

const struct wl_seat_interface kSeat = {
    [](wl_client* client, wl_resource* resource, uint32_t id) {
        auto* compositor = static_cast<FakeCompositor*>(wl_resource_get_user_data(resource));
        wl_resource* pointer = wl_resource_create(client, &wl_pointer_interface,
                                                  wl_resource_get_version(resource), id);
        wl_resource_set_implementation(pointer, &kPointer, compositor, [](wl_resource* r) {
            static_cast<FakeCompositor*>(wl_resource_get_user_data(r))->DropPointer(r);
        });
        compositor->AddPointer(pointer);
    },
    Ignore<uint32_t>, Ignore<uint32_t>, Destroy};

const struct wp_viewport_interface kViewport = {
    Destroy, Ignore<wl_fixed_t, wl_fixed_t, wl_fixed_t, wl_fixed_t>,
    [](wl_client*, wl_resource* resource, int32_t width, int32_t height) {
        Surface* s = SurfaceOf(resource);
        s->destination_width = width;
        s->destination_height = height;
    }};

const struct wp_viewporter_interface kViewporter = {
    Destroy, [](wl_client* client, wl_resource*, uint32_t id, wl_resource* surface) {
        wl_resource* viewport = wl_resource_create(client, &wp_viewport_interface, 1, id);
        wl_resource_set_implementation(viewport, &kViewport, SurfaceOf(surface), nullptr);
    }};

const struct wp_fractional_scale_v1_interface kFractional = {Destroy};

const struct wp_fractional_scale_manager_v1_interface kFractionalManager = {
    Destroy, [](wl_client* client, wl_resource*, uint32_t id, wl_resource* surface) {
        Surface* s = SurfaceOf(surface);
        s->fractional = wl_resource_create(client, &wp_fractional_scale_v1_interface, 1, id);
        wl_resource_set_implementation(s->fractional, &kFractional, s, nullptr);
    }};

const struct xdg_dialog_v1_interface kDialog = {
    Destroy, [](wl_client*, wl_resource* resource) {
        auto* top = static_cast<Toplevel*>(wl_resource_get_user_data(resource));
        if (top == nullptr) return;
        top->modal = true;
        if (top->commits == 0) top->modal_before_first = true;
    }};

const struct xdg_wm_dialog_v1_interface kDialogs = {
    Destroy, [](wl_client* client, wl_resource* resource, uint32_t id, wl_resource* toplevel) {
        auto* compositor = static_cast<FakeCompositor*>(wl_resource_get_user_data(resource));
        wl_resource* dialog = wl_resource_create(client, &xdg_dialog_v1_interface, 1, id);
        wl_resource_set_implementation(dialog, &kDialog, compositor->FindToplevel(toplevel),
                                       nullptr);
    }};

const struct xdg_toplevel_interface kToplevel = {
    Destroy,
    [](wl_client*, wl_resource* resource, wl_resource* parent) {
        auto* top = static_cast<Toplevel*>(wl_resource_get_user_data(resource));
        top->parent = parent != nullptr ? top->compositor->FindToplevel(parent) : nullptr;
    },
    [](wl_client*, wl_resource* resource, const char* title) {
        static_cast<Toplevel*>(wl_resource_get_user_data(resource))->title = title;
    },
    Ignore<const char*>,
    Ignore<wl_resource*, uint32_t, int32_t, int32_t>,
    Ignore<wl_resource*, uint32_t>,
    Ignore<wl_resource*, uint32_t, uint32_t>,
    Ignore<int32_t, int32_t>,
    Ignore<int32_t, int32_t>,
    Ignore<>,
    Ignore<>,
    Ignore<wl_resource*>,
    Ignore<>,
    Ignore<>};

const struct xdg_surface_interface kXdgSurface = {
    Destroy,
    [](wl_client* client, wl_resource* resource, uint32_t id) {
        auto* s = static_cast<Surface*>(wl_resource_get_user_data(resource));
        wl_resource* toplevel = wl_resource_create(client, &xdg_toplevel_interface,
                                                   wl_resource_get_version(resource), id);
        Toplevel* top = s->compositor->AddToplevel(s, toplevel);
        wl_resource_set_implementation(toplevel, &kToplevel, top, [](wl_resource* r) {
            static_cast<Toplevel*>(wl_resource_get_user_data(r))->resource = nullptr;
        });
    },
    Ignore<uint32_t, wl_resource*, wl_resource*>, Ignore<int32_t, int32_t, int32_t, int32_t>,
    Ignore<uint32_t>};

const struct xdg_wm_base_interface kWmBase = {
    Destroy, Ignore<uint32_t>,
    [](wl_client* client, wl_resource* resource, uint32_t id, wl_resource* surface) {
        Surface* s = SurfaceOf(surface);
        s->xdg_surface = wl_resource_create(client, &xdg_surface_interface,
                                            wl_resource_get_version(resource), id);
        wl_resource_set_implementation(s->xdg_surface, &kXdgSurface, s, nullptr);
    },
    Ignore<uint32_t>};

wl_resource* BindTo(wl_client* client, const wl_interface* interface, const void* implementation,
                    void* data, uint32_t version, uint32_t id) {
    wl_resource* resource = wl_resource_create(client, interface, static_cast<int>(version), id);
    wl_resource_set_implementation(resource, implementation, data, nullptr);
    return resource;
}

void BindCompositor(wl_client* client, void* data, uint32_t version, uint32_t id) {
    BindTo(client, &wl_compositor_interface, &kCompositor, data, version, id);
}

void BindSeat(wl_client* client, void* data, uint32_t version, uint32_t id) {
    wl_resource* seat = BindTo(client, &wl_seat_interface, &kSeat, data, version, id);
    wl_seat_send_capabilities(seat, WL_SEAT_CAPABILITY_POINTER);
    if (version >= WL_SEAT_NAME_SINCE_VERSION) wl_seat_send_name(seat, "seat0");
}

void BindWmBase(wl_client* client, void* data, uint32_t version, uint32_t id) {
    BindTo(client, &xdg_wm_base_interface, &kWmBase, data, version, id);
}

void BindViewporter(wl_client* client, void* data, uint32_t version, uint32_t id) {
    BindTo(client, &wp_viewporter_interface, &kViewporter, data, version, id);
}

void BindFractional(wl_client* client, void* data, uint32_t version, uint32_t id) {
    BindTo(client, &wp_fractional_scale_manager_v1_interface, &kFractionalManager, data, version,
           id);
}

const struct wl_output_interface kOutput = {Destroy};

void BindOutput(wl_client* client, void* data, uint32_t version, uint32_t id) {
    wl_resource* output = BindTo(client, &wl_output_interface, &kOutput, data, version, id);
    const int scale = static_cast<FakeCompositor*>(data)->OutputScale();
    wl_output_send_geometry(output, 0, 0, 0, 0, WL_OUTPUT_SUBPIXEL_UNKNOWN, "fake", "fake",
                            WL_OUTPUT_TRANSFORM_NORMAL);
    wl_output_send_mode(output, WL_OUTPUT_MODE_CURRENT, kOutputWidth * scale, kOutputHeight * scale,
                        kRefreshMilliHz);
    wl_output_send_scale(output, scale);
    wl_output_send_done(output);
}

void BindDialogs(wl_client* client, void* data, uint32_t version, uint32_t id) {
    BindTo(client, &xdg_wm_dialog_v1_interface, &kDialogs, data, version, id);
}

}  // namespace

FakeCompositor::~FakeCompositor() {
    if (display_ != nullptr) {
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }
    if (!runtime_dir_.empty()) std::filesystem::remove_all(runtime_dir_);
}

bool FakeCompositor::Start(std::string* error, const Offers& offers) {
    std::string dir = (std::filesystem::temp_directory_path() / "pentova-fakewl-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        *error = "cannot make a runtime directory";
        return false;
    }
    runtime_dir_ = dir;
    display_ = wl_display_create();
    // libwayland puts the socket in XDG_RUNTIME_DIR, which is the test's own here.
    setenv("XDG_RUNTIME_DIR", runtime_dir_.c_str(), 1);
    const char* socket = wl_display_add_socket_auto(display_);
    if (socket == nullptr) {
        *error = "cannot listen in " + runtime_dir_;
        return false;
    }
    socket_ = socket;
    wl_display_init_shm(display_);
    wl_global_create(display_, &wl_compositor_interface, kCompositorVersion, this, BindCompositor);
    wl_global_create(display_, &wl_seat_interface, kSeatVersion, this, BindSeat);
    wl_global_create(display_, &xdg_wm_base_interface, kWmBaseVersion, this, BindWmBase);
    wl_global_create(display_, &xdg_wm_dialog_v1_interface, kDialogsVersion, this, BindDialogs);
    if (offers.output_scale > 0) {
        output_scale_ = offers.output_scale;
        wl_global_create(display_, &wl_output_interface, kOutputVersion, this, BindOutput);
    }
    if (offers.fractional) {
        wl_global_create(display_, &wp_viewporter_interface, kViewporterVersion, this,
                         BindViewporter);
        wl_global_create(display_, &wp_fractional_scale_manager_v1_interface, kFractionalVersion,
                         this, BindFractional);
    }
    return true;
}

bool FakeCompositor::PumpUntil(const std::function<bool()>& holds, int timeout_ms) {
    wl_event_loop* loop = wl_display_get_event_loop(display_);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        wl_display_flush_clients(display_);
        wl_event_loop_dispatch(loop, kPollMs);
    }
    wl_display_flush_clients(display_);
    return true;
}

void FakeCompositor::Click(const Toplevel& toplevel, double x, double y) {
    if (toplevel.surface == nullptr) return;
    wl_client* client = wl_resource_get_client(toplevel.surface);
    for (wl_resource* pointer : pointers_) {
        if (wl_resource_get_client(pointer) != client) continue;
        const bool frames = wl_resource_get_version(pointer) >= WL_POINTER_FRAME_SINCE_VERSION;
        wl_pointer_send_enter(pointer, NextSerial(), toplevel.surface, wl_fixed_from_double(x),
                              wl_fixed_from_double(y));
        if (frames) wl_pointer_send_frame(pointer);
        for (uint32_t state : {WL_POINTER_BUTTON_STATE_PRESSED, WL_POINTER_BUTTON_STATE_RELEASED}) {
            wl_pointer_send_button(pointer, NextSerial(), NowMs(), BTN_LEFT, state);
            if (frames) wl_pointer_send_frame(pointer);
        }
    }
    wl_display_flush_clients(display_);
}

bool FakeCompositor::PreferScale(const Toplevel& toplevel, uint32_t scale_120) {
    if (toplevel.surface == nullptr) return false;
    Surface* s = SurfaceOf(toplevel.surface);
    if (s->fractional == nullptr) return false;
    wp_fractional_scale_v1_send_preferred_scale(s->fractional, scale_120);
    wl_display_flush_clients(display_);
    return true;
}

Toplevel* FakeCompositor::AddToplevel(Surface* surface, wl_resource* resource) {
    toplevels_.push_back(std::make_unique<Toplevel>());
    Toplevel* top = toplevels_.back().get();
    top->compositor = this;
    top->surface = surface->resource;
    top->resource = resource;
    surface->toplevel = top;
    return top;
}

FakeCompositor::Toplevel* FakeCompositor::FindToplevel(wl_resource* resource) const {
    for (const auto& top : toplevels_)
        if (top->resource == resource) return top.get();
    return nullptr;
}

void FakeCompositor::DropPointer(wl_resource* pointer) { std::erase(pointers_, pointer); }

}  // namespace pentova::testing
