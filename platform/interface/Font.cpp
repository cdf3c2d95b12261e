#include <Font.h>

#include "server/render/Fonts.h"

namespace {
constexpr float kPlainSize = 10.0f;
constexpr float kBoldSize = 12.0f;
constexpr float kFixedSize = 12.0f;

const BFont kPlain = BFont::FromSpec({kit::render::FontFace::Plain, kPlainSize});
const BFont kBold = BFont::FromSpec({kit::render::FontFace::Bold, kBoldSize});
const BFont kFixed = BFont::FromSpec({kit::render::FontFace::Fixed, kFixedSize});
}  // namespace

const BFont* be_plain_font = &kPlain;
const BFont* be_bold_font = &kBold;
const BFont* be_fixed_font = &kFixed;

BFont::BFont() : spec_{kit::render::FontFace::Plain, kPlainSize} {}

BFont::BFont(const BFont& font) = default;

BFont::BFont(const BFont* font) : BFont() {
    if (font != nullptr) spec_ = font->spec_;
}

BFont& BFont::operator=(const BFont& font) = default;

bool BFont::operator==(const BFont& font) const { return spec_ == font.spec_; }

void BFont::SetSize(float size) {
    if (size > 0) spec_.size = size;
}

float BFont::Size() const { return spec_.size; }

void BFont::SetFace(uint16 face) {
    if (spec_.face == kit::render::FontFace::Fixed) return;
    spec_.face =
        (face & B_BOLD_FACE) != 0 ? kit::render::FontFace::Bold : kit::render::FontFace::Plain;
}

uint16 BFont::Face() const {
    return spec_.face == kit::render::FontFace::Bold ? B_BOLD_FACE : B_REGULAR_FACE;
}

bool BFont::IsFixed() const { return spec_.face == kit::render::FontFace::Fixed; }

float BFont::StringWidth(const char* string) const {
    if (string == nullptr) return 0;
    return static_cast<float>(kit::render::Fonts::Get().StringWidth(spec_, string));
}

BFont BFont::FromSpec(kit::render::FontSpec font_spec) {
    BFont font;
    font.spec_ = font_spec;
    return font;
}
