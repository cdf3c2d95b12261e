#include "IconPng.h"

#include <png.h>

#include "TerminalEscape.h"
#include "Translate.h"

namespace kit::tools {

namespace {

constexpr int kChannels = 4;
constexpr int kByteBits = 8;
constexpr uint32_t kByteMask = 0xFF;
constexpr int kRedShift = 16;
constexpr int kAlphaShift = 24;

}  // namespace

pentova::Result<> IconPng::write(const std::string& path, const std::vector<uint32_t>& argb,
                                 int side, int scale) {
    if (side <= 0 || scale <= 0 || scale > kMaxScale ||
        argb.size() != static_cast<size_t>(side) * static_cast<size_t>(side))
        return pentova::failure(pentova::tr("bad icon geometry"));
    const int out = side * scale;
    std::vector<uint8_t> rgba(static_cast<size_t>(out) * out * kChannels);
    for (int y = 0; y < out; y++)
        for (int x = 0; x < out; x++) {
            const uint32_t p = argb[static_cast<size_t>(y / scale) * side + x / scale];
            uint8_t* q = &rgba[(static_cast<size_t>(y) * out + x) * kChannels];
            q[0] = static_cast<uint8_t>((p >> kRedShift) & kByteMask);
            q[1] = static_cast<uint8_t>((p >> kByteBits) & kByteMask);
            q[2] = static_cast<uint8_t>(p & kByteMask);
            q[3] = static_cast<uint8_t>((p >> kAlphaShift) & kByteMask);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(out);
    image.height = static_cast<png_uint_32>(out);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        std::string why = EscapeForTerminal(path) + ": " + image.message;
        png_image_free(&image);
        return pentova::failure(std::move(why));
    }
    return {};
}

}  // namespace kit::tools
