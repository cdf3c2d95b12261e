#ifndef _FONT_H
#define _FONT_H

// A font: family and style (plain, bold or fixed) and size in pixels.

#include <SupportDefs.h>

#include "server/render/DrawList.h"

// SetFont masks.
constexpr uint32 B_FONT_FAMILY_AND_STYLE = 0x1;
constexpr uint32 B_FONT_SIZE = 0x2;
constexpr uint32 B_FONT_ALL = 0xFF;

// Face flags.
constexpr uint16 B_ITALIC_FACE = 0x1;
constexpr uint16 B_BOLD_FACE = 0x20;
constexpr uint16 B_REGULAR_FACE = 0x40;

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

    // Width of `string` in pixels at this font, from the font's metrics.
    float StringWidth(const char* string) const;

    // What the renderer draws with.
    kit::render::FontSpec RenderFont() const { return spec_; }
    static BFont FromSpec(kit::render::FontSpec font_spec);

private:
    kit::render::FontSpec spec_;
};

// DejaVu Sans 10 px, DejaVu Sans Bold 12 px, DejaVu Sans Mono 12 px.
extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

#endif
