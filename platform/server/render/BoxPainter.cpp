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
    // Placed in device lines from the frame's edges, so both lines keep
    // their width at a fractional scale.
    Color dark = look::Darken(op.background, look::kEngraveDarken);
    const Span d = canvas_.Device(frame);
    const int64_t w = canvas_.LineWidth();
    canvas_.StrokeDevice({d.left + w, d.top + w, d.right, d.bottom}, look::kWhite);
    canvas_.StrokeDevice({d.left, d.top, d.right - w, d.bottom - w}, dark);
}

}  // namespace kit::render
