#ifndef KIT_INTERFACE_FONTACCESS_H
#define KIT_INTERFACE_FONTACCESS_H

// The font a BFont stands for, in the display server's terms.

#include <Font.h>

#include "DrawList.h"

namespace kit {

struct FontAccess {
    static render::FontStyle StyleOf(const BFont& font) {
        return {static_cast<render::FontFace>(font.family_), font.size_};
    }
    static BFont FromStyle(render::FontStyle style) {
        BFont font;
        font.family_ = static_cast<uint8>(style.face);
        font.size_ = style.size;
        return font;
    }
};

}  // namespace kit

#endif
