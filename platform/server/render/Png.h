#ifndef KIT_SERVER_RENDER_PNG_H
#define KIT_SERVER_RENDER_PNG_H

#include <SDL.h>

#include <string>

#include "Surface.h"

namespace kit::render {

// Writes surface as a PNG; false with a one-line message naming the path.
bool SavePng(SDL_Surface* surface, const std::string& path, std::string* error);
// Reads a PNG as ARGB8888; null with a message.
SurfacePtr LoadPng(const std::string& path, std::string* error);

}  // namespace kit::render

#endif
