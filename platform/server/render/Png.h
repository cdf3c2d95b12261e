#ifndef KIT_SERVER_RENDER_PNG_H
#define KIT_SERVER_RENDER_PNG_H

#include <string>

#include "Image.h"

namespace kit::render {

// Writes image as a PNG; false with a one-line message naming the path.
bool SavePng(const Image* image, const std::string& path, std::string* error);
// Reads a PNG as ARGB8888; null with a message.
ImagePtr LoadPng(const std::string& path, std::string* error);

}  // namespace kit::render

#endif
