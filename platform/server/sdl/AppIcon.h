#ifndef KIT_SERVER_SDL_APPICON_H
#define KIT_SERVER_SDL_APPICON_H

struct SDL_Surface;

namespace kit::server {

// The running executable's large icon as a surface for SDL_SetWindowIcon, or
// null when the executable carries none. The caller frees it.
SDL_Surface* LoadAppIcon();

}  // namespace kit::server

#endif
