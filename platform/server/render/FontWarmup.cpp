#include "FontWarmup.h"

#include "Fonts.h"

namespace kit::render {

namespace {
const FontStyle kWarmFonts[] = {{FontFace::Plain, 10.0f}, {FontFace::Bold, 12.0f}};
}

void FontWarmup::Start() {
    thread_ = std::thread([] {
        Fonts& fonts = Fonts::Get();
        if (fonts.InitCheck(nullptr) != B_OK) return;
        for (const FontStyle& font : kWarmFonts) fonts.GetMetrics(font);
    });
}

status_t FontWarmup::Wait(std::string* error) {
    if (checked_) return B_OK;
    Join();
    if (const status_t status = Fonts::Get().InitCheck(error); status != B_OK) return status;
    checked_ = true;
    return B_OK;
}

void FontWarmup::Join() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace kit::render
