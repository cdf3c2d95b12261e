// A file drag source of our own on Wayland: a small magenta window that,
// when pressed, starts dragging the files named on its command line as a
// text/uri-list copy. Prints "shown", "pointer in" when the pointer comes
// over it, "dragging" once the drag has started,
// "accepted" when a surface under it takes the list, and "finished"
// (status 0) or "cancelled" (status 1) when it ends.
//
//   wl_drag FILE...
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "xdg-shell-client-protocol.h"

namespace {

constexpr int kSide = 64;
constexpr uint32_t kMagenta = 0xFFFF00FF;
constexpr uint32_t kLeftButton = 0x110;  // BTN_LEFT
constexpr const char* kUriList = "text/uri-list";

// State shared by main and the listeners, which get it as their user data. libwayland calls
// listeners only from inside a dispatch or roundtrip on the main thread, so no lock is needed.
struct Client {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wm_base = nullptr;
    wl_seat* seat = nullptr;
    wl_data_device_manager* manager = nullptr;
    wl_data_device* device = nullptr;
    wl_data_source* source = nullptr;
    wl_surface* surface = nullptr;
    // Complete before the connection is made, since a target may ask for it at any time during the
    // drag, and more than once.
    std::string list;
    bool started = false;
    bool accepted = false;
    // Below zero keeps main's event loop running; 0 or 1 ends it and becomes the exit status.
    int status = -1;  // set when the drag ends
};

// Flushed line by line: stdout into a pipe is fully buffered, so a test waiting for a word would
// otherwise not see it until the program exits.
void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Runs once for each global the compositor announces, during the first roundtrip in main. Whatever
// is not announced stays null, and main checks for that before it goes on.
void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
            uint32_t version) {
    auto* c = static_cast<Client*>(data);
    const std::string which = interface;
    if (which == wl_compositor_interface.name) {
        c->compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    } else if (which == wl_shm_interface.name) {
        c->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (which == xdg_wm_base_interface.name) {
        c->wm_base =
            static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
    } else if (which == wl_seat_interface.name && c->seat == nullptr) {
        // The first seat wins. Binding above the announced version is a protocol error, so the
        // lower one is taken: a seat announced at 7 is bound at 5, one at 3 stays at 3.
        c->seat = static_cast<wl_seat*>(
            wl_registry_bind(registry, name, &wl_seat_interface, version < 5 ? version : 5));
    } else if (which == wl_data_device_manager_interface.name && version >= 3) {
        // Drag actions and the finished event came with version 3 and both are used here, so an
        // older manager counts as absent.
        c->manager = static_cast<wl_data_device_manager*>(
            wl_registry_bind(registry, name, &wl_data_device_manager_interface, 3));
    }
}

// The slots follow the protocol's event order: target, send, cancelled, drop performed, finished,
// action. A performed drop does not end the program, because the target may still be reading the
// list; only finished or cancelled sets the status.
const wl_data_source_listener kSourceListener = {
    [](void* data, wl_data_source*, const char* type) {
        // A target took the offer: the drop may come.
        auto* c = static_cast<Client*>(data);
        // The event comes again as the pointer moves between surfaces, with a null type where
        // nothing is accepted. The word is printed on each change to accepted: null, list, list,
        // null, list prints it twice.
        if (type != nullptr && !c->accepted) Say("accepted");
        c->accepted = type != nullptr;
    },
    [](void* data, wl_data_source*, const char* type, int32_t fd) {
        auto* c = static_cast<Client*>(data);
        if (std::strcmp(type, kUriList) == 0) {
            const char* at = c->list.data();
            size_t left = c->list.size();
            // A pipe may take only part of the list in one write, so the position and the
            // remainder move by what was really written.
            while (left > 0) {
                const ssize_t n = write(fd, at, left);
                if (n <= 0) break;
                at += n;
                left -= static_cast<size_t>(n);
            }
        }
        // Closed for a type that is not served too: the receiver reads until end of file and would
        // otherwise wait on.
        close(fd);
    },
    [](void* data, wl_data_source*) {
        Say("cancelled");
        static_cast<Client*>(data)->status = 1;
    },
    [](void*, wl_data_source*) {},
    [](void* data, wl_data_source*) {
        Say("finished");
        static_cast<Client*>(data)->status = 0;
    },
    [](void*, wl_data_source*, uint32_t) {}};

// Turns the first left press into the drag. The serial of that very press goes along, because the
// compositor starts a drag only for a button press it knows. Type and actions are set first, as
// the protocol forbids setting actions once the drag has begun.
void Press(void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button, uint32_t state) {
    auto* c = static_cast<Client*>(data);
    if (c->started || button != kLeftButton || state != WL_POINTER_BUTTON_STATE_PRESSED) return;
    wl_data_source* source = wl_data_device_manager_create_data_source(c->manager);
    wl_data_source_add_listener(source, &kSourceListener, c);
    wl_data_source_offer(source, kUriList);
    wl_data_source_set_actions(source, WL_DATA_DEVICE_MANAGER_DND_ACTION_COPY);
    // The null argument is the drag icon, so nothing is drawn under the pointer; c->surface is the
    // origin of the drag.
    wl_data_device_start_drag(c->device, source, c->surface, nullptr, serial);
    c->source = source;
    c->started = true;
}

// Filled by position in the order of the protocol's pointer events, starting with enter, leave,
// motion and button. Events of no interest still get an empty function, since libwayland aborts
// when an event arrives for a null slot.
const wl_pointer_listener kPointerListener = {
    [](void* data, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {
        auto* c = static_cast<Client*>(data);
        if (!c->started) Say("pointer in");
    },
    [](void*, wl_pointer*, uint32_t, wl_surface*) {},
    [](void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {},
    &Press,
    [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {}};

// Makes a buffer in memory shared with the compositor, at four bytes a pixel: the stride is 64 * 4
// = 256 bytes and the whole 256 * 64 = 16384. Returns null when the memory cannot be had.
wl_buffer* MagentaBuffer(wl_shm* shm) {
    const int stride = kSide * 4, size = stride * kSide;
    const int fd = memfd_create("wl-drag", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
    void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return nullptr;
    for (int i = 0; i < kSide * kSide; ++i) static_cast<uint32_t*>(pixels)[i] = kMagenta;
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(pool, 0, kSide, kSide, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive on the compositor's side, and libwayland duplicated
    // the descriptor when the pool request was made, so both can go at once.
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

// A path as a file manager puts it in a URI list: every byte but the
// unreserved ones and '/' percent-encoded.
std::string FileUri(const char* path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const unsigned char c : std::string(path)) {
        if (std::isalnum(c) || std::strchr("-._~/", c) != nullptr) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xf];
        }
    }
    return uri;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: wl_drag FILE...\n");
        return 2;
    }
    Client c;
    for (int i = 1; i < argc; ++i) c.list += FileUri(argv[i]) + "\r\n";
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "wl_drag: no compositor\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener registry_listener = {&Global,
                                                           [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &registry_listener, &c);
    wl_display_roundtrip(display);
    if (!c.compositor || !c.shm || !c.wm_base || !c.seat || !c.manager) {
        std::fprintf(stderr, "wl_drag: the compositor lacks what a drag needs\n");
        wl_display_disconnect(display);
        return 1;
    }
    static const xdg_wm_base_listener base_listener = {
        [](void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }};
    xdg_wm_base_add_listener(c.wm_base, &base_listener, nullptr);
    c.device = wl_data_device_manager_get_data_device(c.manager, c.seat);
    wl_pointer* pointer = wl_seat_get_pointer(c.seat);
    wl_pointer_add_listener(pointer, &kPointerListener, &c);
    c.surface = wl_compositor_create_surface(c.compositor);
    xdg_surface* xdg = xdg_wm_base_get_xdg_surface(c.wm_base, c.surface);
    static bool configured = false;
    static const xdg_surface_listener surface_listener = {
        [](void*, xdg_surface* s, uint32_t serial) {
            xdg_surface_ack_configure(s, serial);
            configured = true;
        }};
    xdg_surface_add_listener(xdg, &surface_listener, nullptr);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(xdg);
    xdg_toplevel_set_title(toplevel, "drag source");
    wl_surface_commit(c.surface);
    while (!configured && wl_display_dispatch(display) >= 0) {
    }
    wl_buffer* buffer = MagentaBuffer(c.shm);
    wl_surface_attach(c.surface, buffer, 0, 0);
    wl_surface_damage_buffer(c.surface, 0, 0, kSide, kSide);
    wl_surface_commit(c.surface);
    Say("shown");
    bool announced = false;
    while (c.status < 0 && wl_display_dispatch(display) >= 0) {
        if (!c.started || announced) continue;
        // Said once the compositor has the drag, so motion from now on moves it.
        wl_display_roundtrip(display);
        Say("dragging");
        announced = true;
    }
    // Everything goes, so that a leak check of the test's build stays quiet.
    if (c.source != nullptr) wl_data_source_destroy(c.source);
    wl_data_device_destroy(c.device);
    wl_pointer_destroy(pointer);
    xdg_toplevel_destroy(toplevel);
    xdg_surface_destroy(xdg);
    wl_surface_destroy(c.surface);
    if (buffer != nullptr) wl_buffer_destroy(buffer);
    xdg_wm_base_destroy(c.wm_base);
    wl_data_device_manager_destroy(c.manager);
    wl_seat_destroy(c.seat);
    wl_shm_destroy(c.shm);
    wl_compositor_destroy(c.compositor);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return c.status < 0 ? 1 : c.status;
}
