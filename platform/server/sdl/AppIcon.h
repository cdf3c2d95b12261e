#ifndef KIT_SERVER_SDL_APPICON_H
#define KIT_SERVER_SDL_APPICON_H

#include <Errors.h>

#include <string>

struct SDL_Surface;

namespace kit::server {

// The running executable's large icon as a surface for SDL_SetWindowIcon in
// *icon, null when the executable carries none. B_BAD_DATA, with why, for a
// resource section that is there but cannot be read. The caller frees the
// surface.
status_t LoadAppIcon(SDL_Surface** icon, std::string* error);

}  // namespace kit::server

#endif
