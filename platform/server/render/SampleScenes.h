#ifndef KIT_SERVER_RENDER_SAMPLESCENES_H
#define KIT_SERVER_RENDER_SAMPLESCENES_H

// Hand-made draw lists shared by the renderer's tests and benchmark: every
// widget state side by side, and a full game board as its windows produce it.

#include "DrawList.h"

namespace kit::render {

class SampleScenes {
public:
    static constexpr Color kBoardColor{219, 219, 219, 255};

    static DrawList Buttons();  // every button state on two backgrounds
    static DrawList Strings();  // alignments, faces, sizes, multiline, clipping
    static DrawList Boxes();    // fancy, plain and none, nested, with content
    static DrawList Alert();    // an information alert: stripe, icon, text, button
    static DrawList Icons();    // the four alert icons on light and dark grounds
    static DrawList Board();    // the 383 x 401 game board with its 66 controls
};

}  // namespace kit::render

#endif
