#ifndef KIT_INTERFACE_FONTACCESS_H
#define KIT_INTERFACE_FONTACCESS_H

// The font a BFont stands for, in the display server's terms.

#include <Font.h>

#include "DrawList.h"

namespace kit {

struct FontAccess {
    static render::FontSpec Spec(const BFont& font) {
        return {static_cast<render::FontFace>(font.family_), font.size_};
    }
    static BFont FromSpec(render::FontSpec spec) {
        BFont font;
        font.family_ = static_cast<uint8>(spec.face);
        font.size_ = spec.size;
        return font;
    }
};

}  // namespace kit

#endif
