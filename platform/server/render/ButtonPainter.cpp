#include "ButtonPainter.h"

#include "Fonts.h"
#include "Look.h"
#include "TextPainter.h"

namespace kit::render {

namespace {
constexpr int kBevelRings = 2;            // outline excluded
constexpr int kFocusGap = 1;              // rows between the baseline and the focus line
constexpr uint8_t kCornerCoverage = 110;  // softened corner pixels
constexpr int kFocusRingInset = 1;        // face pixels between the bevel and the focus ring
}  // namespace

ButtonPainter::Palette ButtonPainter::PaletteFor(const ButtonOp& op) {
    using namespace look;
    Color bg = op.background;
    if (!op.enabled) {
        Color face = Lighten(bg, kDisabledFaceLighten);
        Color light = Lighten(bg, kDisabledHighlightLighten);
        Color dark = Darken(bg, kDisabledShadowDarken);
        return {Darken(bg, kDisabledOutlineDarken), light, face, dark, face, face,
                Darken(bg, kDisabledLabelDarken)};
    }
    if (op.pressed) {
        Color face = Darken(bg, kPressedFaceDarken);
        Color dark = Darken(bg, kPressedShadowDarken);
        // Inverted bevel: shade on the top-left, the face colour on the bottom-right.
        return {Darken(bg, kOutlineDarken), dark, Between(dark, face), bg, face, face, kBlack};
    }
    Color face = Lighten(bg, kFaceLighten);
    Color dark = Darken(bg, kShadowDarken);
    return {Darken(bg, kOutlineDarken),
            kWhite,
            Between(kWhite, face),
            dark,
            Between(dark, face),
            face,
            kBlack};
}

void ButtonPainter::Outline(const Span& r, const Span& d, Color c, Color behind) {
    if (r.Width() < 3 || r.Height() < 3) {
        canvas_.Fill(r, c);
        return;
    }
    const int64_t w = canvas_.LineWidth();
    canvas_.FillDevice({d.left + w, d.top, d.right - w, d.top + w - 1}, c);
    canvas_.FillDevice({d.left + w, d.bottom - w + 1, d.right - w, d.bottom}, c);
    canvas_.FillDevice({d.left, d.top + w, d.left + w - 1, d.bottom - w}, c);
    canvas_.FillDevice({d.right - w + 1, d.top + w, d.right, d.bottom - w}, c);
    // Corners are left half open so the frame reads as slightly rounded.
    for (auto [x, y] : {std::pair{d.left, d.top},
                        {d.right - w + 1, d.top},
                        {d.left, d.bottom - w + 1},
                        {d.right - w + 1, d.bottom - w + 1}}) {
        const Span corner{x, y, x + w - 1, y + w - 1};
        canvas_.FillDevice(corner, behind);
        canvas_.BlendDevice(corner, c, kCornerCoverage);
    }
}

void ButtonPainter::Label(const ButtonOp& op, const Span& body, const Span& device, Color color) {
    if (op.label.empty()) return;
    Span clip = canvas_.Clip();
    canvas_.SetClip(clip.Intersect(body.Inset(1)));
    // Placed in device pixels; the press shift and the focus line are whole
    // logical pixels.
    const DeviceScale scale = canvas_.Scale();
    const int64_t pixel = scale.Block();  // one logical pixel's line width
    const FontStyle font = TextPainter::DeviceFont(op.font, scale);
    Fonts::Metrics metrics = Fonts::Get().GetMetrics(font);
    int64_t shift = op.pressed && op.enabled ? pixel : 0;
    Span place{device.left + shift, device.top + shift, device.right + shift,
               device.bottom + shift};
    int64_t top = TextPainter::CentredTop(place, metrics);
    TextPainter text(canvas_);
    // The label's room is the body inside its outline, which clips it.
    TextPainter::Placed line = text.DrawLine(font, op.label, color, place, HAlign::Center, top,
                                             op.fit ? place.Width() - 2 * pixel : -1);
    if (op.focused && op.enabled && line.width > 0) {
        // At most on the inner bevel's row.
        const int64_t lowest = device.bottom - (kBevelRings + 1) * pixel + 1;
        int64_t y = std::min<int64_t>(top + metrics.ascent + kFocusGap * pixel, lowest);
        canvas_.FillDevice({line.left, y, line.left + line.width - 1, y + pixel - 1},
                           look::kFocusBlue);
    }
    canvas_.SetClip(clip);
}

void ButtonPainter::Paint(const ButtonOp& op) {
    Span frame = Span::From(op.frame);
    if (frame.Empty()) return;
    canvas_.SetClip(Span::From(op.clip).Intersect(frame));
    if (canvas_.Clip().Empty()) return;
    Span body = frame;
    int64_t rings = 0;  // lines between the frame's edge and the body's
    if (op.is_default && frame.Width() > 2 * kDefaultRingInset + 2 &&
        frame.Height() > 2 * kDefaultRingInset + 2) {
        // A two-pixel dark ring on the frame's edge, then a pixel of the
        // background between it and the button proper.
        Color ring = look::Darken(
            op.background, op.enabled ? look::kDefaultRingDarken : look::kDisabledOutlineDarken);
        Outline(frame, canvas_.Ring(frame, 0), ring, op.background);
        canvas_.StrokeDevice(canvas_.Ring(frame, 1), ring);
        canvas_.StrokeDevice(canvas_.Ring(frame, 2), op.background);
        body = frame.Inset(kDefaultRingInset);
        rings = kDefaultRingInset;
    }
    // Every ring is laid in device lines from the frame's snapped edges.
    Palette p = PaletteFor(op);
    const Span body_device = canvas_.Ring(frame, rings);
    Outline(body, body_device, p.outline, op.background);
    Span bevel = body.Inset(1);
    ++rings;
    Color lights[kBevelRings] = {p.light, p.light_inner};
    Color darks[kBevelRings] = {p.dark, p.dark_inner};
    const int64_t w = canvas_.LineWidth();
    for (int i = 0; i < kBevelRings && !bevel.Empty(); ++i, bevel = bevel.Inset(1), ++rings) {
        const Span d = canvas_.Ring(frame, rings);
        canvas_.FillDevice({d.left, d.bottom - w + 1, d.right, d.bottom}, darks[i]);
        canvas_.FillDevice({d.right - w + 1, d.top, d.right, d.bottom}, darks[i]);
        canvas_.FillDevice({d.left, d.top, d.right - w, d.top + w - 1}, lights[i]);
        canvas_.FillDevice({d.left, d.top, d.left + w - 1, d.bottom - w}, lights[i]);
    }
    if (!bevel.Empty()) canvas_.FillDevice(canvas_.Ring(frame, rings), p.face);
    // The keyboard focus: a ring in the navigation colour on the face's edge,
    // where the pressed bevel never reaches, so it shows in every state.
    if (op.focused && op.enabled && bevel.Width() > 2 * kFocusRingInset &&
        bevel.Height() > 2 * kFocusRingInset)
        canvas_.StrokeDevice(canvas_.Ring(frame, rings + kFocusRingInset), look::kFocusBlue);
    Label(op, body, body_device, p.label);
}

}  // namespace kit::render
