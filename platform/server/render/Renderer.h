#ifndef KIT_SERVER_RENDER_RENDERER_H
#define KIT_SERVER_RENDER_RENDERER_H

// The kit's look: paints a window's draw list into pixels. A pure function
// of the list (plus the fonts), safe to call from several threads at once on
// different targets.

#include "DeviceScale.h"
#include "DrawList.h"
#include "Image.h"

namespace kit::render {

// Only the top-left
// scale.Length(list.width) x scale.Length(list.height) pixels of target are
// written, and only those that exist. Each logical pixel of the list is a
// block of device pixels placed as DeviceScale says (s x s at a whole scale s).
void Render(const DrawList& list, Image* target, DeviceScale scale = 1);
// The same, writing only the pixels of the logical area: they come out as a
// full render would make them.
void Render(const DrawList& list, Image* target, const Rect& area, DeviceScale scale = 1);

}  // namespace kit::render

#endif
