#ifndef _FONT_H
#define _FONT_H

// A font: family and style (plain, bold or fixed) and size in pixels.

#include <SupportDefs.h>

namespace kit {
struct FontAccess;
}

// SetFont masks.
constexpr uint32 B_FONT_FAMILY_AND_STYLE = 0x1;
constexpr uint32 B_FONT_SIZE = 0x2;
constexpr uint32 B_FONT_ALL = 0xFF;

// Face flags.
constexpr uint16 B_ITALIC_FACE = 0x1;
constexpr uint16 B_BOLD_FACE = 0x20;
constexpr uint16 B_REGULAR_FACE = 0x40;

struct font_height {
    float ascent;   // pixels above the baseline
    float descent;  // pixels below it
    float leading;  // added to ascent + descent from one baseline to the next
};

class BFont {
public:
    BFont();  // the plain font
    BFont(const BFont& font);
    explicit BFont(const BFont* font);  // NULL: the plain font
    BFont& operator=(const BFont& font);
    bool operator==(const BFont& font) const;
    bool operator!=(const BFont& font) const { return !(*this == font); }

    void SetSize(float size);
    float Size() const;
    void SetFace(uint16 face);  // B_BOLD_FACE or B_REGULAR_FACE
    uint16 Face() const;
    bool IsFixed() const;

    // Width of `string` in pixels at this font, as the display measures it;
    // zero while the application has no display open.
    float StringWidth(const char* string) const;
    void GetHeight(font_height* height) const;
    // How far `string`'s ink reaches above and below the baseline as drawn
    // (fallback glyphs included); leading 0, all 0 for blank text.
    void GetInkHeight(const char* string, font_height* height) const;

private:
    friend struct kit::FontAccess;
    uint8 family_;  // plain, bold or fixed, in the display server's numbering
    float size_;
};

// DejaVu Sans 10 px, DejaVu Sans Bold 12 px, DejaVu Sans Mono 12 px.
extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

#endif
