#ifndef KIT_SERVER_RENDER_PNG_H
#define KIT_SERVER_RENDER_PNG_H

#include <Errors.h>

#include <string>

#include "Image.h"

namespace kit::render {

// Writes image as a PNG; B_BAD_VALUE (no image) or B_IO_ERROR with a
// one-line message naming the path.
status_t SavePng(const Image* image, const std::string& path, std::string* error);
// Reads a PNG as ARGB8888 into *loaded; B_IO_ERROR (B_NO_MEMORY) with a
// one-line message naming the path.
status_t LoadPng(const std::string& path, ImagePtr* loaded, std::string* error);

}  // namespace kit::render

#endif
