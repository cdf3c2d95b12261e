#include <Font.h>

#include "DisplayServer.h"
#include "FontAccess.h"

using kit::FontAccess;
using kit::render::FontFace;

namespace {
constexpr float kPlainSize = 10.0f;
constexpr float kBoldSize = 12.0f;
constexpr float kFixedSize = 12.0f;

const BFont kPlain = FontAccess::FromStyle({FontFace::Plain, kPlainSize});
const BFont kBold = FontAccess::FromStyle({FontFace::Bold, kBoldSize});
const BFont kFixed = FontAccess::FromStyle({FontFace::Fixed, kFixedSize});

constexpr auto kPlainFamily = static_cast<uint8>(FontFace::Plain);
constexpr auto kBoldFamily = static_cast<uint8>(FontFace::Bold);
constexpr auto kFixedFamily = static_cast<uint8>(FontFace::Fixed);
}  // namespace

const BFont* be_plain_font = &kPlain;
const BFont* be_bold_font = &kBold;
const BFont* be_fixed_font = &kFixed;

BFont::BFont() : family_(kPlainFamily), size_(kPlainSize) {}

BFont::BFont(const BFont& font) = default;

BFont::BFont(const BFont* font) : BFont() {
    // Delegation has already set up the plain font, which stays on null.
    if (font != nullptr) *this = *font;
}

BFont& BFont::operator=(const BFont& font) = default;

bool BFont::operator==(const BFont& font) const {
    return family_ == font.family_ && size_ == font.size_;
}

void BFont::SetSize(float size) {
    // Zero, negative and NaN sizes fail this test and leave the old size.
    if (size > 0) size_ = size;
}

float BFont::Size() const { return size_; }

void BFont::SetFace(uint16 face) {
    // There is no bold fixed face here, so a face change would lose the fixed family.
    if (family_ == kFixedFamily) return;
    // Just the bold bit counts: B_BOLD_FACE | B_ITALIC_FACE (0x21) gives bold, B_ITALIC_FACE alone
    // gives plain.
    family_ = (face & B_BOLD_FACE) != 0 ? kBoldFamily : kPlainFamily;
}

uint16 BFont::Face() const { return family_ == kBoldFamily ? B_BOLD_FACE : B_REGULAR_FACE; }

bool BFont::IsFixed() const { return family_ == kFixedFamily; }

float BFont::StringWidth(const char* string) const {
    if (string == nullptr) return 0;
    return kit::server::DisplayServer::Get().Text().StringWidth(FontAccess::StyleOf(*this), string);
}

void BFont::GetInkHeight(const char* string, font_height* height) const {
    if (height == nullptr) return;
    const kit::server::FontHeight measured = kit::server::DisplayServer::Get().Text().InkHeight(
        FontAccess::StyleOf(*this), string ? string : "");
    *height = font_height{measured.ascent, measured.descent, 0};
}

void BFont::GetHeight(font_height* height) const {
    if (height == nullptr) return;
    const kit::server::FontHeight measured =
        kit::server::DisplayServer::Get().Text().Height(FontAccess::StyleOf(*this));
    *height = font_height{measured.ascent, measured.descent, measured.leading};
}
