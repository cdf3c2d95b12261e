#ifndef KIT_SERVER_RENDER_FONTCONFIG_H
#define KIT_SERVER_RENDER_FONTCONFIG_H

#include <fontconfig/fontconfig.h>

namespace kit::render {

// fontconfig's calls the fonts need, from the library opened at the first
// use: the DejaVu files are usually at their known paths, and then the
// library (with its XML parser) is never loaded at all.
struct Fontconfig {
    decltype(&FcInit) Init = nullptr;
    decltype(&FcFini) Fini = nullptr;
    decltype(&FcNameParse) NameParse = nullptr;
    decltype(&FcConfigSubstitute) ConfigSubstitute = nullptr;
    decltype(&FcDefaultSubstitute) DefaultSubstitute = nullptr;
    decltype(&FcFontMatch) FontMatch = nullptr;
    decltype(&FcPatternGetString) PatternGetString = nullptr;
    decltype(&FcPatternDestroy) PatternDestroy = nullptr;
    // For a font that has a character the face lacks.
    decltype(&FcCharSetCreate) CharSetCreate = nullptr;
    decltype(&FcCharSetAddChar) CharSetAddChar = nullptr;
    decltype(&FcCharSetHasChar) CharSetHasChar = nullptr;
    decltype(&FcCharSetDestroy) CharSetDestroy = nullptr;
    decltype(&FcPatternAddCharSet) PatternAddCharSet = nullptr;
    decltype(&FcPatternGetCharSet) PatternGetCharSet = nullptr;

    // Null when the library or one of its calls is missing. Thread-safe.
    static const Fontconfig* Get();
};

}  // namespace kit::render

#endif
