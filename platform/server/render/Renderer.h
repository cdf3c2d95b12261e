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
// (list.width x list.height) * scale pixels are written, and only those that
// exist. At scale s every logical pixel of the list is s x s device pixels.
void Render(const DrawList& list, SDL_Surface* target, int scale = 1);
// The same, writing only the pixels of the logical area: they come out as a
// full render would make them.
void Render(const DrawList& list, SDL_Surface* target, const Rect& area, int scale = 1);

}  // namespace kit::render

#endif
