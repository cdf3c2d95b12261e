#ifndef KIT_SERVER_RENDER_TEXTWARMER_H
#define KIT_SERVER_RENDER_TEXTWARMER_H

#include "DrawList.h"

namespace kit::render {

// Rasterises every line of text the list shows into the fonts' cache, so that
// rendering it later finds each line ready. Draws nothing.
void WarmText(const DrawList& list);

}  // namespace kit::render

#endif
