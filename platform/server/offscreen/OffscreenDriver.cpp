#include "OffscreenDriver.h"

#include <errno.h>

#include "DisplayServer.h"
#include "DriverRegistry.h"
#include "Fonts.h"
#include "Png.h"
#include "Translate.h"

namespace kit::server {

namespace {
// Chosen by name only (the screenshot tool, KIT_DRIVER=offscreen).
constexpr int kOrder = 800;
[[maybe_unused]] const bool kRegistered =
    DriverRegistry::Add({"offscreen", kOrder, false, []() -> std::unique_ptr<Driver> {
                             return std::make_unique<OffscreenDriver>();
                         }});
}  // namespace

status_t OffscreenDriver::Open(DisplayServer& server, std::string* error) {
    server.SetScale(scale_);
    // Only the fonts are needed to draw; no display is opened.
    std::string why;
    if (render::Fonts::Get().InitCheck(&why) == B_OK) return B_OK;
    if (error != nullptr) *error = std::string(program_invocation_short_name) + ": " + why;
    return B_ERROR;
}

status_t OffscreenDriver::SaveWindowPng(const DisplayServer& server, WindowId id,
                                        const std::string& path, std::string* error,
                                        std::optional<render::DeviceScale> scale) {
    render::ImagePtr surface = RenderWindow(server, id, scale);
    if (!surface) {
        if (error != nullptr)
            *error = pentova::format(
                pentova::tr("the window has nothing drawn yet: %s not written"), path.c_str());
        return B_NO_INIT;
    }
    return render::SavePng(surface.get(), path, error);
}

}  // namespace kit::server
