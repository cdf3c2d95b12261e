#ifndef KIT_SERVER_SDL_APPICON_H
#define KIT_SERVER_SDL_APPICON_H

#include <string>

struct SDL_Surface;

namespace kit::server {

// The running executable's large icon as a surface for SDL_SetWindowIcon, or
// null when the executable carries none. A resource section that is there but
// cannot be read sets damaged to why. The caller frees the surface.
SDL_Surface* LoadAppIcon(std::string* damaged);

}  // namespace kit::server

#endif
