#ifndef KIT_SERVER_RENDER_HARFBUZZ_H
#define KIT_SERVER_RENDER_HARFBUZZ_H

#include <hb-ft.h>
#include <hb.h>

namespace kit::render {

// HarfBuzz's calls the text needs, from the library opened the first time a
// line needs shaping (a script whose letters join or reorder, or a glyph
// from another font): an English program never loads it.
struct HarfBuzz {
    decltype(&hb_ft_font_create_referenced) FtFontCreateReferenced = nullptr;
    decltype(&hb_ft_font_set_load_flags) FtFontSetLoadFlags = nullptr;
    decltype(&hb_font_destroy) FontDestroy = nullptr;
    decltype(&hb_buffer_create) BufferCreate = nullptr;
    decltype(&hb_buffer_destroy) BufferDestroy = nullptr;
    decltype(&hb_buffer_add_utf32) BufferAddUtf32 = nullptr;
    decltype(&hb_buffer_set_direction) BufferSetDirection = nullptr;
    decltype(&hb_buffer_guess_segment_properties) BufferGuessSegmentProperties = nullptr;
    decltype(&hb_buffer_get_glyph_infos) BufferGetGlyphInfos = nullptr;
    decltype(&hb_buffer_get_glyph_positions) BufferGetGlyphPositions = nullptr;
    decltype(&hb_shape) Shape = nullptr;

    // Null when the library or one of its calls is missing. Thread-safe.
    static const HarfBuzz* Get();
};

}  // namespace kit::render

#endif
