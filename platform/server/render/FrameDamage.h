#ifndef KIT_SERVER_RENDER_FRAMEDAMAGE_H
#define KIT_SERVER_RENDER_FRAMEDAMAGE_H

#include <vector>

#include "DrawList.h"

namespace kit::render {

// The areas where after's pixels may differ from before's: the clipped frames
// of the ops that changed, overlapping ones merged. Empty when nothing
// changed; the whole window when the lists differ in size, background or
// shape.
std::vector<Rect> FrameDamage(const DrawList& before, const DrawList& after);

}  // namespace kit::render

#endif
