#ifndef KIT_SERVER_OFFSCREEN_OFFSCREENDRIVER_H
#define KIT_SERVER_OFFSCREEN_OFFSCREENDRIVER_H

// The renderer into images: windows are drawn off screen and written as PNG,
// with no display (only the fonts are opened).

#include <string>

#include "HeadlessDriver.h"

namespace kit::server {

class OffscreenDriver : public HeadlessDriver {
public:
    // Images are drawn at this scale (device pixels per logical pixel); the
    // server is told the nearest whole scale, as a desktop would round it.
    explicit OffscreenDriver(render::DeviceScale scale = 1) : scale_(scale) {}

    const char* Name() const override { return "offscreen"; }
    // Fails (with the font error) when no font can be opened.
    status_t Open(DisplayServer& server, std::string* error) override;

    // Writes the window's latest frame; B_NO_INIT before its first, or
    // SavePng's error, with a one-line message.
    static status_t SaveWindowPng(const DisplayServer& server, WindowId id, const std::string& path,
                                  std::string* error,
                                  std::optional<render::DeviceScale> scale = {});

private:
    render::DeviceScale scale_;
};

}  // namespace kit::server

#endif
