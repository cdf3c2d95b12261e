#include "HarfBuzz.h"

#include "RuntimeBinding.h"

namespace kit::render {

namespace {

constexpr const char* kLibrary = "libharfbuzz.so.0";

const HarfBuzz* Open() {
    void* library = OpenRuntimeLibrary(kLibrary);
    if (library == nullptr) return nullptr;
    static HarfBuzz hb;
    const bool bound =
        BindSymbol(library, "hb_ft_font_create_referenced", &hb.FtFontCreateReferenced) &&
        BindSymbol(library, "hb_ft_font_set_load_flags", &hb.FtFontSetLoadFlags) &&
        BindSymbol(library, "hb_font_destroy", &hb.FontDestroy) &&
        BindSymbol(library, "hb_buffer_create", &hb.BufferCreate) &&
        BindSymbol(library, "hb_buffer_destroy", &hb.BufferDestroy) &&
        BindSymbol(library, "hb_buffer_add_utf32", &hb.BufferAddUtf32) &&
        BindSymbol(library, "hb_buffer_set_direction", &hb.BufferSetDirection) &&
        BindSymbol(library, "hb_buffer_guess_segment_properties",
                   &hb.BufferGuessSegmentProperties) &&
        BindSymbol(library, "hb_buffer_get_glyph_infos", &hb.BufferGetGlyphInfos) &&
        BindSymbol(library, "hb_buffer_get_glyph_positions", &hb.BufferGetGlyphPositions) &&
        BindSymbol(library, "hb_shape", &hb.Shape);
    return bound ? &hb : nullptr;
}

}  // namespace

const HarfBuzz* HarfBuzz::Get() {
    static const HarfBuzz* hb = Open();
    return hb;
}

}  // namespace kit::render
