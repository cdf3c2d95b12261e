/*
 * Opens the fonts on a second thread, which Ready joins before it checks them. Only success is
 * remembered; after a failure the next call checks again.
 */
#include "FontWarmup.h"

#include "Fonts.h"

namespace kit::render {

namespace {
const FontStyle kWarmFonts[] = {{FontFace::Plain, 10.0f}, {FontFace::Bold, 12.0f}};
}

// Any earlier thread must be joined first, since assigning over a joinable one terminates the
// program.
void FontWarmup::Start() {
    thread_ = std::thread([] {
        Fonts& fonts = Fonts::Get();
        if (!fonts.Ready(nullptr)) return;
        for (const FontStyle& font : kWarmFonts) fonts.GetMetrics(font);
    });
}

bool FontWarmup::Ready(std::string* error) {
    if (checked_) return true;
    Join();
    if (!Fonts::Get().Ready(error)) return false;
    checked_ = true;
    return true;
}

void FontWarmup::Join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace kit::render
