#ifndef KIT_SERVER_DRIVERREGISTRY_H
#define KIT_SERVER_DRIVERREGISTRY_H

// The table of the display drivers linked into the program. Each driver adds
// itself from a static object in its own library:
//
//   const bool kRegistered = DriverRegistry::Add({"sdl", 100, true, &CreateSdlDriver});
//
// The server opens a driver by name (KIT_DRIVER, or one a test installs) or
// else tries the automatic ones in order until one opens.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Driver.h"

namespace kit::server {

struct DriverEntry {
    const char* name = "";
    // Lower first among the automatic drivers.
    int order = 0;
    // Tried when no driver is asked for by name: drivers for a real display.
    bool automatic = false;
    std::unique_ptr<Driver> (*create)() = nullptr;
};

class DriverRegistry {
public:
    // Returns true, for the static object that registers the driver.
    static bool Add(const DriverEntry& entry);
    // Every driver, in order.
    static std::vector<DriverEntry> Entries();
    // Nullopt when no driver of that name is linked.
    static std::optional<DriverEntry> Find(const std::string& name);
    // "headless, offscreen, sdl": for messages.
    static std::string Names();
};

}  // namespace kit::server

#endif
