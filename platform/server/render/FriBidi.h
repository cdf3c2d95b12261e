#ifndef KIT_SERVER_RENDER_FRIBIDI_H
#define KIT_SERVER_RENDER_FRIBIDI_H

#include <fribidi.h>

namespace kit::render {

// GNU FriBidi's calls for the bidirectional order of a line, from the library
// opened the first time a line holds right-to-left letters.
struct FriBidi {
    decltype(&fribidi_get_bidi_types) GetBidiTypes = nullptr;
    decltype(&fribidi_get_bracket_types) GetBracketTypes = nullptr;
    decltype(&fribidi_get_par_embedding_levels_ex) GetParEmbeddingLevels = nullptr;

    // Null when the library or one of its calls is missing. Thread-safe.
    static const FriBidi* Get();
};

}  // namespace kit::render

#endif
