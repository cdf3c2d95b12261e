#include "OffscreenDriver.h"

#include "server/DisplayServer.h"
#include "server/render/Fonts.h"
#include "server/render/Png.h"

namespace kit::server {

bool OffscreenDriver::Open(DisplayServer& /*server*/, std::string* error) {
    // Only the fonts are needed to draw; SDL video stays uninitialised.
    return render::Fonts::Get().Ready(error);
}

bool OffscreenDriver::SaveWindowPng(const DisplayServer& server, WindowId id,
                                    const std::string& path, std::string* error) {
    render::SurfacePtr surface = RenderWindow(server, id);
    if (!surface) {
        if (error != nullptr) *error = "the window has nothing drawn yet: " + path + " not written";
        return false;
    }
    return render::SavePng(surface.get(), path, error);
}

}  // namespace kit::server
