#ifndef KIT_SERVER_RENDER_RUNTIMEBINDING_H
#define KIT_SERVER_RENDER_RUNTIMEBINDING_H

#include <dlfcn.h>

namespace kit::render {

// A library the renderer opens only when some text needs it, kept open for
// the process; null when it is not installed.
inline void* OpenRuntimeLibrary(const char* soname) {
    return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

template <typename F>
bool BindSymbol(void* library, const char* name, F* out) {
    *out = reinterpret_cast<F>(dlsym(library, name));
    return *out != nullptr;
}

}  // namespace kit::render

#endif
