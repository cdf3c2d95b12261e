#include "FriBidi.h"

#include "RuntimeBinding.h"

namespace kit::render {

namespace {

constexpr const char* kLibrary = "libfribidi.so.0";

const FriBidi* Open() {
    void* library = OpenRuntimeLibrary(kLibrary);
    if (library == nullptr) return nullptr;
    static FriBidi bidi;
    const bool bound =
        BindSymbol(library, "fribidi_get_bidi_types", &bidi.GetBidiTypes) &&
        BindSymbol(library, "fribidi_get_bracket_types", &bidi.GetBracketTypes) &&
        BindSymbol(library, "fribidi_get_par_embedding_levels_ex", &bidi.GetParEmbeddingLevels);
    return bound ? &bidi : nullptr;
}

}  // namespace

const FriBidi* FriBidi::Get() {
    static const FriBidi* bidi = Open();
    return bidi;
}

}  // namespace kit::render
