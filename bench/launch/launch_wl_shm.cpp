// The floor for launch-to-first-frame on Wayland: a raw client of
// libwayland-client, one xdg-shell window the size of the game's, one wl_shm
// frame filled with the grey and committed, then nothing until it is ended.

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kWidth = 383, kHeight = 401;
// The top byte is ignored in the XRGB8888 format used below.
constexpr uint32_t kGrey = 0xFFDBDBDB;
constexpr int kBytesPerPixel = 4;

struct Globals {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wm_base = nullptr;
};

// Runs for each global the compositor announces and binds the three needed here; the others are
// ignored. The string_view makes the comparison one of contents, not of pointers. The compositor
// is bound at version 4 because wl_surface_damage_buffer needs surfaces of at least that version.
void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* g = static_cast<Globals*>(data);
    const std::string_view which = interface;
    if (which == wl_compositor_interface.name)
        g->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (which == wl_shm_interface.name)
        g->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    else if (which == xdg_wm_base_interface.name)
        g->wm_base =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
}

int Fail(const char* what) {
    std::fprintf(stderr, "launch_wl_shm: %s\n", what);
    return 1;
}

}  // namespace

int main() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return Fail("no Wayland compositor answers");
    Globals g;
    // Static because libwayland keeps the pointer to a listener and does not copy it.
    static const wl_registry_listener registry_listener = {&Global,
                                                           [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, &g);
    // Blocks until the compositor has answered the registry request, so the globals have been
    // announced and g is filled when this returns.
    wl_display_roundtrip(display);
    if (!g.compositor || !g.shm || !g.wm_base) return Fail("the compositor has no xdg-shell");
    // A compositor may treat a client that leaves its pings unanswered as hung.
    static const xdg_wm_base_listener base_listener = {
        [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }};
    xdg_wm_base_add_listener(g.wm_base, &base_listener, nullptr);
    wl_surface* surface = wl_compositor_create_surface(g.compositor);
    xdg_surface* xdg = xdg_wm_base_get_xdg_surface(g.wm_base, surface);
    // Static so that the listener's lambda, which cannot capture as a plain function pointer, can
    // still set it.
    static bool configured = false;
    static const xdg_surface_listener surface_listener = {
        [](void*, xdg_surface* s, uint32_t serial) {
            xdg_surface_ack_configure(s, serial);
            configured = true;
        }};
    xdg_surface_add_listener(xdg, &surface_listener, nullptr);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg);
    xdg_toplevel_set_title(toplevel, "launch");
    // This commit carries no buffer on purpose: it asks for the first configure event. xdg-shell
    // makes it an error to attach a buffer before that event is acknowledged, so the loop below
    // waits for it.
    wl_surface_commit(surface);
    while (!configured && wl_display_dispatch(display) >= 0) {
    }
    // 383 * 4 gives a stride of 1532 bytes, and 1532 * 401 a frame of 614332 bytes.
    const int stride = kWidth * kBytesPerPixel, size = stride * kHeight;
    const int fd = memfd_create("launch", MFD_CLOEXEC);
    // A new memfd is empty. It must be given its size before the mapping is written, or the first
    // store would raise SIGBUS.
    if (fd < 0 || ftruncate(fd, size) != 0) return Fail("no memory for the frame");
    auto* pixels =
        static_cast<uint32_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (pixels == MAP_FAILED) return Fail("no memory for the frame");
    // Rows have no padding, so one run over all pixels fills the frame.
    for (int i = 0; i < kWidth * kHeight; ++i) pixels[i] = kGrey;
    wl_shm_pool* pool = wl_shm_create_pool(g.shm, fd, size);
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, kWidth, kHeight, stride, WL_SHM_FORMAT_XRGB8888);
    // Attach and damage are only pending state until the commit applies them together. The pixels
    // are not written again afterwards, so the buffer's release needs no listener.
    wl_surface_attach(surface, buffer, 0, 0);
    wl_surface_damage_buffer(surface, 0, 0, kWidth, kHeight);
    wl_surface_commit(surface);
    // Stays until the benchmark, which watches the output from outside, ends it.
    while (wl_display_dispatch(display) >= 0) {
    }
    std::_Exit(0);
}
