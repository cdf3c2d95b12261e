#include "Renderer.h"

#include <type_traits>

#include "BoxPainter.h"
#include "ButtonPainter.h"
#include "Canvas.h"
#include "Icons.h"
#include "ShapePainter.h"
#include "TextPainter.h"

namespace kit::render {

namespace {

void PaintIcon(Canvas& canvas, const IconOp& op) {
    Span frame = Span::From(op.frame);
    // The clip is narrowed to the frame as well, so the fixed-size icon cannot spill out of a
    // smaller one.
    canvas.SetClip(Span::From(op.clip).Intersect(frame));
    if (frame.Empty() || canvas.Clip().Empty()) return;
    canvas.Composite(Icons::Pixels(op.kind), Icons::kSize, Icons::kSize, Icons::kSize, frame.left,
                     frame.top);
}

}  // namespace

void Render(const DrawList& list, Image* target, DeviceScale scale) {
    Render(list, target, Rect{0, 0, list.width - 1, list.height - 1}, scale);
}

void Render(const DrawList& list, Image* target, const Rect& area, DeviceScale scale) {
    Canvas canvas(target, list.width, list.height, scale);
    canvas.Limit(Span::From(area));
    if (canvas.Usable() && !canvas.Bounds().Empty()) {
        canvas.Fill(canvas.Bounds(), list.background);
        for (const DrawOp& op : list.ops) {
            std::visit(
                [&canvas](const auto& o) {
                    using T = std::decay_t<decltype(o)>;
                    if constexpr (std::is_same_v<T, FillOp>) {
                        canvas.SetClip(Span::From(o.clip));
                        canvas.Fill(Span::From(o.rect), o.color);
                    } else if constexpr (std::is_same_v<T, TextOp>) {
                        TextPainter(canvas).Paint(o);
                    } else if constexpr (std::is_same_v<T, ButtonOp>) {
                        ButtonPainter(canvas).Paint(o);
                    } else if constexpr (std::is_same_v<T, BoxOp>) {
                        BoxPainter(canvas).Paint(o);
                    } else if constexpr (std::is_same_v<T, IconOp>) {
                        PaintIcon(canvas, o);
                    } else {
                        ShapePainter(canvas).Paint(o);
                    }
                },
                op);
        }
    }
}

}  // namespace kit::render
