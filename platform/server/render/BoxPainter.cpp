#include "BoxPainter.h"

#include "Look.h"

namespace kit::render {

void BoxPainter::Paint(const BoxOp& op) {
    Span frame = Span::From(op.frame);
    if (frame.Empty() || op.border == Border::None) return;
    canvas_.SetClip(Span::From(op.clip).Intersect(frame));
    if (canvas_.Clip().Empty()) return;
    if (op.border == Border::Plain) {
        canvas_.Stroke(frame, look::Darken(op.background, look::kPlainBorderDarken));
        return;
    }
    // Engraved: a dark groove with a light line one pixel further in and to
    // the right of it, so every side reads as cut into the surface.
    Color dark = look::Darken(op.background, look::kEngraveDarken);
    canvas_.Stroke({frame.left + 1, frame.top + 1, frame.right, frame.bottom}, look::kWhite);
    canvas_.Stroke({frame.left, frame.top, frame.right - 1, frame.bottom - 1}, dark);
}

}  // namespace kit::render
