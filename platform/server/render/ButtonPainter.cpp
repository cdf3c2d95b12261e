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

void ButtonPainter::Outline(const Span& r, Color c, Color behind) {
    if (r.Width() < 3 || r.Height() < 3) {
        canvas_.Fill(r, c);
        return;
    }
    canvas_.HLine(r.left + 1, r.right - 1, r.top, c);
    canvas_.HLine(r.left + 1, r.right - 1, r.bottom, c);
    canvas_.VLine(r.left, r.top + 1, r.bottom - 1, c);
    canvas_.VLine(r.right, r.top + 1, r.bottom - 1, c);
    // Corners are left half open so the frame reads as slightly rounded.
    for (auto [x, y] :
         {std::pair{r.left, r.top}, {r.right, r.top}, {r.left, r.bottom}, {r.right, r.bottom}}) {
        canvas_.Point(x, y, behind);
        canvas_.Blend(x, y, c, kCornerCoverage);
    }
}

void ButtonPainter::Label(const ButtonOp& op, const Span& body, Color color) {
    if (op.label.empty()) return;
    Span clip = canvas_.Clip();
    canvas_.SetClip(clip.Intersect(body.Inset(1)));
    // Placed in device pixels; the press shift and the focus line are whole
    // logical pixels.
    const int scale = canvas_.Scale();
    const FontStyle font = TextPainter::DeviceFont(op.font, scale);
    Fonts::Metrics metrics = Fonts::Get().GetMetrics(font);
    int64_t shift = op.pressed && op.enabled ? scale : 0;
    const Span device = canvas_.Device(body);
    Span place{device.left + shift, device.top + shift, device.right + shift,
               device.bottom + shift};
    int64_t top = TextPainter::CentredTop(place, metrics);
    TextPainter text(canvas_);
    // The label's room is the body inside its outline, which clips it.
    TextPainter::Placed line = text.DrawLine(font, op.label, color, place, HAlign::Center, top,
                                             op.fit ? place.Width() - 2 * scale : -1);
    if (op.focused && op.enabled && line.width > 0) {
        const int64_t lowest = (body.bottom - kBevelRings) * scale;
        int64_t y = std::min<int64_t>(top + metrics.ascent + kFocusGap * scale, lowest);
        canvas_.FillDevice({line.left, y, line.left + line.width - 1, y + scale - 1},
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
    if (op.is_default && frame.Width() > 2 * kDefaultRingInset + 2 &&
        frame.Height() > 2 * kDefaultRingInset + 2) {
        // A two-pixel dark ring on the frame's edge, then a pixel of the
        // background between it and the button proper.
        Color ring = look::Darken(
            op.background, op.enabled ? look::kDefaultRingDarken : look::kDisabledOutlineDarken);
        Outline(frame, ring, op.background);
        canvas_.Stroke(frame.Inset(1), ring);
        canvas_.Stroke(frame.Inset(2), op.background);
        body = frame.Inset(kDefaultRingInset);
    }
    Palette p = PaletteFor(op);
    Outline(body, p.outline, op.background);
    Span bevel = body.Inset(1);
    Color lights[kBevelRings] = {p.light, p.light_inner};
    Color darks[kBevelRings] = {p.dark, p.dark_inner};
    for (int i = 0; i < kBevelRings && !bevel.Empty(); ++i, bevel = bevel.Inset(1)) {
        canvas_.HLine(bevel.left, bevel.right, bevel.bottom, darks[i]);
        canvas_.VLine(bevel.right, bevel.top, bevel.bottom, darks[i]);
        canvas_.HLine(bevel.left, bevel.right - 1, bevel.top, lights[i]);
        canvas_.VLine(bevel.left, bevel.top, bevel.bottom - 1, lights[i]);
    }
    canvas_.Fill(bevel, p.face);
    // The keyboard focus: a ring in the navigation colour on the face's edge,
    // where the pressed bevel never reaches, so it shows in every state.
    if (op.focused && op.enabled && bevel.Width() > 2 * kFocusRingInset &&
        bevel.Height() > 2 * kFocusRingInset)
        canvas_.Stroke(bevel.Inset(kFocusRingInset), look::kFocusBlue);
    Label(op, body, p.label);
}

}  // namespace kit::render
