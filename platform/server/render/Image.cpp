/*
 * Creates pixel buffers that are either owned or borrowed, and fills them through the same row
 * access.
 */
#include "Image.h"

#include <algorithm>
#include <new>

namespace kit::render {

namespace {
constexpr uint32_t kOpaqueBlack = 0xFF000000;
}  // namespace

std::unique_ptr<Image> Image::New(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    auto image = std::make_unique<Image>();
    try {
        // Both sides are widened before multiplying, so a large image cannot overflow int here.
        image->owned_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), kOpaqueBlack);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    image->w = w;
    image->h = h;
    image->pitch = w * static_cast<int>(sizeof(uint32_t));
    image->pixels = image->owned_.data();
    return image;
}

Image Image::Borrow(uint32_t* pixels, int w, int h, int pitch) {
    Image image;
    // Unusable input gives an empty image with null pixels and zero size, on which Fill does
    // nothing.
    if (pixels == nullptr || w <= 0 || h <= 0) return image;
    image.w = w;
    image.h = h;
    image.pitch = pitch;
    image.pixels = pixels;
    return image;
}

void Image::Fill(uint32_t argb) {
    // Goes row by row because a borrowed pitch may be wider than the pixels.
    for (int y = 0; y < h; ++y) std::fill_n(Row(y), w, argb);
}

}  // namespace kit::render
