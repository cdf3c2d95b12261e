#include "WaylandSeatProbe.h"

#include <wayland-client.h>

#include <cstring>

#include "DesktopSupport.h"
#include "Translate.h"

namespace kit::server {

status_t CheckWaylandSeat(std::string* message) {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return B_OK;
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener = {
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, wl_seat_interface.name) == 0)
                *static_cast<bool*>(data) = true;
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &listener, &seat);
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered || seat) return B_OK;
    *message =
        desktop::ProgramName() + ": " +
        pentova::format(pentova::tr("the Wayland compositor at WAYLAND_DISPLAY=%s has no seat "
                                    "(no keyboard or pointer), which SDL cannot run without; "
                                    "use KIT_DRIVER=wayland"),
                        desktop::Value("WAYLAND_DISPLAY").c_str());
    return B_ERROR;
}

}  // namespace kit::server
