#include "Png.h"

#include <png.h>

#include "Translate.h"

namespace kit::render {

// libpng's simplified API reads and writes whole images in one call; its
// BGRA order in memory is ARGB8888 on this little-endian target.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "ARGB8888 is BGRA in memory");

status_t SavePng(const Image* surface, const std::string& path, std::string* error) {
    if (surface == nullptr || surface->pixels == nullptr) {
        if (error)
            *error = "pentova: " + pentova::format(pentova::tr("cannot write %1$s: %2$s"),
                                                   path.c_str(), pentova::tr("no ARGB image"));
        return B_BAD_VALUE;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface->w);
    image.height = static_cast<png_uint_32>(surface->h);
    image.format = PNG_FORMAT_BGRA;
    if (png_image_write_to_file(&image, path.c_str(), 0, surface->pixels, surface->pitch,
                                nullptr) == 0) {
        if (error)
            *error = "pentova: " + pentova::format(pentova::tr("cannot write %1$s: %2$s"),
                                                   path.c_str(), image.message);
        png_image_free(&image);
        return B_IO_ERROR;
    }
    return B_OK;
}

status_t LoadPng(const std::string& path, ImagePtr* loaded, std::string* error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        if (error)
            *error = "pentova: " + pentova::format(pentova::tr("cannot read %1$s: %2$s"),
                                                   path.c_str(), image.message);
        png_image_free(&image);
        return B_IO_ERROR;
    }
    image.format = PNG_FORMAT_BGRA;
    ImagePtr surface = NewImage(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!surface) {
        if (error)
            *error = "pentova: " + pentova::format(pentova::tr("cannot read %1$s: %2$s"),
                                                   path.c_str(), pentova::tr("out of memory"));
        png_image_free(&image);
        return B_NO_MEMORY;
    }
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        if (error)
            *error = "pentova: " + pentova::format(pentova::tr("cannot read %1$s: %2$s"),
                                                   path.c_str(), image.message);
        png_image_free(&image);
        return B_IO_ERROR;
    }
    *loaded = std::move(surface);
    return B_OK;
}

}  // namespace kit::render
