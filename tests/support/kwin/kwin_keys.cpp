// Types into a kwin through its fake-input protocol, as KDE's own remote
// input tools do. Prints "ready" once kwin has the device, then reads one key
// a line from FIFO ("Return", "Escape") and prints "sent KEY" for each.
//
//   kwin_keys FIFO
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "fake-input-client-protocol.h"

namespace {

constexpr uint32_t kFakeInputVersion = 4;  // keyboard keys
constexpr uint32_t kPressed = 1, kReleased = 0;

struct Key {
    const char* name;
    uint32_t code;  // evdev
};
constexpr Key kKeys[] = {{"Return", KEY_ENTER}, {"Escape", KEY_ESC}};

// Filled in by Global during the first roundtrip in main. It stays null when no fake input of a
// high enough version is announced.
org_kde_kwin_fake_input* fake = nullptr;

// Runs once for each global the compositor announces. The bind asks for version 4 even when more
// is offered: an offer of 5 is bound as 4, an offer of 3 is passed over.
void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 &&
        version >= kFakeInputVersion)
        fake = static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(
            registry, name, &org_kde_kwin_fake_input_interface, kFakeInputVersion));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kwin_keys FIFO\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "kwin_keys: no compositor\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener = {&Global, [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &listener, nullptr);
    // Blocks until the compositor has answered, by which time Global has seen the globals it
    // announced.
    wl_display_roundtrip(display);
    if (fake == nullptr) {
        std::fprintf(stderr, "kwin_keys: the compositor offers no fake input\n");
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(fake, "pentova tests", "typing into the window tests");
    wl_display_roundtrip(display);
    std::printf("ready\n");
    // Output to a pipe is block buffered, so without the flush a reader waiting for this line
    // would not get it.
    std::fflush(stdout);
    // Opening a FIFO for reading blocks until a writer opens it, which is why "ready" goes out
    // first. Once the last writer closes it, getline fails and the loop ends with status 0.
    std::ifstream fifo(argv[1]);
    std::string line;
    int status = 0;
    while (status == 0 && std::getline(fifo, line)) {
        if (line.empty()) continue;
        // Zero stands for a name not in kKeys; the codes in the table are not zero.
        uint32_t code = 0;
        for (const Key& k : kKeys) {
            if (line == k.name) code = k.code;
        }
        if (code == 0) {
            std::fprintf(stderr, "kwin_keys: no key %s\n", line.c_str());
            status = 1;
            break;
        }
        org_kde_kwin_fake_input_keyboard_key(fake, code, kPressed);
        org_kde_kwin_fake_input_keyboard_key(fake, code, kReleased);
        // Requests are only buffered until flushed. The roundtrip sends press and release and
        // waits until kwin has processed both, so "sent" is printed after that.
        if (wl_display_roundtrip(display) < 0) status = 1;
        std::printf("sent %s\n", line.c_str());
        std::fflush(stdout);
    }
    org_kde_kwin_fake_input_destroy(fake);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return status;
}
