#ifndef KIT_SERVER_RENDER_RENDERER_H
#define KIT_SERVER_RENDER_RENDERER_H

// The kit's look: paints a window's draw list into pixels. A pure function
// of the list (plus the fonts), safe to call from several threads at once on
// different targets.

#include <SDL.h>

#include "DrawList.h"
#include "Surface.h"

namespace kit::render {

// target must be ARGB8888 (anything else is left untouched); only its top-left
// list.width x list.height pixels are written, and only those that exist.
void Render(const DrawList& list, SDL_Surface* target);
// The same, writing only the pixels inside area: they come out as a full
// render would make them.
void Render(const DrawList& list, SDL_Surface* target, const Rect& area);

}  // namespace kit::render

#endif
