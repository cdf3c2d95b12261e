#ifndef PENTOVA_TESTS_TRAINER_PANELLAYOUT_H
#define PENTOVA_TESTS_TRAINER_PANELLAYOUT_H

// A check over a draw list: in an area of the window, no text or frame
// overlaps another (what lies wholly inside a box is in it, not over it),
// no text is cut by its clip or its button, and no line, frame or mark a
// view draws for itself (the charts') touches a text. Texts are measured by
// their ink as the renderer draws them at the scale asked, a control's text
// shortened by the renderer's rule for text longer than its room.
#include <string>
#include <vector>

#include "DrawList.h"

class PanelLayout {
public:
    // One line per fault, naming both parties; empty when the layout is sound.
    static std::vector<std::string> faults(const kit::render::DrawList& list,
                                           const kit::render::Rect& area, int scale);
};

#endif
