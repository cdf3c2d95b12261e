#ifndef KIT_SERVER_RENDER_RENDERER_H
#define KIT_SERVER_RENDER_RENDERER_H

// The kit's look: paints a window's draw list into pixels. A pure function
// of the list (plus the fonts), safe to call from several threads at once on
// different targets.

#include "DrawList.h"
#include "Image.h"

namespace kit::render {

// Only the top-left
// (list.width x list.height) * scale pixels of target are written, and
// only those that exist. At scale s every logical pixel of the list is s x s device pixels.
void Render(const DrawList& list, Image* target, int scale = 1);
// The same, writing only the pixels of the logical area: they come out as a
// full render would make them.
void Render(const DrawList& list, Image* target, const Rect& area, int scale = 1);

}  // namespace kit::render

#endif
