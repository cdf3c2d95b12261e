#ifndef KIT_SERVER_RENDER_BUTTONPAINTER_H
#define KIT_SERVER_RENDER_BUTTONPAINTER_H

#include "Canvas.h"
#include "DrawList.h"

namespace kit::render {

// The bevelled push button in its normal, pressed, disabled, default and
// focused looks.
class ButtonPainter {
public:
    // Pixels of the frame the default button's ring takes on each side.
    static constexpr int kDefaultRingInset = 3;

    explicit ButtonPainter(Canvas& canvas) : canvas_(canvas) {}
    void Paint(const ButtonOp& op);
    // The colour the label is drawn in.
    static Color LabelColor(const ButtonOp& op) { return PaletteFor(op).label; }

private:
    struct Palette {
        Color outline, light, light_inner, dark, dark_inner, face, label;
    };
    static Palette PaletteFor(const ButtonOp& op);
    // The outline of logical r, drawn on the device span d (r's ring).
    void Outline(const Span& r, const Span& d, Color c, Color behind);
    void Label(const ButtonOp& op, const Span& body, const Span& device, Color color);

    Canvas& canvas_;
};

}  // namespace kit::render

#endif
