// Types into a mutter through its RemoteDesktop interface on the session bus,
// the way remote-desktop tools do: one session, held as long as this runs,
// so that clients keep the keyboard it adds to the seat. Prints "ready" once
// the session is started, then reads one key a line from FIFO:
//
//   mutter_keys FIFO      lines: "Return" (press and release), "+Alt_L"
//                         (press), "-Alt_L" (release); XKB keysym names.
#include <gio/gio.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr const char* kService = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* kPath = "/org/gnome/Mutter/RemoteDesktop";
constexpr const char* kSessionInterface = "org.gnome.Mutter.RemoteDesktop.Session";
constexpr int kTimeoutMs = 10000;
constexpr gulong kPollUs = 20000;

// mutter takes its names on the bus a moment after its Wayland socket is up.
bool WaitForService(GDBusConnection* bus) {
    for (gulong waited = 0; waited < static_cast<gulong>(kTimeoutMs) * 1000; waited += kPollUs) {
        GVariant* reply = g_dbus_connection_call_sync(
            bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", kService), G_VARIANT_TYPE("(b)"),
            G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, nullptr);
        gboolean owned = FALSE;
        if (reply != nullptr) {
            g_variant_get(reply, "(b)", &owned);
            g_variant_unref(reply);
        }
        if (owned) return true;
        g_usleep(kPollUs);
    }
    std::fprintf(stderr, "mutter_keys: %s never appeared on the bus\n", kService);
    return false;
}

GVariant* Call(GDBusConnection* bus, const char* path, const char* interface, const char* method,
               GVariant* args) {
    GError* error = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(bus, kService, path, interface, method, args, nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, &error);
    if (reply == nullptr) {
        std::fprintf(stderr, "mutter_keys: %s failed: %s\n", method, error->message);
        g_error_free(error);
    }
    return reply;
}

bool Key(GDBusConnection* bus, const std::string& session, xkb_keysym_t keysym, bool down) {
    GVariant* reply = Call(bus, session.c_str(), kSessionInterface, "NotifyKeyboardKeysym",
                           g_variant_new("(ub)", keysym, down));
    if (reply == nullptr) return false;
    g_variant_unref(reply);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mutter_keys FIFO\n");
        return 2;
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        std::fprintf(stderr, "mutter_keys: no session bus: %s\n", error->message);
        return 1;
    }
    if (!WaitForService(bus)) return 1;
    GVariant* created =
        Call(bus, kPath, "org.gnome.Mutter.RemoteDesktop", "CreateSession", nullptr);
    if (created == nullptr) return 1;
    const gchar* path = nullptr;
    g_variant_get(created, "(&o)", &path);
    const std::string session = path;
    g_variant_unref(created);
    GVariant* started = Call(bus, session.c_str(), kSessionInterface, "Start", nullptr);
    if (started == nullptr) return 1;
    g_variant_unref(started);
    std::printf("ready\n");
    std::fflush(stdout);
    std::ifstream fifo(argv[1]);
    std::string line;
    int status = 0;
    while (status == 0 && std::getline(fifo, line)) {
        if (line.empty()) continue;
        const char sign = line[0];
        const std::string name = sign == '+' || sign == '-' ? line.substr(1) : line;
        const xkb_keysym_t keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
        if (keysym == XKB_KEY_NoSymbol) {
            std::fprintf(stderr, "mutter_keys: no keysym %s\n", name.c_str());
            status = 1;
        } else if (sign == '+' || sign == '-') {
            status = Key(bus, session, keysym, sign == '+') ? 0 : 1;
        } else {
            status = Key(bus, session, keysym, true) && Key(bus, session, keysym, false) ? 0 : 1;
        }
        std::printf("sent %s\n", line.c_str());
        std::fflush(stdout);
    }
    GVariant* stopped = Call(bus, session.c_str(), kSessionInterface, "Stop", nullptr);
    if (stopped != nullptr) g_variant_unref(stopped);
    g_object_unref(bus);
    return status;
}
