#include "Fontconfig.h"

#include <dlfcn.h>

namespace kit::render {

namespace {

constexpr const char* kLibrary = "libfontconfig.so.1";

// F is deduced from the table's member, so the address gets that call's own type.
template <typename F>
bool Bind(void* library, const char* name, F* out) {
    *out = reinterpret_cast<F>(dlsym(library, name));
    return *out != nullptr;
}

const Fontconfig* Open() {
    // Kept open for the process: its configuration may be reopened later.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static Fontconfig fc;
    const bool bound = Bind(library, "FcInit", &fc.Init) && Bind(library, "FcFini", &fc.Fini) &&
                       Bind(library, "FcNameParse", &fc.NameParse) &&
                       Bind(library, "FcConfigSubstitute", &fc.ConfigSubstitute) &&
                       Bind(library, "FcDefaultSubstitute", &fc.DefaultSubstitute) &&
                       Bind(library, "FcFontMatch", &fc.FontMatch) &&
                       Bind(library, "FcPatternGetString", &fc.PatternGetString) &&
                       Bind(library, "FcPatternDestroy", &fc.PatternDestroy) &&
                       Bind(library, "FcCharSetCreate", &fc.CharSetCreate) &&
                       Bind(library, "FcCharSetAddChar", &fc.CharSetAddChar) &&
                       Bind(library, "FcCharSetHasChar", &fc.CharSetHasChar) &&
                       Bind(library, "FcCharSetDestroy", &fc.CharSetDestroy) &&
                       Bind(library, "FcPatternAddCharSet", &fc.PatternAddCharSet) &&
                       Bind(library, "FcPatternGetCharSet", &fc.PatternGetCharSet);
    return bound ? &fc : nullptr;
}

}  // namespace

const Fontconfig* Fontconfig::Get() {
    static const Fontconfig* fc = Open();
    return fc;
}

}  // namespace kit::render
